// Unit qvBar.
#include "bars/docking/dock_rows.h"

#include <algorithm>
#include <numeric>

TqvDockRowGeometry::TqvDockRowGeometry(std::vector<int> Thicknesses, int Extent, bool NearSide, bool Dragging)
    : FThicknesses(std::move(Thicknesses)), FExtent(Extent), FNearSide(NearSide), FDragging(Dragging) {
  // The content size is the sum of the row thicknesses.
  FContentSize = std::accumulate(FThicknesses.begin(), FThicknesses.end(), 0);
}

TqvDockRowSpan TqvDockRowGeometry::RowBounds(int Row) const {
  if (Row < 0 || Row >= RowCount()) return {};
  int lo = std::accumulate(FThicknesses.begin(), FThicknesses.begin() + Row, 0);
  // During a drag, a far-side dock counts its rows from the far edge: an extent of 60 with content
  // of 50 puts row 0 at 10.
  if (FDragging && !FNearSide) lo += FExtent - FContentSize;
  return {lo, lo + FThicknesses[size_t(Row)]};
}

TqvDockRowSpan TqvDockRowGeometry::Extent(int Row) const {
  if (Row < 0) {
    // Row -1 is the docking zone before the first row, and row RowCount the zone after the last,
    // each DockingZoneSize deep.
    int end = FNearSide ? 0 : FExtent - FContentSize;
    return {end - DockingZoneSize, end};
  }
  if (Row >= RowCount()) {
    int start = FNearSide ? FContentSize : FExtent;
    return {start, start + DockingZoneSize};
  }
  return RowBounds(Row);
}

TqvDockRowSpan TqvDockRowGeometry::Part(int Row, int Index) const {
  TqvDockRowSpan extent = Extent(Row);
  // The insertion strip sits InsertionStripOffset in from the near edge of the span, or from the
  // far edge on a far-side dock.
  int stripLo = FNearSide ? extent.Lo + InsertionStripOffset : extent.Hi - InsertionStripOffset - InsertionStripSize;
  int stripHi = stripLo + InsertionStripSize;
  if (Index == 0) return {extent.Lo, stripLo};
  if (Index == 1) return {stripLo, stripHi};
  return {stripHi, extent.Hi};
}

TqvRowTarget TqvDockRowGeometry::RowAt(int Across) const {
  // An empty dock always targets a new row 0.
  if (RowCount() == 0) return {0, true};
  const TqvRowTarget outside{Across < FContentSize ? 0 : RowCount(), true};
  for (int row = -1; row <= RowCount(); ++row) {
    for (int part = 0; part < 3; ++part) {
      if (!Part(row, part).Contains(Across)) continue;
      if (row == -1 && part == 0) return outside;
      // Part 0 joins row r, the strip makes a new row at r + 1, and part 2 joins row r + 1; any
      // target past the last row becomes a new row.
      TqvRowTarget target = part == 0 ? TqvRowTarget{row, false} : TqvRowTarget{row + 1, part == 1};
      if (target.Row >= RowCount()) target.NewRow = true;
      return target;
    }
  }
  return outside;
}

int TqvDockRowGeometry::InsertionPointForRow(int Row, bool NewRow) const {
  // A target after the last row is a new row anyway, so it is aimed at the boundary and not at a
  // strip.
  if (Row == RowCount()) NewRow = false;
  if (NewRow) {
    return Part(Row - 1, 1).Middle();
  }
  TqvDockRowSpan before = Part(Row - 1, 2);
  TqvDockRowSpan after = Part(Row, 0);
  // The zone before a boundary may be far longer than the row after it.
  before.Lo = std::max(before.Lo, before.Hi - (after.Hi - after.Lo));
  return TqvDockRowSpan{std::min(before.Lo, after.Lo), std::max(before.Hi, after.Hi)}.Middle();
}

int ColumnAt(const std::vector<int>& PlacePositions, int Along) {
  // The index of the first place at or past Along, or the count when there is none: places at {0,
  // 80, 160} and Along 100 give 2.
  auto at = std::find_if(PlacePositions.begin(), PlacePositions.end(), [Along](int Pos) { return Pos >= Along; });
  return int(at - PlacePositions.begin());
}
