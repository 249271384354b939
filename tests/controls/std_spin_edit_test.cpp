/*
 * Tests for the spin edit: arrow steps and clamping, zero bounds, typed text, OnChange handlers
 * that set the value, focus loss, and the repeating spin button. The fixture's MakeFocused creates
 * a bounded, focused spin edit and runs pending messages before returning. Retype replaces the
 * whole text by selecting all with Ctrl+A and then typing.
 */
#include "platform/controls/stdctrls/spin_button.h"
#include "platform/controls/stdctrls/spin_edit.h"
#include "std_fixture.h"

namespace {
class SpinEditTest : public StdControlsTest {
protected:
  // Min and Max are set before Value; Run lets the focus settle before any key is pressed.
  TSpinEdit* MakeFocused(int Min, int Max, int Value) {
    auto* spin = Make<TSpinEdit>(Form, {10, 10, 110, 31});
    spin->SetMinValue(Min);
    spin->SetMaxValue(Max);
    spin->SetValue(Value);
    spin->SetFocus();
    Run();
    return spin;
  }
  void Retype(std::string_view Text) {
    PressWith(VK_CONTROL, 'A');
    Type(Text);
  }
};

class ChangeCounter : public TObject {
public:
  // Records Value at each OnChange, so a test can read the latest value as it stood when the event
  // fired.
  void Changed(TObject* Sender) { Values.push_back(static_cast<TSpinEdit*>(Sender)->Value()); }
  std::vector<int> Values;
};

TEST_F(SpinEditTest, ArrowsStepWithinBounds) {
  TSpinEdit* spin = MakeFocused(0, 3, 2);
  Press(VK_UP);
  EXPECT_EQ(spin->Value(), 3);
  Press(VK_UP);
  EXPECT_EQ(spin->Value(), 3);
  EXPECT_EQ(spin->Text(), "3");
  // With an increment of 2, down steps 3→1 and then 1-2 = -1, which is clamped to the minimum 0.
  spin->SetIncrement(2);
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(spin->Value(), 0);
}

TEST_F(SpinEditTest, ZeroAndZeroMeanUnbounded) {
  // Min and max both 0 leave the value unbounded, so it goes below 0 and past large numbers.
  TSpinEdit* spin = MakeFocused(0, 0, 0);
  Press(VK_DOWN);
  EXPECT_EQ(spin->Value(), -1);
  spin->SetValue(100000);
  EXPECT_EQ(spin->Value(), 100000);
}

TEST_F(SpinEditTest, TypingChangesValueAndFiresOnChange) {
  ChangeCounter counter;
  TSpinEdit* spin = MakeFocused(0, 0, 5);
  spin->OnChange = TNotifyEvent(&counter, &ChangeCounter::Changed);
  Retype("42");
  EXPECT_EQ(spin->Value(), 42);
  ASSERT_FALSE(counter.Values.empty());
  // Ctrl+A and then "4" and "2" may report intermediate values, so only the last one is checked.
  EXPECT_EQ(counter.Values.back(), 42);
}

class AtLeastOne : public TObject {
public:
  void Changed(TObject* Sender) {
    auto* spin = static_cast<TSpinEdit*>(Sender);
    // A value below 1 is raised to 1 from inside OnChange itself.
    if (spin->Value() < 1) spin->SetValue(1);
  }
};

TEST_F(SpinEditTest, OnChangeMaySetTheValueWhileTyping) {
  AtLeastOne rule;
  TSpinEdit* spin = MakeFocused(0, 0, 5);
  spin->OnChange = TNotifyEvent(&rule, &AtLeastOne::Changed);
  Retype("0");
  EXPECT_EQ(spin->Value(), 1);
  // The value set inside the handler also replaces the typed "0" in the text.
  EXPECT_EQ(spin->Text(), "1");
}

TEST_F(SpinEditTest, TextThatIsNotANumberKeepsLastValue) {
  TSpinEdit* spin = MakeFocused(0, 0, 7);
  Type("x");  // refused: only digits and signs can be typed
  EXPECT_EQ(spin->Text(), "7");
  Retype("-");
  // A lone minus sign stays in the text but is not a number, so the value held stays 7, as it does
  // for "twelve" below.
  EXPECT_EQ(spin->Text(), "-");
  EXPECT_EQ(spin->Value(), 7);
  spin->SetText("twelve");
  EXPECT_EQ(spin->Value(), 7);
  Press(VK_UP);
  // The arrow steps from the value held, 7, and not from the text.
  EXPECT_EQ(spin->Value(), 8);
}

TEST_F(SpinEditTest, LeavingShowsTheValueHeldWithinBounds) {
  TSpinEdit* spin = MakeFocused(1, 10, 4);
  auto* other = Make<TSpinEdit>(Form, {10, 50, 110, 71});
  Retype("99");
  // 99 is clamped to the maximum 10 at once; the text shows 10 only after focus leaves.
  EXPECT_EQ(spin->Value(), 10);
  other->SetFocus();
  Run();
  EXPECT_EQ(spin->Text(), "10");
}

TEST_F(SpinEditTest, HeldArrowButtonRepeatsAfterPause) {
  TSpinEdit* spin = MakeFocused(0, 0, 0);
  TSpinButton* button = spin->Button();
  MouseDown(button, {5, 3});
  // Pressing the upper part of the button steps once straight away.
  EXPECT_EQ(spin->Value(), 1);
  Headless->AdvanceClock(TSpinButton::InitialRepeatPause);
  Run();
  EXPECT_EQ(spin->Value(), 2);
  Headless->AdvanceClock(3 * TSpinButton::RepeatPause);
  Run();
  int held = spin->Value();
  // After three more repeat pauses the value has grown beyond 2; at least 3 is expected.
  EXPECT_GE(held, 3);
  MouseUp();
  Headless->AdvanceClock(1000);
  Run();
  // After the release, advancing the clock repeats nothing.
  EXPECT_EQ(spin->Value(), held);
  Click(button, {5, button->Height() - 3});
  EXPECT_EQ(spin->Value(), held - 1);
  // A click near the bottom of the button steps down once, and focus stays with the spin edit.
  EXPECT_TRUE(spin->Focused());
}
}  // namespace
