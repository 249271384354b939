#pragma once
// Where a point across a dock falls among its rows (rows on top and bottom
// docks, columns on left and right ones). Measures run across the dock: y
// on horizontal docks, x on vertical ones. Beside every row, and before the
// first and after the last, a docking zone holds a thin insertion strip: a
// point on a strip asks for a new row there, a point beside it for the row
// on that side.
// Unit qvBar.

#include <vector>

// How far around a dock a dragged bar is caught, and the thickness of the
// zones before the first and after the last row.
constexpr int DockingZoneSize = 23;
// The insertion strip's thickness and its distance from the zone's near edge.
constexpr int InsertionStripSize = 5;
constexpr int InsertionStripOffset = (DockingZoneSize - InsertionStripSize) / 2;

struct TqvDockRowSpan {
  int Lo = 0;
  int Hi = 0;
  bool Contains(int Across) const { return Across >= Lo && Across < Hi; }
  // Rounded down on both sides of 0 alike.
  int Middle() const { return Lo + (Hi - Lo) / 2; }
};

struct TqvRowTarget {
  int Row = 0;
  bool NewRow = false;
  bool operator==(const TqvRowTarget&) const = default;
};

class TqvDockRowGeometry {
public:
  // Thicknesses: each row's thickness in order. Extent: the dock's client
  // extent across. NearSide: rows grow from the dock's left or top. While a
  // bar is dragged, a far-side dock's rows are measured back from Extent.
  TqvDockRowGeometry(std::vector<int> Thicknesses, int Extent, bool NearSide, bool Dragging);

  int RowCount() const { return int(FThicknesses.size()); }
  // The sum of the rows' thicknesses.
  int ContentSize() const { return FContentSize; }
  // Row's span across; empty for a row that does not exist.
  TqvDockRowSpan RowBounds(int Row) const;
  // The row a point targets, and whether it asks for a new row there.
  TqvRowTarget RowAt(int Across) const;
  // The point across that targets Row (as a new row when NewRow): where a
  // dragged bar's pointer goes so that it keeps its row.
  int InsertionPointForRow(int Row, bool NewRow) const;

private:
  // The span of a real row, or of the zone before the first (-1) or after
  // the last (RowCount).
  TqvDockRowSpan Extent(int Row) const;
  // Index 0: before the strip; 1: the strip; 2: after it.
  TqvDockRowSpan Part(int Row, int Index) const;

  std::vector<int> FThicknesses;
  int FExtent;
  int FContentSize = 0;
  bool FNearSide;
  bool FDragging;
};

// The index among a row's places, ordered by the positions along the row
// that their bars asked for, at which a bar dropped at Along goes.
int ColumnAt(const std::vector<int>& PlacePositions, int Along);
