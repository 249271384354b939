// Pasted text in the calculator: the first line is pasted, each byte of the
// rest presses the button of its value modulo the button count, in three
// locales (comma and a multibyte currency string, and no currency string).
// Pasting never raises and shows a number that reads back to the same text;
// after every key the error text shows exactly in the error state, and no
// infinity or not-a-number is shown, kept in memory or pending.

#include <cmath>
#include <string>

#include "editors/calculator/calculator_engine.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/core/string_table.h"

namespace {

class TFuzzCalculator : public TqvCalcEngine {
public:
  std::string Display = "0";

protected:
  std::string GetDisplay() const override { return Display; }
  void SetDisplay(const std::string& Text) override { Display = Text; }
};

TFormatSettings CommaLocale() {
  TFormatSettings settings = TFormatSettings::Default();
  settings.DecimalSeparator = ',';
  settings.ThousandSeparator = '.';
  settings.CurrencyString = "\xE2\x82\xAC";
  return settings;
}

TFormatSettings NoCurrencyLocale() {
  TFormatSettings settings = TFormatSettings::Default();
  settings.CurrencyString.clear();
  return settings;
}

// An entry may end in the decimal separator it has just been given.
bool ReadsAsNumber(std::string Text) {
  if (!Text.empty() && Text.back() == FormatSettings().DecimalSeparator) Text.pop_back();
  long double value = 0;
  return TryStrToFloat(Text, value);
}

void CheckPaste(TFuzzCalculator& Calc, std::string_view Text) {
  Calc.Paste(Text);
  std::string shown = Calc.Display;
  if (Calc.Status() != csEntering || !ReadsAsNumber(shown)) FuzzFault("a paste shows no number");
  Calc.SetDisplayValue(Calc.GetDisplayValue());
  if (Calc.Display != shown) FuzzFault("a pasted number does not read back to its text");
}

bool HoldsOnlyNumbers(const TFuzzCalculator& Calc) {
  return std::isfinite(Calc.GetDisplayValue()) && std::isfinite(Calc.Memory()) && std::isfinite(Calc.Operand()) &&
         Calc.Display.find("INF") == std::string::npos && Calc.Display.find("NAN") == std::string::npos;
}

void CheckKeys(TFuzzCalculator& Calc, std::string_view Keys) {
  for (char key : Keys) {
    Calc.ButtonClick(uint8_t(uint8_t(key) % (qvCalcButtonCount + 1)));
    if ((Calc.Status() == csError) != (Calc.Display == LoadStr(SqvCalcError)))
      FuzzFault("the error text shows outside the error state, or the error state without it");
    if (!HoldsOnlyNumbers(Calc)) FuzzFault("a value past the number type is shown or kept");
  }
}

void CheckInput(std::string_view Text, std::string_view Keys) {
  TFuzzCalculator calc;
  CheckPaste(calc, Text);
  CheckKeys(calc, Keys);
  CheckPaste(calc, Text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view input = FuzzBytes(Data, Size);
  std::size_t lineEnd = std::min(input.find('\n'), input.size());
  std::string_view text = input.substr(0, lineEnd);
  std::string_view keys = input.substr(std::min(lineEnd + 1, input.size()));
  CheckInput(text, keys);
  for (const TFormatSettings& profile : {CommaLocale(), NoCurrencyLocale()}) {
    TFormatSettingsGuard locale(profile);
    CheckInput(text, keys);
  }
  return 0;
}
