// Rebuilding the submenu's controls and the container expansion: a
// container item's link gives way to the links the item makes while the
// window shows, and comes back when the controls go.
// Unit qvBar.
#include <algorithm>
#include <utility>

#include "bars/items/container_item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "platform/core/scoped_value.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

void TqvBarSubMenuControl::CreateControls() {
  // The link set may change here, so the kept layout is marked stale first.
  MarkLayoutStale();
  // Expansion is skipped while customizing and while an expansion already runs.
  if (!IsCustomizing() && !FExpandingContainer) ExpandContainers();
  inherited::CreateControls();
}

// OnGetData fires once per item in this window, for its first link.
void TqvBarSubMenuControl::ExpandContainers() {
  TqvBarItemLinks* links = ItemLinks();
  if (!links) return;
  // Held for the loop and restored on return, so controls rebuilt while the item adds links do not
  // expand again.
  TScopedValue<bool> expanding(FExpandingContainer, true);
  std::vector<TCustomqvBarContainerItem*> asked;
  for (int i = 0; i < links->VisibleItemCount(); ++i) {
    TqvBarItemLink* link = links->VisibleItems(i);
    auto* item = dynamic_cast<TCustomqvBarContainerItem*>(link->Item());
    if (!item) continue;
    bool hide = item->HideOwnLink();
    // The index is recorded before links are added after it, so DestroyControls can delete them
    // and put a hidden link back there.
    FContainerLinks.push_back({link->Index(), link, hide});
    if (hide) link->SaveRecentIndex();
    // Only the item's first link in this window passes true; later links of the same item pass
    // false.
    bool firstLink = std::find(asked.begin(), asked.end(), item) == asked.end();
    if (firstLink) asked.push_back(item);
    item->AddListedItemLinks(links, link->Index() + 1, link, firstLink);
    if (!hide) continue;
    link->SetRecentIndex(int(links->RecentOrder().size()) - 1);
    link->SetCollection(nullptr);
    // The hidden link has left the collection, so the first generated link now sits at i; stepping
    // back makes the loop visit it.
    --i;
  }
}

void TqvBarSubMenuControl::DestroyControls() {
  MarkLayoutStale();
  inherited::DestroyControls();
  if (IsCustomizing() || FContainerLinks.empty() || !ItemLinks()) return;
  TScopedValue<bool> expanding(FExpandingContainer, true);
  TqvBarItemLinks* links = ItemLinks();
  // Taking the list out leaves the member empty, so a nested call finds nothing to undo.
  std::vector<TContainerLink> containers = std::exchange(FContainerLinks, {});
  // Undoing the last expansion first keeps the recorded indexes of earlier containers valid.
  for (auto it = containers.rbegin(); it != containers.rend(); ++it) {
    TqvBarItemLink* link = it->Link.Get();
    auto* item = link ? dynamic_cast<TCustomqvBarContainerItem*>(link->Item()) : nullptr;
    if (!item) continue;
    // A hidden link's generated links start at its old index, a shown link's one past it.
    item->DeleteListedItemLinks(links, it->Hidden ? it->Index : it->Index + 1);
    if (it->Hidden) {
      link->SetCollection(links);
      link->SetIndex(it->Index);
      link->RestoreRecentIndex();
    }
    item->MarkDataChanged();
  }
}

// The controls are made again, the window placed again at its remembered
// position, and the link selected while customizing stays selected.
void TqvBarSubMenuControl::RebuildBar() {
  TWeakRef self(this);
  MarkLayoutStale();
  if (FClosing || FExpandingContainer || !HandleAllocated() || !ItemLinks()) return;
  bool wasVisible = IsWindowVisible(Handle());
  TqvBarItemControl* reselect = nullptr;
  TqvBarManager* manager = BarManager();
  // A selection in this window is cleared before its controls go and is restored through its link,
  // because the control itself is made again.
  if (IsCustomizing() && manager && OwnsControl(manager->SelectedItemControl())) {
    reselect = manager->SelectedItemControl();
    SetSelectedItem(nullptr);
  }
  TqvBarItemLink* reselectLink = reselect ? reselect->ItemLink() : nullptr;
  DestroyControls();
  CreateControls();
  bool allLinks = !manager || !manager->IsPersonalized() || MenusExpanded();
  ItemLinks()->SetRecentItemCount(allLinks ? -1 : ItemLinks()->CalcRecentItemCount());
  // The window goes back, hidden, to its remembered position, so placement starts from where it
  // first opened rather than a flipped or clamped spot.
  if (Left() != FRememberedLeft || Top() != FRememberedTop) {
    ShowWindow(Handle(), SW_HIDE);
    SetBounds(FRememberedLeft, FRememberedTop, Width(), Height());
  }
  bool flippedHorizontally = false, flippedVertically = false;
  // The top index is then lowered while every line from one above still fits, and the rects are
  // laid out again for the final top index.
  PlaceWindow(flippedHorizontally, flippedVertically);
  while (FTopIndex > 0 && AllFitFrom(FTopIndex - 1)) --FTopIndex;
  CalcItemRects();
  if (wasVisible) ShowSubMenu();
  if (!self) return;
  InvalidateRect(Handle(), nullptr, false);
  if (reselectLink && reselectLink->Control()) SetSelectedItem(reselectLink->Control());
}

bool TqvBarSubMenuControl::AllFitFrom(int Index) {
  // The trial top index is put back on return, but the rects stay laid out for the trial.
  TScopedValue<int> top(FTopIndex, Index);
  CalcItemRects();
  return !FMoreBelow;
}

// --- the container item's submenu --------------------------------------------------

TCustomqvBarContainerItem* TContainerItemSubMenuControl::ContainerItem() const {
  return ItemLinks() ? dynamic_cast<TCustomqvBarContainerItem*>(ItemLinks()->OwnerObject()) : nullptr;
}

TContainerItemSubMenuControl::~TContainerItemSubMenuControl() {
  if (TCustomqvBarContainerItem* item = ContainerItem()) item->MarkDataChanged();
}

void TContainerItemSubMenuControl::DoCloseUp() {
  // Closing deletes every link the container generated into its own list, from index 0.
  if (TCustomqvBarContainerItem* item = ContainerItem()) item->DeleteListedItemLinks(item->ItemLinks(), 0);
  inherited::DoCloseUp();
}
