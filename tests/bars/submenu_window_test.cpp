// The submenu window opened from a menu bar: how it is made and shown, the
// keys of an open chain, and how it closes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/focus.h"
#include "platform/win/styles.h"
#include "tests/bars/submenu_fixture.h"

namespace {

TEST_F(SubMenuTest, AClickOpensATopmostPopupBelowTheLinkOwnedByTheFormAndNotActivated) {
  Form->SetFocus();
  Settle();
  // The active window is taken before the click, so the later check shows that opening the popup
  // did not activate it.
  HWND active = GetActiveWindow();
  TqvBarSubMenuControl* subMenu = OpenByClick(0);
  ASSERT_NE(subMenu, nullptr);
  ASSERT_TRUE(subMenu->HandleAllocated());
  HWND window = subMenu->Handle();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLongPtr(window, GWL_STYLE) & WS_POPUP);
  EXPECT_TRUE(GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(HWND(GetWindowLongPtr(window, GWLP_HWNDPARENT)), Form->Handle()) << "owned by the manager's form";
  EXPECT_EQ(GetActiveWindow(), active);
  const TRect link = Menu->ItemLinks()->Items(0)->ItemRect();
  // The popup's top left is the bottom left of the bar link in screen coordinates, so it sits
  // directly under the link.
  EXPECT_EQ(subMenu->BoundsRect().TopLeft(), MenuWindow()->ClientToScreen(TPoint{link.Left, link.Bottom}));
  // A submenu opened from the menu bar records the link's height and no width. A nested one
  // records the opposite (see the Right and Left test).
  EXPECT_EQ(subMenu->OwnerHeight(), link.Height());
  EXPECT_EQ(subMenu->OwnerWidth(), 0);
  EXPECT_EQ(ActiveBarControl(), subMenu);
  EXPECT_EQ(subMenu->ParentBarControl(), MenuWindow());
  EXPECT_EQ(subMenu->SubItemControl(), ControlOf(Menu->ItemLinks(), 0));
  EXPECT_EQ(subMenu->TopIndex(), 0);
  // Showing the submenu gives every link of File a control.
  for (int i = 0; i < File->ItemLinks()->Count(); ++i)
    EXPECT_NE(File->ItemLinks()->Items(i)->Control(), nullptr) << "link " << i;
}

TEST_F(SubMenuTest, ShowingFiresOnPopupAndClosingOnCloseUpOnce) {
  TqvBarSubMenuControl* subMenu = File->ItemLinks()->CreateBarControl();
  int popups = 0, closeUps = 0;
  subMenu->OnPopup = [&](TObject*) { ++popups; };
  subMenu->OnCloseUp = [&](TObject*) { ++closeUps; };
  // Only the position is given; the zero size is not checked.
  subMenu->SetBounds(200, 200, 0, 0);
  subMenu->ShowSubMenu();
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(IsWindowVisible(subMenu->Handle()));
  EXPECT_EQ(subMenu->BoundsRect().TopLeft(), (TPoint{200, 200}));
  EXPECT_EQ(subMenu->RememberedPosition(), (TPoint{200, 200}));
  // A popup without an opener closes alone.
  TWeakRef watch(subMenu);
  // With no opener, HideAll frees the window, which clears the weak reference, and it clears the
  // links' bar control.
  subMenu->HideAll();
  EXPECT_FALSE(watch);
  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);
}

TEST_F(SubMenuTest, TheOpenerAsksForAnimationButOnlyAnAnimatingChainGetsIt) {
  struct TCase {
    TqvBarMenuAnimations Kind;
    bool Customizing;
    bool Animated;
  };
  // AnimationKind always follows the manager's setting. Only maSlide, outside customizing, is
  // animating at show; maNone has nothing to play, and maUnfold is suppressed while customizing.
  const TCase cases[] = {{maNone, false, false}, {maSlide, false, true}, {maUnfold, true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Kind));
    Manager->SetMenuAnimations(c.Kind);
    Manager->SetCustomizing(c.Customizing);
    TqvBarSubMenuControl* subMenu = File->ItemLinks()->CreateBarControl();
    subMenu->SetAnimate(true);
    subMenu->ShowSubMenu();
    EXPECT_EQ(subMenu->AnimationKind(), c.Kind);
    // An animated window shows with its first frame; finishing it shows it whole.
    EXPECT_EQ(subMenu->IsAnimating(), c.Animated);
    subMenu->WaitForAnimation();
    EXPECT_TRUE(IsWindowVisible(subMenu->Handle()));
    subMenu->FreeSubMenu();
    // Customizing is reset each round so the next case starts outside it.
    Manager->SetCustomizing(false);
  }
}

// Opened by key, the first line is selected before the first paint, so it
// is painted once, selected; a click opens with nothing selected.
TEST_F(SubMenuTest, AnOpenByKeySelectsTheFirstLineBeforeItsFirstPaint) {
  File->SetBarSize(8);
  std::vector<TqvBarItemControl*> selectedAtPaint;
  // Records the submenu's selected control at every paint of File, so the first entry shows what
  // the first paint drew as selected.
  File->OnPaintBar = [&](TObject*, TCanvas*, const TRect&) { selectedAtPaint.push_back(SubMenuOf(File)->SelectedControl()); };
  for (TqvBarManagerStyle style : {bmsFlat, bmsEnhanced}) {
    SCOPED_TRACE(int(style));
    Manager->SetStyle(style);
    selectedAtPaint.clear();
    // Menu mode on the bar's first link, then Down, opens File by keyboard.
    MenuWindow()->EnterMenuMode(Menu->ItemLinks()->Items(0)->Control());
    Key(MenuWindow(), VK_DOWN);
    Settle();
    TqvBarSubMenuControl* subMenu = SubMenuOf(File);
    ASSERT_NE(subMenu, nullptr);
    TqvBarItemControl* first = File->ItemLinks()->Items(0)->Control();
    EXPECT_EQ(subMenu->SelectedControl(), first);
    ASSERT_FALSE(selectedAtPaint.empty());
    EXPECT_EQ(selectedAtPaint.front(), first);
    // Esc and HideAll close everything, so the next style starts from a closed bar.
    Key(subMenu, VK_ESCAPE);
    MenuWindow()->HideAll();
    Settle();
  }
  TqvBarSubMenuControl* clicked = OpenByClick(0);
  ASSERT_NE(clicked, nullptr);
  // By contrast, opening with a click leaves no line selected.
  EXPECT_EQ(clicked->SelectedControl(), nullptr);
}

TEST_F(SubMenuTest, EscClosesTheSubmenuAndLeavesTheBarsDropDownMode) {
  TqvBarSubMenuControl* subMenu = OpenByClick(0);
  ASSERT_NE(subMenu, nullptr);
  EXPECT_TRUE(MenuWindow()->IsDropDownMode());
  TWeakRef watch(subMenu);
  Key(subMenu, VK_ESCAPE);
  Settle();
  EXPECT_FALSE(watch);
  EXPECT_EQ(ControlOf(Menu->ItemLinks(), 0)->GetSubMenuControl(), nullptr);
  EXPECT_FALSE(MenuWindow()->IsDropDownMode());
  // Closing with Esc leaves drop-down mode but keeps the link selected on the bar.
  EXPECT_EQ(MenuWindow()->SelectedControl(), ControlOf(Menu->ItemLinks(), 0)) << "the bar keeps its selection";
}

TEST_F(SubMenuTest, RightAndLeftWalkIntoANestedSubmenuAndBack) {
  TqvBarSubMenuControl* file = OpenByClick(0);
  ASSERT_NE(file, nullptr);
  TqvBarSubMenuControl* recent = OpenRecentByKey(file);
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent->ParentBarControl(), file);
  // A nested submenu opens beside its line, so it records a width and no height.
  EXPECT_GT(recent->OwnerWidth(), 0) << "opened beside its line";
  EXPECT_EQ(recent->OwnerHeight(), 0);
  TWeakRef watchRecent(recent);
  Key(recent, VK_LEFT);
  Settle();
  EXPECT_FALSE(watchRecent);
  EXPECT_EQ(SubMenuOf(File), file) << "Left closes only the nested submenu";
}

TEST_F(SubMenuTest, LeftAndRightInAFirstSubmenuMoveAlongTheMenuBar) {
  TqvBarSubMenuControl* file = OpenByClick(0);
  ASSERT_NE(file, nullptr);
  // File's first line is selected before Right, so Right moves along the bar to Edit and does not
  // open a nested menu.
  file->SelectItem(File->ItemLinks()->Items(0)->Control());
  TWeakRef watchFile(file);
  Key(file, VK_RIGHT);
  Settle();
  EXPECT_FALSE(watchFile);
  TqvBarSubMenuControl* edit = SubMenuOf(Edit);
  ASSERT_NE(edit, nullptr);
  TWeakRef watchEdit(edit);
  Key(edit, VK_LEFT);
  Settle();
  EXPECT_FALSE(watchEdit);
  EXPECT_NE(SubMenuOf(File), nullptr);
}

TEST_F(SubMenuTest, EnterRunsTheSelectedCommandAndClosesTheChain) {
  int clicks = 0;
  // The first link of File is a button; its click handler counts runs.
  auto* open = dynamic_cast<TqvBarButton*>(File->ItemLinks()->Items(0)->Item());
  open->OnClick = [&](TObject*) { ++clicks; };
  TqvBarSubMenuControl* file = OpenByClick(0);
  ASSERT_NE(file, nullptr);
  file->SelectItem(File->ItemLinks()->Items(0)->Control());
  TWeakRef watchFile(file);
  Key(file, VK_RETURN);
  Settle();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(watchFile);
  // After Enter runs the command, no bar control is active: the whole chain closed, not only File.
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(SubMenuTest, ThePointerInsideANestedSubmenuKeepsItsOpenerSelected) {
  TqvBarSubMenuControl* file = OpenByClick(0);
  ASSERT_NE(file, nullptr);
  TqvBarSubMenuControl* recent = OpenRecentByKey(file);
  ASSERT_NE(recent, nullptr);
  // The pointer crosses Exit on its way, which starts closing Recent.
  const TRect exit = File->ItemLinks()->Items(2)->ItemRect();
  Headless->MoveMouse(file->ClientToScreen(TPoint{exit.Left + 5, exit.Top + 3}));
  Settle();
  const TRect first = Recent->ItemLinks()->Items(0)->ItemRect();
  Headless->MoveMouse(recent->ClientToScreen(TPoint{first.Left + 5, first.Top + 3}));
  Settle();
  // Half a second passes after the pointer reaches Recent's first line. Recent is still open, and
  // File still selects its opener, the second line.
  Headless->AdvanceClock(500);
  Settle();
  EXPECT_EQ(SubMenuOf(Recent), recent);
  EXPECT_EQ(file->SelectedControl(), File->ItemLinks()->Items(1)->Control());
}

TEST_F(SubMenuTest, ClosingTellsTheButtonThatOwnsTheDropDownMenu) {
  // The owner control counts calls to DropDownMenuClosed.
  struct TOwner : TqvBarItemControl {
    using TqvBarItemControl::TqvBarItemControl;
    void DropDownMenuClosed() override { ++Closed; }
    int Closed = 0;
  };
  TqvBarSubMenuControl* file = OpenByClick(0);
  ASSERT_NE(file, nullptr);
  auto* owner = new TOwner(Menu->ItemLinks()->Items(1));
  // The owner control replaces the control of the bar's second link and is made the submenu's
  // owner.
  Menu->ItemLinks()->Items(1)->SetControl(owner);
  file->SetOwnerControl(owner);
  file->FreeSubMenu();
  Settle();
  // FreeSubMenu calls the owner's DropDownMenuClosed exactly once, and then no bar control is
  // active.
  EXPECT_EQ(owner->Closed, 1);
  EXPECT_EQ(ActiveBarControl(), nullptr) << "the owner's bar closes its chain";
}

}  // namespace
