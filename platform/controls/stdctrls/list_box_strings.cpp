/*
 * Keeps list box items in a vector of TItem records, so each item's selection, check state,
 * enabled flag and measured height move with it when it is inserted, deleted, swapped or sorted.
 * While sorting is on, every insertion lands at its sorted place. Each edit ends in Changed, which
 * tells OnChanged unless an update is open; closing the update through SetUpdateState sends that
 * notice once.
 */
#include "platform/controls/stdctrls/list_box_strings.h"

#include <algorithm>

IMPLEMENT_OBJECT(TListBoxStrings, TStrings, nullptr);

void TListBoxStrings::SetSorted(bool Value) {
  // Turning sorting off keeps the current order and sends no notice.
  if (FSorted == Value) return;
  FSorted = Value;
  if (!Value) return;
  // A stable sort keeps equal strings in their earlier order.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const TItem& a, const TItem& b) { return CompareStrings(a.Text, b.Text) < 0; });
  Changed();
}

int TListBoxStrings::SortedPosition(const std::string& S) const {
  // upper_bound places a new string after any equal ones: in "a","b","b","c", adding "b" gives
  // index 3.
  auto it = std::upper_bound(FItems.begin(), FItems.end(), S,
                             [this](const std::string& s, const TItem& item) { return CompareStrings(s, item.Text) < 0; });
  return int(it - FItems.begin());
}

void TListBoxStrings::Insert(int Index, const std::string& S) {
  // The index is checked even for a sorted list, where it is then ignored.
  if (Index < 0 || Index > Count()) IndexError(Index);
  if (FSorted) Index = SortedPosition(S);
  FItems.insert(FItems.begin() + Index, TItem{S});
  Changed();
}

int TListBoxStrings::Add(const std::string& S) { return AddObject(S, nullptr); }

int TListBoxStrings::AddObject(const std::string& S, TObject* AObject) {
  int index = FSorted ? SortedPosition(S) : Count();
  TItem item{S};
  item.Object = AObject;
  FItems.insert(FItems.begin() + index, item);
  Changed();
  return index;
}

void TListBoxStrings::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TListBoxStrings::Clear() {
  // An empty list sends no change notice.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TListBoxStrings::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
  Changed();
}

TListBoxStrings::TItem& TListBoxStrings::Item(int Index) {
  CheckIndex(Index);
  return FItems[size_t(Index)];
}

const TListBoxStrings::TItem& TListBoxStrings::Item(int Index) const {
  CheckIndex(Index);
  return FItems[size_t(Index)];
}

std::string TListBoxStrings::Get(int Index) const { return Item(Index).Text; }

void TListBoxStrings::Put(int Index, const std::string& S) {
  Item(Index).Text = S;
  // New text is measured again; the list is not re-sorted.
  Item(Index).Height = 0;
  Changed();
}

TObject* TListBoxStrings::GetObject(int Index) const { return Item(Index).Object; }

// Setting an object sends no change notice.
void TListBoxStrings::PutObject(int Index, TObject* AObject) { Item(Index).Object = AObject; }

void TListBoxStrings::SetUpdateState(bool Updating) {
  if (!Updating) Changed();
}

void TListBoxStrings::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
}

void TListBoxStrings::Changed() {
  if (UpdateCount() == 0 && OnChanged) OnChanged();
}
