// Unit qvGrDate.
#include "editors/dates/month_list.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

IMPLEMENT_COMPONENT(TqvMonthListBox, TCustomControl, nullptr);

namespace {

// The pointer's distance from the list that adds one step of speed.
constexpr int SpeedStep = 12;
// Caps the speed's size; the interval table below has one entry for each size from 0 to MaxSpeed.
constexpr int MaxSpeed = 4;
// The timer's id is the speed + 5, so ids below 5 scroll up.
constexpr int TimerIdBase = 5;

// Both signs of a speed share one interval, so -3 and 3 both tick every 100 ms, and 0 gives 0.
// Speed must stay within -MaxSpeed..MaxSpeed to index the table; TrackPointer's min keeps it
// there.
unsigned IntervalOfSpeed(int Speed) {
  static constexpr unsigned Intervals[MaxSpeed + 1] = {0, 500, 250, 100, 50};
  return Intervals[std::abs(Speed)];
}

}  // namespace

TqvMonthListBox::TqvMonthListBox(TComponent* AOwner) : TCustomControl(AOwner) {}

void TqvMonthListBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // A bordered popup that is topmost and never activated, so the calendar that drops it keeps the
  // focus and the mouse.
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  // FOwnerWindow is read only here, so SetOwnerWindow must come before the window is created.
  Params.WndParent = FOwnerWindow;
}

void TqvMonthListBox::SetTopMonth(TDateTime Value) {
  if (FTopMonth == Value) return;
  FTopMonth = Value;
  Invalidate();
}

TDateTime TqvMonthListBox::SelectedDate() const {
  // The row counts months on from the top month: with March on top, row 2 gives May. No selection
  // (-1) gives NullDate.
  return FSelectedRow < 0 ? NullDate : IncMonth(FTopMonth, FSelectedRow);
}

std::string MonthCaption(TDateTime Month) {
  int year, month, day;
  DecodeDate(Month, year, month, day);
  // DecodeDate gives months 1..12, so month - 1 indexes the zero-based name table.
  return FormatSettings().LongMonthNames[size_t(month - 1)] + " " + std::to_string(year);
}

unsigned TqvMonthListBox::ScrollInterval() const { return IntervalOfSpeed(FScrollSpeed); }

// Inside the list, scrolling stops and the row under the pointer is chosen: with 20-pixel items, Y
// = 65 picks row 3. A client taller than seven rows still picks row 6, and a zero item height
// picks row 0. Outside, nothing is selected and the speed grows one step for every 12 pixels: Y =
// -30 gives 1 + 30 / 12 = 3, so speed -3; fifty pixels below gives 1 + 4, capped at 4.
void TqvMonthListBox::TrackPointer(int X, int Y) {
  int height = ClientHeight();
  if (Y >= 0 && Y < height) {
    SetScrollSpeed(0);
    Select(FItemHeight > 0 ? std::min(Y / FItemHeight, RowCount - 1) : 0);
    return;
  }
  Select(-1);
  int distance = Y < 0 ? -Y : Y - height;
  int speed = std::min(1 + distance / SpeedStep, MaxSpeed);
  SetScrollSpeed(Y < 0 ? -speed : speed);
}

void TqvMonthListBox::Select(int Row) {
  if (FSelectedRow == Row) return;
  FSelectedRow = Row;
  Invalidate();
}

// A speed that stays the same keeps its timer running.
void TqvMonthListBox::SetScrollSpeed(int Speed) {
  if (FScrollSpeed == Speed) return;
  if (FScrollSpeed != 0 && HandleAllocated()) KillTimer(HandleOrNull(), uintptr_t(FScrollSpeed + TimerIdBase));
  FScrollSpeed = Speed;
  // Handle() here may create the window if it does not exist yet.
  if (Speed != 0) SetTimer(Handle(), uintptr_t(Speed + TimerIdBase), IntervalOfSpeed(Speed));
}

void TqvMonthListBox::Dispatch(TMessage& Message) {
  if (Message.Msg != WM_TIMER) {
    TCustomControl::Dispatch(Message);
    return;
  }
  // A tick whose id no longer matches the current speed, left queued by a killed timer, is dropped
  // so it cannot shift the list in the wrong direction.
  if (int(Message.WParam) != FScrollSpeed + TimerIdBase || FScrollSpeed == 0) return;
  SetTopMonth(IncMonth(FTopMonth, FScrollSpeed < 0 ? -1 : 1));
}

// Rows are painted with ETO_OPAQUE, which fills each item rectangle with the background colour.
// The space below the rows is filled too, so every pixel is painted here while WMEraseBkgnd skips
// erasing. The selected row swaps the window and text colours.
void TqvMonthListBox::Paint() {
  HDC dc = DrawingHandle();
  int width = ClientWidth();
  for (int row = 0; row < RowCount; ++row) {
    TRect item = Rect(0, row * FItemHeight, width, (row + 1) * FItemHeight);
    bool selected = row == FSelectedRow;
    SetBkColor(dc, GetSysColor(selected ? COLOR_WINDOWTEXT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_WINDOW : COLOR_WINDOWTEXT));
    std::string text = MonthCaption(IncMonth(FTopMonth, row));
    TSize size;
    GetTextExtentPoint32(dc, text, size);
    // Centres the caption inside its row on both axes.
    ExtTextOut(dc, (width - size.cx) / 2, item.Top + (FItemHeight - size.cy) / 2, ETO_OPAQUE, &item, text);
  }
  TRect rest = Rect(0, RowCount * FItemHeight, width, ClientHeight());
  if (!IsRectEmpty(rest)) FillRect(dc, rest, GetSysColorBrush(COLOR_WINDOW));
}
