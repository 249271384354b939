// The calendar base: the shown month and the selection the mouse drags.
// Unit qvGrDate.

#include <algorithm>

#include "editors/dates/calendar.h"
#include "platform/controls/control_messages.h"
#include "platform/win/styles.h"

IMPLEMENT_ABSTRACT(TCustomqvCalendar, TqvInplacePopupControl, nullptr);

// The shown month, the anchor and the end all start at today's date, so a new calendar holds a
// one-day selection.
TCustomqvCalendar::TCustomqvCalendar(TComponent* AOwner)
    : TqvInplacePopupControl(AOwner), FShownDate(Date()), FAnchor(FShownDate), FSelEnd(FShownDate) {
  // Double clicks are enabled, but MouseDown ignores the double press, so the second click of a
  // pair does not restart the selection.
  SetControlStyle(ControlStyle() + csDoubleClicks);
}

void TCustomqvCalendar::SetFlatLook(bool Value) {
  if (FFlatLook == Value) return;
  FFlatLook = Value;
  // The font-change message reruns the metrics, since the flat look changes the layout.
  Perform(CM_FONTCHANGED, 0, 0);
  Invalidate();
}

void TCustomqvCalendar::SetShownDate(TDateTime Value) {
  if (FShownDate == Value) return;
  FShownDate = Value;
  Invalidate();
}

TDateTime TCustomqvCalendar::GetSelStart() {
  // With no end, the selection is the anchor alone. With the anchor on the 10th and the end on the
  // 3rd, the start is the 3rd and the finish the 10th.
  return IsNullDate(FSelEnd) ? FAnchor : std::min(FAnchor, FSelEnd);
}

TDateTime TCustomqvCalendar::GetSelFinish() {
  return IsNullDate(FSelEnd) ? FAnchor : std::max(FAnchor, FSelEnd);
}

void TCustomqvCalendar::StartSelection(TDateTime Value) {
  FAnchor = Value;
  // Clearing the end first lets SetSelectionEnd get past its equality check when the new day
  // matches the old end, so a non-empty day always repaints.
  FSelEnd = NullDate;
  SetSelectionEnd(Value);
}

void TCustomqvCalendar::SetSelectionEnd(TDateTime Value) {
  if (FSelEnd == Value) return;
  // EnsureSelectionVisible runs once with the old end and once with the new.
  EnsureSelectionVisible();
  FSelEnd = Value;
  EnsureSelectionVisible();
  Invalidate();
}

void TCustomqvCalendar::DateChosen() {
  if (OnDateChosen) OnDateChosen(this);
}

void TCustomqvCalendar::CreateParams(TCreateParams& Params) {
  TqvInplacePopupControl::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN;
}

// The metrics come from the font, so they exist once the window does.
void TCustomqvCalendar::CreateWnd() {
  TqvInplacePopupControl::CreateWnd();
  Perform(CM_FONTCHANGED, 0, 0);
}

bool TCustomqvCalendar::InClient(int X, int Y) const { return PtInRect(GetClientRect(), TPoint{X, Y}); }

void TCustomqvCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TqvInplacePopupControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || Shift.Contains(ssDouble)) return;
  // The selection start is kept so that a drag off the calendar can restore it.
  FPressSelStart = GetSelStart();
  TDateTime day = DateAtPoint({X, Y});
  if (!IsNullDate(day)) StartSelection(day);
}

// Dragging off the calendar puts back the selection of the press.
void TCustomqvCalendar::MouseMove(TShiftState Shift, int X, int Y) {
  TqvInplacePopupControl::MouseMove(Shift, X, Y);
  if (!Shift.Contains(ssLeft)) return;
  if (!InClient(X, Y)) {
    StartSelection(FPressSelStart);
    return;
  }
  TDateTime day = DateAtPoint({X, Y});
  if (!IsNullDate(day)) SetSelectionEnd(day);
}

void TCustomqvCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TqvInplacePopupControl::MouseUp(Button, Shift, X, Y);
  // Any left release inside the client area reports a chosen date, wherever the press began.
  if (Button == mbLeft && InClient(X, Y)) DateChosen();
}
