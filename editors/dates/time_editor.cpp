// The time editor: its mask per format, whole seconds within one day, the
// caret's section and the check of a typed time.
// Unit qvExEdtr.

#include "editors/dates/time_editor.h"

#include <algorithm>
#include <cmath>

#include "editors/dates/date_math.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/win/bell.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"

IMPLEMENT_COMPONENT(TqvInplaceTimeEdit, TqvInplaceSpinEdit, nullptr);

namespace {

constexpr int SecondsPerDay = 86400;
constexpr int LastSecond = SecondsPerDay - 1;
constexpr int MillisecondsPerDay = SecondsPerDay * 1000;

// Counting in whole seconds keeps the day's last second reachable: a sum
// of day fractions can miss it by a rounding error.
int64_t ToSeconds(double DayFraction) { return std::llround(DayFraction * SecondsPerDay); }
int64_t ToMilliseconds(double DayFraction) { return std::llround(DayFraction * MillisecondsPerDay); }

}  // namespace

const TqvTimeFormat& TimeFormatOf(TqvTimeEditFormat Format) {
  static const TqvTimeFormat formats[] = {
      {"hh:nn:ss", "00:00:00;1;0"}, {"hh:nn", "00:00;1;0"}, {"hh", "00;1;0"}};
  return formats[Format];
}

const TqvInplaceEditClass& TqvInplaceTimeEdit::StaticEditorClass() {
  static const TqvInplaceSpinEditClass descriptor(StaticClass(), &TqvInplaceSpinEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceTimeEdit::TqvInplaceTimeEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceSpinEdit(AOwner, EditorClass) {
  ApplyEditMask(DefaultEditMask());
  SetIgnoreMaskBlank(true);
  SetValue(0);
}

void TqvInplaceTimeEdit::SetTimeEditFormat(TqvTimeEditFormat Value) {
  if (Value == FTimeEditFormat) return;
  FTimeEditFormat = Value;
  ApplyEditMask(DefaultEditMask());
  SetValue(Time());
}

double TqvInplaceTimeEdit::Time() const { return double(FMilliseconds) / MillisecondsPerDay; }

void TqvInplaceTimeEdit::SetTime(double Value) {
  if (Value == Time()) return;
  TCustomqvContainer* container = GetContainer();
  if ((container && container->EditorLoading()) || IsEditable()) SetValue(Value);
}

// --- the value -------------------------------------------------------------------------------

// The loaded time keeps its milliseconds, which the text does not show,
// until the time is edited. A time of day a rounding error short of
// midnight stays on its day's last millisecond.
void TqvInplaceTimeEdit::AssignEditValue(const TVariant& Value) {
  bool modified = GetModified();
  bool empty = Value.IsNull() || Value.IsEmpty() || (Value.VarType() == varString && Value.AsString().empty());
  double value = empty ? 0 : Value.AsFloat();
  FDatePart = empty ? 0 : DateOnly(value);
  const int64_t milliseconds = std::min<int64_t>(ToMilliseconds(empty ? 0 : TimeOf(value)), MillisecondsPerDay - 1);
  if (!SetValue(double(milliseconds / 1000) * qvOneSecond)) return;
  FMilliseconds = int(milliseconds);
  SetModified(modified);
}

// A date before 1899-12-30 counts its time of day back from midnight.
void TqvInplaceTimeEdit::FetchTextValue(TVariant& Value) {
  if (FMilliseconds == 0 && FDatePart == 0) {
    Value = TVariant(Currency{0});
    return;
  }
  Value = TVariant(FDatePart < 0 ? FDatePart - Time() : FDatePart + Time());
}

bool TqvInplaceTimeEdit::ReadTime(double& Value) {
  TDateTime time = 0;
  if (!TryStrToTime(Trim(GetEditText()), time)) return false;
  Value = time;
  return true;
}

double TqvInplaceTimeEdit::GetValue() {
  double value = 0;
  return ReadTime(value) ? value : 0;
}

bool TqvInplaceTimeEdit::SetValue(double Value) {
  int64_t seconds = ToSeconds(Value);
  if (seconds < 0 || seconds > LastSecond) return true;
  int caret = CaretPosition();
  int section = caret < 3 ? 1 : caret < 6 ? 4 : 7;
  bool modified = GetModified();
  FMilliseconds = int(seconds * 1000);
  TWeakRef self(this);
  SetEditText(FormatDateTime(TimeFormatOf(FTimeEditFormat).DisplayFormat, Time()));
  if (!self) return false;
  SetModified(modified);
  if (HandleAllocated()) SetSel(section, section + 1);
  return true;
}

bool TqvInplaceTimeEdit::StepValue(double Step) {
  std::string former = Text();
  if (!SetValue(GetValue() + Step)) return false;
  if (Text() != former) SetModified(true);
  return true;
}

void TqvInplaceTimeEdit::CheckValue() {
  TWeakRef self(this);
  TqvInplaceMaskEdit::CheckValue();
  if (!self || !GetModified()) return;
  double value = 0;
  if (ReadTime(value)) {
    SetValue(value);
    return;
  }
  if (ApplyingValue()) return RestoreSavedText();
  RefuseTime();
}

void TqvInplaceTimeEdit::RefuseTime() {
  SetFocusReturned();
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) ::SetFocus(HandleOrNull());
  MessageBeep(0);
  throw EqvEditInvalidInput(LoadStr(SqvInvalidInput));
}

// --- the caret's section -----------------------------------------------------------------

int TqvInplaceTimeEdit::CaretPosition() {
  int start = 0, stop = 0;
  GetSel(start, stop);
  return start;
}

// A caret on a separator belongs to the section at its left.
char TqvInplaceTimeEdit::SectionAtCaret() {
  std::string format = UpperCase(TimeFormatOf(FTimeEditFormat).DisplayFormat);
  int length = std::min(int(format.size()), Mask().Length());
  if (length <= 0) return 0;
  int index = std::clamp(CaretPosition(), 0, length - 1);
  char section = format[std::size_t(index)];
  if (section != 'H' && section != 'N' && section != 'S') section = format[std::size_t(std::max(index - 1, 0))];
  return section == 'H' || section == 'N' || section == 'S' ? section : 0;
}

double TqvInplaceTimeEdit::GetIncrement() {
  switch (SectionAtCaret()) {
    case 'H': return qvOneHour;
    case 'N': return qvOneMinute;
    case 'S': return qvOneSecond;
    default: return 0;
  }
}

// The hour's digits together stay at most 23; minutes and seconds stay
// below 60.
bool TqvInplaceTimeEdit::IsValidChar(char32_t Ch) {
  if (Ch < 32) return true;
  std::u32string text = EditChars();
  auto at = [&text](std::size_t Index) { return Index < text.size() ? text[Index] : U'0'; };
  switch (Mask().NextInput(CaretPosition())) {
    case 0: return (Ch >= '0' && Ch <= '1') || (Ch == '2' && at(1) <= '3');
    case 1: return at(0) != '2' || (Ch >= '0' && Ch <= '3');
    case 3:
    case 6: return Ch >= '0' && Ch <= '5';
    default: return true;
  }
}
