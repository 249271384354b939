// Dropping the calendar under the date editor and taking the day picked.
// Unit qvExEdtr.

#include "editors/dates/date_editor.h"
#include "editors/dates/date_text.h"
#include "platform/win/focus.h"

// The calendar starts on the text's date, or today. The text is read anew
// at each drop-down, so a date from an earlier value never stands in for a
// text that is no date.
TDateTime TqvInplaceDateEdit::CalendarStartDate() {
  FLastParsed = NullDate;
  TDateTime parsed;
  if (!ShowsBlankMask() && TextToDate(GetMaskValue(), parsed)) FLastParsed = parsed;
  return IsNullDate(FLastParsed) ? Date() : DateOnly(FLastParsed);
}

void TqvInplaceDateEdit::DropDown() {
  if (IsPopupVisible() || !IsWritable()) return;
  if (!FCalendar) FCalendar.reset(new TqvGridDatePopup(nullptr));
  else FCalendar->RecreateWnd();
  FCalendar->SetEditor(this);
  SetPopupWindow(FCalendar.get());
  DoEditButtonClick();
  FCalendar->SetPopupBorder(GetPopupBorder());
  FCalendar->SetShadow(Style()->Shadow());
  FCalendar->SetFont(Font());
  FCalendar->SetShowToday(FDateButtons.Contains(btnToday));
  FCalendar->SetShowClear(FDateButtons.Contains(btnClear));
  TDateTime start = CalendarStartDate();
  FCalendar->SetShownDate(start);
  FCalendar->StartSelection(start);
  FCalendar->OnDateChosen = {this, &TqvInplaceDateEdit::PopupDateChosen};
  FCalendar->HandleNeeded();
  PositionPopup(FCalendar.get(), false);
  SetDroppedDownState(true);
  FCalendar->ShowPopup();
  ::SetFocus(FCalendar->Handle());
}

void TqvInplaceDateEdit::CloseUp(bool) {
  if (FCalendar && DroppedDown()) FCalendar->ClosePopup(false);
}

// With SaveTime the picked day keeps the text's time of day (counted back
// from midnight for a day before 1899-12-30).
void TqvInplaceDateEdit::PopupDateChosen(TObject* Sender) {
  TDateTime day = FCalendar->GetSelStart();
  if (FSaveTime && !IsNullDate(day) && !IsNullDate(FLastParsed)) {
    TDateTime time = TimeOf(FLastParsed);
    day = day < 0 ? day - time : day + time;
  }
  SetDate(day);
  SetModified(true);
}
