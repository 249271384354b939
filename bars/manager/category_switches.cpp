// The manager's category operations: the two per-category switches, and
// pushing one visibility onto a category's items (hiding bars left empty).
// Unit qvBar.
#include <algorithm>

#include "bars/windows/bar.h"
#include "bars/manager/categories.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"

TqvBarItemVisible TqvBarManager::CategoryItemsVisible(int Index) const {
  // An index out of range gives ivNever. A category in range with no record gives ivAlways, the
  // record's default.
  if (!FCategories->InRange(Index)) return ivNever;
  TqvBarCategoryFlags* flags = FCategories->Flags(Index);
  return flags ? flags->ItemsVisible : ivAlways;
}

bool TqvBarManager::CategoryVisible(int Index) const {
  if (!FCategories->InRange(Index)) return false;
  TqvBarCategoryFlags* flags = FCategories->Flags(Index);
  // A category with no record counts as visible.
  return flags ? flags->Visible : true;
}

void TqvBarManager::SetCategoryVisible(int Index, bool Value) {
  // An unchanged value makes no record and sends no designer notice.
  if (!FCategories->InRange(Index) || CategoryVisible(Index) == Value) return;
  FCategories->EnsureFlags(Index)->Visible = Value;
  DesignerModified();
}

namespace {
bool HasAvailableLinks(TqvBar* Bar) { return Bar->ItemLinks()->AvailableItemCount() > 0; }
}  // namespace

void TqvBarManager::SetCategoryItemsVisible(int Index, TqvBarItemVisible Value) {
  if (!FCategories->InRange(Index)) return;
  TqvBarItemVisible oldValue = CategoryItemsVisible(Index);
  TqvBarCategoryFlags* flags = FCategories->EnsureFlags(Index);
  // While loading, the value is only staged and neither ItemsVisible nor the items change.
  // ApplyLoadedItemsVisible calls this again after loading.
  if (IsLoading()) {
    flags->LoadedItemsVisible = Value;
    flags->HasLoadedItemsVisible = true;
    return;
  }
  flags->ItemsVisible = Value;
  std::vector<TqvBar*> emptyBefore;
  // The bars already empty are noted first, so HideEmptyBars hides only bars that this change
  // leaves empty.
  bool hideBars = !IsDesigning() && FAutoHideEmptyBars;
  if (hideBars)
    for (int i = 0; i < FBars->Count(); ++i)
      if (!HasAvailableLinks(FBars->Items(i))) emptyBefore.push_back(FBars->Items(i));
  {
    TqvBarUpdateLock lock(this);
    std::vector<TqvBarItem*> items;
    GetItemsByCategory(Index, items);
    if (Value == ivAlways) std::reverse(items.begin(), items.end());
    for (TqvBarItem* item : items)
      if (item->Visible() == oldValue) item->SetVisible(Value);
    if (hideBars) HideEmptyBars(emptyBefore, Value);
  }
  if (Value != oldValue) DesignerModified();
}

void TqvBarManager::HideEmptyBars(const std::vector<TqvBar*>& EmptyBefore, TqvBarItemVisible Value) {
  for (int i = 0; i < FBars->Count(); ++i) {
    TqvBar* bar = FBars->Items(i);
    bool wasEmpty = std::find(EmptyBefore.begin(), EmptyBefore.end(), bar) != EmptyBefore.end();
    // A bar is auto-hidden only when the change is to ivNever. The AutoHidden mark lets a later
    // ivAlways show it again, while bars hidden any other way stay hidden.
    if (!HasAvailableLinks(bar) && !wasEmpty && Value == ivNever) {
      bar->SetVisible(false);
      bar->SetAutoHidden(true);
    } else if (HasAvailableLinks(bar) && bar->AutoHidden() && Value == ivAlways) {
      bar->SetVisible(true);
      bar->SetAutoHidden(false);
    }
  }
}

int TqvBarManager::VisibleCategoryIndex(int N) const {
  // While designing, every category counts, so N is returned unchanged.
  if (IsDesigning()) return N;
  for (int i = 0; i < FCategories->Count(); ++i)
    if (CategoryVisible(i) && N-- == 0) return i;
  return -1;
}

void TqvBarManager::GetItemsByCategory(int Index, std::vector<TqvBarItem*>& List) const {
  List.clear();
  if (!FCategories->InRange(Index)) return;
  for (TqvBarItem* item : FItems)
    if (item->Category() == Index) List.push_back(item);
}

void TqvBarManager::GetCommandsByCategory(int Index, std::vector<TqvBarItem*>& List) const {
  GetItemsByCategory(Index, List);
  if (IsDesigning()) return;
  // Outside design time, items not actually visible and hidden commands are removed.
  std::erase_if(List, [](TqvBarItem* item) { return !item->ActuallyVisible() || item->IsHiddenCommand(); });
}
