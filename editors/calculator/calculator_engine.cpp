// Unit qvCalc.
#include "editors/calculator/calculator_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"

namespace {

// Relies on divide, multiply, subtract and add holding the consecutive indexes 19 to 22, so square
// root (23), percent (24) and equals (26) are never counted as binary operations.
bool IsBinaryOperator(uint8_t Button) { return Button >= cbDivide && Button <= cbAdd; }

// The text without any occurrence of Part; an empty Part removes nothing.
std::string WithoutAll(std::string_view Text, std::string_view Part) {
  // An empty Part would match at every position with a length of 0, so the loop below would never
  // advance.
  if (Part.empty()) return std::string(Text);
  std::string result;
  for (std::size_t at = 0; at < Text.size();) {
    // Matches are taken left to right without overlap: removing "$$" from "$$$" leaves "$".
    if (Text.substr(at, Part.size()) == Part) at += Part.size();
    else result += Text[at++];
  }
  return result;
}

// The number a text reads as, 0 when it is empty or no number.
long double TextValue(std::string_view Text) {
  std::string trimmed = Trim(Text);
  long double value = 0;
  // Any text TryStrToFloat rejects, such as "12abc", reads as 0 instead of raising.
  if (trimmed.empty() || !TryStrToFloat(trimmed, value)) return 0;
  return value;
}

}  // namespace

// A Precision of 0 or 1 is raised to 2, both for formatting and for the number of digits
// AppendDigit lets the user type.
int TqvCalcEngine::UsedPrecision() const { return std::max<int>(2, Precision); }

long double TqvCalcEngine::GetDisplayValue() const {
  // In the error state the display holds the error text, so it is not parsed.
  return FStatus == csError ? 0 : TextValue(GetDisplay());
}

void TqvCalcEngine::ShowText(const std::string& Text) {
  // Leaving an unchanged text alone keeps DisplayChanged from firing when nothing changed.
  if (Text == GetDisplay()) return;
  SetDisplay(Text);
  DisplayChanged();
}

void TqvCalcEngine::SetDisplayValue(long double Value) {
  // -0 would show as "-0".
  if (Value == 0) Value = 0;
  // With the default Precision of 13, a value of 1/3 shows as "0.3333333333333".
  ShowText(FloatToStrF(Value, ffGeneral, UsedPrecision(), 0));
}

void TqvCalcEngine::Paste(std::string_view Text) {
  SetDisplayValue(TextValue(WithoutAll(Text, FormatSettings().CurrencyString)));
  // Entering status lets digits extend the pasted number, and lets the next operator apply the
  // pending operation to it.
  FStatus = csEntering;
}

void TqvCalcEngine::Reset() {
  // With equals pending, ApplyPending does nothing, so the next operator only takes the display as
  // its operand.
  FPending = cbEquals;
  FStatus = csResult;
  FMemory = 0;
}

void TqvCalcEngine::StartEntry() {
  // Only the first key after a result clears the display. The error state never gets here, because
  // ButtonClick refuses every button except CE and C in that state.
  if (FStatus != csResult) return;
  FStatus = csEntering;
  ShowText("0");
}

void TqvCalcEngine::Fail() {
  // The status is set first, so GetDisplayValue reads 0 while the error text is shown.
  FStatus = csError;
  ShowText(LoadStr(SqvCalcError));
  if (BeepOnError) Beep();
  ErrorShown();
}

// A result too large for the number type is an error, not "INF".
void TqvCalcEngine::ShowResult(long double Value) {
  if (std::isfinite(Value)) SetDisplayValue(Value);
  else Fail();
}

void TqvCalcEngine::ButtonClick(uint8_t Button) {
  // The hook may replace Button. A replacement of cbNone or higher cancels the click.
  ButtonClicking(Button);
  if (Button >= cbNone) return;
  // In the error state, any button other than CE or C shows the error again and beeps again.
  if (FStatus == csError && Button != cbCancelEntry && Button != cbClear) {
    Fail();
    return;
  }
  // The digit comes from the index: cbDigit0 + 5 (index 12) gives '5'.
  if (Button >= cbDigit0 && Button <= cbDigit9) AppendDigit(char('0' + Button - cbDigit0));
  else if (Button == cbDecimal) AppendDecimal();
  else if (Button == cbBack) RemoveLastCharacter();
  else if (Button == cbSign) SetDisplayValue(-GetDisplayValue());
  else if (Button == cbSqrt || Button == cbReciprocal) ApplyFunction(Button);
  else if (IsBinaryOperator(Button) || Button == cbPercent || Button == cbEquals) ApplyOperator(Button);
  else if (Button == cbCancelEntry || Button == cbClear) ClearEntry();
  else ApplyMemory(Button);
}

// A result shown with an exponent is no entry to extend: typing on it
// starts a new number, as typing on "0" does.
std::string TqvCalcEngine::EntryText() const {
  std::string display = GetDisplay();
  // A display such as "1.5E+20" yields "0", so typing 7 on it shows "7".
  return display.find_first_of("Ee") == std::string::npos ? display : "0";
}

void TqvCalcEngine::AppendDecimal() {
  StartEntry();
  std::string display = EntryText();
  char separator = FormatSettings().DecimalSeparator;
  // A second separator is dropped without a beep.
  if (display.find(separator) == std::string::npos) ShowText(display + separator);
}

void TqvCalcEngine::AppendDigit(char Digit) {
  StartEntry();
  std::string display = EntryText();
  if (display == "0") display.clear();
  // The minus sign takes no place of its own.
  std::size_t room = std::size_t(UsedPrecision()) + (display.find('-') != std::string::npos ? 1 : 0);
  // The decimal separator also takes room. With Precision 13, "-" plus 13 more characters fit; a
  // 14th beeps.
  if (display.size() < room) ShowText(display + Digit);
  else if (BeepOnError) Beep();
}

void TqvCalcEngine::RemoveLastCharacter() {
  StartEntry();
  std::string display = EntryText();
  // "7", "-7" and "" all become "0", never "" or "-".
  bool lastDigit = display.size() <= 1 || (display.size() == 2 && display[0] == '-');
  ShowText(lastDigit ? "0" : display.substr(0, display.size() - 1));
}

void TqvCalcEngine::ApplyFunction(uint8_t Button) {
  // With a binary operation pending, the function result stays an entry, so 9 + 16 √ = shows 4 and
  // then 13. Otherwise the next digit starts a new number.
  FStatus = IsBinaryOperator(FPending) ? csEntering : csResult;
  long double value = GetDisplayValue();
  if (Button == cbSqrt) {
    if (value < 0) Fail();
    else ShowResult(std::sqrt(value));
  } else {
    if (value == 0) Fail();
    else ShowResult(1 / value);
  }
}

long double TqvCalcEngine::PercentOperand(long double Value) const {
  // Percent of a product or quotient scales the entry: 200 * 15 % gives 200 * 0.15 = 30. Percent
  // of a sum or difference takes a share of the operand: 200 + 15 % gives 200 + 30 = 230.
  if (FPending == cbDivide || FPending == cbMultiply) return Value / 100;
  if (FPending == cbSubtract || FPending == cbAdd) return FOperand * Value / 100;
  return Value;
}

void TqvCalcEngine::ApplyPending(long double Value) {
  switch (FPending) {
    case cbDivide:
      if (Value == 0) Fail();
      else ShowResult(FOperand / Value);
      break;
    case cbMultiply: ShowResult(FOperand * Value); break;
    case cbSubtract: ShowResult(FOperand - Value); break;
    case cbAdd: ShowResult(FOperand + Value); break;
    default: break;
  }
}

void TqvCalcEngine::ApplyOperator(uint8_t Button) {
  // An operator completes the pending operation only after a new entry. Pressing "5 + *" just
  // replaces + with * and keeps 5 as the operand.
  if (FStatus == csEntering) {
    FStatus = csResult;
    long double value = GetDisplayValue();
    if (Button == cbPercent) value = PercentOperand(value);
    ApplyPending(value);
    // On failure, FPending and FOperand keep their earlier values.
    if (FStatus == csError) return;
  }
  FPending = Button;
  // The shown result becomes the next operand, so "2 + 3 *" continues from 5.
  FOperand = GetDisplayValue();
  if (Button == cbPercent || Button == cbEquals) ResultShown();
}

void TqvCalcEngine::ClearEntry() {
  FStatus = csResult;
  SetDisplayValue(0);
  // Both C and CE drop the pending operation, and neither touches the memory.
  FPending = cbEquals;
}

void TqvCalcEngine::ApplyMemory(uint8_t Button) {
  // The recalled value is marked as an entry, so it completes a pending operation.
  if (Button == cbMemoryRecall) {
    StartEntry();
    SetDisplayValue(FMemory);
    FStatus = csEntering;
    return;
  }
  if (Button == cbMemoryAdd || Button == cbMemoryStore) {
    long double sum = Button == cbMemoryAdd ? FMemory + GetDisplayValue() : GetDisplayValue();
    FStatus = csResult;
    // An overflowing M+ or MS fails and leaves the memory as it was.
    if (!std::isfinite(sum)) {
      Fail();
      return;
    }
    FMemory = sum;
  } else {
    // Only MC reaches this branch, because every other index below cbNone was handled in
    // ButtonClick.
    FMemory = 0;
  }
  MemoryChanged();
}
