/*
 * Implements TList over a std::vector of void pointers. Every indexed access goes through
 * CheckIndex, which raises EListError through ListIndexError for an index outside 0..Count()-1.
 * The list never owns or frees its items: Clear, Delete and Pack only drop the pointers.
 */
#include "platform/core/list.h"

#include <algorithm>
#include <string>

IMPLEMENT_ABSTRACT(TList, TObject, nullptr);

void ListIndexError(int Index) {
  throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
}

void* TList::Items(int Index) const {
  CheckIndex(Index);
  return FItems[size_t(Index)];
}

void TList::SetItems(int Index, void* Item) {
  CheckIndex(Index);
  FItems[size_t(Index)] = Item;
}

int TList::Add(void* Item) {
  FItems.push_back(Item);
  return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
  // Insert also accepts Index == Count(), which appends at the end.
  if (Index < 0 || Index > Count()) ListIndexError(Index);
  FItems.insert(FItems.begin() + Index, Item);
}

void TList::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
}

int TList::Remove(void* Item) {
  int index = IndexOf(Item);
  if (index >= 0) Delete(index);
  return index;
}

int TList::IndexOf(void* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TList::Move(int CurIndex, int NewIndex) {
  // Equal indexes return before any check, so Move(5, 5) on an empty list raises nothing.
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  void* item = FItems[size_t(CurIndex)];
  // The item is removed before it is reinserted, so NewIndex names its final position: moving 0 to
  // 2 in [a, b, c] gives [b, c, a].
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, item);
}

void TList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
}

// std::erase removes every null pointer in one pass and keeps the others in order.
void TList::Pack() { std::erase(FItems, nullptr); }

void TList::Sort(const TListSortCompare& Compare) {
  // The three-way result of Compare becomes the strict less-than that std::stable_sort needs.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [&](void* a, void* b) { return Compare(a, b) < 0; });
}
