#pragma once
// The rows of a dock and the places on them: each place holds one docked
// bar and the position in the dock's client area its window asked for.
// Inserting decides the row and the place on it; a row goes with its last
// place.
// Unit qvBar.

#include <vector>

#include "bars/docking/dock_rows.h"
#include "bars/types.h"
#include "platform/gfx/geometry.h"

struct TqvDockCol {
  TqvBar* Bar = nullptr;
  TPoint Pos;
};

struct TqvDockRow {
  std::vector<TqvDockCol> Cols;
};

// How a bar comes into a dock: a bar being shown, or put back at the start
// of a drag, keeps the row stored in it; a dragged bar takes the row its
// pointer targets, and its place among the row's bars from Along.
struct TqvDockInsertion {
  bool KeepsStoredRow = false;
  TqvRowTarget Target;
  int Along = 0;
  // While the manager applies what its form held, stored rows are made
  // empty up to a bar's row, so bars fill them in any order.
  bool Loading = false;
};

class TqvDockPlaces {
public:
  explicit TqvDockPlaces(bool Vertical) : FVertical(Vertical) {}

  int RowCount() const { return int(FRows.size()); }
  const TqvDockRow& Rows(int Index) const { return FRows[size_t(Index)]; }
  TqvDockRow& Rows(int Index) { return FRows[size_t(Index)]; }
  void SetVertical(bool Value) { FVertical = Value; }
  // Places Bar; the answer stands until the places change again.
  TqvDockCol& Insert(TqvBar* Bar, const TqvDockInsertion& How);
  // Removes Bar's place, and its row when that is left empty.
  void Remove(const TqvBar* Bar);
  // The row holding Bar, or -1.
  int RowOf(const TqvBar* Bar) const;

private:
  int ColumnInRow(int Row, int Along) const;
  bool HoldsWholeRowBar(int Row) const;

  std::vector<TqvDockRow> FRows;
  bool FVertical;
};
