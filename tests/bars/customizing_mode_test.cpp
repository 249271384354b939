// Customizing mode: the customize command and the toolbars popup's links,
// the dock's double click, and two mouse rules of the bar windows: a
// submenu opened by the mouse animates, and a quick second click on a
// menu-bar sub item opens its menu.
#include "tests/bars/customizing_fixture.h"

#include "bars/windows/bar_window.h"
#include "bars/customization/dialog.h"
#include "bars/customization/dialog_form.h"
#include "bars/customization/options_page.h"
#include "bars/customization/open_dialog.h"
#include "bars/docking/dock_control.h"
#include "bars/menus/menu_animation.h"
#include "bars/items/sub_item_control.h"
#include "bars/customization/temporary_items.h"
#include "platform/win/message_send.h"

namespace {

// The links list a test fills the way the toolbars popup is filled; the fixture owns it and
// TearDown frees it.
class CustomizingModeTest : public CustomizingTest {
protected:
  void TearDown() override {
    // The list goes before the unused temporary items are freed, and both go before the base
    // fixture leaves customizing mode.
    FLinks.reset();
    FreeUnusedTemporaryItems();
    CustomizingTest::TearDown();
  }
  TqvBarItemLinks* PopupLinks() {
    // Each call frees the list made by the previous call, so a test holds at most one list at a
    // time.
    FLinks.reset(new TqvBarItemLinks(Manager, Form.get()));
    return FLinks.get();
  }

private:
  TOwned<TqvBarItemLinks> FLinks;
};

TEST_F(CustomizingModeTest, TheToolbarsPopupListsHideableBarsThenTheCustomizeCommand) {
  TqvBar* standard = Bar("Standard");
  TqvBar* hidden = Bar("Hidden");
  hidden->SetHidden(true);
  TqvBar* menu = Bar("Menu");
  menu->SetIsMainMenu(true);
  standard->SetVisible(true);
  TqvBarItemLinks* links = PopupLinks();
  Manager->FillToolbarsPopup(links);

  // Only two links: Hidden is skipped because it is hidden and Menu because it is the main menu.
  // Standard gives a checked button and the customize command comes last.
  ASSERT_EQ(links->Count(), 2);
  auto* check = dynamic_cast<TqvBarButton*>(links->Items(0)->Item());
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->Caption(), "Standard");
  EXPECT_TRUE(check->Down());
  TqvBarItem* customize = links->Items(1)->Item();
  EXPECT_EQ(customize->Caption(), "&Customize...");
  // The customize command carries the tag 1000, which sets it apart from the bars' check buttons.
  EXPECT_EQ(customize->Tag(), 1000);
  EXPECT_TRUE(links->Items(1)->BeginGroup());
  EXPECT_TRUE(customize->Enabled());

  // The check was down because Standard was shown, so clicking it hides the bar.
  check->Click();
  EXPECT_FALSE(standard->Visible());
  customize->Click();
  EXPECT_TRUE(Manager->IsCustomizing());
}

TEST_F(CustomizingModeTest, TheCustomizeCommandIsDisabledWithTheDialogOpenAndAbsentWithoutCanCustomize) {
  TOwned<TForm> dialog(TForm::CreateNew(nullptr));
  SetCustomizingForm(dialog.get());
  TqvBarItemLinks* links = PopupLinks();
  // While a customizing form is set, the command is still added but disabled, and the request to
  // start customizing below is refused.
  Manager->AddCustomizeCommand(links, false, TqvBarButton::StaticClass());
  ASSERT_EQ(links->Count(), 1);
  EXPECT_FALSE(links->Items(0)->Item()->Enabled());
  Manager->SetCustomizing(true);
  EXPECT_FALSE(Manager->IsCustomizing()) << "not while a dialog is open";
  SetCustomizingForm(nullptr);

  Manager->SetCanCustomize(false);
  // With CanCustomize off, a second call adds nothing, so the count stays at the 1 left by the
  // first call.
  Manager->AddCustomizeCommand(links, false, TqvBarButton::StaticClass());
  EXPECT_EQ(links->Count(), 1);
}

TEST_F(CustomizingModeTest, TheLargeIconsBoxChangesTheShownToolbarsWhileTheDialogIsOpen) {
  TqvBar* bar = ToolBar("Tools", 3, dsTop);
  ShowAndCustomize({bar});
  TqvBarCustomizingForm* dialog = CurrentCustomizingForm();
  ASSERT_NE(dialog, nullptr);
  const int height = bar->Control()->Window()->Height();
  // Checking LargeIcons[1] takes effect on the docked window at once; the test expects it to grow
  // by 16.
  dialog->Options()->LargeIcons[1]->SetChecked(true);
  EXPECT_EQ(bar->Control()->Window()->Height(), height + 16);
}

TEST_F(CustomizingModeTest, ADoubleClickOnADockStartsCustomizingWhenAllowed) {
  TqvDockControl* dock = Dock(dsTop);
  Manager->SetCanCustomize(false);
  // Perform delivers the double click straight to the dock, so no mouse position is involved.
  dock->Perform(WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_FALSE(Manager->IsCustomizing());
  Manager->SetCanCustomize(true);
  dock->Perform(WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_TRUE(Manager->IsCustomizing());
}

TEST_F(CustomizingModeTest, ASelectionMovingToAnotherBarTakesTheFormerBarsHighlightAlong) {
  TqvBar* first = ToolBar("First", 2, dsTop);
  TqvBar* second = ToolBar("Second", 2, dsTop);
  ShowAndCustomize({first, second});
  // Clicks the centre of a bar's first link in screen coordinates, lets the messages settle and
  // answers that bar's window.
  auto clickLink = [&](TqvBar* Bar) {
    auto* window = dynamic_cast<TqvBarControl*>(Bar->Control());
    const TRect r = Bar->ItemLinks()->Items(0)->ItemRect();
    Headless->Click(window->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    Headless->RunUntilIdle();
    return window;
  };
  TqvBarControl* firstWindow = clickLink(first);
  ASSERT_EQ(firstWindow->SelectedControl(), first->ItemLinks()->Items(0)->Control());
  clickLink(second);
  EXPECT_EQ(Manager->SelectedItemControl(), second->ItemLinks()->Items(0)->Control());
  // Selecting the second bar's link leaves the first window with no selected control, and the
  // manager follows the new selection.
  EXPECT_EQ(firstWindow->SelectedControl(), nullptr);
}

// A main menu with File opening Open, shown by the program's windows.
class MenuBarMouseTest : public CustomizingModeTest {
protected:
  void SetUp() override {
    CustomizingModeTest::SetUp();
    Menu = Bar("Menu");
    Menu->SetIsMainMenu(true);
    // File is the only link on the menu bar, so Items(0) in the helpers below is always File.
    File = SubItem("File");
    Link(File->ItemLinks(), Button("Open"));
    Link(Menu->ItemLinks(), File);
    Menu->SetDockingStyle(dsTop);
    Menu->SetVisible(true);
    Headless->RunUntilIdle();
  }
  TPoint OnFile() const {
    const TRect& r = Menu->ItemLinks()->Items(0)->ItemRect();
    auto* window = dynamic_cast<TqvBarControl*>(Menu->Control());
    return window->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // The link's control can be null, so it is checked before asking for its child submenu.
  bool FileOpen() const {
    TqvBarItemControl* control = Menu->ItemLinks()->Items(0)->Control();
    return control && control->GetChildSubMenu();
  }
  void Click() {
    Headless->Click(OnFile());
    Headless->RunUntilIdle();
  }

  TqvBar* Menu = nullptr;
  TqvBarSubItem* File = nullptr;
};

TEST_F(MenuBarMouseTest, ASubmenuOpenedByTheMouseAnimates) {
  // maSlide makes the menu animate, so an animated menu window exists right after the click
  // settles.
  Manager->SetMenuAnimations(maSlide);
  Click();
  ASSERT_TRUE(FileOpen());
  EXPECT_NE(AnimatedMenuWindow(), nullptr);
}

// The release of the press that opened a sliding menu belongs to that
// press, wherever the pointer went meanwhile.
TEST_F(MenuBarMouseTest, AReleaseAwayFromTheLinksWhileTheMenuSlidesOpenLeavesItOpen) {
  Manager->SetMenuAnimations(maSlide);
  Headless->MoveMouse(OnFile());
  Headless->ButtonDown();
  Headless->RunUntilIdle();
  ASSERT_NE(AnimatedMenuWindow(), nullptr);
  // The point 300,300 in the form's client area lies away from the menu bar's links when the
  // button is released.
  Headless->MoveMouse(Form->ClientToScreen(TPoint{300, 300}));
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  EXPECT_TRUE(FileOpen());
}

// Only the keyboard opens a menu with its first line selected.
TEST_F(MenuBarMouseTest, APressOpensTheMenuWithNoLineSelected) {
  Click();
  ASSERT_TRUE(FileOpen());
  TCustomqvBarControl* menu = Menu->ItemLinks()->Items(0)->Control()->GetChildSubMenu();
  EXPECT_EQ(menu->SelectedControl(), nullptr);
}

TEST_F(MenuBarMouseTest, AQuickSecondClickOnAMenuBarSubItemOpensItsMenuAgain) {
  Click();
  ASSERT_TRUE(FileOpen());
  // A full second passes, so the next press counts as a new click and closes the menu.
  Headless->AdvanceClock(1000);
  Click();
  ASSERT_FALSE(FileOpen()) << "a second press closes the menu";
  // Only 100 pass this time, so the message below expects this press to arrive as a double click,
  // which opens the menu again.
  Headless->AdvanceClock(100);
  Click();
  EXPECT_TRUE(FileOpen()) << "a click that arrives as a double click opens it";
}

}  // namespace
