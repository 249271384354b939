// Where separators stand and where a dragged link would drop, from the
// rectangles a layout gave the links; and the joint of an open item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/menus/joint.h"
#include "bars/windows/link_geometry.h"

namespace {

TqvPlacedLink Placed(TRect R, int RowSize, bool BeginGroup = false, TqvBarItemAlign Align = iaLeft) {
  TqvPlacedLink link;
  link.Rect = R;
  link.RowSize = RowSize;
  link.BeginGroup = BeginGroup;
  link.Align = Align;
  return link;
}

// A floating bar 100 wide: row one holds links 0 and 1 (a group starts at
// 1), row two starts a group with link 2 and holds link 3 (right-aligned).
std::vector<TqvPlacedLink> WrappedBar() {
  return {Placed(Bounds(0, 0, 23, 22), 22), Placed(Bounds(29, 0, 23, 22), 22, true),
          Placed(Bounds(0, 30, 23, 18), 22, true), Placed(Bounds(60, 28, 23, 22), 22, false, iaRight)};
}

TqvLinkGeometry Floating() {
  TqvLinkGeometry geometry;
  geometry.Client = TSize{100, 50};
  geometry.GroupGap = 6;
  return geometry;
}

TEST(LinkGeometryTest, SeparatorsSpanTheirRowOrTheWholeLine) {
  std::vector<TqvPlacedLink> links = WrappedBar();
  TqvLinkGeometry geometry = Floating();
  EXPECT_EQ(SeparatorRect(links, 0, geometry), TRect{});
  EXPECT_EQ(SeparatorRect(links, 1, geometry), Rect(23, 0, 29, 22));
  // Link 2 is 18 thick in a 22-pixel row, so its row begins 2 pixels higher.
  EXPECT_EQ(SeparatorRect(links, 2, geometry), Rect(0, 22, 100, 28));
  EXPECT_EQ(SeparatorRect(links, 3, geometry), TRect{});
  geometry.MarkRoom = 11;
  EXPECT_EQ(SeparatorRect(links, 2, geometry).Right, 89);
  // The first placed link never shows one, even after cut-off links.
  std::vector<TqvPlacedLink> cut = {Placed(TRect{}, 0), Placed(Bounds(0, 0, 23, 22), 22, true)};
  EXPECT_EQ(SeparatorRect(cut, 1, geometry), TRect{});
}

TEST(LinkGeometryTest, VerticalBarsTurnTheSeparators) {
  // Columns grow leftwards: the second column stands left of the first.
  std::vector<TqvPlacedLink> links = {Placed(Bounds(28, 0, 22, 23), 22), Placed(Bounds(28, 29, 22, 23), 22, true),
                                      Placed(Bounds(0, 0, 22, 23), 22, true)};
  TqvLinkGeometry geometry;
  geometry.Vertical = true;
  geometry.Client = TSize{50, 60};
  EXPECT_EQ(SeparatorRect(links, 1, geometry), Rect(28, 23, 50, 29));
  EXPECT_TRUE(OpensRow(links, 2, true));
  EXPECT_EQ(SeparatorRect(links, 2, geometry), Rect(22, 0, 28, 60));
}

struct TDropCase {
  std::string Name;
  TPoint Point;
  int Index;
  bool Before;
  bool OutsideItem;
  bool Vertical;
};

TEST(LinkGeometryTest, FindDropPosOnAWrappedBar) {
  const TDropCase cases[] = {
      {"left half of a link", {5, 10}, 0, true, false, false},
      {"right half of a link", {20, 10}, 0, false, false, false},
      {"in a separator of the row", {24, 10}, 1, true, true, false},
      {"right half of a separator", {28, 10}, 1, false, true, false},
      {"upper half of a row separator", {60, 23}, 2, true, true, true},
      {"lower half of a row separator", {60, 26}, 2, false, true, true},
      {"row stretched above a thin link", {10, 29}, 2, true, false, false},
      {"beyond the end of row one", {80, 10}, 1, false, false, false},
      {"before a right-aligned last link", {40, 35}, 3, true, false, false},
      {"beyond the last row", {95, 35}, 3, false, false, false},
      {"below every row", {10, 55}, -1, false, false, false},
  };
  for (const TDropCase& c : cases) {
    TqvDropPos pos = FindDropPos(WrappedBar(), c.Point, Floating());
    EXPECT_EQ(pos.Index, c.Index) << c.Name;
    EXPECT_EQ(pos.Before, c.Before) << c.Name;
    EXPECT_EQ(pos.OutsideItem, c.OutsideItem) << c.Name;
    EXPECT_EQ(pos.Vertical, c.Vertical) << c.Name;
  }
}

TEST(LinkGeometryTest, FindDropPosSkipsLinksThatCannotBeCustomized) {
  std::vector<TqvPlacedLink> links = WrappedBar();
  links[1].Customizable = false;
  EXPECT_EQ(FindDropPos(links, {40, 10}, Floating()).Index, -1);
  // Before a left-aligned row end no link is targeted.
  links = WrappedBar();
  links[3].Align = iaLeft;
  EXPECT_EQ(FindDropPos(links, {40, 35}, Floating()).Index, -1);
}

TEST(LinkGeometryTest, TheJointLiesOnTheEdgeBesideTheOpeningItem) {
  const TRect item{100, 50, 160, 72};
  // A menu under the item, one above it, and submenus to each side.
  EXPECT_EQ(JointLine(Rect(100, 72, 250, 200), item, false), Rect(1, 0, 59, 1));
  EXPECT_EQ(JointLine(Rect(100, 72, 250, 200), item, true), Rect(101, 71, 159, 72));
  EXPECT_EQ(JointLine(Rect(90, 0, 250, 50), item, false), Rect(11, 49, 69, 50));
  EXPECT_EQ(JointLine(Rect(90, 0, 250, 50), item, true), Rect(101, 50, 159, 51));
  EXPECT_EQ(JointLine(Rect(160, 40, 300, 200), item, true), Rect(159, 51, 160, 71));
  EXPECT_EQ(JointLine(Rect(0, 40, 100, 200), item, false), Rect(99, 11, 100, 31));
  EXPECT_EQ(JointLine(Rect(0, 40, 100, 200), TRect{}, false), TRect{});
}

}  // namespace
