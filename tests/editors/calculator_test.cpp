// The calculator control on a form: key sequences and mouse clicks through
// its window, held keys, the clipboard, the button grid for its size, and
// the pixels of a pushed and a greyed button.

#include <gtest/gtest.h>

#include <optional>

#include "container_fixture.h"
#include "editors/calculator/calculator.h"
#include "platform/core/format_settings.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "platform/win/clipboard.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

// A calculator with a display of its own.
class TTestCalculator : public TCustomqvCalculator {
public:
  using TCustomqvCalculator::TCustomqvCalculator;
  std::string Display = "0";

protected:
  // The engine reads and writes its display only through these two overrides, so every key's
  // result lands in Display, where the tests read it and reset it between cases.
  std::string GetDisplay() const override { return Display; }
  void SetDisplay(const std::string& Text) override { Display = Text; }
};

}  // namespace

// Each test gets a shown form holding one focused calculator with a 204 by 134 client area. Number
// formatting runs under a guard set to the default format settings for the whole test.
class CalculatorTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    // The guard is emplaced before the calculator exists and is reset in TearDown before the base
    // teardown, so settings are restored in the reverse order of setup.
    FLocale.emplace(TFormatSettings::Default());
    Form = TForm::CreateNew(Application);
    Form->SetBounds(100, 100, 500, 400);
    Calc = new TTestCalculator(Form);
    Calc->SetParent(Form);
    Calc->SetLeft(10);
    Calc->SetTop(10);
    // The grid test checks exact button rectangles that come from this client size.
    Calc->SetClientSize(204, 134);
    Form->Show();
    // The focus and the pass through the queue after it let the keys that Keys types reach the
    // calculator rather than the form.
    Calc->SetFocus();
    Process();
  }
  void TearDown() override {
    FLocale.reset();
    HeadlessAppTest::TearDown();
  }
  // Headless input is posted as messages, so every check first drains the queue to let the control
  // see the input.
  void Process() { Application->ProcessMessages(); }

  // Plain characters are typed; {Name} presses a named key, {^X} Ctrl+X and
  // {+X} Shift+X.
  void Keys(std::string_view Script) {
    // A script like "7{^M}2" types '7', presses Ctrl+M and types '2'. Plain characters go through
    // TypeText so they arrive as characters, not as virtual keys.
    for (std::size_t i = 0; i < Script.size(); ++i) {
      if (Script[i] != '{') {
        Headless->TypeText(Script.substr(i, 1));
        continue;
      }
      std::size_t end = Script.find('}', i);
      // For "{^M}" at the start, i is 0 and end is 3, so the name passed is the two characters
      // "^M".
      PressNamed(Script.substr(i + 1, end - i - 1));
      // Jumping to the closing brace lets the loop's own increment step past it.
      i = end;
    }
    Process();
  }
  void PressNamed(std::string_view Name) {
    static const std::pair<std::string_view, UINT> named[] = {
        {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Del", VK_DELETE}, {"F9", VK_F9},
        {"BS", VK_BACK},      {"Ins", VK_INSERT}};
    UINT modifier = 0;
    // The size test keeps a bare "+" or "^" as a one-character name, so "{+}" presses the '+' key
    // itself instead of Shift with nothing.
    if (Name.size() > 1 && (Name[0] == '^' || Name[0] == '+')) {
      modifier = Name[0] == '^' ? UINT(VK_CONTROL) : UINT(VK_SHIFT);
      Name.remove_prefix(1);
    }
    // A one-character name uses its own character code, so "^M" becomes Ctrl plus 'M'. A longer
    // name that is not in the table leaves the key at 0.
    UINT key = Name.size() == 1 ? UINT(Name[0]) : 0;
    for (auto [name, code] : named)
      if (name == Name) key = code;
    // The modifier is held down around the press so the control sees the key's combination with
    // it.
    if (modifier) Headless->KeyDown(modifier);
    Headless->PressKey(key);
    if (modifier) Headless->KeyUp(modifier);
  }

  // The headless pointer works in screen coordinates. For the 7 key at (44, 30, 72, 52), the
  // client point (58, 41) is converted to the screen.
  TPoint ScreenCentre(uint8_t Button) {
    const TRect& r = Calc->Button(Button).Bounds;
    return Calc->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  void ClickButton(uint8_t Button) {
    Headless->Click(ScreenCentre(Button));
    Process();
  }
  TSurface Snapshot() { return Headless->Snapshot(Calc->Handle()); }
  // Whether any pixel of the button's rectangle has the colour.
  bool ButtonShows(const TSurface& Shot, uint8_t Button, TColor Color) {
    // The scan stops at the first pixel that matches. The top byte of each pixel is masked off so
    // only the RGB part is compared.
    const TRect& r = Calc->Button(Button).Bounds;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if ((ColorRefFromPixel(Shot.Pixel(x, y)) & 0xFFFFFF) == ColorToRGB(Color)) return true;
    return false;
  }

  TForm* Form = nullptr;
  TTestCalculator* Calc = nullptr;

private:
  std::optional<TFormatSettingsGuard> FLocale;
};

TEST_F(CalculatorTest, KeySequencesGiveTheirResults) {
  struct {
    const char* Keys;
    const char* Want;
    int WantBeeps;
  } cases[] = {
      {"2+3=", "5", 0},
      {"2+3==", "5", 0},  // a second "=" without new input computes nothing
      {"200+10%", "220", 0},
      {"200+10%=", "220", 0},
      {"50*10%", "5", 0},
      {"2*3{Enter}", "6", 0},
      {"1/0=", "Error", 1},
      {"1/0=5+", "Error", 3},  // every key but CE and C repeats the error
      {"1/0={Esc}7", "7", 1},
      {"1/0={Del}7", "7", 1},
      {"4{F9}@", "Error", 1},
      {"9@", "3", 0},
      {"4r", "0.25", 0},
      {"12c", "0", 0},
      {"123{BS}{BS}", "1", 0},
      {"-5{F9}{BS}", "0", 0},
      {"1.5.2*2=", "3.04", 0},
      {"1234567890123", "1234567890123", 0},
      {"12345678901234", "1234567890123", 1},  // a 14th character
      {"1234567890.12", "1234567890.12", 0},
      {"1234567890.123", "1234567890.12", 1},
      {"7{^M}{Esc}{^R}", "7", 0},
      {"7{^M}2{^P}{Esc}{^R}", "9", 0},
      {"7{^M}{^L}{Esc}{^R}", "0", 0},
  };
  // Each case starts from a cleared engine, and Display is set back to "0" whatever Esc left in
  // it. Beeps are counted as the rise of the cumulative counter during the case.
  for (const auto& c : cases) {
    Keys("{Esc}");
    Calc->Display = "0";
    int beeps = Headless->BeepCount();
    Keys(c.Keys);
    EXPECT_EQ(Calc->Display, c.Want) << c.Keys;
    EXPECT_EQ(Headless->BeepCount() - beeps, c.WantBeeps) << c.Keys;
  }
}

// Three KeyDowns without a KeyUp act as auto-repeat. Back deletes three times, turning "12345"
// into "12", while the held 7 enters a single digit, giving "127".
TEST_F(CalculatorTest, BackFollowsTheKeysAutoRepeatWhileOtherKeysRunOncePerPress) {
  Keys("12345");
  for (int i = 0; i < 3; ++i) Headless->KeyDown(VK_BACK);
  Headless->KeyUp(VK_BACK);
  for (int i = 0; i < 3; ++i) Headless->KeyDown('7');
  Headless->KeyUp('7');
  Process();
  EXPECT_EQ(Calc->Display, "127");
  EXPECT_FALSE(Calc->Button(cbDigit0 + 7).Down) << "the key's release lets the button up";
  Headless->KeyDown('8');
  Process();
  EXPECT_TRUE(Calc->Button(cbDigit0 + 8).Down);
  ::SetFocus(Form->Handle());
  Process();
  EXPECT_FALSE(Calc->Button(cbDigit0 + 8).Down) << "a key held while the focus leaves";
  Headless->KeyUp('8');
}

// 8 * 2 is entered by clicks. The press on "=" is dragged to "+" and released there, so nothing
// runs and "2" stays. A full click on "=" then gives 16. MR stays greyed because nothing was
// stored in memory.
TEST_F(CalculatorTest, AClickRunsAButtonOnlyWhenReleasedOverIt) {
  ClickButton(cbDigit0 + 8);
  ClickButton(cbMultiply);
  ClickButton(cbDigit0 + 2);
  Headless->MoveMouse(ScreenCentre(cbEquals));
  Headless->ButtonDown();
  Process();
  EXPECT_TRUE(Calc->Button(cbEquals).Down);
  Headless->MoveMouse(ScreenCentre(cbAdd));
  Process();
  EXPECT_FALSE(Calc->Button(cbEquals).Down) << "shown up while the pointer is off it";
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Calc->Display, "2") << "released off the button";
  ClickButton(cbEquals);
  EXPECT_EQ(Calc->Display, "16");
  ClickButton(cbMemoryRecall);
  EXPECT_EQ(Calc->Display, "16") << "a greyed button takes no click";
}

TEST_F(CalculatorTest, TheClipboardCopiesTheDisplayAndPastesANumberWithoutTheCurrency) {
  struct {
    const char* Keys;
    const char* Clipboard;
    const char* WantDisplay;
    const char* WantClipboard;
  } cases[] = {
      {"42{^C}", "x", "42", "42"},
      {"42{^Ins}", "x", "42", "42"},
      {"{^V}+1=", " $12.5 ", "13.5", " $12.5 "},
      {"{+Ins}", "$3", "3", "$3"},
      {"5{^V}", "abc", "0", "abc"},
  };
  // Each case clears the engine before filling the clipboard, so a paste starts from "0". The
  // checks also show that pasting leaves the clipboard text unchanged.
  for (const auto& c : cases) {
    Keys("{Esc}");
    SetClipboardText(c.Clipboard);
    Keys(c.Keys);
    EXPECT_EQ(Calc->Display, c.WantDisplay) << c.Keys;
    EXPECT_EQ(GetClipboardText(), c.WantClipboard) << c.Keys;
  }
}

// At 204 by 134 the memory column ends at x 32 and the digit 7 starts at 44, so the point (36, 40)
// falls in the gap between them and finds no button.
TEST_F(CalculatorTest, ButtonsFillAGridScaledFromTheClientAndAResizeResetsTheEngine) {
  EXPECT_EQ(Calc->ClientWidth(), 204);
  EXPECT_EQ(Calc->ClientHeight(), 134);
  EXPECT_EQ(Calc->Button(cbMemoryClear).Bounds, Rect(4, 30, 32, 52));
  EXPECT_EQ(Calc->Button(cbDigit0 + 7).Bounds, Rect(44, 30, 72, 52));
  EXPECT_EQ(Calc->Button(cbEquals).Bounds, Rect(172, 108, 200, 130));
  EXPECT_EQ(Calc->Button(cbClear).Bounds, Rect(152, 4, 200, 26));
  EXPECT_EQ(Calc->Button(cbBack).Bounds, Rect(48, 4, 96, 26));
  EXPECT_EQ(Calc->ButtonAtPoint(60, 40), cbDigit0 + 7);
  EXPECT_EQ(Calc->ButtonAtPoint(36, 40), cbNone) << "the gap after the memory column";

  // Ctrl+M stores 9 in memory and "2+" leaves an addition pending before the resize.
  Keys("9{^M}2+");
  // Asking for 414 by 300 settles at 410 by 273. The resize keeps the display but clears the
  // memory, greys MR and drops the pending "+", so "3=" shows 3.
  Calc->SetClientSize(414, 300);
  Process();
  EXPECT_EQ(Calc->ClientWidth(), 410);
  EXPECT_EQ(Calc->ClientHeight(), 273);
  EXPECT_EQ(Calc->ButtonFontSize(), 16);
  EXPECT_EQ(Calc->Button(cbEquals).Bounds.Width(), 57);
  EXPECT_EQ(Calc->Display, "2") << "the display stays";
  EXPECT_EQ(Calc->Memory(), 0);
  EXPECT_TRUE(Calc->Button(cbMemoryRecall).Disabled);
  Keys("3=");
  EXPECT_EQ(Calc->Display, "3") << "no pending operation";
}

// An up button has a light top-left corner and a dark bottom-right one. A pushed button has the
// shadow colour outside and the dark shadow one pixel in, with its blue caption.
TEST_F(CalculatorTest, APushedButtonIsSunkenAndMemoryButtonsAreGreyedWhileTheMemoryIsEmpty) {
  const TRect seven = Calc->Button(cbDigit0 + 7).Bounds;
  TSurface up = Snapshot();
  Headless->MoveMouse(ScreenCentre(cbDigit0 + 7));
  Headless->ButtonDown();
  Process();
  TSurface down = Snapshot();
  Headless->ButtonUp();
  Process();
  auto at = [](const TSurface& Shot, int X, int Y) { return ColorRefFromPixel(Shot.Pixel(X, Y)) & 0xFFFFFF; };
  EXPECT_EQ(at(up, seven.Left, seven.Top), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(at(up, seven.Right - 1, seven.Bottom - 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(at(down, seven.Left, seven.Top), ColorToRGB(clBtnShadow));
  EXPECT_EQ(at(down, seven.Left + 1, seven.Top + 1), ColorToRGB(cl3DDkShadow));
  EXPECT_TRUE(ButtonShows(down, cbDigit0 + 7, clBlue));

  EXPECT_FALSE(ButtonShows(up, cbMemoryRecall, clRed));
  EXPECT_TRUE(ButtonShows(up, cbMemoryRecall, clBtnShadow));
  // Storing 5 paints MR and MS red. Esc followed by Ctrl+M stores 0, which greys them again.
  Keys("5{^M}");
  TSurface stored = Snapshot();
  EXPECT_TRUE(ButtonShows(stored, cbMemoryRecall, clRed));
  EXPECT_TRUE(ButtonShows(stored, cbMemoryStore, clRed));
  Keys("{Esc}{^M}");
  EXPECT_FALSE(ButtonShows(Snapshot(), cbMemoryRecall, clRed)) << "MS on 0 greys them again";
}
