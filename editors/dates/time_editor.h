#pragma once
// TqvInplaceTimeEdit: a time of day, shown and edited in whole seconds
// (a loaded value keeps its milliseconds until edited), typed through a
// fixed mask and stepped (spin buttons, Up, Down, the wheel) by the hour,
// minute or second under the caret, never past midnight either way. The
// date of a loaded date-time is kept aside and given back with the edited
// time. A typed text that is no time is refused when checked, never read
// as midnight.
// Unit qvExEdtr.

#include <string>

#include "editors/framework/value_editor_resources.h"
#include "editors/numbers/spin_editor.h"

enum TqvTimeEditFormat : uint8_t { tfHourMinSec, tfHourMin, tfHour };

struct TqvTimeFormat {
  const char* DisplayFormat;
  const char* EditMask;
};
const TqvTimeFormat& TimeFormatOf(TqvTimeEditFormat Format);

class TqvInplaceTimeEdit : public TqvInplaceSpinEdit {
  DECLARE_CLASS(TqvInplaceTimeEdit, TqvInplaceSpinEdit)
public:
  explicit TqvInplaceTimeEdit(TComponent* AOwner) : TqvInplaceTimeEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  // The time of day as a fraction of a day.
  double Time() const;
  // Taken only while the container loads the editor or it is editable.
  void SetTime(double Value);
  TqvTimeEditFormat TimeEditFormat() const { return FTimeEditFormat; }
  void SetTimeEditFormat(TqvTimeEditFormat Value);
  // The whole days of the last loaded value.
  double DatePart() const { return FDatePart; }

  void AssignEditValue(const TVariant& Value) override;
  // The kept date with the time, or a currency zero when both are zero.
  void FetchTextValue(TVariant& Value) override;
  // The step of the hour, minute or second under the caret.
  double GetIncrement() override;
  // The text as a time; 0 when it is none.
  double GetValue() override;
  // Shows a time within the day and selects the caret's section's last
  // digit; a time outside the day is ignored.
  bool SetValue(double Value) override;
  bool IsValidChar(char32_t Ch) override;
  // A modified text that is no time is refused.
  void CheckValue() override;

protected:
  TqvInplaceTimeEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  std::string DefaultEditMask() override { return TimeFormatOf(FTimeEditFormat).EditMask; }
  // Through the time and its caret section.
  bool StepValue(double Step) override;

private:
  // The section letter (H, N or S) under the caret, or 0.
  char SectionAtCaret();
  int CaretPosition();
  bool ReadTime(double& Value);
  [[noreturn]] void RefuseTime();

  double FDatePart = 0;
  int FMilliseconds = 0;
  TqvTimeEditFormat FTimeEditFormat = tfHourMinSec;
};
