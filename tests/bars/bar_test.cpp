// A bar's own settings: its frame around the client area, the one main-menu
// bar of a manager, and Assign.
#include "tests/bars/bars_fixture.h"

#include "platform/win/metrics.h"

namespace {

class BarTest : public BarsTest {};

TEST_F(BarTest, TheFrameAroundTheClientAreaFollowsPlaceBorderAndStyle) {
  const int frameX = GetSystemMetrics(SM_CXFRAME);
  const int frameY = GetSystemMetrics(SM_CYFRAME);
  const int caption = GetSystemMetrics(SM_CYSMCAPTION);
  const int grip = GetSystemMetrics(SM_CXVSCROLL);
  struct Case {
    TqvBarManagerStyle Style;
    TqvBarBorderStyle Border;
    TqvBarDockingStyle Place;
    int Horz, Vert;
  };
  // Floating with a single border: enhanced is twice the frame metric plus 8 across and plus
  // caption plus 3 down, while flat has no extras. Docked enhanced is 10 along the bar against 13
  // for standard, with 4 across; left and right swap the two. Borderless is zero on top, but at
  // the bottom it keeps the grip width across and 2 down.
  const Case cases[] = {
      {bmsEnhanced, bbsSingle, dsNone, 2 * frameX + 8, 2 * frameY + caption + 3},
      {bmsFlat, bbsSingle, dsNone, 2 * frameX, 2 * frameY + caption},
      {bmsEnhanced, bbsSingle, dsTop, 6 + 4, 4},
      {bmsStandard, bbsSingle, dsBottom, 9 + 4, 4},
      {bmsEnhanced, bbsSingle, dsLeft, 4, 6 + 4},
      {bmsStandard, bbsSingle, dsRight, 4, 9 + 4},
      {bmsEnhanced, bbsNone, dsTop, 0, 0},
      {bmsEnhanced, bbsNone, dsBottom, grip, 2},
  };
  TqvBar* bar = Bar("Tools");
  for (const Case& c : cases) {
    // One bar takes every case in turn, and each case sets all three inputs, so nothing carries
    // over from the previous row.
    Manager->SetStyle(c.Style);
    bar->SetBorderStyle(c.Border);
    bar->SetDockingStyle(c.Place);
    SCOPED_TRACE(testing::Message() << "style " << c.Style << " border " << c.Border << " place " << c.Place);
    EXPECT_EQ(bar->FrameSizeHorz(c.Place), c.Horz);
    EXPECT_EQ(bar->FrameSizeVert(c.Place), c.Vert);
  }
}

TEST_F(BarTest, ABorderlessBottomBarShowsNoSizeGripOnAMaximizedFormOrWhenSwitchedOff) {
  TqvBar* bar = Bar("Status");
  bar->SetBorderStyle(bbsNone);
  bar->SetDockingStyle(dsBottom);
  // A borderless bottom bar shows a grip by default, matching the last frame case. Switched off,
  // its horizontal frame drops from the grip width to 0.
  EXPECT_TRUE(bar->ShowsSizeGrip());
  bar->SetSizeGrip(false);
  EXPECT_FALSE(bar->ShowsSizeGrip());
  EXPECT_EQ(bar->FrameSizeHorz(dsBottom), 0);
  bar->SetSizeGrip(true);
  Form->SetWindowState(wsMaximized);
  EXPECT_FALSE(bar->ShowsSizeGrip());
}

TEST_F(BarTest, AManagerHasOneMainMenuBarWhichTakesAWholeWrappingRow) {
  TqvBar* first = Bar("Menu");
  TqvBar* second = Bar("Other menu");
  // While a bar is the main menu it takes a whole row, wraps and cannot be hidden by the user. Its
  // MultiLine also ignores being set false.
  first->SetIsMainMenu(true);
  EXPECT_TRUE(first->WholeRow());
  EXPECT_TRUE(first->MultiLine());
  EXPECT_FALSE(first->CanUserHide());
  first->SetMultiLine(false);
  EXPECT_TRUE(first->MultiLine()) << "the main menu always wraps";

  // Only one bar per manager can be the main menu. Making the second one the main menu strips all
  // of these settings from the first, and the update lock taken for the switch must be released
  // afterwards.
  second->SetIsMainMenu(true);
  EXPECT_FALSE(first->IsMainMenu());
  EXPECT_FALSE(first->WholeRow());
  EXPECT_FALSE(first->MultiLine());
  EXPECT_TRUE(first->CanUserHide());
  EXPECT_TRUE(second->IsMainMenu());
  EXPECT_FALSE(Manager->UpdateLocked()) << "the update lock is given back";
}

TEST_F(BarTest, AssignCopiesThePlaceAndPermissionsButNotTheLooksOrName) {
  TqvBar* source = Bar("Source");
  source->SetAllowClose(false);
  source->SetAllowReset(false);
  source->SetBorderStyle(bbsNone);
  source->SetDockingStyle(dsLeft);
  source->SetDockedLeft(40);
  source->SetFloatTop(120);
  source->SetHidden(true);
  source->SetMultiLine(true);
  source->SetOneOnRow(true);
  source->SetRow(2);
  source->SetShowMark(false);
  source->SetSizeGrip(false);
  source->SetUseRestSpace(true);
  source->SetVisible(true);
  Link(source->ItemLinks(), Button("Open"));

  TqvBar* target = Bar("Target");
  // Target keeps its own name and caption. It also keeps the default border, MultiLine off, mark
  // and size grip, even though Source set all four the other way. Placement, permissions,
  // visibility and the one item link are copied, and so is DockedDockingStyle, which follows the
  // copied dsLeft.
  target->Assign(source);

  EXPECT_EQ(target->Caption(), "Target") << "another bar has the caption";
  EXPECT_EQ(target->Name(), "Target");
  EXPECT_FALSE(target->AllowClose());
  EXPECT_FALSE(target->AllowReset());
  EXPECT_EQ(target->DockingStyle(), dsLeft);
  EXPECT_EQ(target->DockedDockingStyle(), dsLeft);
  EXPECT_EQ(target->DockedLeft(), 40);
  EXPECT_EQ(target->FloatTop(), 120);
  EXPECT_TRUE(target->Hidden());
  EXPECT_TRUE(target->OneOnRow());
  EXPECT_EQ(target->Row(), 2);
  EXPECT_TRUE(target->UseRestSpace());
  EXPECT_TRUE(target->Visible());
  EXPECT_EQ(target->ItemLinks()->Count(), 1);
  EXPECT_EQ(target->BorderStyle(), bbsSingle);
  EXPECT_FALSE(target->MultiLine());
  EXPECT_TRUE(target->ShowMark());
  EXPECT_TRUE(target->SizeGrip());
}

}  // namespace
