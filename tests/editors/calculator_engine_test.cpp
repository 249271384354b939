// The calculator's engine on a display of its own: key sequences and their
// results, the error state, memory, the general format in two locales and
// pasted text.

#include <gtest/gtest.h>

#include <sstream>

#include "editors/calculator/calculator_engine.h"
#include "platform/core/format_settings.h"

namespace {

// A host that keeps the display and counts what the engine reports.
class TCalcHost : public TqvCalcEngine {
public:
  // Starts as "0". SetDisplay replaces it and GetDisplay returns it, so the engine reads back
  // exactly what it wrote.
  std::string Display = "0";
  int Beeps = 0, Errors = 0, Results = 0, DisplayChanges = 0, MemoryChanges = 0;
  // While not cbNone, every button the engine is about to handle is swapped for this one.
  uint8_t Replacement = cbNone;

  // Space-separated keys: numbers are typed digit by digit, the rest are
  // the button captions ("." is the decimal point).
  void Type(const std::string& Keys) {
    std::istringstream in(Keys);
    // Splits Keys on whitespace and presses each word.
    for (std::string key; in >> key;) Press(key);
  }

protected:
  std::string GetDisplay() const override { return Display; }
  void SetDisplay(const std::string& Text) override { Display = Text; }
  void ButtonClicking(uint8_t& Button) override {
    if (Replacement != cbNone) Button = Replacement;
  }
  void DisplayChanged() override { ++DisplayChanges; }
  void Beep() override { ++Beeps; }
  void ErrorShown() override { ++Errors; }
  void ResultShown() override { ++Results; }
  void MemoryChanged() override { ++MemoryChanges; }

private:
  void Press(const std::string& Key) {
    static const std::pair<const char*, uint8_t> named[] = {
        {"Back", cbBack}, {"CE", cbCancelEntry}, {"C", cbClear},      {"MC", cbMemoryClear},
        {"MR", cbMemoryRecall}, {"MS", cbMemoryStore}, {"M+", cbMemoryAdd}, {"+/-", cbSign},
        {".", cbDecimal}, {"/", cbDivide}, {"*", cbMultiply}, {"-", cbSubtract},
        {"+", cbAdd}, {"sqrt", cbSqrt}, {"%", cbPercent}, {"1/x", cbReciprocal}, {"=", cbEquals}};
    // Whole captions are tried first, so "C", "1/x" and "+/-" are single buttons, not characters.
    for (auto [caption, button] : named)
      if (Key == caption) return ButtonClick(button);
    // Any other word is typed character by character, with '.' as the decimal point and each digit
    // as its own button.
    for (char c : Key) ButtonClick(c == '.' ? uint8_t(cbDecimal) : uint8_t(cbDigit0 + (c - '0')));
  }
};

TFormatSettings CommaLocale() {
  TFormatSettings settings = TFormatSettings::Default();
  // A comma for decimals and a dot for thousands, the reverse of the default settings.
  settings.DecimalSeparator = ',';
  settings.ThousandSeparator = '.';
  settings.CurrencyString = "\xE2\x82\xAC";  // the euro sign in UTF-8
  return settings;
}

}  // namespace

TEST(CalcEngine, KeySequencesGiveTheirDisplay) {
  struct {
    const char* Keys;
    const char* Display;
    int Beeps;
  } cases[] = {
      {"2 + 3 =", "5", 0},
      {"2 + 3 = =", "5", 0},
      {"200 + 10 %", "220", 0},
      {"200 + 10 % =", "220", 0},
      {"50 * 10 %", "5", 0},
      {"9 / 4 =", "2.25", 0},
      {"7 - 10 =", "-3", 0},
      {"2 + 3 * 4 =", "20", 0},
      {"2 + 3 + ", "5", 0},
      {"1 / 3 =", "0.3333333333333", 0},
      {"1 / 0 =", "Error", 1},
      {"1 / 0 = 5 + =", "Error", 4},
      {"1 / 0 = C", "0", 1},
      {"1 / 0 = CE 4 + 1 =", "5", 1},
      {"4 +/- sqrt", "Error", 1},
      {"16 sqrt", "4", 0},
      {"0 1/x", "Error", 1},
      {"4 1/x", "0.25", 0},
      {"9 + 16 sqrt =", "13", 0},
      {"5 +/-", "-5", 0},
      {"0 +/-", "0", 0},
      {"1234567890123", "1234567890123", 0},
      {"12345678901234", "1234567890123", 1},
      {"12345678901.2", "12345678901.2", 0},
      {"12345678901.23", "12345678901.2", 1},
      {"123456789012 +/- 3", "-1234567890123", 0},
      {"1234567890123 +/- 4", "-1234567890123", 1},
      {"1.2.5", "1.25", 0},
      {". 5", "0.5", 0},
      {"0 0 7", "7", 0},
      {"123 Back", "12", 0},
      {"7 Back Back", "0", 0},
      {"7 +/- 3 Back", "-7", 0},
      {"7 +/- Back", "0", 0},
      {"2 + 3 = Back", "0", 0},
      {"1 + 1000000 1/x", "1E-6", 0},
      {"1 + 1000000 1/x 5", "5", 0},
      {"1 + 1000000 1/x 5 =", "6", 0},
      {"1 + 1000000 1/x . 5", "0.5", 0},
      {"1 + 1000000 1/x Back", "0", 0},
  };
  for (const auto& c : cases) {
    // A fresh host per case, so no memory, pending operation or count carries over.
    TCalcHost calc;
    calc.Type(c.Keys);
    EXPECT_EQ(calc.Display, c.Display) << c.Keys;
    EXPECT_EQ(calc.Beeps, c.Beeps) << c.Keys;
  }
}

TEST(CalcEngine, ErrorStateRepeatsTheErrorUntilCleared) {
  TCalcHost calc;
  calc.Type("1 / 0 =");
  EXPECT_EQ(calc.Status(), csError);
  EXPECT_EQ(calc.GetDisplayValue(), 0) << "the error text counts as 0";
  calc.Type("sqrt MR M+ MS +/- Back .");
  // The division error plus one report for each of the seven keys pressed while in the error
  // state.
  EXPECT_EQ(calc.Errors, 8);
  EXPECT_EQ(calc.Memory(), 0);
  calc.BeepOnError = false;
  calc.Type("5");
  // Eight beeps are the same eight errors. The 5 adds none.
  EXPECT_EQ(calc.Beeps, 8) << "no beep once BeepOnError is off";
  calc.Type("CE");
  EXPECT_EQ(calc.Status(), csResult);
  // CE leaves the error with equals pending.
  EXPECT_EQ(calc.PendingOperation(), cbEquals);
}

TEST(CalcEngine, ResultsOutsideTheNumberTypeAreErrors) {
  struct {
    const char* Left;
    const char* Operator;
    const char* Right;
  } cases[] = {{"1E4000", "*", "1E4000"}, {"1E4932", "+", "1E4932"}, {"-1E4932", "-", "1E4932"}, {"1E4000", "/", "1E-4000"}};
  for (const auto& c : cases) {
    TCalcHost calc;
    // Pasting puts the operands in, since typing would stop at 13 digits.
    calc.Paste(c.Left);
    calc.Type(c.Operator);
    calc.Paste(c.Right);
    calc.Type("=");
    EXPECT_EQ(calc.Display, "Error") << c.Operator;
  }
  TCalcHost memory;
  memory.Paste("1E4932");
  // MS stores 1E4932 and MR recalls it. M+ would double it beyond the range, so the display shows
  // Error.
  memory.Type("MS MR M+");
  EXPECT_EQ(memory.Display, "Error");
  EXPECT_EQ(memory.Memory(), 1E4932L) << "the memory keeps its last value";
}

TEST(CalcEngine, ResultsAndButtonHookAreReported) {
  TCalcHost calc;
  calc.Type("2 + 3 * 10 % 4 =");
  EXPECT_EQ(calc.Results, 2);
  calc.Replacement = cbDigit9;
  calc.Type("C 1");
  // The hook turns both C and 1 into 9, so two nines are typed.
  EXPECT_EQ(calc.Display, "99") << "the hook turned both keys into 9";
  EXPECT_EQ(calc.DisplayChanges, 13) << "only changes of the text count";
}

TEST(CalcEngine, MemoryKeepsItsValueAcrossClearButNotReset) {
  TCalcHost calc;
  calc.Type("0 MS");
  EXPECT_EQ(calc.Memory(), 0);
  // Clear keeps the memory: 12 stored, plus 3, gives 15.
  calc.Type("12 MS 3 M+ C");
  EXPECT_EQ(calc.Memory(), 15);
  // The three memory keys give three reports, the store of 0 included.
  EXPECT_EQ(calc.MemoryChanges, 3);
  calc.Type("2 + MR =");
  EXPECT_EQ(calc.Display, "17");
  calc.Type("MC MR");
  EXPECT_EQ(calc.Display, "0");
  calc.Type("4 MS 6 +");
  // Reset clears the memory and the pending operation but not the display.
  calc.Reset();
  EXPECT_EQ(calc.Memory(), 0);
  EXPECT_EQ(calc.PendingOperation(), cbEquals);
  EXPECT_EQ(calc.Display, "6") << "a reset keeps the display";
}

TEST(CalcEngine, FreeTextInTheDisplayCountsAsZero) {
  // Text that cannot be read as a number, including a value out of range and a doubled sign,
  // counts as 0 both for the sign key and as a left operand.
  for (const char* text : {"abc", "", "  ", "1e99999", "--1"}) {
    TCalcHost calc;
    calc.Display = text;
    calc.Type("+/-");
    EXPECT_EQ(calc.Display, "0") << text;
    calc.Display = text;
    calc.Type("+ 2 = MS");
    EXPECT_EQ(calc.Display, "2") << text;
    EXPECT_EQ(calc.Memory(), 2) << text;
  }
  TCalcHost typed;
  typed.Display = " 7 ";
  typed.Type("* 6 =");
  EXPECT_EQ(typed.Display, "42");
}

TEST(CalcEngine, DisplayValueUsesTheGeneralFormatWithPrecision) {
  struct {
    long double Value;
    uint8_t Precision;
    const char* Text;
  } cases[] = {
      {1.5L, 13, "1.5"},
      {2.0L / 3, 13, "0.6666666666667"},
      {2.0L / 3, 0, "0.67"},
      {2.0L / 3, 18, "0.666666666666666667"},
      {1e20L, 13, "1E20"},
      {-0.00001L, 13, "-1E-5"},
  };
  for (const auto& c : cases) {
    TCalcHost calc;
    calc.Precision = c.Precision;
    calc.SetDisplayValue(c.Value);
    EXPECT_EQ(calc.Display, c.Text) << int(c.Precision);
  }
  // Under the comma locale, the decimal-point key types a comma into the display.
  TFormatSettingsGuard comma(CommaLocale());
  TCalcHost calc;
  calc.Type("1.5 + 1 =");
  EXPECT_EQ(calc.Display, "2,5") << "the decimal point key types the locale's separator";
}

TEST(CalcEngine, PasteStripsTheCurrencyString) {
  struct {
    const char* Currency;
    const char* Text;
    const char* Display;
  } cases[] = {
      {"$", "$12.50", "12.5"},
      {"$", "  $1$2$ ", "12"},
      {"$", "-$3", "-3"},
      {"$", "twelve", "0"},
      {"$", "", "0"},
      {"", "$4", "0"},
      {"", " 4.25 ", "4.25"},
      {"EUR", "7.5 EUR", "7.5"},
      {"EUR", "1E3EUR", "1000"},
  };
  for (const auto& c : cases) {
    TFormatSettings profile = TFormatSettings::Default();
    profile.CurrencyString = c.Currency;
    TFormatSettingsGuard locale(profile);
    TCalcHost calc;
    // Every case starts from the error state, and a paste leaves it entering a number.
    calc.Type("1 / 0 =");
    calc.Paste(c.Text);
    EXPECT_EQ(calc.Display, c.Display) << c.Text;
    EXPECT_EQ(calc.Status(), csEntering) << c.Text;
  }
  TFormatSettingsGuard comma(CommaLocale());
  TCalcHost calc;
  // The comma locale's currency string is stripped and 3,25 is read with the comma as its decimal
  // separator.
  calc.Paste("\xE2\x82\xAC 3,25");
  calc.Type("* 2 =");
  EXPECT_EQ(calc.Display, "6,5");
}
