// The calculator editor: its text as the calculator's display on the way
// in and out, free text that is no number, the error left on closing, the
// keys that close the calculator, and when it does not open.

#include <gtest/gtest.h>

#include <optional>

#include "container_fixture.h"
#include "editors/calculator/calc_editor.h"
#include "platform/core/format_settings.h"
#include "platform/win/focus.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

// Each test gets a container, a calculator editor it can load and drop, and default format
// settings.
class CalcEditTest : public ContainerTest {
protected:
  void SetUp() override {
    ContainerTest::SetUp();
    // Default format settings are installed for every test, so numbers read and write with the
    // separators the expected texts use.
    FLocale.emplace(TFormatSettings::Default());
  }
  void TearDown() override {
    // The guard is destroyed before the base fixture's teardown runs.
    FLocale.reset();
    ContainerTest::TearDown();
  }

  // Loads Text into the container's calculator editor and shows it at a fixed cell, with messages
  // processed.
  TqvInplaceCalcEdit* Load(const std::string& Text) {
    auto* editor = static_cast<TqvInplaceCalcEdit*>(Container->GetEditor(TqvInplaceCalcEdit::StaticEditorClass()));
    Container->LoadEditor(editor, TVariant(Text));
    editor->ShowEditorAt(Rect(20, 20, 140, 40));
    Process();
    return editor;
  }
  TqvPopupCalculator* Drop(TqvInplaceCalcEdit* Editor) {
    // DropDown is followed by Process so the calculator window is shown and focused before the
    // caller types.
    Editor->DropDown();
    Process();
    return Editor->Calculator();
  }
  bool IsOpen(TqvInplaceCalcEdit* Editor) {
    // Counts as open only when a calculator exists and its window is visible. Closing hides the
    // window, and a later drop returns the same calculator.
    return Editor->Calculator() && IsWindowVisible(Editor->Calculator()->Handle());
  }

private:
  std::optional<TFormatSettingsGuard> FLocale;
};

TEST_F(CalcEditTest, TheEditorsTextIsTheFirstOperandAndTakesEveryResult) {
  struct {
    const char* Text;
    const char* Keys;
    bool Editable;
    const char* WantText;
  } cases[] = {
      {"12", "+3=", true, "15"},
      {"12", "+3", true, "3"},
      {"2.5", "*4=", true, "10"},
      {"abc", "+3=", true, "3"},  // free text that is no number counts as 0
      {"", "*2=", true, "0"},
      {" 7 ", "@", true, "2.645751311065"},
      {"12", "+3=", false, "12"},  // the container refuses changes
  };
  for (const auto& c : cases) {
    // Set before loading, so the editor picks up whether the container accepts changes.
    Container->Modify = c.Editable;
    TqvInplaceCalcEdit* editor = Load(c.Text);
    ASSERT_NE(Drop(editor), nullptr) << c.Text;
    EXPECT_EQ(GetFocus(), editor->Calculator()->Handle()) << "the calculator takes the keys";
    TypeKeys(c.Keys);
    EXPECT_EQ(editor->Text(), c.WantText) << c.Text << " " << c.Keys;
    EXPECT_EQ(editor->Modified(), c.Editable) << c.Text << " " << c.Keys;
    EXPECT_TRUE(IsOpen(editor)) << c.Keys;
    PressWith(VK_ESCAPE);
    EXPECT_FALSE(IsOpen(editor));
  }
}

TEST_F(CalcEditTest, AnErrorLeftInTheEditorBecomesZeroWhenTheCalculatorCloses) {
  TqvInplaceCalcEdit* editor = Load("1");
  Drop(editor);
  int beeps = Headless->BeepCount();
  // Dividing by zero shows Error and beeps once.
  TypeKeys("/0=");
  EXPECT_EQ(editor->Text(), "Error");
  EXPECT_EQ(Headless->BeepCount(), beeps + 1);
  // Cleared here so the Modified check below proves that closing itself turned Error into 0 and
  // marked the editor modified.
  editor->SetModified(false);
  PressWith(VK_ESCAPE);
  EXPECT_FALSE(IsOpen(editor));
  EXPECT_EQ(editor->Text(), "0");
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(GetFocus(), editor->Handle()) << "the focus goes back to the editor";
}

TEST_F(CalcEditTest, EqualsClosesOnlyWithQuickCloseAndEnterAlwaysCloses) {
  struct {
    bool QuickClose;
    const char* Keys;
    UINT Key;
    bool WantOpen;
    const char* WantText;
  } cases[] = {
      {false, "2*4=", 0, true, "8"},
      {true, "2*4=", 0, false, "8"},
      {false, "2*4", VK_RETURN, false, "8"},
      {true, "2*4", VK_RETURN, false, "8"},
  };
  for (const auto& c : cases) {
    TqvInplaceCalcEdit* editor = Load("0");
    editor->SetQuickClose(c.QuickClose);
    Drop(editor);
    TypeKeys(c.Keys);
    if (c.Key) PressWith(c.Key);
    EXPECT_EQ(IsOpen(editor), c.WantOpen) << c.QuickClose << " " << c.Keys;
    EXPECT_EQ(editor->Text(), c.WantText) << c.QuickClose << " " << c.Keys;
    // Closes what is still open so the next case starts closed.
    if (IsOpen(editor)) PressWith(VK_ESCAPE);
  }
}

TEST_F(CalcEditTest, ToggleKeysCloseItAndAClickLeavesTheFocusInTheCalculator) {
  struct {
    UINT Key, Modifier;
  } cases[] = {{VK_F4, 0}, {VK_DOWN, VK_MENU}, {VK_UP, VK_MENU}};
  for (const auto& c : cases) {
    TqvInplaceCalcEdit* editor = Load("6");
    TqvPopupCalculator* calculator = Drop(editor);
    // Ignoring visibility, the calculator's window style is exactly WS_POPUP.
    EXPECT_EQ(DWORD(GetWindowLongPtr(calculator->Handle(), GWL_STYLE)) & ~DWORD(WS_VISIBLE), DWORD(WS_POPUP));
    const TRect& r = calculator->Button(cbSqrt).Bounds;
    // Clicks the centre of the square-root button, converted from the calculator's client
    // coordinates to the screen. Six becomes 2.449489742783 in the editor.
    Headless->Click(calculator->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    Process();
    EXPECT_EQ(editor->Text(), "2.449489742783");
    EXPECT_EQ(GetFocus(), calculator->Handle());
    // Each toggle key, F4 or Alt with an up or down arrow, closes the calculator while it has the
    // focus.
    PressWith(c.Key, c.Modifier);
    EXPECT_FALSE(IsOpen(editor)) << c.Key;
  }
}

TEST_F(CalcEditTest, ARebuiltCalculatorTakesTheEditorsSettingsAndAReadOnlyEditorOpensNone) {
  TqvInplaceCalcEdit* editor = Load("5");
  editor->SetButtonStyle(bsFlat);
  editor->SetPrecision(4);
  editor->SetBeepOnError(false);
  TqvPopupCalculator* calculator = Drop(editor);
  PressWith(VK_ESCAPE);
  // Set while the calculator is closed. The same calculator shows it after the next drop, so the
  // settings are taken again on each drop.
  editor->SetShowButtonFrame(true);
  ASSERT_EQ(Drop(editor), calculator) << "made once";
  EXPECT_EQ(calculator->ButtonStyle(), bsFlat);
  EXPECT_TRUE(calculator->ShowButtonFrame());
  EXPECT_FALSE(calculator->ShowFocusRect());
  int beeps = Headless->BeepCount();
  TypeKeys("1/3=");
  // A precision of 4 limits 1 / 3 to four decimals.
  EXPECT_EQ(editor->Text(), "0.3333");
  TypeKeys("/0=");
  EXPECT_EQ(editor->Text(), "Error");
  // With BeepOnError off, the division by zero gives no beep.
  EXPECT_EQ(Headless->BeepCount(), beeps);
  PressWith(VK_ESCAPE);
  // Closing turns the Error text into 0 here as well.
  EXPECT_EQ(editor->Text(), "0");

  editor->SetReadOnly(true);
  // A read-only editor does not open the calculator on DropDown.
  editor->DropDown();
  Process();
  EXPECT_FALSE(IsOpen(editor));
}
