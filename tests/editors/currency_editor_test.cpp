// The currency editor: its default display format from the locale, the
// formatted amount in two locales, typing and pasting only amounts,
// bounds, null amounts and a locale change.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/numbers/currency_editor.h"
#include "platform/controls/control_messages.h"
#include "platform/core/format_settings.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/surface.h"
#include "platform/win/focus.h"
#include "platform/win/clipboard.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/virtual_keys.h"
#include "tests/support/german_format.h"

namespace {

// English is whatever a default-constructed TFormatSettings holds, and German comes from the
// shared support helper; each test passes one of them to a guard.
TFormatSettings English() { return TFormatSettings(); }

TFormatSettings German() { return GermanFormatSettings(); }

// Only the currency symbol, format and decimals are set; every other field keeps the
// default-constructed value, so each case differs from the others in those three fields only.
TFormatSettings CurrencyLocale(const char* Symbol, int Format, int Decimals) {
  TFormatSettings settings;
  settings.CurrencyString = Symbol;
  settings.CurrencyFormat = Format;
  settings.CurrencyDecimals = Decimals;
  return settings;
}

}  // namespace

// One row of the default-format table: the locale's symbol, currency format and decimals, and the
// expected display pattern, whose positive and negative halves are split by ';'.
struct DefaultFormatCase {
  const char* Symbol;
  int Format, Decimals;
  const char* Expected;
};

class DefaultCurrencyFormatTest : public ::testing::TestWithParam<DefaultFormatCase> {};

TEST_P(DefaultCurrencyFormatTest, PlacesTheQuotedSymbolAndTheDecimalsOfTheLocale) {
  const DefaultFormatCase& c = GetParam();
  // The guard sets the locale that GetDefaultCurrencyDisplayFormat reads, so it has to be built
  // before that call.
  TFormatSettingsGuard locale(CurrencyLocale(c.Symbol, c.Format, c.Decimals));
  EXPECT_EQ(GetDefaultCurrencyDisplayFormat(), c.Expected);
}

// Formats 0 and 1 with "$" show the symbol before and after the amount. "Fr." with 2 shows the dot
// quoted as '.' and a space after the symbol. "kr" with 0 decimals ends in ",0." with no digits
// after the point. "a,b;'" shows each comma and semicolon wrapped in single quotes and the single
// quote wrapped in double quotes, so no character of the symbol is read as pattern syntax.
INSTANTIATE_TEST_SUITE_P(
    Locales, DefaultCurrencyFormatTest,
    ::testing::Values(DefaultFormatCase{"$", 0, 2, "$,0.00;-$,0.00"}, DefaultFormatCase{"$", 1, 2, ",0.00$;-,0.00$"},
                      DefaultFormatCase{"Fr.", 2, 2, "Fr'.' ,0.00;-Fr'.' ,0.00"},
                      DefaultFormatCase{"kr", 3, 0, ",0. kr;-,0. kr"},
                      DefaultFormatCase{"a,b;'", 0, 1, "a','b';'\"'\",0.0;-a','b';'\"'\",0.0"}));

class CurrencyEditTest : public ContainerTest {
protected:
  // The editor comes from the container by class, is loaded with the value as a string variant and
  // is shown at a fixed rectangle. Messages are then processed so its window exists before the
  // test reads or types into it.
  TqvInplaceCurrencyEdit* Activate(const std::string& Value) {
    auto* editor =
        static_cast<TqvInplaceCurrencyEdit*>(Container->GetEditor(TqvInplaceCurrencyEdit::StaticEditorClass()));
    Container->LoadEditor(editor, TVariant(Value));
    editor->ShowEditorAt(Rect(20, 20, 160, 40));
    Process();
    return editor;
  }
  // Returns what FetchEditValue reports as the editor's value, as a string. The tests compare it
  // with the formatted display text.
  std::string Shown(TqvInplaceCurrencyEdit* Editor) {
    TVariant value;
    Editor->FetchEditValue(value);
    return value.AsString();
  }
  // The text goes through the headless keyboard, so every character passes the editor's key filter
  // exactly as real typing would.
  void Type(const char* Text) {
    Headless->TypeText(Text);
    Process();
  }
  // The rightmost column of the window holding dark text pixels, -1 for none.
  int RightmostInk(TqvInplaceEdit* Editor) {
    TSurface shot = Headless->Snapshot(Editor->Handle());
    int right = -1;
    // A band of 3 pixels at each edge is skipped. Inside that band, the furthest-right black pixel
    // on any row wins.
    for (int y = 3; y < shot.Height() - 3; ++y)
      for (int x = 3; x < shot.Width() - 3; ++x)
        if ((shot.Pixel(x, y) & 0xFFFFFF) == 0) right = std::max(right, x);
    return right;
  }
};

// Name labels a failure, German selects the locale, Text is the loaded string and Shown is the
// expected display.
struct ShownCase {
  const char* Name;
  bool German;
  const char* Text;
  const char* Shown;
};

class CurrencyShownTest : public CurrencyEditTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(CurrencyShownTest, TheUnfocusedEditorShowsTheAmountInTheLocalesCurrencyFormat) {
  const ShownCase& c = GetParam();
  TFormatSettingsGuard locale(c.German ? German() : English());
  TqvInplaceCurrencyEdit* editor = Activate(c.Text);
  // Restoring the defaults after the load rebuilds the display format from the guarded locale, as
  // the last test shows it does.
  editor->RestoreDefaultValues();
  EXPECT_EQ(Shown(editor), c.Shown) << c.Name;
}

// "1234.5" gains a thousands comma and a second decimal. "-1234.567" rounds to .57, with the minus
// before the symbol. An empty text and "abc" both show zero. In German, "1.000.000" reads its dots
// as thousands separators, and the symbol follows the amount after a space.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CurrencyShownTest,
    ::testing::Values(ShownCase{"English amount", false, "1234.5", "$1,234.50"},
                      ShownCase{"English negative", false, "-1234.567", "-$1,234.57"},
                      ShownCase{"English empty is 0", false, "", "$0.00"},
                      ShownCase{"English no amount is 0", false, "abc", "$0.00"},
                      ShownCase{"German amount", true, "1234,5", "1.234,50 €"},
                      ShownCase{"German negative", true, "-0,5", "-0,50 €"},
                      ShownCase{"German thousands typed", true, "1.000.000", "1.000.000,00 €"}));

TEST_F(CurrencyEditTest, TheWindowShowsTheFormattedAmountOnlyWhileItIsNotFocused) {
  TqvInplaceCurrencyEdit* editor = Activate("12.5");
  // Measured straight after Activate. The refocused editor below must match this width again.
  int typing = RightmostInk(editor);
  ::SetFocus(Container->Handle());
  Process();
  int shown = RightmostInk(editor);
  // Left-aligned, the longer formatted string reaches further right, so a larger column means the
  // display text is drawn.
  EXPECT_GT(shown, typing) << "\"$12.50\" is wider than \"12.5\"";
  ::SetFocus(editor->Handle());
  Process();
  EXPECT_EQ(RightmostInk(editor), typing);
}

// An empty load shows zero until the editor is nullable. After that the null string shows, and the
// text value reads as null.
TEST_F(CurrencyEditTest, ANullAmountShowsTheNullStringAndReadsAsNull) {
  TqvInplaceCurrencyEdit* editor = Activate("");
  EXPECT_EQ(Shown(editor), "$0.00");
  editor->SetNullable(true);
  editor->SetNullString("(none)");
  EXPECT_EQ(Shown(editor), "(none)");
  TVariant value;
  editor->FetchTextValue(value);
  EXPECT_TRUE(value.IsNull());
  // An empty explicit format turns display text off, so the plain empty edit text shows instead of
  // the null string.
  editor->SetDisplayFormatExplicit("");
  EXPECT_FALSE(editor->ShowsDisplayText());
  EXPECT_EQ(Shown(editor), "") << "no format: the plain text";
}

// Thousands toggles the thousands separator; Text is the expected edit text and Beeps the number
// of refused keystrokes.
struct TypingCase {
  const char* Name;
  bool Thousands;
  const char* Typed;
  const char* Text;
  int Beeps;
};

class CurrencyTypingTest : public CurrencyEditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(CurrencyTypingTest, OnlyCharactersThatKeepAnAmountAreTyped) {
  const TypingCase& c = GetParam();
  TqvInplaceCurrencyEdit* editor = Activate("");
  editor->SetUseThousandSeparator(c.Thousands);
  // The beep baseline is taken after Activate, so only beeps caused by the typed keys are counted.
  int beeps = Headless->BeepCount();
  Type(c.Typed);
  EXPECT_EQ(editor->Text(), c.Text) << c.Name;
  EXPECT_EQ(Headless->BeepCount() - beeps, c.Beeps) << c.Name;
}

// A third decimal, an "E" with no exponent digits and a letter are each refused with one beep.
// Without thousands separators, a typed comma becomes the decimal point. With them allowed,
// "1,234.5" is kept as typed.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurrencyTypingTest,
    ::testing::Values(TypingCase{"two decimals", false, "1.25", "1.25", 0},
                      TypingCase{"a third decimal beeps", false, "1.256", "1.25", 1},
                      TypingCase{"an exponent that leaves no number", false, "1.5E", "1.5", 1},
                      TypingCase{"a minus into the empty text", false, "-3", "-3", 0},
                      TypingCase{"a comma is the decimal separator", false, "1,5", "1.5", 0},
                      TypingCase{"thousands when allowed", true, "1,234.5", "1,234.5", 0},
                      TypingCase{"letters never", false, "1a", "1", 1}));

TEST_F(CurrencyEditTest, TheValueKeepsToTheBoundsUnlessTheyAreEqual) {
  TqvInplaceCurrencyEdit* editor = Activate("150");
  // The bounds act as 0 to 100 with this argument order: 150 drops to 100, and the -5 set next
  // rises to 0.
  editor->SetMinMax(100, 0);
  EXPECT_EQ(editor->Text(), "100");
  editor->SetValue(-5);
  EXPECT_EQ(editor->Text(), "0");
  // Equal bounds of zero lift the limit. The large value is then kept with its fraction and
  // written without thousands separators.
  editor->SetMinMax(0, 0);
  editor->SetValue(1e6 + 0.25);
  EXPECT_EQ(editor->Text(), "1000000.25");
  // Setting the value in code does not mark the editor modified.
  EXPECT_FALSE(editor->Modified());
  TqvInplaceCurrencyEdit* typed = Activate("");
  typed->SetMinMax(100, 0);
  // Typing is not clamped key by key; the value goes over the bound until CheckValue brings it
  // back to 100.
  Type("150");
  typed->CheckValue();
  EXPECT_EQ(typed->Text(), "100") << "a typed amount is clamped at the check";
  double value = 0;
  // 1e308 still fits a double, while 1e309 does not, so that parse fails.
  EXPECT_TRUE(ParseCurrencyText("1e308", value));
  EXPECT_FALSE(ParseCurrencyText("1e309", value)) << "beyond a double";
  // A failed parse writes 0 rather than leaving the 1e308 from the previous call.
  EXPECT_EQ(value, 0);
}

TEST_F(CurrencyEditTest, APasteThatLeavesNoAmountIsTakenBackAndTheTextSelected) {
  TqvInplaceCurrencyEdit* editor = Activate("12.5");
  editor->SelectAllText();
  // With all the text selected, a paste of "abc" would leave no amount. The editor puts "12.5"
  // back and selects all of it.
  SetClipboardText("abc");
  SendMessage(editor->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(editor->Text(), "12.5");
  EXPECT_EQ(editor->GetSelText(), "12.5");
  // A paste that does form an amount replaces the selection.
  SetClipboardText("7.25");
  SendMessage(editor->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(editor->Text(), "7.25");
}

TEST_F(CurrencyEditTest, ALocaleChangeRebuildsOnlyAFormatThatWasNotSet) {
  TqvInplaceCurrencyEdit* editor = Activate("2");
  // The defaults mark the display format as built from the locale, so a locale change may rebuild
  // it.
  editor->RestoreDefaultValues();
  TFormatSettingsGuard locale(German());
  // CM_WININICHANGE makes the editor read the locale again; the German guard turns the format into
  // one with the euro symbol after the amount.
  editor->Perform(CM_WININICHANGE, 0, 0);
  EXPECT_EQ(editor->DisplayFormat(), ",0.00 €;-,0.00 €");
  // An explicit format is marked as set, so the English locale change below leaves "0.0" alone.
  editor->SetDisplayFormatExplicit("0.0");
  TFormatSettingsGuard english(English());
  editor->Perform(CM_WININICHANGE, 0, 0);
  EXPECT_EQ(editor->DisplayFormat(), "0.0");
  // The English guard is still in scope here. The restored default is therefore the English dollar
  // pattern, and the explicit mark is gone.
  editor->RestoreDefaultValues();
  EXPECT_EQ(editor->DisplayFormat(), "$,0.00;-$,0.00") << "the defaults clear the mark";
}

// Unfocused, the editor draws its amount on an opaque cell that covers its
// whole client, so the erase before that paint fills nothing: a repaint is
// one fill, and shows what it showed.
TEST_F(CurrencyEditTest, TheShownAmountsRepaintFillsTheBackgroundOnce) {
  TqvInplaceCurrencyEdit* editor = Activate("12.5");
  ::SetFocus(Container->Handle());
  Process();
  ASSERT_TRUE(editor->ShowsDisplayText());
  HWND window = editor->Handle();
  TSurface shown = Headless->Snapshot(window);
  // The counter is read only after the snapshot, so only the fills made by the forced redraw are
  // counted.
  std::size_t fills = BrushFillCount();
  // RDW_ERASE together with RDW_UPDATENOW runs the erase and the paint synchronously, before the
  // count is read again.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(BrushFillCount() - fills, 1u);
  EXPECT_TRUE(Headless->Snapshot(window) == shown);
}
