// The link collection: its derived lists, the personalized-menu rule that
// decides which links a menu shows, and the keyboard lookups.
// Unit qvBar.
#include <algorithm>
#include <climits>
#include <utility>

#include "bars/windows/bar.h"
#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/action_link.h"
#include "bars/items/item_classes.h"
#include "bars/items/item_control.h"
#include <utility>

#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "platform/core/scoped_value.h"
#include "platform/core/update_guard.h"
#include "platform/core/numbers.h"

// The collection keeps links in collection order and derives three lists from it: FAvailable holds
// links whose item is actually visible, FVisible those also visible themselves, and FShown those a
// personalized menu shows. FRecentOrder is kept separately, by the links as they are used. Update
// calls RebuildLists after every collection change. CalcRecentItemCount chooses how many recent
// links to show, and SetRecentItemCount applies a count and rebuilds. The keyboard lookups walk
// the shown links that fit a bar's window, or every visible link for a submenu.
IMPLEMENT_ABSTRACT(TqvBarItemLinks, TCollection, nullptr);

TqvBarItemLinks::TqvBarItemLinks(TqvBarManager* ABarManager, TPersistent* AOwner)
    : TCollection(TqvBarItemLink::StaticClass(), AOwner), FBarManager(ABarManager), FOwnerObject(AOwner) {}

TqvBarItemLinks::~TqvBarItemLinks() {
  // A submenu still showing these links goes first (its item or popup is
  // going while it is open).
  if (auto* subMenu = dynamic_cast<TqvBarSubMenuControl*>(FBarControl.Get())) subMenu->FreeSubMenu();
  // The links go while the lists they leave still stand.
  Clear();
}

void TqvBarItemLinks::SetBarControl(TCustomqvBarControl* Value) {
  // Only a weak reference is held to the window.
  FBarControl = Value;
}

TqvBarItemLink* TqvBarItemLinks::Items(int Index) const {
  return static_cast<TqvBarItemLink*>(TCollection::Items(Index));
}

TqvBarItemLink* TqvBarItemLinks::Add() { return static_cast<TqvBarItemLink*>(TCollection::Add()); }

int TqvBarItemLinks::IndexOfLink(const TqvBarItemLink* Link) const {
  // The search is linear and returns -1 when Link is not in the collection.
  for (int i = 0; i < Count(); ++i)
    if (Items(i) == Link) return i;
  return -1;
}

bool TqvBarItemLinks::IsDesigning() const { return FBarManager && FBarManager->IsDesigning(); }

void TqvBarItemLinks::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  inherited::Notify(Item, Action);
  // The flag is left for Update to consume.
  if (Action == cnExtracting) FLinkRemoved = true;
}

// A locked bar's window shows the change when the bar unlocks.
void TqvBarItemLinks::Update(TCollectionItem* Item) {
  RebuildLists();
  if (auto* bar = dynamic_cast<TqvBar*>(FOwnerObject); bar && bar->UpdateLocked()) bar->DeferRebuild();
  TCustomqvBarControl* window = FBarControl.Get();
  // std::exchange clears the flag even when no window can rebuild.
  if (std::exchange(FLinkRemoved, false) && window && window->HandleAllocated() &&
      !window->ComponentState().Contains(csDestroying))
    window->RebuildBar();
  if (OnChange.Assigned()) OnChange(this);
}

void TqvBarItemLinks::ForgetLink(TqvBarItemLink* Link) {
  // Every occurrence is erased from each of the four lists.
  for (auto* list : {&FAvailable, &FVisible, &FShown, &FRecentOrder}) std::erase(*list, Link);
}

void TqvBarItemLinks::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvBarItemLinks*>(Source);
  if (!source) return inherited::Assign(Source);
  {
    // While FAssigning is set, each new link's SetVisible only records its value. The update guard
    // batches the change notices.
    TScopedValue<bool> assigning(FAssigning, true);
    TUpdateGuard<TqvBarItemLinks> update(this);
    Clear();
    for (int i = 0; i < source->Count(); ++i) Add()->Assign(source->Items(i));
  }
  // With assigning over, the recorded visibility is applied for real, so lists, usage and controls
  // follow.
  for (int i = 0; i < Count(); ++i) Items(i)->SetVisible(Items(i)->LoadedVisible());
}

// --- lists ---------------------------------------------------------------------

void TqvBarItemLinks::RebuildLists() {
  FAvailable.clear();
  FVisible.clear();
  FShown.clear();
  bool designing = IsDesigning();
  for (int i = 0; i < Count(); ++i) {
    TqvBarItemLink* link = Items(i);
    // Links without an item appear in no list.
    if (!link->Item()) continue;
    // In design mode, every link with an item is available, visible and shown, whatever its
    // visibility.
    if (designing) {
      FAvailable.push_back(link);
      FVisible.push_back(link);
      FShown.push_back(link);
      continue;
    }
    if (!link->Item()->ActuallyVisible()) continue;
    FAvailable.push_back(link);
    if (!link->Visible()) continue;
    FVisible.push_back(link);
    // A count of -1 shows every visible link. A count of 0 or below -1 leaves the shown list
    // empty, because of the return below.
    if (FRecentItemCount == -1) FShown.push_back(link);
  }
  if (designing || FRecentItemCount < 1) return;
  // Shown takes the first N visible links of the recent order, then is sorted back into visible
  // order. Example: visible [A, B, C, D], recent [C, A, D, B] and N=2 give [A, C].
  for (TqvBarItemLink* link : FRecentOrder) {
    if (int(FShown.size()) >= FRecentItemCount) break;
    if (link->Collection() == this && link->VisibleIndex() >= 0) FShown.push_back(link);
  }
  std::sort(FShown.begin(), FShown.end(),
            [](TqvBarItemLink* a, TqvBarItemLink* b) { return a->VisibleIndex() < b->VisibleIndex(); });
}

void TqvBarItemLinks::SetRecentItemCount(int Value) {
  // The previous count is kept for RestoreRecentItemCount. Collections that do not use recent
  // items are forced to -1.
  FPrevRecentItemCount = FRecentItemCount;
  FRecentItemCount = UsesRecentItems() ? Value : -1;
  RebuildLists();
}

void TqvBarItemLinks::RestoreRecentItemCount() {
  FRecentItemCount = FPrevRecentItemCount;
  RebuildLists();
}

bool TqvBarItemLinks::UsesRecentItems() const {
  // Without a manager, or under the standard style, no links use recent items.
  if (!FBarManager || FBarManager->Style() == bmsStandard) return false;
  if (!Is<TCustomqvBarSubItem>(FOwnerObject)) return FUseRecentItems;
  // A submenu follows the bar or popup menu it was opened from.
  for (TCustomqvBarControl* window = FBarControl ? FBarControl->ParentBarControl() : nullptr; window;
       window = window->ParentBarControl()) {
    TqvBarItemLinks* links = window->ItemLinks();
    // The first ancestor window whose links are not a submenu's decides. With no such ancestor,
    // the submenu's own flag is used.
    if (links && !Is<TCustomqvBarSubItem>(links->FOwnerObject)) return links->FUseRecentItems;
  }
  return FUseRecentItems;
}

int TqvBarItemLinks::CalcRecentItemCount() const {
  if (!UsesRecentItems()) return -1;
  int minCount = INT_MAX;
  int maxCount = 0;
  for (TqvBarItemLink* link : FVisible) {
    minCount = std::min(minCount, link->UseCount());
    maxCount = std::max(maxCount, link->UseCount());
  }
  int visibleCount = VisibleItemCount();
  if (visibleCount == 0) return -1;
  // Example: use counts from 2 to 12 with MostRecentItemsPercents 60 give a threshold of 2 +
  // MulDiv(10, 40, 100) = 6.
  int threshold = minCount + MulDiv(maxCount - minCount, 100 - FBarManager->MostRecentItemsPercents(), 100);
  int count = 0;
  // The scan runs back from the last place that could still be shown to the last link at or above
  // the threshold; that link and all before it are shown. None found gives 0.
  for (int pos = std::min(visibleCount, int(FRecentOrder.size())) - 1; pos >= 0; --pos) {
    TqvBarItemLink* link = FRecentOrder[size_t(pos)];
    if (link->UseCount() >= threshold && link->Collection() == this) {
      count = pos + 1;
      break;
    }
  }
  // When the count would cover every visible link, -1 is returned so everything is shown.
  return count == visibleCount ? -1 : count;
}

void TqvBarItemLinks::MoveInRecentOrder(TqvBarItemLink* Link, int Position) {
  auto it = std::find(FRecentOrder.begin(), FRecentOrder.end(), Link);
  // A link absent from the order is not added.
  if (it == FRecentOrder.end()) return;
  FRecentOrder.erase(it);
  // The clamp comes after the erase. Example: in a list of 4, a move to 3 clamps to 3 of the
  // remaining 3 and appends the link at the end.
  Position = std::clamp(Position, 0, int(FRecentOrder.size()));
  FRecentOrder.insert(FRecentOrder.begin() + Position, Link);
}

void TqvBarItemLinks::ApplyLoadedState(bool ApplyVisible) {
  // First every link with an item restarts its usage, then loaded visibility is applied if asked.
  for (int i = Count() - 1; i >= 0; --i)
    if (Items(i)->Item()) Items(i)->ResetUsage();
  if (ApplyVisible)
    for (int i = Count() - 1; i >= 0; --i) Items(i)->SetVisible(Items(i)->LoadedVisible());
  for (int position = 0; position < Count(); ++position)
    for (int i = 0; i < Count(); ++i) {
      TqvBarItemLink* link = Items(i);
      // Positions are applied in increasing order. A loaded index matching no position from 0 to
      // Count-1 leaves the link where the reset put it.
      if (link->LoadedRecentIndex() != position) continue;
      link->SetUseCount(link->LoadedUseCount());
      link->SetRecentIndex(position);
      // Clearing the loaded index keeps a later call from moving the link again, while the loaded
      // count is kept.
      link->SetLoadedUsage(-1, link->LoadedUseCount());
    }
}

void TqvBarItemLinks::CompactRecentOrder() {
  auto isVisible = [](TqvBarItemLink* link) { return link->VisibleIndex() >= 0; };
  // Visible links move ahead of hidden ones, and each group keeps its relative order.
  std::stable_partition(FRecentOrder.begin(), FRecentOrder.end(), isVisible);
}

void TqvBarItemLinks::CopyMostRecentlyUsed(TqvBarItemLinks* Source) {
  // Links are paired by index up to the shorter collection. The flags are taken without a reset,
  // and ApplyLoadedState then resets usage under them.
  for (int i = 0; i < std::min(Count(), Source->Count()); ++i)
    Items(i)->CopyMostRecentlyUsedFlag(Source->Items(i)->MostRecentlyUsed());
  ApplyLoadedState(false);
  CompactRecentOrder();
}

void TqvBarItemLinks::ClearItemRects() {
  for (int i = 0; i < Count(); ++i) Items(i)->SetItemRect(TRect{});
}

// --- keyboard ------------------------------------------------------------------

int TqvBarItemLinks::FittingItemCount() const {
  // Only bars are clipped to their window; other owners count every shown link.
  if (!Is<TqvBar>(FOwnerObject) || !FBarControl) return ShownItemCount();
  TRect client = FBarControl->ClientRect();
  int count = 0;
  for (TqvBarItemLink* link : FShown) {
    const TRect& r = link->ItemRect();
    // Counting stops at the first link whose rectangle is empty or leaves the client area, so only
    // the leading run of shown links counts.
    if (IsRectEmpty(r) || r.Left < client.Left || r.Top < client.Top || r.Right > client.Right ||
        r.Bottom > client.Bottom)
      break;
    ++count;
  }
  return count;
}

namespace {
bool IsSelectable(TqvBarItemLink* Link) { return Link->Control() && Link->Control()->CanSelect(); }
}  // namespace

TqvBarItemLink* TqvBarItemLinks::StepSelectable(TqvBarItemLink* Link, int Step) const {
  int fitting = FittingItemCount();
  if (fitting == 0) return nullptr;
  // With no link, the search starts just outside the fitting range, so forward stepping reaches 0
  // first and backward stepping reaches fitting-1 first. A link outside that range counts as no
  // link.
  int start = Link ? Link->ShownIndex() : (Step > 0 ? -1 : fitting);
  if (Link && (start < 0 || start >= fitting)) start = Step > 0 ? -1 : fitting;
  for (int k = 1; k <= fitting; ++k) {
    // The double modulo keeps the position non-negative when stepping back. Example: fitting 4,
    // start 0 and step -1 give 3. After a full loop, Link itself can come back.
    int pos = ((start + k * Step) % fitting + fitting) % fitting;
    if (IsSelectable(FShown[size_t(pos)])) return FShown[size_t(pos)];
  }
  return nullptr;
}

TqvBarItemLink* TqvBarItemLinks::FirstSelectableLink() const { return StepSelectable(nullptr, 1); }
TqvBarItemLink* TqvBarItemLinks::LastSelectableLink() const { return StepSelectable(nullptr, -1); }
TqvBarItemLink* TqvBarItemLinks::NextSelectableLink(TqvBarItemLink* Link) const { return StepSelectable(Link, 1); }
TqvBarItemLink* TqvBarItemLinks::PrevSelectableLink(TqvBarItemLink* Link) const { return StepSelectable(Link, -1); }

TqvBarItemLink* TqvBarItemLinks::FindAccelLink(WORD Key, TShiftState Shift, TqvBarItemLink* StartLink) const {
  auto matches = [&](TqvBarItemLink* link) {
    return link->Item() && link->Item()->AcceleratorEnabled(link) && link->MatchesAccelerator(Key, Shift);
  };
  if (Is<TqvBar>(FOwnerObject)) {
    TqvBarItemLink* first = StartLink ? NextSelectableLink(StartLink) : FirstSelectableLink();
    // A bar cycles through its selectable fitting links and stops on returning to the first one
    // tried.
    for (TqvBarItemLink* link = first; link;) {
      if (matches(link)) return link;
      link = NextSelectableLink(link);
      if (link == first) break;
    }
    return nullptr;
  }
  // A submenu tries every visible link, starting after StartLink, so with
  // none the first link is tried last.
  int count = VisibleItemCount();
  if (count == 0) return nullptr;
  // A StartLink that is not visible counts as index 0.
  int start = StartLink ? std::max(StartLink->VisibleIndex(), 0) : 0;
  for (int k = 1; k <= count; ++k) {
    TqvBarItemLink* link = FVisible[size_t((start + k) % count)];
    if (matches(link)) return link;
  }
  return nullptr;
}

void TqvBarItemLinks::UpdateItemActions() {
  // An OnUpdate handler may change the collection: the count is read anew.
  for (int i = 0; i < Count(); ++i)
    if (TqvBarItem* item = Items(i)->Item(); item && item->ActionLink()) item->ActionLink()->Update();
}

bool TqvBarItemLinks::HandleShortCut(uint16_t ShortCut) {
  // Shortcut 0 never matches.
  if (ShortCut == 0) return false;
  // Actions are updated first, so Enabled reflects each OnUpdate.
  UpdateItemActions();
  // A copy is walked, because Click may rebuild the lists.
  std::vector<TqvBarItemLink*> available = FAvailable;
  for (TqvBarItemLink* link : available) {
    TqvBarItem* item = link->Item();
    // Disabled items are skipped entirely, including the shortcuts of their own links.
    if (!item || !item->Enabled()) continue;
    if (item->CanClick() && item->ShortCut() == ShortCut) {
      item->Click();
      return true;
    }
    // An item that does not match itself gets a chance to find the shortcut among its own links.
    if (item->FindShortCutLink(ShortCut)) return true;
  }
  return false;
}

bool TqvBarItemLinks::ContainsItem(const TqvBarItem* Item) const {
  for (int i = 0; i < Count(); ++i) {
    TqvBarItem* linked = Items(i)->Item();
    if (linked == Item) return true;
    auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(linked);
    // The search descends through sub items' link collections.
    if (subItem && subItem->ItemLinks()->ContainsItem(Item)) return true;
  }
  return false;
}

// An item class without a registered control still gets a plain one, so
// the link keeps its place and input finds a control.
void TqvBarItemLinks::CreateControl(TqvBarItemLink* Link) {
  // Nothing happens without a window or an item, or when the link already has a control.
  if (!FBarControl || !Link->Item() || Link->Control()) return;
  TqvBarItemControlMaker maker = BarItemControlMaker(Link->Item()->ClassType());
  Link->SetControl(maker ? maker(Link) : new TqvBarItemControl(Link));
}

// A sub item open from a link of another manager's bar opens in that
// manager's windows.
TqvBarSubMenuControl* TqvBarItemLinks::CreateBarControl(bool ForContainer) {
  TqvBarManager* manager = FBarManager;
  if (auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(FOwnerObject))
    if (TqvBarItemLink* active = subItem->ActiveLink(); active && active->BarManager()) manager = active->BarManager();
  TqvBarSubMenuControl* window =
      ForContainer ? new TContainerItemSubMenuControl(manager) : new TqvBarSubMenuControl(manager);
  window->SetItemLinks(this);
  return window;
}
