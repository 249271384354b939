// Unit qvInspct.
#include "inspector/core/complex_row.h"

#include <algorithm>
#include <limits>

#include "inspector/core/row_inspector.h"
#include "platform/core/properties.h"
#include "platform/core/update_guard.h"

namespace {

// Registers the item's published properties. The last argument of each call is the default, the
// same 20 and 50 that the fields start with and that Assign resets to.
void EnterItemProperties(TMetaClass& cls) {
  using T = TqvInspectorComplexRowItem;
  TPropertyBuilder<T> p(cls);
  p.Bool("Fixed", &T::Fixed, &T::SetFixed, false);
  p.Integer("MinWidth", &T::MinWidth, &T::SetMinWidth, 20);
  p.Reference<TqvInspectorRow>("Row", &T::Row, &T::SetRow);
  p.Integer("Width", &T::Width, &T::SetWidth, 50);
}

void EnterComplexRowProperties(TMetaClass& cls) {
  TPropertyBuilder<TqvInspectorComplexRow> p(cls);
  p.Object<TqvInspectorComplexRowItems>("Items", &TqvInspectorComplexRow::Items);
}

}  // namespace

IMPLEMENT_COLLECTION_ITEM(TqvInspectorComplexRowItem, TCollectionItem, &EnterItemProperties);
IMPLEMENT_ABSTRACT(TqvInspectorComplexRowItems, TCollection, nullptr);
IMPLEMENT_COMPONENT(TqvInspectorComplexRow, TqvInspectorTextRow, &EnterComplexRowProperties);

// --- items -------------------------------------------------------------------------

TqvInspectorComplexRow* TqvInspectorComplexRowItem::ComplexRow() const {
  // The owning collection is cast back to the items class. An item outside any collection yields
  // null, which SetRow treats as having no inspector.
  auto* items = static_cast<TqvInspectorComplexRowItems*>(Collection());
  return items ? items->ComplexRow() : nullptr;
}

void TqvInspectorComplexRowItem::SetFixed(bool Value) {
  if (Value == FFixed) return;
  FFixed = Value;
  Changed(false);
}

// Clamps to 0, then re-applies the current width through SetWidth so it is raised to the new
// minimum. For example, Width 50 with MinWidth set to 80 gives Width 80. Lowering the minimum
// leaves Width as it is.
void TqvInspectorComplexRowItem::SetMinWidth(int Value) {
  FMinWidth = std::max(Value, 0);
  SetWidth(FWidth);
}

// Example: with MinWidth 20, SetWidth(5) stores 20. Changed fires only when the clamped value
// differs from the stored one.
void TqvInspectorComplexRowItem::SetWidth(int Value) {
  Value = std::max(Value, FMinWidth);
  if (Value == FWidth) return;
  FWidth = Value;
  Changed(false);
}

void TqvInspectorComplexRowItem::SetRow(TqvInspectorRow* Value) {
  if (Value == FRow) return;
  TqvInspectorComplexRow* complex = ComplexRow();
  TCustomqvInspectorControl* inspector = complex ? complex->Inspector() : nullptr;
  // Refusals return silently and keep the former row: a complex row (no nesting), any row when
  // this item has no inspector, and a row of another inspector. Null is always accepted and only
  // empties the item.
  if (Value && (dynamic_cast<TqvInspectorComplexRow*>(Value) || !inspector || Value->Inspector() != inspector))
    return;
  // Holds the collection's updates for the whole step, so hiding the row, releasing it elsewhere
  // and Changed arrive together.
  TUpdateGuard update(Collection());
  if (Value) {
    // The row loses its own line, then is cleared from every item that shows it. FRow is not yet
    // set, so this item is untouched and the row ends up in one item only.
    Value->SetVisible(false);
    inspector->ReleaseRow(Value);
  }
  FRow = Value;
  Changed(false);
}

std::string TqvInspectorComplexRowItem::DisplayName() const {
  return FRow ? FRow->Name() : TCollectionItem::DisplayName();
}

// Other item types fall back to the base Assign. Width and minimum are reset directly first,
// without Changed, so the setters below start from the defaults and not from this item's old
// limits.
void TqvInspectorComplexRowItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvInspectorComplexRowItem*>(Source);
  if (!source) {
    TCollectionItem::Assign(Source);
    return;
  }
  TUpdateGuard update(Collection());
  FMinWidth = 20;
  FWidth = 50;
  SetFixed(source->Fixed());
  SetMinWidth(source->MinWidth());
  // A row of another inspector is refused here and the former row stays. PlaceCopiedRows
  // afterwards sets the copy's own row.
  SetRow(source->Row());
  SetWidth(source->Width());
}

TqvInspectorComplexRowItems::TqvInspectorComplexRowItems(TqvInspectorComplexRow* Owner)
    : TCollection(TqvInspectorComplexRowItem::StaticClass(), Owner), FComplexRow(Owner) {}

// Linear scan returning the first match. A null Row matches the first item that has no row.
int TqvInspectorComplexRowItems::IndexOfRow(const TqvInspectorRow* Row) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Row() == Row) return i;
  return -1;
}

// Item changes are ignored while the complex row loads or is destroyed. Otherwise the inspector
// relayouts, unless it is itself being destroyed.
void TqvInspectorComplexRowItems::Update(TCollectionItem* Item) {
  if (FComplexRow->ComponentState().Contains(csLoading) || FComplexRow->ComponentState().Contains(csDestroying))
    return;
  TCustomqvInspectorControl* inspector = FComplexRow->Inspector();
  if (inspector && !inspector->ComponentState().Contains(csDestroying)) inspector->LayoutChanged();
}

// --- the complex row ---------------------------------------------------------------

TqvInspectorComplexRow::TqvInspectorComplexRow(TComponent* AOwner)
    : TqvInspectorTextRow(AOwner), FItems(new TqvInspectorComplexRowItems(this)) {}

// Example: no caption, three items whose middle one has no row, separator ", ", gives "A, , C". An
// item without a row still adds its separator.
std::string TqvInspectorComplexRow::JoinedCaption(const std::string& Separator) {
  std::string caption = Caption();
  if (!caption.empty()) return caption;
  for (int i = 0; i < FItems->Count(); ++i) {
    if (i > 0) caption += Separator;
    if (TqvInspectorRow* row = FItems->Items(i)->Row()) caption += row->Caption();
  }
  return caption;
}

void TqvInspectorComplexRow::Assign(TPersistent* Source) {
  TCustomqvInspectorControl* inspector = Inspector();
  if (inspector) inspector->BeginUpdate();
  // EndUpdate runs on both paths, and before rethrowing on failure, so a throwing Assign never
  // leaves the inspector inside an update. Items are copied only from another complex row.
  try {
    TqvInspectorTextRow::Assign(Source);
    if (auto* source = dynamic_cast<TqvInspectorComplexRow*>(Source)) FItems->Assign(source->Items());
  } catch (...) {
    if (inspector) inspector->EndUpdate();
    throw;
  }
  if (inspector) inspector->EndUpdate();
}

// --- the inspector's answers about complex rows ------------------------------------

void TCustomqvInspectorControl::ReleaseRow(TqvInspectorRow* Row) {
  // Walks a copy of the row list, so the walk does not depend on the list while items change.
  // Every item showing Row is cleared, not only the first.
  for (TqvInspectorRow* row : std::vector<TqvInspectorRow*>(FRows))
    if (auto* complex = dynamic_cast<TqvInspectorComplexRow*>(row))
      for (int i = 0; i < complex->Items()->Count(); ++i)
        if (complex->Items()->Items(i)->Row() == Row) complex->Items()->Items(i)->SetRow(nullptr);
}

// A copied item names a row of Source, which this inspector refuses: it
// takes that row's copy instead, the row at the same place in the list
// (CopyRowsFrom copies the rows in list order, so rows without a name are
// told apart too). Placing waits until every row is copied, as a complex
// row may come before the rows it shows.
void TCustomqvInspectorControl::PlaceCopiedRows(const TCustomqvInspectorControl* Source) {
  const std::vector<TqvInspectorRow*>& from = Source->FRows;
  // Maps a source row to the row at the same index here. Null, or a row not in Source's list,
  // gives null, which empties the item.
  auto copyOf = [&](const TqvInspectorRow* Row) -> TqvInspectorRow* {
    auto at = std::find(from.begin(), from.end(), Row);
    return at == from.end() ? nullptr : FRows[size_t(at - from.begin())];
  };
  // Rows are paired by index and only complex pairs are handled. Items past the shorter of the two
  // collections are left as they are.
  for (size_t i = 0; i < from.size() && i < FRows.size(); ++i) {
    auto* source = dynamic_cast<TqvInspectorComplexRow*>(from[i]);
    auto* copy = dynamic_cast<TqvInspectorComplexRow*>(FRows[i]);
    if (!source || !copy) continue;
    const int count = std::min(source->Items()->Count(), copy->Items()->Count());
    for (int item = 0; item < count; ++item)
      copy->Items()->Items(item)->SetRow(copyOf(source->Items()->Items(item)->Row()));
  }
}

bool TCustomqvInspectorControl::IsInComplexRow(const TqvInspectorRow* Row) const {
  for (TqvInspectorRow* row : FRows)
    if (auto* complex = dynamic_cast<TqvInspectorComplexRow*>(row); complex && complex->Items()->IndexOfRow(Row) >= 0)
      return true;
  return false;
}

bool TCustomqvInspectorControl::IsComplexNode(TqvInspectorNode* Node) {
  TqvInspectorRow* row = GetNodeRow(Node);
  // Category nodes never count as complex, even when their row is one.
  return row && !row->IsCategory() && dynamic_cast<TqvInspectorComplexRow*>(row);
}

TqvInspectorComplexRow* TCustomqvInspectorControl::FocusedComplexRow() const {
  TqvInspectorNode* node = FocusedNode();
  return node && !GetNodeRow(node)->IsCategory() ? dynamic_cast<TqvInspectorComplexRow*>(GetNodeRow(node)) : nullptr;
}

TqvInspectorRow* TCustomqvInspectorControl::EditedRow(TqvInspectorNode* Node) const {
  TqvInspectorRow* row = GetNodeRow(Node);
  // For a complex row, the edited row is the focused cell's row. Example: focused cell 2 with only
  // 2 items gives null.
  auto* complex = row && !row->IsCategory() ? dynamic_cast<TqvInspectorComplexRow*>(row) : nullptr;
  if (!complex) return row;
  const int index = FocusedCellIndex();
  return index < complex->Items()->Count() ? complex->Items()->Items(index)->Row() : nullptr;
}

// Clamps only when the focused line is complex. With zero items, max(0, -1) gives 0. On other
// lines the index is kept as given, including the maximum int set by FocusNextCell.
void TCustomqvInspectorControl::ValidateCellIndex(int& Index) {
  if (TqvInspectorComplexRow* complex = FocusedComplexRow())
    Index = std::max(0, std::min(Index, complex->Items()->Count() - 1));
}

void TCustomqvInspectorControl::SetFocusedCellIndex(int Index) {
  ValidateCellIndex(Index);
  // Compares what FocusedCellIndex reports before and after, and repaints the focused node only
  // when that changes.
  if (Index == FFocusedCellIndex) return;
  const int former = FocusedCellIndex();
  FFocusedCellIndex = Index;
  if (FocusedCellIndex() != former) InvalidateNode(FocusedNode(), false);
}

void TCustomqvInspectorControl::FocusChanged() {
  TCustomqvInspector::FocusChanged();
  // Re-setting the current index clamps it to the newly focused line's cells. For example, the
  // maximum int left by moving back becomes that line's last cell.
  SetFocusedCellIndex(FocusedCellIndex());
}

// Tab walks the cells of a complex line before it leaves the line; the
// next complex line is entered at its first cell going forward and at its
// last going back.
bool TCustomqvInspectorControl::FocusNextCell(bool Forward) {
  TqvInspectorComplexRow* complex = FocusedComplexRow();
  // A line of fewer than two cells keeps its index, and false lets focus leave it.
  if (complex && complex->Items()->Count() < 2) return false;
  if (complex) {
    const int former = FocusedCellIndex();
    SetFocusedCellIndex(former + (Forward ? 1 : -1));
    if (FocusedCellIndex() != former) return true;
    // The step was clamped back, so this is the first or last cell. At the first or last visible
    // line, false is returned and the index is kept.
    if (Forward ? FocusedIndex() >= VisibleCount() - 1 : FocusedIndex() <= 0) return false;
  }
  // Prepares the next line: going forward starts at cell 0, going back at the maximum int, which
  // ValidateCellIndex turns into the last cell.
  FFocusedCellIndex = Forward ? 0 : std::numeric_limits<int>::max();
  return false;
}

bool TCustomqvInspectorControl::CanMoveCell(bool Forward) {
  TqvInspectorComplexRow* complex = FocusedComplexRow();
  if (!complex || complex->Items()->Count() < 2) return false;
  // Takes the same step as FocusNextCell, but only reports whether clamping leaves it different,
  // changing nothing.
  int index = FocusedCellIndex() + (Forward ? 1 : -1);
  ValidateCellIndex(index);
  return index != FocusedCellIndex();
}

void TCustomqvInspectorControl::GetCellHitInfo(TqvInspectorNode* Node, const TRect& R, TRect& CellRect,
                                               int& CellIndex, TPoint Point) {
  // These defaults stand for non-complex nodes, points outside R, and points in no entry.
  CellIndex = -1;
  CellRect = TRect();
  if (!IsComplexNode(Node) || !PtInRect(R, Point)) return;
  TqvInspectorComplexRowViewInfo info(static_cast<TqvInspectorComplexRow*>(GetNodeRow(Node)),
                                      Metrics().ValueSeparatorWidth);
  info.Calculate(R);
  const auto& entries = info.Items();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!PtInRect(entries[i].Rect, Point)) continue;
    // On a separator: the cell left of it, and no cell index.
    CellRect = entries[i].IsSeparator ? entries[i - 1].Rect : entries[i].Rect;
    // Separators sit at odd entry indices, so entry i - 1 is always a cell, and halving maps
    // entries to cells: entry 4 is cell 2.
    if (!entries[i].IsSeparator) CellIndex = TqvInspectorComplexRowViewInfo::CellIndex(int(i));
    return;
  }
}

TRect TCustomqvInspectorControl::GetEditRect(TqvInspectorNode* Node) {
  const TRect value = TCustomqvInspector::GetEditRect(Node);
  if (!IsComplexNode(Node)) return value;
  TqvInspectorComplexRowViewInfo info(static_cast<TqvInspectorComplexRow*>(GetNodeRow(Node)),
                                      Metrics().ValueSeparatorWidth);
  info.Calculate(value);
  TqvInspectorRow* edited = EditedRow(Node);
  for (const auto& entry : info.Items())
    if (!entry.IsSeparator && entry.Row == edited) return entry.Rect;
  return value;
}

// The former cell's value goes to its own row before the pressed cell
// takes the focus and the press shows that cell's editor.
void TCustomqvInspectorControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    const TqvInspectorHitInfo hit = GetHitInfo(Point(X, Y));
    // Only a left press on a different cell posts the former cell's value and hides its editor.
    // The field is then written directly, before the base MouseDown shows the editor.
    if (hit.CellIndex >= 0 && hit.CellIndex != FocusedCellIndex()) {
      PostEditor();
      HideEditor();
      FFocusedCellIndex = hit.CellIndex;
    }
  }
  TCustomqvInspector::MouseDown(Button, Shift, X, Y);
}

// --- layout of the cells -----------------------------------------------------------

void TqvInspectorComplexRowViewInfo::Calculate(const TRect& R) {
  // Entries are rebuilt on each call; no row or a width of 0 or less leaves none. Fixed cells and
  // separators subtract their widths: width 300, a fixed 80 cell and a 4 wide separator leave 216
  // to share.
  FItems.clear();
  int width = R.Width();
  if (!FRow || width <= 0) return;
  TqvInspectorComplexRowItems* items = FRow->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TqvInspectorComplexRowViewInfoItem cell;
    cell.Row = items->Items(i)->Row();
    cell.Fixed = items->Items(i)->Fixed();
    cell.MinWidth = items->Items(i)->MinWidth();
    cell.Width = items->Items(i)->Width();
    FItems.push_back(cell);
    if (cell.Fixed) width -= cell.Width;
    if (i + 1 == items->Count()) break;
    // Separators are marked fixed so ShareWidths leaves their width alone. The fields follow the
    // struct's order: Rect, Fixed, MinWidth, Row, IsSeparator, Width.
    FItems.push_back({TRect(), true, 0, nullptr, true, FSeparatorWidth});
    width -= FSeparatorWidth;
  }
  ShareWidths(std::max(width, 0));
  Place(R);
}

// Each pass shares Width among the entries that are not fixed; the first
// whose share falls below its minimum takes the minimum, becomes fixed and
// the pass starts again.
void TqvInspectorComplexRowViewInfo::ShareWidths(int Width) {
  for (;;) {
    int64_t sum = 0;
    for (const auto& entry : FItems)
      if (!entry.Fixed) sum += entry.Width;
    auto shareOf = [&](const TqvInspectorComplexRowViewInfoItem& Entry) {
      // Integer shares truncate and Place gives the lost pixels to the last entry. Example: Width
      // 40 with two cells of width 10 and 30, minimum 20 each: shares 10 and 30. The first is
      // pinned at 20, then the second alone gets all of the remaining 20.
      return sum < 1 ? 0 : int(int64_t(Entry.Width) * Width / sum);
    };
    auto pinned = std::find_if(FItems.begin(), FItems.end(),
                               [&](const auto& Entry) { return !Entry.Fixed && shareOf(Entry) < Entry.MinWidth; });
    if (pinned == FItems.end()) {
      std::vector<int> shares;
      for (const auto& entry : FItems) shares.push_back(shareOf(entry));
      for (size_t i = 0; i < FItems.size(); ++i)
        if (!FItems[i].Fixed) FItems[i].Width = shares[i];
      return;
    }
    // Each pass fixes one more entry, so the loop ends after at most as many passes as there are
    // entries.
    pinned->Width = pinned->MinWidth;
    pinned->Fixed = true;
    Width -= pinned->MinWidth;
  }
}

void TqvInspectorComplexRowViewInfo::Place(const TRect& R) {
  int left = R.Left;
  for (auto& entry : FItems) {
    entry.Rect = TRect{left, R.Top, left + entry.Width, R.Bottom};
    left += entry.Width;
  }
  // Only a short total is stretched to R's right edge; a total wider than R is never shrunk.
  if (!FItems.empty() && FItems.back().Rect.Right < R.Right) {
    FItems.back().Rect.Right = R.Right;
    FItems.back().Width = FItems.back().Rect.Width();
  }
}
