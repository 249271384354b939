// Unit qvBar.
#include "bars/customization/temporary_items.h"

#include <algorithm>
#include <vector>

#include "bars/items/item.h"

namespace {
std::vector<TqvBarItem*>& TemporaryItems() {
  // Never destroyed: forms freed at exit still reach it.
  static std::vector<TqvBarItem*>& items = *new std::vector<TqvBarItem*>;
  return items;
}
}  // namespace

void AddTemporaryItem(TqvBarItem* Item) {
  if (!IsTemporaryItem(Item)) TemporaryItems().push_back(Item);
}

void RemoveTemporaryItem(TqvBarItem* Item) { std::erase(TemporaryItems(), Item); }

bool IsTemporaryItem(const TqvBarItem* Item) {
  auto& items = TemporaryItems();
  return std::find(items.begin(), items.end(), Item) != items.end();
}

void FreeUnusedTemporaryItems() {
  std::vector<TqvBarItem*> unused;
  for (TqvBarItem* item : TemporaryItems())
    if (item->LinkCount() == 0) unused.push_back(item);
  // Each leaves the list as it goes.
  for (TqvBarItem* item : unused) item->Free();
}
