// The bars' keyboard and mouse hooks driven by injected input, with the
// focus in an edit of the form: Alt and F10 enter the main menu, keys
// reach an open menu and never the edit, shortcuts and accelerators run
// from anywhere, clicks outside close the menus, and clicks on a form the
// customization dialog disabled reach its bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/customization/open_dialog.h"
#include "bars/items/item.h"
#include "bars/items/item_classes.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "platform/controls/edit.h"
#include "platform/controls/form.h"
#include "platform/core/object.h"
#include "platform/core/units.h"
#include "platform/os/registry_store.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/menu_form_fixture.h"
#include "tests/support/headless_app.h"

namespace {

using ThreadHooksTest = MenuFormTest;

TEST_F(ThreadHooksTest, AltAndF10EnterTheMainMenuWhileTheEditKeepsTheFocus) {
  struct Case {
    const char* Name;
    std::initializer_list<UINT> Keys;
    bool UseF10ForMenu;
    const char* Selected;
    int ContextPopups;
  };
  // Selected is the caption the main menu selects afterwards, or empty when menu mode was not
  // entered. ContextPopups counts the edit's own context menu. Alt followed by another key, Alt
  // together with Shift, and Ctrl+F10 enter nothing. F10 enters only when UseF10ForMenu is set.
  const Case cases[] = {
      {"Alt alone", {VK_MENU}, true, "File", 0},
      {"Alt+X clears Alt alone", {VK_MENU, 'X'}, true, "", 0},
      {"Alt with Shift", {VK_SHIFT, VK_MENU}, true, "", 0},
      {"F10", {VK_F10}, true, "File", 0},
      {"F10 without UseF10ForMenu", {VK_F10}, false, "", 0},
      {"Shift+F10: no link takes it, the edit's own context menu does", {VK_SHIFT, VK_F10}, true, "", 1},
      {"Ctrl+F10", {VK_CONTROL, VK_F10}, true, "", 0},
  };
  for (const Case& c : cases) {
    Manager->SetUseF10ForMenu(c.UseF10ForMenu);
    // The popup counter and the message log are reset for each case, so only this chord's messages
    // and popups count.
    ContextPopups = 0;
    Headless->StartMessageLog();
    Headless->ClearMessageLog();
    Chord(c.Keys);
    EXPECT_EQ(MenuSelection(MainMenu), c.Selected) << c.Name;
    EXPECT_EQ(GetFocus(), FormEdit->Handle()) << c.Name << ": menus never take the focus";
    EXPECT_EQ(ContextPopups, c.ContextPopups) << c.Name;
    // Only when menu mode was entered: the edit must see no key release at all, system or plain.
    if (*c.Selected) {
      std::vector<UINT> keys = EditKeyMessages();
      EXPECT_EQ(std::count(keys.begin(), keys.end(), WM_SYSKEYUP) + std::count(keys.begin(), keys.end(), WM_KEYUP), 0)
          << c.Name << ": the release that entered menu mode is swallowed";
    }
    Headless->StopMessageLog();
    // Closes any open menus so the next case starts outside menu mode.
    CloseMenus();
  }
}

TEST_F(ThreadHooksTest, KeysGoToTheOpenMenuAndAKeyThatClosesItNeverReachesTheEdit) {
  // Alt alone enters menu mode with File selected. Log starts after, so only the following keys
  // count.
  Chord({VK_MENU});
  ASSERT_EQ(MenuSelection(MainMenu), "File");
  Headless->StartMessageLog();
  Chord({VK_RIGHT});
  EXPECT_EQ(MenuSelection(MainMenu), "Edit");
  Chord({VK_RIGHT});
  EXPECT_EQ(MenuSelection(MainMenu), "Help");
  Chord({VK_ESCAPE});
  EXPECT_EQ(MenuSelection(MainMenu), "");
  EXPECT_EQ(ActiveBarControl(), nullptr);
  // The edit saw neither the presses nor the releases of Right, Right and Esc.
  EXPECT_TRUE(EditKeyMessages().empty()) << "neither the arrows nor Esc, pressed or released";
  Chord({'A'});
  // Once the menu is closed, a plain A types a lowercase a into the edit.
  EXPECT_EQ(FormEdit->Text(), "a") << "with the menu closed, keys reach the edit again";
}

TEST_F(ThreadHooksTest, ArrowsWalkNestedSubmenusAndEscStepsBackWhileTheEditKeepsTheFocus) {
  using TChain = std::vector<std::string>;
  Chord({VK_MENU});
  ASSERT_EQ(MenuChain(MainMenu), TChain{"File"});
  Headless->StartMessageLog();
  struct Step {
    UINT Key;
    TChain Chain;
  };
  // From File on the bar, Down opens it and selects Open, and a second Down selects Recent. Right
  // opens Recent at One, and Left closes Recent's submenu again. Each Esc closes one level, and
  // the third leaves menu mode.
  const Step steps[] = {
      {VK_DOWN, {"File", "Open"}},          {VK_DOWN, {"File", "Recent"}},
      {VK_RIGHT, {"File", "Recent", "One"}}, {VK_DOWN, {"File", "Recent", "Two"}},
      {VK_LEFT, {"File", "Recent"}},        {VK_RIGHT, {"File", "Recent", "One"}},
      {VK_ESCAPE, {"File", "Recent"}},      {VK_ESCAPE, {"File"}},
      {VK_ESCAPE, {}},
  };
  for (const Step& step : steps) {
    Chord({step.Key});
    EXPECT_EQ(MenuChain(MainMenu), step.Chain) << "after key " << step.Key;
    EXPECT_EQ(GetFocus(), FormEdit->Handle()) << "after key " << step.Key;
  }
  EXPECT_EQ(ActiveBarControl(), nullptr);
  // Recent's links have no bar control left, so its submenu window is gone too.
  EXPECT_EQ(dynamic_cast<TqvBarSubItem*>(Item("Recent"))->ItemLinks()->BarControl(), nullptr) << "no submenu left";
  // The walk reached neither the edit nor any command: no key messages, no clicks and no text.
  EXPECT_TRUE(EditKeyMessages().empty()) << "the edit saw none of the keys, pressed or released";
  EXPECT_TRUE(Clicked.empty());
  EXPECT_EQ(FormEdit->Text(), "");
  Headless->StopMessageLog();
}

class ManagerFreedWithMenusOpen : public ThreadHooksTest, public ::testing::WithParamInterface<bool> {};

// The parameter: the chain opened from the main menu by keys, or a
// submenu of File shown on its own and made active.
TEST_P(ManagerFreedWithMenusOpen, ClosesThemFirst) {
  auto* recent = dynamic_cast<TqvBarSubItem*>(Item("Recent"));
  // True opens File, then Recent, then its first line, by keys. False shows Recent's submenu alone
  // at 300,100 and makes it the active bar control.
  if (GetParam()) {
    Chord({VK_MENU});
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT}) Chord({key});
    ASSERT_EQ(MenuChain(MainMenu), (std::vector<std::string>{"File", "Recent", "One"}));
  } else {
    TqvBarSubMenuControl* alone = recent->ItemLinks()->CreateBarControl();
    alone->SetBounds(300, 100, 0, 0);
    alone->ShowSubMenu();
    alone->SetActiveMode(true);
    Headless->RunUntilIdle();
    ASSERT_EQ(ActiveBarControl(), alone);
  }
  // The handle is taken before the manager is freed, since the submenu control goes with it.
  HWND shown = recent->ItemLinks()->BarControl()->Handle();
  Manager->Free();
  Headless->RunUntilIdle();
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_FALSE(IsWindow(shown)) << "the submenus went with their manager";
  // After the manager is gone, keys reach the edit again.
  Chord({'A'});
  EXPECT_EQ(FormEdit->Text(), "a");
}

INSTANTIATE_TEST_SUITE_P(Chains, ManagerFreedWithMenusOpen, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           // Names the two instances after the way the chain was opened.
                           return Info.param ? "FromTheMainMenu" : "ASubmenuOnItsOwn";
                         });

TEST_F(ThreadHooksTest, ShortcutsAndAcceleratorsWorkFromTheEdit) {
  struct Case {
    const char* Name;
    std::initializer_list<UINT> Keys;
    std::vector<std::string> Clicked;
    const char* MenuSelected;
    const char* ToolsSelected;
  };
  // Ctrl+B runs the toolbar button it is the shortcut of. An Alt letter runs a button that alone
  // owns the letter, or opens a sub item that alone owns it in menu mode. When two buttons share
  // the letter, the first one is selected on Tools and nothing runs. Alt+Q matches nothing.
  const Case cases[] = {
      {"Ctrl+B: the shortcut of a toolbar button", {VK_CONTROL, 'B'}, {"Bold"}, "", ""},
      {"Alt+H: a unique button runs", {VK_MENU, 'H'}, {"Help"}, "", ""},
      {"Alt+F: a unique sub item opens in menu mode", {VK_MENU, 'F'}, {}, "File", ""},
      {"Alt+B: the toolbar's unique button runs", {VK_MENU, 'B'}, {"Bold"}, "", ""},
      {"Alt+C: two buttons share it, the first is selected", {VK_MENU, 'C'}, {}, "", "Center"},
      {"Alt+Q: nobody's", {VK_MENU, 'Q'}, {}, "", ""},
  };
  for (const Case& c : cases) {
    Headless->StartMessageLog();
    Headless->ClearMessageLog();
    Chord(c.Keys);
    EXPECT_EQ(Clicked, c.Clicked) << c.Name;
    EXPECT_EQ(MenuSelection(MainMenu), c.MenuSelected) << c.Name;
    EXPECT_EQ(MenuSelection(Tools), c.ToolsSelected) << c.Name;
    std::vector<UINT> keys = EditKeyMessages();
    // A case counts as handled when something ran or a bar selected a line.
    bool handled = !c.Clicked.empty() || *c.MenuSelected || *c.ToolsSelected;
    // The edit always sees the modifier's press. It sees the letter's press only when nobody took
    // it: Ctrl+B gives 1, and Alt+Q gives 2.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), WM_KEYDOWN) + std::count(keys.begin(), keys.end(), WM_SYSKEYDOWN),
              handled ? 1 : 2)
        << c.Name << ": the edit sees the modifier and, when nobody took it, the key";
    Headless->StopMessageLog();
    CloseMenus();
  }
  // No case typed text into the edit.
  EXPECT_EQ(FormEdit->Text(), "");
}

TEST_F(ThreadHooksTest, AnotherFormReachesTheMainFormsMenusOnlyWhenAllowedAndTheMainFormIsEnabled) {
  struct Case {
    const char* Name;
    bool Allow, MainEnabled;
    const char* Selected;
  };
  // Alt on another form selects File only when calls from another form are allowed and the main
  // form is enabled.
  const Case cases[] = {
      {"not allowed", false, true, ""},
      {"allowed", true, true, "File"},
      {"allowed, the main form disabled", true, false, ""},
  };
  TForm* other = OtherForm();
  for (const Case& c : cases) {
    Manager->SetAllowCallFromAnotherForm(c.Allow);
    EnableWindow(Form->Handle(), c.MainEnabled);
    SetActiveWindow(other->Handle());
    ASSERT_EQ(GetActiveWindow(), other->Handle()) << c.Name;
    Chord({VK_MENU});
    EXPECT_EQ(MenuSelection(MainMenu), c.Selected) << c.Name;
    CloseMenus();
  }
  // The main form is enabled again so later tests are not affected.
  EnableWindow(Form->Handle(), true);
}

TEST_F(ThreadHooksTest, ClicksOutsideTheOpenMenuCloseItAndARightReleaseIsSwallowed) {
  TForm* other = OtherForm();
  SetActiveWindow(Form->Handle());
  struct Case {
    const char* Name;
    HWND Target;
    bool Right;
  };
  // A left click on another form, and a left or a right click on the form's own edit, each close
  // the open menu.
  const Case cases[] = {
      {"a left click on another form", other->Handle(), false},
      {"a left click on the form's edit", FormEdit->Handle(), false},
      {"a right click on the form's edit", FormEdit->Handle(), true},
  };
  for (const Case& c : cases) {
    Chord({VK_MENU});
    ASSERT_EQ(MenuSelection(MainMenu), "File") << c.Name;
    Headless->Click(CentreOf(c.Target), c.Right ? TInputEvent::TButton::Right : TInputEvent::TButton::Left);
    Headless->RunUntilIdle();
    EXPECT_EQ(MenuSelection(MainMenu), "") << c.Name;
    EXPECT_EQ(ActiveBarControl(), nullptr) << c.Name;
    // The form is made active again, so the next case's Alt reaches its menu.
    SetActiveWindow(Form->Handle());
  }

  // A right release with no press, over the edit while the menu is open, is kept from the edit. It
  // opens no context menu and leaves File selected.
  Chord({VK_MENU});
  ContextPopups = 0;
  Headless->MoveMouse(CentreOf(FormEdit->Handle()));
  Headless->StartMessageLog();
  Headless->ButtonUp(TInputEvent::TButton::Right);
  Headless->RunUntilIdle();
  std::vector<UINT> edit = Headless->MessagesOf(FormEdit->Handle());
  EXPECT_EQ(std::count(edit.begin(), edit.end(), WM_RBUTTONUP), 0) << "a right release outside the menu is swallowed";
  EXPECT_EQ(ContextPopups, 0);
  EXPECT_EQ(MenuSelection(MainMenu), "File") << "and closes nothing";
  Headless->StopMessageLog();
}

TEST_F(ThreadHooksTest, AClickOnAFormTheCustomizationDialogDisabledReachesTheBarUnderIt) {
  TForm* dialog = OtherForm();
  HWND tools = Window(Tools)->Handle();
  struct Case {
    const char* Name;
    bool Customizing;
    bool DialogNamed;
    bool Rerouted;
  };
  // A click reaches the disabled form's toolbar only while customizing with the dialog named as
  // the customizing form. With customizing off, or with an unnamed modal form, the click does not
  // reach it.
  const Case cases[] = {
      {"customizing, the dialog active", true, true, true},
      {"not customizing", false, true, false},
      {"customizing, some other modal form", true, false, false},
  };
  for (const Case& c : cases) {
    // Customizing begins only while no dialog is open.
    SetCustomizingForm(nullptr);
    Manager->SetCustomizing(c.Customizing);
    SetCustomizingForm(c.DialogNamed ? dialog : nullptr);
    // Disabling the main form and activating the dialog stands for a modal customization dialog.
    EnableWindow(Form->Handle(), false);
    SetActiveWindow(dialog->Handle());
    Headless->StartMessageLog();
    Headless->ClearMessageLog();
    Headless->Click(CentreOf(tools));
    Headless->RunUntilIdle();
    std::vector<UINT> seen = Headless->MessagesOf(tools);
    // A rerouted click delivers exactly one press and one release to the toolbar window.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_LBUTTONDOWN), c.Rerouted ? 1 : 0) << c.Name;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_LBUTTONUP), c.Rerouted ? 1 : 0) << c.Name;
    if (c.Rerouted) {
      EXPECT_EQ(GetActiveWindow(), dialog->Handle()) << c.Name << ": the dialog stays in front";
    }
    Headless->StopMessageLog();
    // Customizing ends and the form is enabled again before the next case.
    Manager->SetCustomizing(false);
    EnableWindow(Form->Handle(), true);
    CloseMenus();
  }
}

TEST_F(ThreadHooksTest, AKeyboardHookInstalledLaterSeesTheKeysFirst) {
  std::vector<std::string> seen;
  bool swallowAlt = false;
  HHOOK later = nullptr;
  // This hook is installed after the bars' hooks. It records whether the menu was open when each
  // Alt event arrived, and with swallowAlt set it returns 1 without passing the key on.
  later = SetThreadHook(WH_KEYBOARD, [&](int Code, WPARAM Key, LPARAM KeyData) -> LRESULT {
    if (Key == VK_MENU) seen.push_back(MenuSelection(MainMenu).empty() ? "before the menu" : "in the menu");
    if (swallowAlt && Key == VK_MENU) return 1;
    return CallNextHook(later, Code, Key, KeyData);
  });
  Chord({VK_MENU});
  // Both Alt's press and its release were seen before File was selected, so this hook runs ahead
  // of the bars.
  EXPECT_EQ(seen, (std::vector<std::string>{"before the menu", "before the menu"}));
  EXPECT_EQ(MenuSelection(MainMenu), "File");
  CloseMenus();
  swallowAlt = true;
  Chord({VK_MENU});
  // Swallowing Alt in the later hook kept it from the bars entirely.
  EXPECT_EQ(MenuSelection(MainMenu), "") << "the later hook kept Alt from the bars";
  // Removes the hook so it cannot outlive the lambda's captured locals.
  RemoveThreadHook(later);
}

}  // namespace
