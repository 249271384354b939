#pragma once
// TqvInplaceDateEdit: one date (with an optional time of day) edited as
// text, typed freely or through a mask built from the locale's short date
// format, read as a date or a date keyword (editors/dates/date_text.h), with the
// calendar behind its drop-down button. The empty date is NullDate.
// Unit qvExEdtr.

#include <string>

#include "editors/dropdown/dropdown_editor.h"
#include "editors/dates/calendar.h"

enum TDateButton { btnToday, btnClear };
using TDateButtons = TSet<TDateButton>;
// What a text that is no date becomes when no error is raised.
enum TDateOnError { deToday, deNull };

using TqvDateValidateInput = TEvent<void(TObject* Sender, const std::string& AText, TDateTime& ADate,
                                         std::string& AMessage, bool& AError)>;

class TqvInplaceDateEdit : public TqvInplaceDropDownEdit {
  DECLARE_CLASS(TqvInplaceDateEdit, TqvInplaceDropDownEdit)
public:
  explicit TqvInplaceDateEdit(TComponent* AOwner);
  ~TqvInplaceDateEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  TDateTime GetDate() const { return FDate; }
  // Taken only while the container loads the editor or it is editable, and
  // only when it differs from the date or text was typed since.
  void SetDate(TDateTime Value);
  TDateButtons DateButtons() const { return FDateButtons; }
  void SetDateButtons(TDateButtons Value) { FDateButtons = Value; }
  TDateOnError DateOnError() const { return FDateOnError; }
  void SetDateOnError(TDateOnError Value) { FDateOnError = Value; }
  // Every check asks OnDateValidateInput, and a text that is no date raises.
  bool DateValidation() const { return FDateValidation; }
  void SetDateValidation(bool Value) { FDateValidation = Value; }
  // A day picked in the calendar keeps the time of day of the text.
  bool SaveTime() const { return FSaveTime; }
  void SetSaveTime(bool Value) { FSaveTime = Value; }
  bool UseEditMask() const { return FUseEditMask; }
  void SetUseEditMask(bool Value);
  // The calendar, made at the first drop-down; null before.
  TqvGridDatePopup* Calendar() const { return FCalendar.get(); }

  void AssignEditValue(const TVariant& Value) override;
  void FetchTextValue(TVariant& Value) override;
  bool ValidatesOnEnter() override { return true; }
  void CheckValue() override;
  void DropDown() override;
  void CloseUp(bool Accept) override;

  TNotifyEvent OnDateChange;
  TqvDateValidateInput OnDateValidateInput;

protected:
  TqvInplaceDateEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  void EditChanged() override;
  void CMSettingsChanged(TMessage& Message) override;
  virtual void DoDateValidateInput(const std::string& AText, TDateTime& ADate, std::string& AMessage, bool& AError);

private:
  void StoreDate(TDateTime Value);
  void UpdateEditMask();
  bool ShowsBlankMask();
  // The date of the text and whether the text is one (an empty text is).
  bool ReadTypedDate(const std::string& Text, TDateTime& Value);
  [[noreturn]] void RefuseDate(const std::string& Message);
  TDateTime CalendarStartDate();
  void PopupDateChosen(TObject* Sender);

  TDateTime FDate = NullDate;
  TDateButtons FDateButtons{btnToday, btnClear};
  // The date-time the text held when the calendar opened, or the empty
  // date: the calendar's start and the time of day a picked day keeps.
  TDateTime FLastParsed = NullDate;
  TDateOnError FDateOnError = deNull;
  TOwned<TqvGridDatePopup> FCalendar;
  bool FDateValidation = false;
  bool FSaveTime = true;
  bool FTextTyped = false;
  bool FUseEditMask = false;
};
