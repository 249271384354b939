// Unit qvBar.
#include "bars/manager/layout_reading.h"

#include <algorithm>

#include "bars/docking/bar_dock_control.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/core/form_parts.h"
#include "platform/core/strings.h"
#include "platform/core/text.h"

// For example, prefix "Bar", count 3 and names "Bar0", "bar2", "Bar02", "Bar5" and "BarX" give {0,
// 2}. "Bar02" fails the round trip through to_string, "Bar5" is not below the count, and "BarX"
// has a non-digit.
std::vector<int> StoredIndexes(const TStrings& Names, const std::string& Prefix, int Count) {
  std::vector<int> indexes;
  for (int i = 0; i < Names.Count(); ++i) {
    const std::string& name = Names.Strings(i);
    if (name.size() <= Prefix.size() || !SameText(name.substr(0, Prefix.size()), Prefix)) continue;
    std::string digits = name.substr(Prefix.size());
    // At most nine digits keeps std::stoi within int range.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    int index = std::stoi(digits);
    if (std::to_string(index) == digits && index < Count) indexes.push_back(index);
  }
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

TqvBarDockingStyle StoredDockingStyle(int Value) {
  return Value >= dsNone && Value <= dsBottom ? TqvBarDockingStyle(Value) : dsTop;
}

TqvBarDockControl* StoredDockControl(TqvBarManager* Manager, const std::string& Name) {
  TCustomForm* form = Manager->OwnerForm();
  return FindStoredPart<TqvBarDockControl>(form, Name);
}

TqvBarItem* StoredLinkItem(TqvBarManager* Manager, TqvBarItemLinks* Links, const std::string& Name) {
  TqvBarItem* item = Manager->ItemByName(Name);
  // The item must both exist under that name (compared without case) and be accepted by
  // CanInsertItemInto for the owner of Links.
  return item && CanInsertItemInto(Links->OwnerObject(), item) ? item : nullptr;
}

void ApplyStoredPaintStyle(TqvBarItemLink* Link, int Value) {
  if (Value >= psStandard && Value <= psCaptionGlyph) Link->SetUserPaintStyle(TqvBarPaintStyle(Value));
}
