// The month grid's mouse, keys and timers: the arrows that step months
// while held, the Today and Clear buttons, the month list, and the keys
// that move the selected day.
// Unit qvGrDate.

#include "editors/dates/calendar.h"
#include "editors/dates/month_list.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// How often a held arrow steps a month.
constexpr unsigned ArrowRepeat = 170;

}  // namespace

void TqvGridDatePopup::ClosePopup(bool Accept) {
  // Teardown runs only while the window is shown: capture is released, the arrow timer is stopped,
  // the month list is destroyed and any pressed button is cleared. The inherited close runs in
  // every case.
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) {
    if (GetCapture() == HandleOrNull()) ReleaseCapture();
    StopArrow();
    CloseMonthList();
    FPressed = TButton::None;
    FPressedUnderMouse = false;
  }
  TCustomqvCalendar::ClosePopup(Accept);
}

void TqvGridDatePopup::Dispatch(TMessage& Message) {
  // Timer ids are the arrow values, and WM_TIMER is handled entirely by ArrowTick without reaching
  // the inherited dispatch.
  if (Message.Msg == WM_TIMER) return ArrowTick(uintptr_t(Message.WParam));
  TCustomqvCalendar::Dispatch(Message);
  // UpdateSize runs after the inherited size handling, so the window snaps back to the fitted
  // size.
  if (Message.Msg == WM_SIZE) UpdateSize();
}

// --- months ------------------------------------------------------------------------

void TqvGridDatePopup::StepMonth(int Delta) {
  SetShownDate(IncMonth(ShownDate(), Delta));
  Update();
}

void TqvGridDatePopup::StartArrow(TArrowTimer Arrow) {
  // One month is stepped at once on the press. The timer, whose id is the arrow, then repeats the
  // step every ArrowRepeat milliseconds.
  StepMonth(Arrow == PreviousArrow ? -1 : 1);
  FArrow = Arrow;
  SetTimer(Handle(), Arrow, ArrowRepeat);
}

void TqvGridDatePopup::StopArrow() {
  // NoArrow means no timer is running, so there is nothing to kill.
  if (FArrow == NoArrow) return;
  KillTimer(HandleOrNull(), FArrow);
  FArrow = NoArrow;
}

// A held arrow steps only while the pointer is over it.
void TqvGridDatePopup::ArrowTick(uintptr_t Arrow) {
  // A tick from a timer other than the held arrow's is ignored.
  if (Arrow != FArrow) return;
  TPoint pointer;
  GetCursorPos(&pointer);
  // GetCursorPos gives screen coordinates, and the arrow rectangles are in client coordinates.
  pointer = ScreenToClient(pointer);
  if (PtInRect(FArrow == PreviousArrow ? LeftArrowRect() : RightArrowRect(), pointer))
    StepMonth(FArrow == PreviousArrow ? -1 : 1);
}

// The list stands centred over the month's name, its middle row the shown
// month.
void TqvGridDatePopup::OpenMonthList() {
  FMonthList.reset(new TqvMonthListBox(nullptr));
  FMonthList->SetOwnerWindow(Handle());
  FMonthList->SetFont(Font());
  FMonthList->SetItemHeight(FHeaderHeight - 2);
  // Each item is as high as the header's inside. The list is six columns wide plus borders and
  // RowCount items high, and it is centred on the month name's centre in screen coordinates.
  FMonthList->SetTopMonth(IncMonth(ShownDate(), -3));
  TRect name = MonthNameRect();
  TPoint centre = ClientToScreen({(name.Left + name.Right) / 2, (name.Top + name.Bottom) / 2});
  int border = GetSystemMetrics(SM_CXBORDER);
  int width = 6 * FColWidth + 2 * border;
  int height = TqvMonthListBox::RowCount * FMonthList->ItemHeight() + 2 * border;
  FMonthList->SetBounds(centre.X - width / 2, centre.Y - height / 2, width, height);
  // SW_SHOWNOACTIVATE shows the list without taking activation from the calendar.
  ShowWindow(FMonthList->Handle(), SW_SHOWNOACTIVATE);
}

// A null FMonthList is how the mouse and key handlers tell that the list is closed.
void TqvGridDatePopup::CloseMonthList() { FMonthList.reset(); }

// --- buttons -------------------------------------------------------------------------

void TqvGridDatePopup::PressButton(TButton Button) {
  // The button starts pressed and under the mouse, and only its own rectangle is repainted.
  FPressed = Button;
  FPressedUnderMouse = true;
  TRect r = ButtonRect(Button);
  InvalidateRect(HandleOrNull(), &r, false);
}

void TqvGridDatePopup::TrackButton(int X, int Y) {
  bool under = PtInRect(ButtonRect(FPressed), TPoint{X, Y});
  // A repaint happens only when the pointer crosses the pressed button's edge.
  if (under == FPressedUnderMouse) return;
  FPressedUnderMouse = under;
  Invalidate();
}

bool TqvGridDatePopup::ReleaseButton(int X, int Y) {
  TButton pressed = FPressed;
  FPressed = TButton::None;
  FPressedUnderMouse = false;
  // A release off the button chooses nothing and returns true, so the popup stays open.
  if (!PtInRect(ButtonRect(pressed), TPoint{X, Y})) {
    Invalidate();
    return true;
  }
  // A release on Today selects today, and one on Clear selects the empty date. Returning false
  // lets MouseUp go on to close the popup.
  StartSelection(pressed == TButton::Today ? Date() : NullDate);
  return false;
}

// --- mouse ---------------------------------------------------------------------------

void TqvGridDatePopup::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && ShowsButtons()) {
    TButton button = ButtonAt(X, Y);
    if (button != TButton::None) {
      // The press on a button skips TCustomqvCalendar's handling, so no day is selected by it. A
      // press elsewhere in the button row does nothing at all.
      TCustomControl::MouseDown(Button, Shift, X, Y);
      PressButton(button);
      return;
    }
    if (Y >= ButtonRowTop()) return;
  }
  TCustomqvCalendar::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  TPoint p{X, Y};
  // After the inherited press, the month name opens the month list and each arrow starts stepping
  // months.
  if (PtInRect(MonthNameRect(), p)) OpenMonthList();
  else if (PtInRect(LeftArrowRect(), p)) StartArrow(PreviousArrow);
  else if (PtInRect(RightArrowRect(), p)) StartArrow(NextArrow);
}

void TqvGridDatePopup::MouseMove(TShiftState Shift, int X, int Y) {
  // While an arrow is held, moves are ignored. With the list open, the point is converted from
  // this window's client to the list's client.
  if (FArrow != NoArrow) return;
  if (FMonthList) {
    TPoint p = FMonthList->ScreenToClient(ClientToScreen({X, Y}));
    FMonthList->TrackPointer(p.X, p.Y);
  } else if (FPressed != TButton::None) {
    TrackButton(X, Y);
  } else {
    TCustomqvCalendar::MouseMove(Shift, X, Y);
  }
}

// Picking a month in the list, or releasing a held arrow or a button off
// itself, ends there; any other release in the calendar chooses its date.
void TqvGridDatePopup::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft) return TCustomqvCalendar::MouseUp(Button, Shift, X, Y);
  // Releasing a held arrow only stops its timer.
  if (FArrow != NoArrow) return StopArrow();
  if (FMonthList) {
    TDateTime picked = FMonthList->SelectedDate();
    // An empty date from the list keeps the shown month.
    if (!IsNullDate(picked)) SetShownDate(picked);
    CloseMonthList();
    Invalidate();
    return;
  }
  if (FPressed != TButton::None && ReleaseButton(X, Y)) return;
  // The popup closes before the inherited MouseUp runs. A release outside the client area closes
  // nothing here.
  if (InClient(X, Y)) ClosePopup(false);
  TCustomqvCalendar::MouseUp(Button, Shift, X, Y);
}

// --- keys ---------------------------------------------------------------------------

void TqvGridDatePopup::KeyDown(WORD& Key, TShiftState Shift) {
  // The inherited keys run first. Enter does nothing while the month list is open; otherwise it
  // closes the popup and then reports the day.
  TCustomqvCalendar::KeyDown(Key, Shift);
  bool alt = Shift.Contains(ssAlt);
  if (Key == VK_RETURN) {
    if (FMonthList) return;
    ClosePopup(false);
    DateChosen();
  } else if (Key == VK_ESCAPE || Key == VK_F4 || (alt && (Key == VK_UP || Key == VK_DOWN))) {
    // Escape, F4 and Alt+Up or Alt+Down close the popup without reporting a day.
    ClosePopup(false);
  } else {
    MoveKey(Key, Shift);
  }
}

void TqvGridDatePopup::MoveKey(WORD Key, TShiftState Shift) {
  TDateTime day = GetSelStart();
  // Without a selection, keys move from the first day of the shown month.
  if (IsNullDate(day)) day = ShownDate();
  bool ctrl = Shift.Contains(ssCtrl);
  int year, month, dayOfMonth;
  DecodeDate(day, year, month, dayOfMonth);
  TDateTime target;
  switch (Key) {
    // Page Up and Page Down keep the day of the month where they can, so 31 March with Page Up
    // gives the last day of February.
    case VK_PRIOR: target = ShiftMonths(day, -1); break;
    case VK_NEXT: target = ShiftMonths(day, 1); break;
    // Home goes to the start of the day's week row, and Ctrl+Home to the 1st. End and Ctrl+End go
    // to column 6 and the month's last day.
    case VK_HOME: target = ctrl ? EncodeDate(year, month, 1) : day - ColumnOfDate(day); break;
    case VK_END: target = ctrl ? EncodeDate(year, month, DaysInMonth(year, month)) : day + 6 - ColumnOfDate(day); break;
    case VK_LEFT: target = day - 1; break;
    case VK_RIGHT: target = day + 1; break;
    case VK_UP: target = day - 7; break;
    case VK_DOWN: target = day + 7; break;
    // Any other key leaves the selection as it is.
    default: return;
  }
  StartSelection(target);
}
