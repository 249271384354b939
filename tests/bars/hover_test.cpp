// The pointer over the program's bar and submenu windows, driven by injected
// input on the virtual clock: what it lights, what leaving takes away, the
// tooltips and long hints that follow it, and the highlight menu mode takes.
#include <gtest/gtest.h>

#include <string>

#include "bars/hint.h"
#include "bars/menus/popup_menu.h"
#include "bars/menus/submenu_window.h"
#include "platform/controls/application.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/menu_form_fixture.h"

namespace {

// Bold and Center get hints with short and long parts, so the tooltip text and the long status
// text can be told apart.
class HoverTest : public MenuFormTest {
protected:
  void SetUp() override {
    MenuFormTest::SetUp();
    Item("Bold")->SetHint("Bold|Makes the selection bold");
    Item("Center")->SetHint("Center|Centres the selection");
  }

  void PointAt(TPoint Screen) {
    Headless->MoveMouse(Screen);
    Settle();
  }

  void Wait(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    Settle();
  }

  static bool HintShown() {
    TqvBarHintWindow* window = TqvBarHints::Window();
    // The null check matters because the hint window can be gone once its last manager is freed.
    return window && window->HandleAllocated() && IsWindowVisible(window->Handle());
  }

  // The centre of the form's edit control lies off every bar, so moving there counts as leaving
  // them.
  TPoint OverTheForm() const { return CentreOf(FormEdit->Handle()); }
};

TEST_F(HoverTest, LeavingAButtonTakesItsTooltipAndTheNextButtonsFollowsAtOnce) {
  PointAt(LinkCentre(Tools, 0));
  // The long part is set as soon as the pointer arrives, before the 1000 ms tooltip delay has
  // passed.
  EXPECT_EQ(Window(Tools)->Hint(), "Makes the selection bold") << "the long part, for a status bar";
  Wait(1000);
  ASSERT_TRUE(HintShown());
  PointAt(OverTheForm());
  EXPECT_FALSE(HintShown()) << "gone with the pointer, not ten seconds later";
  EXPECT_EQ(Window(Tools)->Hint(), "");
  // 300 ms is within the 400 ms quick-reshow span, so Center's tooltip shows without the full
  // delay.
  Wait(300);
  PointAt(LinkCentre(Tools, 1));
  EXPECT_TRUE(HintShown()) << "within 400 ms of the last one";
  EXPECT_EQ(TqvBarHints::Window()->Caption(), "Center");
}

TEST_F(HoverTest, APopupMenuShownOnItsOwnTellsTheApplicationItsLongHints) {
  auto* popup = new TqvBarPopupMenu(Form);
  popup->ItemLinks()->Add()->SetItem(Item("Bold"));
  std::string seen;
  // The two handlers are queued in this order: the first moves the pointer onto the popup's first
  // line, and the second reads the application's hint and closes the popup so that Popup returns.
  Headless->OnWait([&] { Headless->MoveMouse(LinkCentre(popup->SubMenuControl(), 0)); });
  Headless->OnWait([&] {
    seen = Application->Hint();
    popup->SubMenuControl()->HideAll();
  });
  popup->Popup(300, 200);
  // Popup has returned only after both handlers ran, so seen holds what the application reported
  // while the pointer was over the line.
  EXPECT_EQ(seen, "Makes the selection bold");
}

TEST_F(HoverTest, ThePointerLeavingTakesTheHighlightOfButtonsMenuTitlesAndMenuLines) {
  for (const TqvBar* bar : {Tools, MainMenu}) {
    PointAt(LinkCentre(bar, 0));
    EXPECT_EQ(SelectedName(Window(bar)), bar == Tools ? "Bold" : "File");
    PointAt(OverTheForm());
    EXPECT_EQ(SelectedName(Window(bar)), "") << bar->Caption();
  }

  // Clicking the menu title opens the File submenu and enters menu mode, which the Enter check
  // below relies on.
  Headless->Click(LinkCentre(MainMenu, 0));
  Settle();
  TCustomqvBarControl* file = OpenSubMenu(Item("File"));
  ASSERT_NE(file, nullptr);
  PointAt(LinkCentre(file, 0));
  EXPECT_EQ(SelectedName(file), "Open");
  PointAt(OverTheForm());
  EXPECT_EQ(SelectedName(file), "");
  Headless->PressKey(VK_RETURN);
  Settle();
  // Once the pointer leaves, the submenu has no selected line, so Enter finds nothing to run.
  EXPECT_TRUE(Clicked.empty()) << "Enter runs no line the pointer left";
}

TEST_F(HoverTest, APressOnAMenuTitleReleasedOverTheFormClosesTheMenu) {
  Headless->MoveMouse(LinkCentre(MainMenu, 0));
  Headless->ButtonDown();
  Settle();
  ASSERT_NE(OpenSubMenu(Item("File")), nullptr);
  Headless->MoveMouse(OverTheForm());
  // The press opened the submenu; releasing away from it must close the submenu, clear the title's
  // highlight and leave no bar active.
  Headless->ButtonUp();
  Settle();
  EXPECT_EQ(OpenSubMenu(Item("File")), nullptr);
  EXPECT_EQ(MenuSelection(MainMenu), "");
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(HoverTest, AltTakesTheHighlightOfTheButtonUnderThePointer) {
  PointAt(LinkCentre(Tools, 0));
  ASSERT_EQ(SelectedName(Window(Tools)), "Bold");
  // Alt enters menu mode, which lights the first menu title and clears the toolbar's hover
  // highlight; a second Alt leaves it again.
  Chord({VK_MENU});
  EXPECT_EQ(MenuSelection(MainMenu), "File");
  EXPECT_EQ(SelectedName(Window(Tools)), "");
  Chord({VK_MENU});
  Settle();
  EXPECT_EQ(SelectedName(Window(Tools)), "Bold") << "leaving menu mode lights it again";
}

TEST_F(HoverTest, AfterAClickTheButtonUnderTheStillPointerLightsAgain) {
  Headless->Click(LinkCentre(Tools, 0));
  Settle();
  ASSERT_EQ(Clicked, std::vector<std::string>{"Bold"});
  EXPECT_EQ(SelectedName(Window(Tools)), "Bold");
}

TEST_F(HoverTest, ADisabledLinkIsHoveredForItsHintsButNotDrawnSelected) {
  Item("Bold")->SetEnabled(false);
  PointAt(LinkCentre(Tools, 0));
  ASSERT_EQ(SelectedName(Window(Tools)), "Bold");
  // Bold is the hovered control, so its hints still work, but a disabled item is not drawn as
  // selected.
  EXPECT_FALSE(Window(Tools)->SelectedControl()->IsSelected());
  EXPECT_EQ(Window(Tools)->Hint(), "Makes the selection bold");
  Wait(1000);
  EXPECT_TRUE(HintShown());
  Headless->Click(LinkCentre(Tools, 0));
  Settle();
  EXPECT_TRUE(Clicked.empty());
  Manager->SetShowHintForDisabledItems(false);
  // Moving away and back makes the hover run again under the new setting.
  PointAt(LinkCentre(Tools, 1));
  PointAt(LinkCentre(Tools, 0));
  EXPECT_EQ(Window(Tools)->Hint(), "");
}

}  // namespace
