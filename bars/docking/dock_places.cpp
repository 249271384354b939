// Unit qvBar.
#include "bars/docking/dock_places.h"

#include <algorithm>

#include "bars/windows/bar.h"

TqvDockCol& TqvDockPlaces::Insert(TqvBar* Bar, const TqvDockInsertion& How) {
  // A locked bar brings its stored row and whether it sits alone; a dragged bar brings the
  // targeted row and NewRow.
  int row = How.KeepsStoredRow ? Bar->Row() : How.Target.Row;
  const int asked = row;
  bool ownRow = How.KeepsStoredRow ? Bar->OneOnRow() : How.Target.NewRow;
  if (Bar->WholeRow()) ownRow = true;
  const bool fillStoredRows = How.Loading && How.KeepsStoredRow;
  // While loading, rows are added up to the stored row, so bars can arrive in any order.
  if (fillStoredRows && row >= RowCount())
    FRows.resize(size_t(row) + 1);
  else if (!fillStoredRows)
    row = std::max(0, std::min(row, ownRow ? RowCount() : RowCount() - 1));
  // A bar that asked for a row past the last goes after a whole-row bar
  // there, not before it.
  if (row < RowCount() && HoldsWholeRowBar(row) && asked > row) row = RowCount();
  if (row >= RowCount() || HoldsWholeRowBar(row)) ownRow = true;
  // When stored rows are being filled, the row already exists, so none is inserted and the bar
  // joins it.
  if (ownRow && !fillStoredRows) FRows.insert(FRows.begin() + row, TqvDockRow{});
  auto& cols = FRows[size_t(row)].Cols;
  int col = ownRow ? int(cols.size()) : ColumnInRow(row, How.Along);
  return *cols.insert(cols.begin() + col, TqvDockCol{Bar, {}});
}

void TqvDockPlaces::Remove(const TqvBar* Bar) {
  int row = RowOf(Bar);
  if (row < 0) return;
  // Removes every place of Bar in its row, then drops the row if it is left with none.
  std::erase_if(FRows[size_t(row)].Cols, [Bar](const TqvDockCol& Col) { return Col.Bar == Bar; });
  if (FRows[size_t(row)].Cols.empty()) FRows.erase(FRows.begin() + row);
}

int TqvDockPlaces::RowOf(const TqvBar* Bar) const {
  for (int row = 0; row < RowCount(); ++row)
    for (const TqvDockCol& col : FRows[size_t(row)].Cols)
      if (col.Bar == Bar) return row;
  return -1;
}

int TqvDockPlaces::ColumnInRow(int Row, int Along) const {
  std::vector<int> positions;
  for (const TqvDockCol& col : FRows[size_t(Row)].Cols)
    positions.push_back(FVertical ? col.Bar->DockedTop() : col.Bar->DockedLeft());
  return ColumnAt(positions, Along);
}

bool TqvDockPlaces::HoldsWholeRowBar(int Row) const {
  const auto& cols = FRows[size_t(Row)].Cols;
  return std::any_of(cols.begin(), cols.end(), [](const TqvDockCol& Col) { return Col.Bar->WholeRow(); });
}
