// A personalized submenu shows its most used links and expands to all of
// them: after 4000 ms untouched, 1000 ms on a hovered expand button, on a
// press of the button, on Ctrl+Down, and on Down or Tab from the last shown
// link. Expanded, it shades the links used rarely.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/hint.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "tests/bars/submenu_fixture.h"

namespace {

// Edit gains Tool0 to Tool3 after Copy, making five links, and every use count is reset so no link
// starts as recent.
class SubMenuExpandTest : public SubMenuTest {
protected:
  // Edit: Copy, Tool0 to Tool3, in the flat style, none used yet.
  void SetUp() override {
    SubMenuTest::SetUp();
    Manager->SetStyle(bmsFlat);
    Manager->SetMenusShowRecentItemsFirst(true);
    // Recent items first with 50 percent sets up the short menu, in which only links above the cut
    // are shown.
    Manager->SetMostRecentItemsPercents(50);
    for (int i = 0; i < 4; ++i) Link(Edit->ItemLinks(), Button("Tool" + std::to_string(i)));
    for (int i = 0; i < Edit->ItemLinks()->Count(); ++i) Edit->ItemLinks()->Items(i)->SetUseCount(0);
  }

  void ExpandByKey() {
    Headless->KeyDown(VK_CONTROL);
    Headless->PressKey(VK_DOWN);
    Headless->KeyUp(VK_CONTROL);
    Settle();
  }

  // Opens Edit and clicks the link at Index, which runs it.
  void UseFromMenu(int Index, bool Expanding) {
    // The pause before opening lets a new menu chain start short, and with Expanding set the menu
    // is first expanded so a hidden link can be clicked.
    Pause();
    TqvBarSubMenuControl* menu = OpenByClick(1);
    ASSERT_NE(menu, nullptr);
    if (Expanding) ExpandByKey();
    Headless->Click(LineCentre(menu, Index));
    Settle();
    ASSERT_EQ(SubMenuOf(Edit), nullptr) << "the click ran the command";
  }

  // Copy and Tool1 used twice: the menu shows those two.
  TqvBarSubMenuControl* OpenEditUsed() {
    // Index 0 is Copy and index 2 is Tool1, each registered twice.
    for (int index : {0, 2})
      for (int use = 0; use < 2; ++use) Edit->ItemLinks()->Items(index)->RegisterUse(true);
    return OpenByClick(1);
  }

  void Wait(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    Settle();
  }

  void Pause() { Wait(1000); }

  static TPoint ButtonCentre(TqvBarSubMenuControl* Menu) {
    // ExpandButtonActiveRect is in client coordinates; its centre is converted to the screen for
    // mouse moves.
    TRect r = Menu->ExpandButtonActiveRect();
    return Menu->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }

  TPoint LineCentre(TqvBarSubMenuControl* Menu, int Index) const {
    TRect r = Edit->ItemLinks()->Items(Index)->ItemRect();
    return Menu->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }

  // One letter a shown link: c for Copy, the tool's digit for the others.
  std::string Shown() const {
    std::string shown;
    TqvBarItemLinks* links = Edit->ItemLinks();
    for (int i = 0; i < links->ShownItemCount(); ++i) {
      const std::string& name = links->ShownItems(i)->Item()->Name();
      // The last character of a tool's name is its digit, so Copy followed by Tool1 reads "c1".
      shown += name == "Copy" ? 'c' : name.back();
    }
    return shown;
  }

  // r for a shown link shaded as rarely used, - for the others.
  std::string Shading(TqvBarSubMenuControl* Menu) const {
    std::string shading;
    TqvBarItemLinks* links = Edit->ItemLinks();
    for (int i = 0; i < links->ShownItemCount(); ++i)
      shading += Menu->IsRarelyUsed(links->ShownItems(i)->Control()) ? 'r' : '-';
    return shading;
  }

  std::string SelectedName(TqvBarSubMenuControl* Menu) const {
    TqvBarItemControl* selected = Menu->SelectedControl();
    return selected ? selected->ItemLink()->Item()->Name() : "";
  }
};

TEST_F(SubMenuExpandTest, AnUntouchedMenuExpandsAfter4000MsWhereItStoodAndStaysInItsChain) {
  TqvBarSubMenuControl* menu = OpenEditUsed();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->MarkExists());
  EXPECT_EQ(Shown(), "c1");
  const TPoint place = menu->BoundsRect().TopLeft();
  HWND first = menu->Handle();
  // The expansion happens exactly at 4000 ms: 3999 ms do nothing, and one more millisecond
  // expands.
  Wait(3999);
  EXPECT_FALSE(MenusExpanded());
  Wait(1);
  EXPECT_TRUE(MenusExpanded());
  EXPECT_EQ(Shown(), "c0123");
  // Copy and Tool1 were used, so Tool0, Tool2 and Tool3 are shaded.
  EXPECT_EQ(Shading(menu), "-r-rr");
  EXPECT_FALSE(menu->MarkExists());
  // The expanded menu gets a new window handle but keeps its place and stays the chain's active
  // menu.
  EXPECT_NE(menu->Handle(), first) << "made again";
  EXPECT_TRUE(IsWindowVisible(menu->Handle()));
  EXPECT_EQ(menu->BoundsRect().TopLeft(), place);
  EXPECT_GT(menu->Height(), 0);
  EXPECT_EQ(SubMenuOf(Edit), menu);
  EXPECT_EQ(ActiveBarControl(), menu) << "the chain never heard it close";
  // The main menu's selection stays on Edit, its link at index 1.
  EXPECT_EQ(MenuWindow()->SelectedControl(), ControlOf(Menu->ItemLinks(), 1));

  // The next menu chain starts short again.
  MenuWindow()->HideAll();
  Pause();
  menu = OpenByClick(1);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(MenusExpanded());
  EXPECT_EQ(Shown(), "c1");
}

TEST_F(SubMenuExpandTest, ASelectionPutsTheExpansionOffAndOnlyLightsTheButton) {
  TqvBarSubMenuControl* menu = OpenEditUsed();
  ASSERT_NE(menu, nullptr);
  // The selection made 3000 ms after opening restarts the timing: 4000 ms after it the mark state
  // turns from 0 to 1 instead of the menu expanding, and 5000 ms more still do not expand it.
  Wait(3000);
  Headless->MoveMouse(LineCentre(menu, 0));
  Settle();
  EXPECT_EQ(SelectedName(menu), "Copy");
  Wait(3999);
  EXPECT_EQ(menu->MarkState(), 0);
  Wait(1);
  EXPECT_EQ(menu->MarkState(), 1);
  Wait(5000);
  EXPECT_FALSE(MenusExpanded()) << "the pointer is not on the button";
}

TEST_F(SubMenuExpandTest, TheHoveredButtonExpandsAfter1000MsOrShowsItsHintWithoutTheDelayOption) {
  for (bool afterDelay : {true, false}) {
    SCOPED_TRACE(afterDelay ? "ShowFullMenusAfterDelay" : "no delayed expansion");
    Manager->SetShowFullMenusAfterDelay(afterDelay);
    TqvBarSubMenuControl* menu = OpenEditUsed();
    ASSERT_NE(menu, nullptr);
    Headless->MoveMouse(ButtonCentre(menu));
    Settle();
    // Hovering lights the button at once, and its hint shows at once only when delayed expansion
    // is off.
    EXPECT_EQ(menu->MarkState(), 1);
    TqvBarHintWindow* hint = TqvBarHints::Window();
    ASSERT_NE(hint, nullptr);
    const bool hintShown = hint->HandleAllocated() && IsWindowVisible(hint->Handle());
    EXPECT_EQ(hintShown, !afterDelay);
    Wait(999);
    EXPECT_FALSE(MenusExpanded());
    Wait(1);
    EXPECT_EQ(MenusExpanded(), afterDelay);
    if (!afterDelay) {
      EXPECT_EQ(hint->Caption(), "Expand (Ctrl-Down)");
      // Without the delay option, 2000 ms more on the button still do not expand the menu, and
      // moving onto a line unlights the button.
      Wait(2000);
      EXPECT_FALSE(MenusExpanded());
      Headless->MoveMouse(LineCentre(menu, 0));
      Settle();
      EXPECT_EQ(menu->MarkState(), 0);
      EXPECT_FALSE(IsWindowVisible(hint->Handle())) << "leaving the button hides its hint";
    }
    MenuWindow()->HideAll();
    Pause();
  }
}

TEST_F(SubMenuExpandTest, APressOnTheLitButtonExpandsAtOnceAndTakesItsHintAway) {
  Manager->SetShowFullMenusAfterDelay(false);
  TqvBarSubMenuControl* menu = OpenEditUsed();
  ASSERT_NE(menu, nullptr);
  Headless->MoveMouse(ButtonCentre(menu));
  Settle();
  Headless->ButtonDown();
  Settle();
  EXPECT_EQ(Shown(), "c0123");
  // The expansion on the press also hides the hint.
  EXPECT_FALSE(IsWindowVisible(TqvBarHints::Window()->Handle()));
  Headless->ButtonUp();
  Settle();
  EXPECT_EQ(SubMenuOf(Edit), menu) << "the release on the expanded menu closes nothing";
}

TEST_F(SubMenuExpandTest, ExpansionKeysAndTheKeyThatMovesOnIntoTheRevealedLinks) {
  Manager->SetShowFullMenusAfterDelay(false);
  struct TCase {
    const char* Selected;
    WORD Key;
    bool Ctrl, Shift;
    bool Expands;
    const char* SelectedAfter;
  };
  // Ctrl+Down expands with nothing selected, and Down or Tab from Tool1, the last shown link,
  // expands and selects Tool2, the next link in full order. Shift+Tab from Tool1 goes back to
  // Copy, and Down from Copy goes to Tool1; neither expands.
  const TCase cases[] = {
      {"", VK_DOWN, true, false, true, ""},
      {"Tool1", VK_DOWN, false, false, true, "Tool2"},
      {"Tool1", VK_TAB, false, false, true, "Tool2"},
      {"Tool1", VK_TAB, false, true, false, "Copy"},
      {"Copy", VK_DOWN, false, false, false, "Tool1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Selected) + " key " + std::to_string(c.Key) + (c.Ctrl ? " ctrl" : "") +
                 (c.Shift ? " shift" : ""));
    TqvBarSubMenuControl* menu = OpenEditUsed();
    ASSERT_NE(menu, nullptr);
    // The empty name matches no link, so that case presses its key with nothing selected.
    for (int i = 0; i < Edit->ItemLinks()->Count(); ++i)
      if (Edit->ItemLinks()->Items(i)->Item()->Name() == c.Selected)
        menu->SelectItem(Edit->ItemLinks()->Items(i)->Control());
    if (c.Ctrl) Headless->KeyDown(VK_CONTROL);
    if (c.Shift) Headless->KeyDown(VK_SHIFT);
    Headless->PressKey(c.Key);
    if (c.Ctrl) Headless->KeyUp(VK_CONTROL);
    if (c.Shift) Headless->KeyUp(VK_SHIFT);
    Settle();
    EXPECT_EQ(MenusExpanded(), c.Expands);
    EXPECT_EQ(SelectedName(menu), c.SelectedAfter);
    MenuWindow()->HideAll();
    Pause();
  }
}

TEST_F(SubMenuExpandTest, ACommandUsedFromTheExpandedMenuJoinsTheShortOneAndTheRestIsShaded) {
  TqvBarSubMenuControl* menu = OpenByClick(1);
  ASSERT_NE(menu, nullptr);
  // With all counts equal, every link shows and no expand mark is drawn.
  EXPECT_EQ(Shown(), "c0123") << "no link used more than another";
  EXPECT_FALSE(menu->MarkExists());
  MenuWindow()->HideAll();
  // Copy is used from the full menu, then Tool2 (index 3) from a menu expanded first, so the short
  // menu shows "c2" and Tool0, Tool1 and Tool3 are shaded.
  UseFromMenu(0, false);
  UseFromMenu(3, true);
  Pause();
  menu = OpenByClick(1);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Shown(), "c2");
  ExpandByKey();
  EXPECT_EQ(Shown(), "c0123");
  EXPECT_EQ(Shading(menu), "-rr-r");

  // A shaded line is painted on the lightened button face, the others on
  // the window colour.
  LOGBRUSH rarely{};
  GetObject(menu->RarelyUsedBrush(), rarely);
  TSurface picture = Headless->Snapshot(menu->Handle());
  const TPoint origin = menu->BoundsRect().TopLeft();
  // Each line's background is sampled 2 pixels inside its right edge at mid-height, with the
  // screen point shifted by the window origin into the snapshot.
  auto background = [&](int Index) {
    TRect r = Edit->ItemLinks()->Items(Index)->ItemRect();
    TPoint at = menu->ClientToScreen({r.Right - 2, (r.Top + r.Bottom) / 2});
    return ColorRefFromPixel(picture.Pixel(at.X - origin.X, at.Y - origin.Y));
  };
  // Index 1 is Tool0 and index 4 is Tool3, both shaded, while index 3 is Tool2, which was used.
  EXPECT_EQ(background(1), rarely.lbColor);
  EXPECT_EQ(background(4), rarely.lbColor);
  EXPECT_EQ(background(3), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(rarely.lbColor, GetSysColor(COLOR_WINDOW));
}

TEST_F(SubMenuExpandTest, AnAcceleratorOfAHiddenCommandShowsTheWholeMenuBeforeItRuns) {
  // Index 4 is Tool3, which is not in the short "c1" menu; its accelerator becomes Z.
  auto* zoom = static_cast<TqvBarButton*>(Edit->ItemLinks()->Items(4)->Item());
  zoom->SetCaption("&Zoom");
  std::vector<bool> expandedWhenRun;
  zoom->OnClick = [&](TObject*) { expandedWhenRun.push_back(MenusExpanded()); };
  TqvBarSubMenuControl* menu = OpenEditUsed();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(Shown(), "c1");
  Key(menu, 'Z');
  Settle();
  // The click ran exactly once, with the menus already expanded, and running the command closed
  // Edit.
  EXPECT_EQ(expandedWhenRun, std::vector<bool>{true});
  EXPECT_EQ(SubMenuOf(Edit), nullptr);
}

}  // namespace
