// Menu mode of the program's bar windows, driven by injected input: how it
// begins (the form's modes cancelled, the form brought forward) and how it
// always ends (the focus given back, the keys free to open the menu again,
// before a command's dialog runs).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bars/items/combo_item.h"
#include "bars/items/edit_control.h"
#include "bars/items/edit_item.h"
#include "platform/controls/control_messages.h"
#include "platform/core/weak_ref.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/menu_form_fixture.h"

namespace {

// An edit that counts the times its form cancelled its modes.
class TCancelCountingEdit : public TEdit {
public:
  using TEdit::TEdit;
  int Cancels = 0;

protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_CANCELMODE) ++Cancels;
    TEdit::WndProc(Message);
  }
};

class MenuModeTest : public MenuFormTest {
protected:
  void SetUp() override {
    MenuFormTest::SetUp();
    MainMenu->SetWholeRow(true);
    Settle();
  }

  // Runs a modal dialog whose loop calls Inside once before the dialog closes.
  void RunModalDialog(const std::function<void()>& Inside) {
    TOwned<TForm> dialog(TForm::CreateNew(nullptr));
    dialog->SetBounds(100, 100, 200, 150);
    Headless->OnWait([&] {
      Settle();
      Inside();
      dialog->SetModalResult(mrOk);
    });
    dialog->ShowModal();
  }

  // The point of the main menu bar right of its last link.
  TPoint EmptyPartOfTheMenuBar() const {
    TqvBarControl* window = Window(MainMenu);
    TRect last = MainMenu->ItemLinks()->Items(MainMenu->ItemLinks()->Count() - 1)->ItemRect();
    return window->ClientToScreen(TPoint{last.Right + 40, (last.Top + last.Bottom) / 2});
  }
};

TEST_F(MenuModeTest, AClickOnTheEmptyPartOfTheMenuBarEndsMenuModeAndTheKeysOpenTheMenuAgain) {
  struct Case {
    const char* Name;
    std::initializer_list<UINT> Keys;
    bool OpensFile;
  };
  const Case cases[] = {
      {"Alt", {VK_MENU}, false},
      {"F10", {VK_F10}, false},
      {"Alt+F", {VK_MENU, 'F'}, true},
  };
  Manager->SetUseF10ForMenu(true);
  for (const Case& c : cases) {
    Chord({VK_MENU});
    ASSERT_EQ(MenuSelection(MainMenu), "File") << c.Name;
    Headless->Click(EmptyPartOfTheMenuBar());
    Settle();
    EXPECT_EQ(MenuSelection(MainMenu), "") << c.Name;
    EXPECT_EQ(GetFocus(), FormEdit->Handle()) << c.Name;
    Chord(c.Keys);
    EXPECT_EQ(MenuSelection(MainMenu), "File") << c.Name;
    EXPECT_EQ(OpenSubMenu(Item("File")) != nullptr, c.OpensFile) << c.Name;
    CloseMenus();
  }
}

TEST_F(MenuModeTest, ACommandsDialogRunsWithMenuModeEndedAndNothingLit) {
  std::vector<std::string> inDialog;
  auto showDialog = [&](TObject*) {
    RunModalDialog([&] {
      inDialog.push_back(MenuSelection(MainMenu) + "|" + SelectedName(Window(MainMenu)) + "|" +
                         SelectedName(Window(Tools)) + "|" + (ActiveBarControl() ? "active" : ""));
    });
  };
  static_cast<TqvBarButton*>(Item("Help"))->OnClick = showDialog;
  static_cast<TqvBarButton*>(Item("Bold"))->OnClick = showDialog;

  Chord({VK_MENU});
  Chord({VK_RIGHT});
  Chord({VK_RIGHT});
  ASSERT_EQ(MenuSelection(MainMenu), "Help");
  Chord({VK_RETURN});
  Headless->Click(LinkCentre(Tools, 0));
  Settle();
  EXPECT_EQ(inDialog, (std::vector<std::string>{"|||", "|||"})) << "Enter on Help, then a click on Bold";
  Chord({VK_MENU});
  EXPECT_EQ(MenuSelection(MainMenu), "File") << "the keys still open the menu";
}

// The click's handler frees the bar whose window handles the click and
// shows a new bar, whose window may take the freed one's place in memory:
// the old window must be seen gone and the new one must work.
TEST_F(MenuModeTest, AClickWhoseHandlerFreesItsBarAndShowsAnotherLeavesTheNewBarWorking) {
  TWeakRef<TCustomqvBarControl> former(Window(Tools));
  static_cast<TqvBarButton*>(Item("Bold"))->OnClick = [this](TObject*) {
    Tools->Free();
    Tools = Bar("Again", {Button("&Again")});
    Tools->SetDockingStyle(dsTop);
    Tools->SetVisible(true);
  };
  Headless->Click(LinkCentre(Tools, 0));
  Settle();
  EXPECT_FALSE(former);
  ASSERT_NE(Window(Tools), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr) << "no chain is left open";
  Headless->Click(LinkCentre(Tools, 0));
  Settle();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Again"}));
}

TEST_F(MenuModeTest, EnteringCancelsTheFormsModesAndBringsItForwardAndLeavingGivesTheFocusBack) {
  auto* watched = new TCancelCountingEdit(Form);
  watched->SetParent(Form);
  watched->SetBounds(200, 200, 120, 22);
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(200, 240, 120, 22);
  Settle();
  watched->SetFocus();
  Chord({VK_MENU});
  ASSERT_EQ(MenuSelection(MainMenu), "File");
  EXPECT_EQ(watched->Cancels, 1);
  other->SetFocus();
  Chord({VK_MENU});
  EXPECT_EQ(MenuSelection(MainMenu), "");
  EXPECT_EQ(GetFocus(), watched->Handle()) << "the window focused when the menu began";

  struct Case {
    const char* Name;
    bool Customizing;
    bool Activated;
  };
  const Case cases[] = {{"outside customizing", false, true}, {"customizing", true, false}};
  for (const Case& c : cases) {
    SetActiveWindow(OtherForm()->Handle());
    Manager->SetCustomizing(c.Customizing);
    Window(MainMenu)->EnterMenuMode(nullptr);
    EXPECT_EQ(GetActiveWindow() == Form->Handle(), c.Activated) << c.Name;
    Window(MainMenu)->HideAll();
    Manager->SetCustomizing(false);
  }
}

TEST_F(MenuModeTest, APressOnABarActivatesItsFormUnlessFloatingBarsHideWhileItIsInactive) {
  const TPoint empty = EmptyPartOfTheMenuBar();
  for (bool hides : {false, true}) {
    Manager->SetHideFloatingBarsWhenInactive(hides);
    SetActiveWindow(OtherForm()->Handle());
    Headless->Click(empty);
    Settle();
    EXPECT_EQ(GetActiveWindow() == Form->Handle(), !hides) << hides;
  }
}

// A press on the selected control while a submenu item's key or press set
// the toggle: a control without edit window leaves menu mode, unless it is
// a button (its release clicks it); an edit or combo that is not focused
// is selected afresh and focused, and menu mode goes on.
TEST_F(MenuModeTest, APressOnTheSelectedControlTogglesMenuModeOnlyForControlsWithoutButtonOrEdit) {
  auto* find = new TqvBarEdit(Form);
  auto* size = new TqvBarCombo(Form);
  for (TqvBarItem* item : {static_cast<TqvBarItem*>(find), static_cast<TqvBarItem*>(size)}) {
    TMenuBuilder::Name(item, item == find ? "Find" : "Size");
    MainMenu->ItemLinks()->Add()->SetItem(item);
  }
  MainMenu->ItemLinks()->Items(3)->SetIndex(1);
  MainMenu->ItemLinks()->Items(4)->SetIndex(2);
  Settle();
  struct Case {
    const char* Name;
    int RightSteps;  // from File's open submenu to the control
    bool StaysInMenuMode;
    bool EditFocused;
  };
  const Case cases[] = {
      {"File", 0, false, false},
      {"Find", 1, true, true},
      {"Size", 2, true, true},
      {"Help", 4, true, false},
  };
  for (const Case& c : cases) {
    Chord({VK_MENU});
    Chord({VK_DOWN});
    ASSERT_NE(OpenSubMenu(Item("File")), nullptr) << c.Name;
    for (int i = 0; i < c.RightSteps; ++i) Chord({VK_RIGHT});
    ASSERT_EQ(MenuSelection(MainMenu), c.Name);
    TRect link = Window(MainMenu)->SelectedControl()->ItemLink()->ItemRect();
    Headless->MoveMouse(Window(MainMenu)->ClientToScreen(TPoint{link.Left + 2, (link.Top + link.Bottom) / 2}));
    Headless->ButtonDown();
    Settle();
    EXPECT_EQ(MenuSelection(MainMenu), c.StaysInMenuMode ? c.Name : "") << c.Name;
    auto* windowControl = dynamic_cast<TqvBarWinControl*>(Window(MainMenu)->SelectedControl());
    EXPECT_EQ(windowControl && GetFocus() == windowControl->EditWindow(), c.EditFocused) << c.Name;
    Headless->ButtonUp();
    Settle();
    CloseMenus();
    FormEdit->SetFocus();
    Settle();
  }
}

}  // namespace
