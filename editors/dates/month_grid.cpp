// The month grid: its metrics from the font, its rectangles, and where a
// date stands in it.
// Unit qvGrDate.

#include <algorithm>

#include "editors/dates/calendar.h"
#include "editors/dates/month_list.h"
#include "platform/core/format_settings.h"
#include "platform/core/string_table.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/win/styles.h"

IMPLEMENT_COMPONENT(TqvGridDatePopup, TCustomqvCalendar, nullptr);

TqvGridDatePopup::TqvGridDatePopup(TComponent* AOwner) : TCustomqvCalendar(AOwner) {
  // The popup starts at 20 by 20 pixels until UpdateMetrics measures the font and UpdateSize fits
  // it.
  SetPopupMode(true);
  SetBounds(Left(), Top(), 20, 20);
  // Passing the inherited shown date through the override moves it to the first of its month,
  // which GetFirstDate and PaintDays expect.
  SetShownDate(ShownDate());
}

TqvGridDatePopup::~TqvGridDatePopup() = default;

void TqvGridDatePopup::CreateParams(TCreateParams& Params) {
  TCustomqvCalendar::CreateParams(Params);
  // WS_POPUP replaces the inherited window style outright. CS_SAVEBITS lets the system keep the
  // screen image under the popup while it is shown.
  Params.Style = WS_POPUP;
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TqvGridDatePopup::SetShowToday(bool Value) {
  if (FShowToday == Value) return;
  FShowToday = Value;
  // Either flag can add or remove the button row, so the height is recomputed before the repaint.
  UpdateSize();
  Invalidate();
}

void TqvGridDatePopup::SetShowClear(bool Value) {
  if (FShowClear == Value) return;
  FShowClear = Value;
  UpdateSize();
  Invalidate();
}

// --- metrics -----------------------------------------------------------------------

void TqvGridDatePopup::CMFontChanged(TMessage& Message) {
  TCustomqvCalendar::CMFontChanged(Message);
  UpdateMetrics();
}

void TqvGridDatePopup::UpdateMetrics() {
  // Measuring needs a window canvas. Without a handle nothing is measured, and UpdateSize does
  // nothing while FColWidth is 0.
  if (!HandleAllocated()) return;
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  int digit = canvas->TextWidth("0");
  int textHeight = canvas->TextHeight("0");
  // With a digit 7 pixels wide and 13 high, a column is 21 pixels, the side margin 14, a row 15,
  // the header 17 (18 when not flat) and the day-name row 16.
  FColWidth = 3 * digit;
  FSideMargin = 2 * digit;
  FRowHeight = textHeight + 2;
  FHeaderHeight = textHeight + 4 + (FlatLook() ? 0 : 1);
  FDayNameHeight = textHeight + 3;
  FTodayWidth = canvas->TextWidth(LoadStr(SqvCalendarToday)) + FColWidth;
  FClearWidth = canvas->TextWidth(LoadStr(SqvCalendarClear)) + FColWidth;
  FButtonGap = Font()->Size() / 2;
  // A "Wg" height of 13 gives a button 13 * 20 / 13 = 20 pixels high.
  FButtonHeight = MulDiv(canvas->TextHeight("Wg"), 20, 13);
  // With font size 8, the gap is 4 and the row is 6 + 20 + 4 = 30 pixels.
  FButtonRowHeight = Font()->Size() * 3 / 4 + FButtonHeight + FButtonGap;
  UpdateSize();
}

void TqvGridDatePopup::UpdateSize() {
  if (FColWidth == 0) return;
  // Frame sizes are added so that the client area, not the outer window, gets exactly the room the
  // grid needs. With a margin of 14 and columns of 21, that is 2 * 14 + 7 * 21 = 175 pixels plus
  // the frame.
  int frameWidth = Width() - ClientWidth(), frameHeight = Height() - ClientHeight();
  int width = frameWidth + 2 * FSideMargin + 7 * FColWidth;
  // The height is the header (and edge), the day names, six week rows and a one-pixel gap, which
  // together end where ButtonRowTop starts.
  int height = frameHeight + CalendarTop() + FDayNameHeight + 6 * FRowHeight + 1;
  if (ShowsButtons()) height += FButtonRowHeight;
  // Dispatch calls UpdateSize after every WM_SIZE, so setting the bounds only when they differ
  // stops the resize from feeding itself.
  if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
}

// --- rectangles ----------------------------------------------------------------------

int TqvGridDatePopup::CalendarTop() const { return FHeaderHeight + (FlatLook() ? 0 : 1); }

// This equals the bottom of DaysRect; PaintButtonRow draws the separator line here.
int TqvGridDatePopup::ButtonRowTop() const { return CalendarTop() + FDayNameHeight + 6 * FRowHeight + 1; }

TRect TqvGridDatePopup::HeaderRect() const { return Rect(0, 0, ClientWidth(), FHeaderHeight); }

// Each arrow takes one column's width inside the header's one-pixel edge.
TRect TqvGridDatePopup::LeftArrowRect() const { return Rect(1, 1, FColWidth - 1, FHeaderHeight - 1); }

TRect TqvGridDatePopup::RightArrowRect() const {
  int width = ClientWidth();
  return Rect(width - FColWidth, 1, width - 1 - (FlatLook() ? 0 : 1), FHeaderHeight - 1);
}

TRect TqvGridDatePopup::MonthNameRect() const {
  return Rect(LeftArrowRect().Right, 1, RightArrowRect().Left, FHeaderHeight - 1);
}

// The days start one pixel below the day-name row, whose last pixel holds the separator line.
TRect TqvGridDatePopup::DaysRect() const {
  int top = CalendarTop() + FDayNameHeight + 1;
  return Rect(FSideMargin, top, FSideMargin + 7 * FColWidth, top + 6 * FRowHeight);
}

TRect TqvGridDatePopup::CellRect(int Row, int Column) const {
  TRect days = DaysRect();
  int left = days.Left + Column * FColWidth, top = days.Top + Row * FRowHeight;
  return Rect(left, top, left + FColWidth, top + FRowHeight);
}

TRect TqvGridDatePopup::TodayButtonRect() const {
  int width = ClientWidth();
  // With both buttons shown, the free width is split into three equal gaps. At width 203, Today 60
  // and Clear 50, the gap is 31: Today spans 31..91 and Clear spans 122..172.
  int left = FShowClear ? (width - FTodayWidth - FClearWidth) / 3 : (width - FTodayWidth) / 2;
  // The button row takes the last FButtonRowHeight pixels of the client area, and each button
  // starts FButtonGap into it.
  int top = ClientHeight() + FButtonGap - FButtonRowHeight;
  return Rect(left, top, left + FTodayWidth, top + FButtonHeight);
}

TRect TqvGridDatePopup::ClearButtonRect() const {
  int width = ClientWidth();
  int gap = FShowToday ? (width - FTodayWidth - FClearWidth) / 3 : (width - FClearWidth) / 2;
  int top = ClientHeight() + FButtonGap - FButtonRowHeight;
  return Rect(width - gap - FClearWidth, top, width - gap, top + FButtonHeight);
}

TRect TqvGridDatePopup::ButtonRect(TButton Button) const {
  if (Button == TButton::Today && FShowToday) return TodayButtonRect();
  if (Button == TButton::Clear && FShowClear) return ClearButtonRect();
  // A hidden button and None get an empty rectangle, so no point ever falls inside them.
  return {};
}

TqvGridDatePopup::TButton TqvGridDatePopup::ButtonAt(int X, int Y) const {
  for (TButton button : {TButton::Today, TButton::Clear})
    if (PtInRect(ButtonRect(button), TPoint{X, Y})) return button;
  return TButton::None;
}

// --- dates -----------------------------------------------------------------------------

int TqvGridDatePopup::ColumnOfDate(TDateTime Value) const {
  // The column is the day's DayOfWeek less one and less FirstDayOfWeek, wrapped into 0..6. With
  // FirstDayOfWeek 1, a day with DayOfWeek 1 gives (-1 % 7 + 7) % 7 = 6.
  return ((DayOfWeek(Value) - 1 - FormatSettings().FirstDayOfWeek) % 7 + 7) % 7;
}

// The first row always begins in the month before.
TDateTime TqvGridDatePopup::GetFirstDate() {
  TDateTime first = ShownDate();
  int column = ColumnOfDate(first);
  // When the 1st is in column 0, a whole week of the month before is shown. The 42 cells still
  // reach past the month's end, since no month has more than 31 days.
  return first - column - (column == 0 ? 7 : 0);
}

TDateTime TqvGridDatePopup::GetShownMonthEnd() {
  int year, month, day;
  DecodeDate(ShownDate(), year, month, day);
  return EncodeDate(year, month, DaysInMonth(year, month));
}

void TqvGridDatePopup::SetShownDate(TDateTime Value) {
  int year, month, day;
  DecodeDate(Value, year, month, day);
  // The shown date is always kept on the first of its month.
  TCustomqvCalendar::SetShownDate(EncodeDate(year, month, 1));
}

// One selected day: the anchor follows the end.
void TqvGridDatePopup::SetSelectionEnd(TDateTime Value) {
  // The anchor moves to the new end only when the end changes, and it moves before the inherited
  // setter runs.
  if (Value != SelectionEnd()) SetAnchor(Value);
  TCustomqvCalendar::SetSelectionEnd(Value);
}

void TqvGridDatePopup::EnsureSelectionVisible() {
  TDateTime anchor = SelectionAnchor();
  // Without an anchor there is nothing to bring into view.
  if (IsNullDate(anchor)) return;
  if (GetFirstDate() > anchor) SetShownDate(ShiftMonths(anchor, -1));
  // An anchor past the grid's last cell shows the anchor's own month.
  if (GetLastDate() < anchor) SetShownDate(anchor);
}

TDateTime TqvGridDatePopup::DateAtPoint(TPoint P) {
  TRect days = DaysRect();
  // Points off the client area, off the days, or before the metrics exist give the empty date. The
  // FColWidth test also keeps the division below from dividing by zero.
  if (!InClient(P.X, P.Y) || !PtInRect(days, P) || FColWidth == 0) return NullDate;
  int column = (P.X - days.Left) / FColWidth, row = (P.Y - days.Top) / FRowHeight;
  // A point two rows down and three columns in gives the first cell's date + 2 * 7 + 3, that is +
  // 17.
  return GetFirstDate() + row * 7 + column;
}
