// Which dock a dragged bar docks to: the zones around the docks, the order
// of the styles, Ctrl and the drag's offset.
#include <gtest/gtest.h>

#include "bars/docking/dock_target.h"

namespace {

// A 400 x 300 form's client area at (100, 100) with a 26-pixel top dock,
// empty side and bottom docks, and a second top dock that refuses the bar.
std::vector<TqvDockCandidate> FormDocks() {
  return {
      {dsTop, {100, 100, 500, 126}, true},   {dsBottom, {100, 400, 500, 400}, true},
      {dsLeft, {100, 126, 100, 400}, true},  {dsRight, {500, 126, 500, 400}, true},
      {dsTop, {100, 200, 500, 220}, false},
  };
}

TEST(DockTargetTest, TheZonesAroundTheDocksCatchTheBarSidesFirst) {
  struct Case {
    const char* Where;
    TPoint Point;
    int Expected;
  };
  const Case cases[] = {
      {"inside the top dock", {300, 110}, 0},
      {"above the top dock, within the zone", {300, 80}, 0},
      {"below the top dock, within the zone", {300, 148}, 0},
      {"below the top dock's zone", {300, 149}, -1},
      {"in the left and the top dock's zones: the side goes first", {90, 130}, 2},
      {"left of the left dock's zone", {76, 300}, -1},
      {"within the left dock's zone", {80, 300}, 2},
      {"above the left dock: only across it is widened", {90, 120}, 0},
      {"over the refusing dock", {300, 210}, -1},
      {"within the bottom dock's zone", {300, 390}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindDockTarget(FormDocks(), c.Point, {0, 0}, false), c.Expected) << c.Where;
}

TEST(DockTargetTest, CtrlKeepsTheBarFloating) {
  EXPECT_EQ(FindDockTarget(FormDocks(), {300, 110}, {0, 0}, true), -1);
}

TEST(DockTargetTest, APointOffsetFromTheBarsRowIsTriedAgainWithoutTheOffset) {
  EXPECT_EQ(FindDockTarget(FormDocks(), {300, 170}, {0, 40}, false), 0);
  EXPECT_EQ(FindDockTarget(FormDocks(), {300, 170}, {0, 0}, false), -1);
}

TEST(DockTargetTest, AVerticalDockIsWidenedLeftAndRightOnly) {
  TRect zone = DockingZone({100, 126, 130, 400}, dsLeft);
  EXPECT_EQ(zone, (TRect{77, 126, 153, 400}));
  EXPECT_EQ(DockingZone({100, 100, 500, 126}, dsTop), (TRect{77, 77, 523, 149}));
}

}  // namespace
