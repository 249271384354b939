/*
 * Tests keyboard focus handling on a form of three stacked test edits, driven by key presses from
 * the headless host. MakeForm adds the edits in order, so their tab order is First, Second, Third,
 * and it focuses First before returning. The tests check tab order and wrap-around, how a
 * control's dialog code decides which keys it keeps, Ctrl+Tab and container tabbing, arrow keys
 * among siblings, the order of enter and exit events, an exit that is refused by throwing, key
 * preview, and keys pressed while Alt is held.
 */
#include "controls_fixture.h"

#include <algorithm>

#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"

namespace {
struct FocusForm {
  TForm* Form;
  TTestEdit* First;
  TTestEdit* Second;
  TTestEdit* Third;
};
}  // namespace

class FocusTest : public ControlsTest {
protected:
  FocusForm MakeForm() {
    TForm* form = ShownForm();
    FocusForm f{form, Add<TTestEdit>(form, 10, 10, 50, 20), Add<TTestEdit>(form, 10, 40, 50, 20),
                Add<TTestEdit>(form, 10, 70, 50, 20)};
    // Every test begins with focus on First, and the queue is processed before the form is
    // returned.
    f.First->SetFocus();
    Process();
    return f;
  }
};

TEST_F(FocusTest, TabMovesThroughTheTabOrderAndWrapsAround) {
  FocusForm f = MakeForm();
  ASSERT_TRUE(f.First->Focused());
  Press(VK_TAB);
  EXPECT_TRUE(f.Second->Focused());
  EXPECT_EQ(f.Form->ActiveControl(), f.Second);
  Press(VK_TAB);
  Press(VK_TAB);
  // Two more Tabs go from Second to Third and then wrap back to First.
  EXPECT_TRUE(f.First->Focused());
  Headless->KeyDown(VK_LSHIFT);
  Press(VK_TAB);
  Headless->KeyUp(VK_LSHIFT);
  Process();
  EXPECT_TRUE(f.Third->Focused());
  // The Tab was used for navigation, so it never reached Third as a key.
  EXPECT_TRUE(f.Third->KeysDown.empty());
}

TEST_F(FocusTest, TabOrderAndTabStopDecideTheNextControl) {
  FocusForm f = MakeForm();
  // With Third moved to tab order 0, the order becomes Third, First, Second. Second is not a tab
  // stop, so a Tab from First wraps round to Third.
  f.Third->SetTabOrder(0);
  f.Second->SetTabStop(false);
  Press(VK_TAB);
  EXPECT_TRUE(f.Third->Focused());
  Press(VK_TAB);
  EXPECT_TRUE(f.First->Focused());
}

TEST_F(FocusTest, ControlThatWantsAKeyGetsItInsteadOfTheForm) {
  struct Case {
    UINT Key;
    LRESULT DlgCode;
    bool ControlGetsIt;
  } cases[] = {
      {VK_TAB, 0, false},
      {VK_TAB, DLGC_WANTTAB, true},
      {VK_TAB, DLGC_WANTALLKEYS, false},
      {VK_DOWN, 0, false},
      {VK_DOWN, DLGC_WANTARROWS, true},
      {VK_RETURN, 0, true},  // no default button: the key is not a dialog key
      {VK_ESCAPE, DLGC_WANTALLKEYS, true},
  };
  FocusForm f = MakeForm();
  for (const Case& c : cases) {
    f.First->SetFocus();
    f.First->DlgCode = c.DlgCode;
    f.First->KeysDown.clear();
    Press(c.Key);
    bool got = !f.First->KeysDown.empty() && f.First->KeysDown[0] == c.Key;
    EXPECT_EQ(got, c.ControlGetsIt) << "key " << c.Key << " code " << c.DlgCode;
    // Focus stays on First when the control takes the key. It also stays for Return and Escape,
    // which move no focus even when the form handles them.
    EXPECT_EQ(f.First->Focused(), c.ControlGetsIt || c.Key == VK_RETURN || c.Key == VK_ESCAPE)
        << "key " << c.Key << " code " << c.DlgCode;
  }
}

// A control that takes Tab itself (a memo, a grid) is left with Ctrl+Tab
// and Ctrl+Shift+Tab, whether it asks for Tab by its code or by
// CM_WANTSPECIALKEY; it never sees the key.
TEST_F(FocusTest, CtrlTabLeavesAControlThatTakesTab) {
  FocusForm f = MakeForm();
  // Second asks for Tab and for all keys, so a plain Tab stays inside it. This is checked at the
  // end of the test.
  f.Second->DlgCode = DLGC_WANTTAB | DLGC_WANTALLKEYS;
  f.Second->SetFocus();
  Process();
  Headless->KeyDown(VK_CONTROL);
  Press(VK_TAB);
  EXPECT_TRUE(f.Third->Focused());
  f.Second->SetFocus();
  Process();
  Headless->KeyDown(VK_SHIFT);
  Press(VK_TAB);
  Headless->KeyUp(VK_SHIFT);
  Headless->KeyUp(VK_CONTROL);
  EXPECT_TRUE(f.First->Focused());
  // Neither Ctrl+Tab nor Ctrl+Shift+Tab reached Second as a key.
  EXPECT_EQ(std::count(f.Second->KeysDown.begin(), f.Second->KeysDown.end(), VK_TAB), 0);
  f.Second->SetFocus();
  Process();
  Press(VK_TAB);
  EXPECT_TRUE(f.Second->Focused());
}

// A control that is no tab stop itself (an editor a grid shows in a cell)
// moves the focus on as its tab-stop container would: Shift+Tab and
// Ctrl+Shift+Tab lead to the control before the container, not to it.
TEST_F(FocusTest, AChildThatIsNoTabStopTabsAsItsContainer) {
  FocusForm f = MakeForm();
  auto* container = Add<TTestPanel>(f.Form, 100, 10, 100, 100);
  container->SetTabStop(true);
  // Setting tab order 1 puts the container between First and Second, so Second now comes after the
  // container.
  container->SetTabOrder(1);
  auto* cell = Add<TTestEdit>(container, 0, 0, 20, 20);
  cell->SetTabStop(false);
  for (bool ctrl : {false, true})
    for (bool backward : {false, true}) {
      cell->SetFocus();
      Process();
      if (ctrl) Headless->KeyDown(VK_CONTROL);
      if (backward) Headless->KeyDown(VK_SHIFT);
      Press(VK_TAB);
      if (backward) Headless->KeyUp(VK_SHIFT);
      if (ctrl) Headless->KeyUp(VK_CONTROL);
      Process();
      // From the cell, a forward Tab lands on Second, after the container. A backward Tab lands on
      // First, before the container, with or without Ctrl.
      EXPECT_TRUE((backward ? f.First : f.Second)->Focused()) << "ctrl " << ctrl << " backward " << backward;
    }
}

TEST_F(FocusTest, ArrowsMoveAmongSiblingsOnly) {
  FocusForm f = MakeForm();
  auto* panel = Add<TTestPanel>(f.Form, 100, 10, 100, 100);
  auto* inner = Add<TTestEdit>(panel, 0, 0, 20, 20);
  auto* inner2 = Add<TTestEdit>(panel, 0, 30, 20, 20);
  inner->SetFocus();
  Process();
  Press(VK_DOWN);
  EXPECT_TRUE(inner2->Focused());
  Press(VK_DOWN);
  // The arrows stay inside the panel and wrap between its two edits. They never reach the edits on
  // the form.
  EXPECT_TRUE(inner->Focused());
  Press(VK_UP);
  EXPECT_TRUE(inner2->Focused());
}

TEST_F(FocusTest, EnterAndExitFollowTheFocus) {
  FocusForm f = MakeForm();
  std::vector<std::string> events;
  f.First->OnExit = [&](TObject*) { events.push_back("exit first"); };
  f.Second->OnEnter = [&](TObject*) { events.push_back("enter second"); };
  Press(VK_TAB);
  // The old control's exit fires before the new control's enter.
  EXPECT_EQ(events, (std::vector<std::string>{"exit first", "enter second"}));
}

// A control may refuse to let the focus go by raising from OnExit: the focus
// stays and the application shows the error.
TEST_F(FocusTest, ExceptionFromExitKeepsTheFocusAndIsShown) {
  FocusForm f = MakeForm();
  int entered = 0;
  f.First->OnExit = [](TObject*) { throw Exception("Value is required"); };
  f.Second->OnEnter = [&](TObject*) { ++entered; };
  Press(VK_TAB);
  EXPECT_TRUE(f.First->Focused());
  EXPECT_EQ(f.Form->ActiveControl(), f.First);
  // Second's OnEnter never ran, because the exit was refused before the focus moved.
  EXPECT_EQ(entered, 0);
  // The message is shown with a full stop added.
  EXPECT_EQ(Boxes, std::vector<std::string>{"Value is required."});
  f.First->OnExit = nullptr;
  Press(VK_TAB);
  EXPECT_TRUE(f.Second->Focused());
  EXPECT_EQ(entered, 1);
}

TEST_F(FocusTest, HidingOrDisablingTheFocusedControlForgetsIt) {
  FocusForm f = MakeForm();
  f.First->SetVisible(false);
  // Hiding the focused control clears ActiveControl, and it can no longer be focused.
  EXPECT_EQ(f.Form->ActiveControl(), nullptr);
  EXPECT_FALSE(f.First->CanFocus());
  f.Second->SetFocus();
  f.Second->SetEnabled(false);
  EXPECT_EQ(f.Form->ActiveControl(), nullptr);
  // A disabled control is refused as the active control with EInvalidOperation.
  EXPECT_THROW(f.Form->SetActiveControl(f.Second), EInvalidOperation);
}

TEST_F(FocusTest, KeyPreviewLetsTheFormSeeKeysFirst) {
  FocusForm f = MakeForm();
  f.First->DlgCode = DLGC_WANTALLKEYS;
  f.Form->SetKeyPreview(true);
  f.Form->OnKeyDown = [](TObject*, WORD& Key, TShiftState) {
    // Setting Key to 0 in the form's handler consumes the key before First sees it, even though
    // First asks for all keys.
    if (Key == 'A') Key = 0;
  };
  Press('A');
  Press('B');
  // Only B reached the control, because A was consumed by the form first.
  EXPECT_EQ(f.First->KeysDown, std::vector<WORD>{'B'});
}

// Keys pressed and released with Alt held are system keys; both halves
// reach the control's key events.
TEST_F(FocusTest, KeysWithAltHeldReachKeyDownAndKeyUp) {
  FocusForm f = MakeForm();
  std::vector<std::string> seen;
  f.First->OnKeyDown = [&](TObject*, WORD& Key, TShiftState Shift) {
    if (Key == VK_LEFT && Shift.Contains(ssAlt)) seen.push_back("down");
  };
  f.First->OnKeyUp = [&](TObject*, WORD& Key, TShiftState Shift) {
    if (Key == VK_LEFT && Shift.Contains(ssAlt)) seen.push_back("up");
  };
  Headless->KeyDown(VK_MENU);
  Press(VK_LEFT);
  Headless->KeyUp(VK_MENU);
  Process();
  // Both the key down and the key up reach the control with ssAlt in the shift state.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}
