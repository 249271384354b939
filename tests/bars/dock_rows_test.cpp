// Where a point across a dock falls among its rows and zones, and the
// point that gives a dragged bar its row back.
#include <gtest/gtest.h>

#include "bars/docking/dock_rows.h"

namespace {

// One row-geometry case: the row thicknesses, the dock's total extent across, whether the dock
// sits on the near side, whether a bar is being dragged, the point tested, and the row target
// expected there.
struct RowCase {
  const char* Dock;
  std::vector<int> Rows;
  int Extent;
  bool NearSide;
  bool Dragging;
  int Across;
  TqvRowTarget Expected;
};

TEST(DockRowsTest, APointTargetsARowOrANewRowByItsZoneAndStrip) {
  const RowCase cases[] = {
      {"empty", {}, 0, true, false, 40, {0, true}},
      {"top, one row of 26", {26}, 26, true, false, 5, {0, false}},
      {"top, one row of 26", {26}, 26, true, false, 10, {1, true}},
      {"top, one row of 26", {26}, 26, true, false, 20, {1, true}},
      {"top, one row of 26", {26}, 26, true, false, -12, {0, true}},
      {"top, one row of 26", {26}, 26, true, false, -5, {0, false}},
      {"top, one row of 26", {26}, 26, true, false, -20, {0, true}},
      {"top, one row of 26", {26}, 26, true, false, 30, {1, true}},
      {"top, one row of 26", {26}, 26, true, false, 80, {1, true}},
      {"top, two rows", {26, 26}, 52, true, false, 30, {1, false}},
      {"top, two rows", {26, 26}, 52, true, false, 37, {2, true}},
      {"right, one row", {26}, 26, false, false, 5, {0, false}},
      {"right, one row", {26}, 26, false, false, 14, {1, true}},
      {"bottom while dragging", {26, 26}, 60, false, true, 0, {0, false}},
      {"bottom while dragging", {26, 26}, 60, false, true, -10, {0, true}},
      {"bottom while dragging", {26, 26}, 60, false, true, 15, {0, false}},
      {"bottom while dragging", {26, 26}, 60, false, true, 22, {1, true}},
      {"bottom while dragging", {26, 26}, 60, false, true, 30, {1, false}},
      {"bottom while dragging", {26, 26}, 60, false, true, 48, {2, true}},
      {"bottom while dragging", {26, 26}, 60, false, true, 65, {2, true}},
  };
  // In a top dock with one 26-pixel row, a point at 5 targets row 0 while one at 10 already asks
  // for a new row 1. Above the dock, -5 still targets row 0, and -12 or -20 ask for a new row
  // before it.
  for (const RowCase& c : cases) {
    // The geometry is built again for each case, so no state carries over between cases.
    TqvDockRowGeometry rows(c.Rows, c.Extent, c.NearSide, c.Dragging);
    TqvRowTarget target = rows.RowAt(c.Across);
    EXPECT_EQ(target, c.Expected) << c.Dock << " at " << c.Across << ": row " << target.Row << " new "
                                  << target.NewRow;
  }
}

TEST(DockRowsTest, AFarSideDocksRowsEndAtItsEdgeOnlyWhileABarIsDragged) {
  // On a far-side dock that is not dragging, rows stack from 0, so row 1 starts at 26.
  TqvDockRowGeometry still({26, 20}, 60, false, false);
  TqvDockRowGeometry dragging({26, 20}, 60, false, true);
  EXPECT_EQ(still.RowBounds(1).Lo, 26);
  // While dragging, the rows end at the far edge: 60 - (26 + 20) = 14 for row 0's start.
  EXPECT_EQ(dragging.RowBounds(0).Lo, 14);
  EXPECT_EQ(dragging.RowBounds(1).Hi, 60);
  EXPECT_EQ(dragging.RowBounds(2).Hi, 0) << "a row that does not exist is empty";
}

TEST(DockRowsTest, TheInsertionPointForARowTargetsThatRow) {
  for (bool nearSide : {true, false}) {
    TqvDockRowGeometry rows({26, 22, 40}, 88, nearSide, true);
    // The loop runs to RowCount inclusive. The row past the last always comes back as a new row,
    // because no such row exists to join.
    for (int row = 0; row <= rows.RowCount(); ++row) {
      for (bool newRow : {false, true}) {
        TqvRowTarget expected{row, newRow || row == rows.RowCount()};
        // This is a round trip: the point that InsertionPointForRow gives must target the same row
        // under RowAt, on both sides of the dock.
        EXPECT_EQ(rows.RowAt(rows.InsertionPointForRow(row, newRow)), expected)
            << (nearSide ? "near" : "far") << " side, row " << row << (newRow ? " as a new row" : "");
      }
    }
  }
}

TEST(DockRowsTest, TheInsertionPointIsTheMiddleOfTheStripOrOfTheBoundary) {
  TqvDockRowGeometry rows({26}, 26, true, false);
  // With one 26-pixel row, a new row 0 gets the point -12, which the table above maps to a new row
  // before row 0.
  EXPECT_EQ(rows.InsertionPointForRow(0, true), -12);
  EXPECT_EQ(rows.InsertionPointForRow(0, false), 0);
  EXPECT_EQ(rows.InsertionPointForRow(1, false), 26) << "the longer side is cut to the shorter one's length";
}

// ColumnAt gives the index of the first stored place at or beyond the point, or the place count
// when none is. For example, 50 gives 1 because 100 is the first place not below it, and 250 gives
// 3.
TEST(DockRowsTest, ABarDroppedOnARowGoesBeforeTheFirstBarThatAskedToStandFurther) {
  const std::vector<int> places{0, 100, 200};
  EXPECT_EQ(ColumnAt(places, 0), 0);
  EXPECT_EQ(ColumnAt(places, 50), 1);
  EXPECT_EQ(ColumnAt(places, 200), 2);
  EXPECT_EQ(ColumnAt(places, 250), 3);
  EXPECT_EQ(ColumnAt({}, 10), 0);
}

}  // namespace
