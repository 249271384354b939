// The submenu's lines and size, and its place on the monitor's work area.
#include <gtest/gtest.h>

#include "bars/items/item_link.h"
#include "bars/menus/submenu_placement.h"
#include "platform/gfx/font.h"
#include "platform/gfx/screen_dc_count.h"
#include "platform/win/monitors.h"
#include "tests/bars/submenu_fixture.h"

namespace {

// Each case gives PlaceSubMenu a work area, a wanted rectangle and the owner's size, then checks
// the rectangle it returns and which ways it flipped. OwnerWidth is set for a menu beside a line
// and OwnerHeight for one under a bar link; neither is set for a popup at a point.
TEST(SubMenuPlacementTest, FlipsAndShrinksAtEachEdgeOfTheWorkArea) {
  const TRect screen{0, 0, 1024, 768};
  // A second monitor right of the first, with its bottom at 740, so the corner case below crosses
  // both its right and its bottom edge.
  const TRect second{1024, 0, 2048, 740};
  // Expected holds the whole rectangle, so a case checks the moved edges and the kept size
  // together.
  struct TCase {
    const char* Name;
    TRect WorkArea;
    TRect Bounds;
    int OwnerWidth, OwnerHeight;
    TRect Expected;
    bool FlippedHorizontally, FlippedVertically;
  };
  // Three worked cases. At the right edge, the 150-wide menu moves left by its own width and the
  // 120-wide owner: 950 - 120 - 150 = 680. Below a link at 600, the 300-high menu flips above the
  // link's top (600 - 20 = 580), so it spans 280 to 580. A 700-high popup at 100 has only 100
  // pixels above it, so it is not flipped but moved up to end at 768, which starts it at 68.
  const TCase cases[] = {
      {"beside a line, room enough", screen, {500, 100, 650, 300}, 120, 0, {500, 100, 650, 300}, false, false},
      {"beside a line at the right edge", screen, {950, 100, 1100, 300}, 120, 0, {680, 100, 830, 300}, true, false},
      {"beside a line at the bottom", screen, {500, 700, 650, 900}, 120, 0, {500, 568, 650, 768}, false, false},
      {"beside a line, taller than the screen", screen, {500, 50, 650, 950}, 120, 0, {500, 0, 650, 768}, false,
       false},
      {"below a bar link, more room above", screen, {100, 600, 250, 900}, 0, 20, {100, 280, 250, 580}, false, true},
      {"below a bar link, more room below", screen, {100, 300, 250, 900}, 0, 20, {100, 300, 250, 768}, false, false},
      {"above a bar link, cut at the top", screen, {100, 400, 250, 900}, 0, 20, {100, 0, 250, 380}, false, true},
      {"a popup at a point near the bottom", screen, {300, 700, 400, 900}, 0, 0, {300, 500, 400, 700}, false, true},
      {"a popup taller than the room above", screen, {300, 100, 400, 800}, 0, 0, {300, 68, 400, 768}, false, false},
      {"a popup at the right edge", screen, {1000, 100, 1150, 200}, 0, 0, {874, 100, 1024, 200}, false, false},
      {"a popup left of the work area", screen, {-50, 100, 100, 200}, 0, 0, {0, 100, 150, 200}, false, false},
      {"a popup on a second monitor's corner", second, {2000, 700, 2100, 800}, 0, 0, {1948, 600, 2048, 700}, false,
       true},
  };
  // Every case runs even after one fails, and each failure message names its case.
  for (const TCase& c : cases) {
    TqvSubMenuPlacementInput input;
    input.WorkArea = c.WorkArea;
    input.Bounds = c.Bounds;
    input.OwnerWidth = c.OwnerWidth;
    input.OwnerHeight = c.OwnerHeight;
    TqvSubMenuPlacement placed = PlaceSubMenu(input);
    EXPECT_EQ(placed.Bounds, c.Expected) << c.Name;
    EXPECT_EQ(placed.FlippedHorizontally, c.FlippedHorizontally) << c.Name;
    EXPECT_EQ(placed.FlippedVertically, c.FlippedVertically) << c.Name;
  }
}

// With PreferDown off, the menu is asked for above the link, which spans 50 to 70. But 150 of its
// 200 pixels lie above the work area. So it flips to start at the link's bottom, 50 + 20 = 70,
// keeps its height and ends at 270.
TEST(SubMenuPlacementTest, WithoutPreferringDownAShortMenuAboveTheLinkMovesBelowIt) {
  TqvSubMenuPlacementInput input;
  input.WorkArea = Rect(0, 0, 1024, 768);
  input.Bounds = Rect(100, -150, 200, 50);
  input.OwnerHeight = 20;
  input.PreferDown = false;
  TqvSubMenuPlacement placed = PlaceSubMenu(input);
  EXPECT_EQ(placed.Bounds, Rect(100, 70, 200, 270));
  EXPECT_TRUE(placed.FlippedVertically);
}

// Adds to the shared submenu fixture a way to give Edit a personalized set of links.
class SubMenuLayoutTest : public SubMenuTest {
protected:
  // Edit: Copy, Tool0 to Tool3; Copy and Tool3 used most, so a personalized
  // menu shows those two.
  TqvBarItemLinks* PersonalizeEdit() {
    Manager->SetMenusShowRecentItemsFirst(true);
    Manager->SetShowFullMenusAfterDelay(false);
    // Four buttons after Copy make five links, so the arrays below have one entry per link, Copy
    // first.
    for (int i = 0; i < 4; ++i) Link(Edit->ItemLinks(), Button("Tool" + std::to_string(i)));
    TqvBarItemLinks* links = Edit->ItemLinks();
    // Both arrays are indexed by link: Copy is used 40 times and Tool3 20 times, the rest never;
    // recent gives each link's recent position.
    const int uses[] = {40, 0, 0, 0, 20}, recent[] = {0, 2, 3, 4, 1};
    // Positions are handed out in ascending order rather than in link order: 0 to Copy, 1 to
    // Tool3, then 2 to 4 to Tool0 to Tool2.
    for (int position = 0; position < 5; ++position)
      for (int i = 0; i < 5; ++i)
        if (recent[i] == position) links->Items(i)->SetRecentIndex(position);
    for (int i = 0; i < 5; ++i) links->Items(i)->SetUseCount(uses[i]);
    return links;
  }
};

// Both styles are checked against the same measures. Flat lines are inset 1 pixel, are 2 pixels
// taller than the item height and have a 5-pixel separator gap. Enhanced lines are inset 2 pixels
// with a 10-pixel gap. So in the flat style Open's top-left corner is at 1,1.
TEST_F(SubMenuLayoutTest, LinesStackWithTheSeparatorGapInsideTheFrame) {
  for (TqvBarManagerStyle style : {bmsFlat, bmsEnhanced}) {
    SCOPED_TRACE(int(style));
    Manager->SetStyle(style);
    const bool flat = style == bmsFlat;
    // Opens File's submenu through the first bar link.
    TqvBarSubMenuControl* subMenu = OpenByClick(0);
    ASSERT_NE(subMenu, nullptr);
    TqvBarItemLinks* links = File->ItemLinks();
    const TRect open = links->Items(0)->ItemRect(), recent = links->Items(1)->ItemRect(),
                exit = links->Items(2)->ItemRect();
    EXPECT_EQ(open.Top, flat ? 1 : 2);
    EXPECT_EQ(open.Left, flat ? 1 : 2);
    EXPECT_EQ(open.Right, subMenu->ClientRect().Right - (flat ? 1 : 2));
    EXPECT_EQ(recent.Top, open.Bottom);
    EXPECT_EQ(exit.Top, recent.Bottom + (flat ? 5 : 10)) << "the separator's gap";
    EXPECT_EQ(open.Height(), subMenu->ItemHeight() + (flat ? 2 : 0)) << "a sub item line";
    EXPECT_EQ(subMenu->ItemHeight(), MenuWindow()->ItemHeight() + (flat ? 1 : 0));
    EXPECT_EQ(subMenu->Height(), exit.Bottom + (flat ? 3 : 4));
    EXPECT_EQ(subMenu->ClientRect().Height(), subMenu->Height() - 2) << "one frame pixel all round";
    // The menus are closed and the queue settled, so the next style starts with no menu open.
    MenuWindow()->HideAll();
    Settle();
    // A pause, so that the next click is not a double click.
    Headless->AdvanceClock(1000);
  }
}

// The line height is kept for the font measured: a window that outlives a
// change of the manager's font measures the new one.
TEST_F(SubMenuLayoutTest, LinesFollowAChangeOfTheManagersFont) {
  Manager->SetScaled(false);
  const int before = MenuWindow()->ItemHeight();
  Manager->Font()->SetSize(Manager->Font()->Size() * 2);
  const int after = MenuWindow()->ItemHeight();
  // Doubling the size must grow the height by more than 4 pixels, which a height kept from the old
  // font would not.
  EXPECT_GT(after, before + 4);
  TqvBarSubMenuControl* subMenu = OpenByClick(0);
  ASSERT_NE(subMenu, nullptr);
  // The open line and the submenu's item height follow the new value, with the same per-style
  // extras as in the test above.
  EXPECT_EQ(File->ItemLinks()->Items(0)->ItemRect().Height(), subMenu->ItemHeight() + (subMenu->IsFlat() ? 2 : 0));
  EXPECT_EQ(subMenu->ItemHeight(), after + (subMenu->IsFlat() ? 1 : 0));
}

TEST_F(SubMenuLayoutTest, AMenuTallerThanTheWorkAreaIsCutAndScrolls) {
  // One monitor 300 pixels high, whose work area is the whole screen.
  Headless->SetMonitors({{Rect(0, 0, 1024, 300), Rect(0, 0, 1024, 300), true}});
  // Thirty more lines make Edit taller than the work area, as the cut at 300 below shows.
  for (int i = 0; i < 30; ++i) Link(Edit->ItemLinks(), Button("Line" + std::to_string(i)));
  TqvBarSubMenuControl* subMenu = OpenByClick(1);
  ASSERT_NE(subMenu, nullptr);
  EXPECT_EQ(subMenu->BoundsRect().Bottom, 300);
  // -1 while nothing is scrolled off the top; the bottom index is positive because lines remain
  // below.
  EXPECT_EQ(subMenu->TopScrollIndex(), -1);
  ASSERT_GT(subMenu->BottomScrollIndex(), 0);
  // Some shown lines lie past the last one drawn, and the last drawn line ends inside the client
  // area.
  EXPECT_LT(subMenu->LastDrawnIndex(), Edit->ItemLinks()->ShownItemCount() - 1);
  EXPECT_LE(Edit->ItemLinks()->ShownItems(subMenu->LastDrawnIndex())->ItemRect().Bottom,
            subMenu->ClientRect().Bottom);
  // CalcItemRects runs after SetTopIndex so that the rectangles checked below come from the new
  // top.
  subMenu->SetTopIndex(3);
  subMenu->CalcItemRects();
  EXPECT_EQ(subMenu->TopScrollIndex(), 3);
  EXPECT_TRUE(IsRectEmpty(Edit->ItemLinks()->ShownItems(2)->ItemRect())) << "above the top index nothing is drawn";
}

// In the flat style the expand button is one line high, ends 1 pixel above the client's bottom and
// sits below the last shown line.
TEST_F(SubMenuLayoutTest, APersonalizedMenuShowsItsRecentLinksAndTheExpandButton) {
  Manager->SetStyle(bmsFlat);
  TqvBarItemLinks* links = PersonalizeEdit();
  TqvBarSubMenuControl* subMenu = OpenByClick(1);
  ASSERT_NE(subMenu, nullptr);
  // Fewer lines are shown than are visible, so the short form is open and the button must exist.
  ASSERT_LT(links->ShownItemCount(), links->VisibleItemCount());
  EXPECT_TRUE(subMenu->MarkExists());
  const TRect button = subMenu->ExpandButtonRect();
  EXPECT_EQ(button.Bottom, subMenu->ClientRect().Bottom - 1);
  EXPECT_EQ(button.Height(), subMenu->ItemHeight());
  EXPECT_GE(button.Top, links->ShownItems(links->ShownItemCount() - 1)->ItemRect().Bottom);
  const TRect active = subMenu->ExpandButtonActiveRect();
  EXPECT_EQ(active.Bottom, button.Bottom);
  EXPECT_GT(subMenu->ChevronSize(), 0);
  // The point lies 2 pixels inside the button's top-left corner.
  EXPECT_EQ(subMenu->DropTargetAt(TPoint{button.Left + 2, button.Top + 2}).Control, nullptr) << "no drop on the expand button";
}

// Expanding shows all five links, Copy first. Tool0 to Tool2 have no uses and are shaded. The b
// marks fall on indices 1 and 4, where the shading changes.
TEST_F(SubMenuLayoutTest, ExpandedPersonalizedMenusShadeTheRarelyUsedLinksInBands) {
  Manager->SetStyle(bmsEnhanced);
  TqvBarItemLinks* links = PersonalizeEdit();
  TqvBarSubMenuControl* subMenu = OpenByClick(1);
  ASSERT_NE(subMenu, nullptr);
  SetMenusExpanded(true);
  subMenu->RebuildBar();
  ASSERT_EQ(links->ShownItemCount(), links->VisibleItemCount());
  std::string shading, bands;
  for (int i = 0; i < links->ShownItemCount(); ++i) {
    TqvBarItemControl* control = links->ShownItems(i)->Control();
    shading += subMenu->IsRarelyUsed(control) ? 'r' : '-';
    bands += subMenu->IsBandStart(control) ? 'b' : '-';
  }
  EXPECT_EQ(shading, "-rrr-");
  EXPECT_EQ(bands, "-b--b");
  const TRect second = links->ShownItems(1)->ItemRect(), first = links->ShownItems(0)->ItemRect();
  EXPECT_EQ(second.Top, first.Bottom + 1) << "a band start adds a pixel outside the flat style";
  // The full rectangle of a band start reaches back over the added pixel.
  EXPECT_EQ(subMenu->GetItemFullRect(links->ShownItems(1)->Control(), false).Top, second.Top - 1);
  // Expansion is set back so it does not carry over past this test.
  SetMenusExpanded(false);
}

// Sizing lays the lines out at the width the window takes; placing,
// scrolling to the selection and painting then share that layout, and the
// line height measured once, while nothing they depend on changes.
TEST_F(SubMenuLayoutTest, AnOpenLaysTheLinesOutOnceAndAChangeWhileOpenLaysThemOutAgain) {
  for (TqvBarManagerStyle style : {bmsFlat, bmsEnhanced}) {
    SCOPED_TRACE(int(style));
    Manager->SetStyle(style);
    // Menu mode on the first bar link, then Down, opens File from the keyboard rather than by a
    // click.
    MenuWindow()->EnterMenuMode(Menu->ItemLinks()->Items(0)->Control());
    Key(MenuWindow(), VK_DOWN);
    Settle();
    TqvBarSubMenuControl* subMenu = SubMenuOf(File);
    ASSERT_NE(subMenu, nullptr);
    // One open, one layout run.
    EXPECT_EQ(subMenu->LayoutRuns(), 1);
    // Every line asks it while it is laid out and painted.
    EXPECT_EQ(subMenu->ItemHeightMeasurements(), 1);
    TqvBarItemLinks* links = File->ItemLinks();
    const int openTop = links->Items(0)->ItemRect().Top;
    // Hiding Open while the submenu is open must lay the lines out again in the same window.
    links->Items(0)->Item()->SetVisible(ivNever);
    Settle();
    ASSERT_EQ(SubMenuOf(File), subMenu);
    EXPECT_EQ(links->Items(1)->ItemRect().Top, openTop) << "Recent moves up into the hidden line";
    // Open is shown again and the menus are closed, so the next style starts as this one did.
    links->Items(0)->Item()->SetVisible(ivAlways);
    Key(subMenu, VK_ESCAPE);
    MenuWindow()->HideAll();
    Settle();
  }
}

// An open measures its captions, shortcuts, strips and line heights from
// their font, whatever the number of lines: no screen context a caption.
TEST_F(SubMenuLayoutTest, AnOpenMeasuresItsCaptionsWithoutAScreenContext) {
  // Six more lines in Edit; the count must stay zero whatever the number of lines.
  for (int i = 0; i < 6; ++i) Link(Edit->ItemLinks(), Button("Line" + std::to_string(i)));
  MenuWindow()->EnterMenuMode(Menu->ItemLinks()->Items(1)->Control());
  // Screen contexts taken so far; opening Edit with Down must take none.
  const std::size_t before = ScreenDCCount();
  Key(MenuWindow(), VK_DOWN);
  Settle();
  ASSERT_NE(SubMenuOf(Edit), nullptr);
  EXPECT_EQ(ScreenDCCount() - before, 0u);
}

}  // namespace
