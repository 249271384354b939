// Unit qvBar.
#include "bars/items/item_classes.h"

#include <algorithm>
#include <vector>

namespace {

// One record per registration; Visible decides whether the class is counted and indexed by the
// functions that offer classes to users.
struct TItemClassRecord {
  const TMetaClass* ItemClass;
  TqvBarItemControlMaker ControlMaker;
  bool Visible;
};

// A function-local static is built on first use, so registrations made by other units at start-up
// do not depend on static initialization order.
std::vector<TItemClassRecord>& Records() {
  static std::vector<TItemClassRecord> records;
  return records;
}

}  // namespace

// Duplicates are not checked, so a second registration of a class adds a second record.
void RegisterBarItemClass(const TMetaClass* ItemClass, TqvBarItemControlMaker ControlMaker, bool Visible) {
  Records().push_back({ItemClass, ControlMaker, Visible});
}

void UnregisterBarItemClass(const TMetaClass* ItemClass) {
  auto& records = Records();
  auto found = std::find_if(records.begin(), records.end(),
                            [ItemClass](const TItemClassRecord& r) { return r.ItemClass == ItemClass; });
  if (found != records.end()) records.erase(found);
}

int RegisteredBarItemClassCount() {
  return int(std::count_if(Records().begin(), Records().end(), [](const TItemClassRecord& r) { return r.Visible; }));
}

// Index counts only visible records. With A visible, B hidden and C visible, Index 1 skips A
// (Index drops to 0), passes B without counting it, and returns C.
const TMetaClass* RegisteredBarItemClass(int Index) {
  if (Index < 0) return nullptr;
  for (const TItemClassRecord& r : Records())
    if (r.Visible && Index-- == 0) return r.ItemClass;
  return nullptr;
}

// Only an exact pointer match counts, so a derived class is not served by its base's maker. The
// first matching record wins.
TqvBarItemControlMaker BarItemControlMaker(const TMetaClass* ItemClass) {
  for (const TItemClassRecord& r : Records())
    if (r.ItemClass == ItemClass) return r.ControlMaker;
  return nullptr;
}
