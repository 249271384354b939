// The item store, its stored items, their categories and action links.
// Unit qvsbar.
#include "sidebar/item_store.h"

#include <algorithm>

#include "platform/core/action_client.h"
#include "platform/core/properties.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"
#include "platform/core/update_guard.h"
#include "platform/gfx/image_list.h"
#include "sidebar/image_refs.h"

namespace {
void PublishStoredItemProperties(TMetaClass& cls) {
  using T = TqvStoredSideItem;
  TPropertyBuilder<T> b(cls);
  b.Reference<TBasicAction>("Action", &T::Action, &T::SetAction);
  b.String("Caption", &T::Caption, &T::SetCaption, std::nullopt)
      .SetStoredRule([](const TObject* o) { return static_cast<const T*>(o)->IsCaptionStored(); });
  b.Integer("Category", &T::Category, &T::SetCategory);
  b.Bool("Enabled", &T::Enabled, &T::SetEnabled, true);
  b.String("Hint", &T::Hint, &T::SetHint)
      .SetStoredRule([](const TObject* o) { return static_cast<const T*>(o)->IsHintStored(); });
  b.Integer("LargeImage", &T::LargeImage, &T::SetLargeImage, -1);
  b.Integer("SmallImage", &T::SmallImage, &T::SetSmallImage, -1);
  b.Reference<TComponent>("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
  b.Event("OnClick", &T::OnClick);
}

void PublishStoreProperties(TMetaClass& cls) {
  using T = TqvSideBarStore;
  TPropertyBuilder<T> b(cls);
  b.Object<TStrings>("Categories", &T::Categories);
  b.Integer("DefaultLargeImage", &T::DefaultLargeImage, &T::SetDefaultLargeImage, -1);
  b.Integer("DefaultSmallImage", &T::DefaultSmallImage, &T::SetDefaultSmallImage, -1);
  b.Reference<TCustomImageList>("LargeImages", &T::LargeImages, &T::SetLargeImages);
  b.Reference<TCustomImageList>("SmallImages", &T::SmallImages, &T::SetSmallImages);
}
}  // namespace

IMPLEMENT_ABSTRACT(TStoredSideBarItemsStoreStrings, TStringList, nullptr);
IMPLEMENT_COMPONENT(TqvStoredSideItem, TComponent, PublishStoredItemProperties);
IMPLEMENT_ABSTRACT(TqvSideBarItemActionLink, TActionLink, nullptr);
IMPLEMENT_COMPONENT(TqvSideBarStore, TComponent, PublishStoreProperties);

// --- categories -----------------------------------------------------------------------

TStoredSideBarItemsStoreStrings::TStoredSideBarItemsStoreStrings(TqvSideBarStore* AStore) : FStore(AStore) {}

// Inserts through the base TStringList::Insert, so no item is renumbered. It is skipped while the
// store loads, so the streamed names are not pushed down a place, and the store's Loaded calls it
// again afterwards.
void TStoredSideBarItemsStoreStrings::EnsureDefault() {
  if (GetCount() == 0 && !FStore->ComponentState().Contains(csLoading))
    TStringList::Insert(0, LoadStr(sqvSideBarDefaultCategory));
}

// The check is skipped while loading because items may then carry any Category number. Outside
// loading, it throws when any stored item's Category equals Index.
void TStoredSideBarItemsStoreStrings::CheckNoItems(int Index) const {
  if (FStore->ComponentState().Contains(csLoading)) return;
  for (TqvStoredSideItem* item : FStore->FItems)
    if (item->Category() == Index) throw EqvSideBarError(LoadStr(sqvSideBarCategoryHasItems));
}

// Moves every item at or above From by Delta. For example, after category 1 of three is deleted,
// Renumber(2, -1) turns items in category 2 into category 1.
void TStoredSideBarItemsStoreStrings::Renumber(int From, int Delta) {
  for (TqvStoredSideItem* item : FStore->FItems)
    if (item->FCategory >= From) item->FCategory += Delta;
}

// Existing categories keep their place: extra ones go (refused while they
// have items), missing ones are added, then every name is overwritten.
void TStoredSideBarItemsStoreStrings::Assign(TPersistent* Source) {
  // Other sources go to the base Assign. Example: with three categories and two in the source,
  // index 2 is deleted through the overridden Delete, which checks it for items and renumbers.
  // Both names are then overwritten. An empty source still leaves one category, because of
  // std::max with 1, and its name stays unchanged.
  auto* source = dynamic_cast<TStrings*>(Source);
  if (!source) return TStringList::Assign(Source);
  TUpdateGuard<TStrings> guard(this);
  while (GetCount() > std::max(source->Count(), 1)) Delete(GetCount() - 1);
  while (GetCount() < source->Count()) TStringList::Insert(GetCount(), "");
  for (int i = 0; i < source->Count(); ++i) Put(i, source->Strings(i));
}

// Clear refuses while the store holds any stored item at all, not only items of one category.
// EnsureDefault then puts a category back at once.
void TStoredSideBarItemsStoreStrings::Clear() {
  if (!FStore->ComponentState().Contains(csLoading) && !FStore->FItems.empty())
    throw EqvSideBarError(LoadStr(sqvSideBarCategoryHasItems));
  TStringList::Clear();
  EnsureDefault();
}

// While Move runs (FMoving), the item check, the renumbering and the default are all skipped,
// because Move renumbers the items itself when the base move is done.
void TStoredSideBarItemsStoreStrings::Delete(int Index) {
  if (!FMoving) {
    // The check runs before the renumbering, so the only items shifted are those above Index.
    // Example: deleting 1 of [A,B,C] moves C's items from 2 to 1.
    CheckNoItems(Index);
    Renumber(Index + 1, -1);
  }
  TStringList::Delete(Index);
  // Deleting the last category adds the default back, so outside loading the list never stays
  // empty.
  if (!FMoving) EnsureDefault();
}

// The base inserts first. While loading or moving, the items keep their numbers, so Category
// values read from the form stay as they were. Example: inserting at 1 moves items in 1 and 2 to 2
// and 3.
void TStoredSideBarItemsStoreStrings::Insert(int Index, const std::string& S) {
  TStringList::Insert(Index, S);
  if (FMoving || FStore->ComponentState().Contains(csLoading)) return;
  // The new category sits at Index: the items from there on shift up.
  for (TqvStoredSideItem* item : FStore->FItems)
    if (item->FCategory >= Index) ++item->FCategory;
}

// The items follow the moved name. Example: Move(1, 3) puts items in 1 into 3 and moves items in 2
// and 3 down to 1 and 2. Move(2, 0) puts items in 2 into 0 and moves items in 0 and 1 up to 1 and
// 2.
void TStoredSideBarItemsStoreStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  FMoving = true;
  // If the base move throws, FMoving is reset before the exception passes on, so later Delete and
  // Insert calls still check and renumber.
  try {
    TStringList::Move(CurIndex, NewIndex);
  } catch (...) {
    FMoving = false;
    throw;
  }
  FMoving = false;
  for (TqvStoredSideItem* item : FStore->FItems) {
    int& c = item->FCategory;
    if (c == CurIndex)
      c = NewIndex;
    else if (CurIndex < NewIndex && c > CurIndex && c <= NewIndex)
      --c;
    else if (NewIndex < CurIndex && c >= NewIndex && c < CurIndex)
      ++c;
  }
}

// The base exchange runs first, so if it throws, no item is renumbered. Only items in the two
// categories swap numbers.
void TStoredSideBarItemsStoreStrings::Exchange(int Index1, int Index2) {
  TStringList::Exchange(Index1, Index2);
  for (TqvStoredSideItem* item : FStore->FItems) {
    if (item->FCategory == Index1)
      item->FCategory = Index2;
    else if (item->FCategory == Index2)
      item->FCategory = Index1;
  }
}

// --- stored items ---------------------------------------------------------------------

TqvStoredSideItem::TqvStoredSideItem(TComponent* AOwner)
    : TComponent(AOwner), FCaption(LoadStr(sqvSideBarNewItem)) {}

TqvStoredSideItem::~TqvStoredSideItem() = default;

// Leaving the store removes every side bar item linked to this item and tells the editor. Dropping
// the action ends the link before the component is torn down.
void TqvStoredSideItem::BeforeDestruction() {
  SetStore(nullptr);
  SetAction(nullptr);
  TComponent::BeforeDestruction();
}

// The action reference is resolved only once loading is done. ActionChange is then run with
// CheckDefaults, so only values still at their initial state take the action's.
void TqvStoredSideItem::Loaded() {
  TComponent::Loaded();
  if (TBasicAction* action = Action()) ActionChange(action, true);
}

TComponent* TqvStoredSideItem::GetParentComponent() const { return FStore; }

// Any parent other than a TqvSideBarStore is ignored. This keeps the item a child of its store
// when it is streamed.
void TqvStoredSideItem::SetParentComponent(TComponent* Value) {
  if (auto* store = dynamic_cast<TqvSideBarStore*>(Value)) SetStore(store);
}

// Setting the same store again does nothing, which keeps each item in FItems once. The old store
// drops the item, and with it the side bar items linked to it, before the new store adds it.
void TqvStoredSideItem::SetStore(TqvSideBarStore* Value) {
  if (Value == FStore) return;
  if (FStore) FStore->RemoveStoredItem(this);
  FStore = Value;
  if (FStore) FStore->AddStoredItem(this);
}

// Outside loading, the value is ignored silently when there is no store or it lies outside [0,
// Count). Example: with three categories, SetCategory(3) changes nothing.
void TqvStoredSideItem::SetCategory(int Value) {
  if (Value == FCategory) return;
  bool loading = ComponentState().Contains(csLoading);
  if (!loading && (!FStore || Value < 0 || Value >= FStore->Categories()->Count())) return;
  FCategory = Value;
  if (FStore) FStore->NotifyEditor();
}

// Each setter returns early on an equal value, so side bars are laid out again only on a real
// change.
void TqvStoredSideItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed();
}

void TqvStoredSideItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed();
}

void TqvStoredSideItem::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  Changed();
}

void TqvStoredSideItem::SetLargeImage(int Value) {
  if (Value == FLargeImage) return;
  FLargeImage = Value;
  Changed();
}

void TqvStoredSideItem::SetSmallImage(int Value) {
  if (Value == FSmallImage) return;
  FSmallImage = Value;
  Changed();
}

// An item without a store changes only itself. An item in a store has every side bar attached to
// that store laid out again.
void TqvStoredSideItem::Changed() {
  if (!FStore) return;
  FStore->RelayoutSideBars();
  FStore->NotifyEditor();
}

// FreeNotification lets Notification clear FPopupMenu when the menu is freed.
void TqvStoredSideItem::SetPopupMenu(TComponent* Value) {
  if (Value == FPopupMenu) return;
  FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

TBasicAction* TqvStoredSideItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TqvStoredSideItem::SetAction(TBasicAction* Value) {
  AssignAction(this, FActionLink, Value, &TqvStoredSideItem::CreateActionLink, &TqvStoredSideItem::ActionChange);
}

TqvSideBarItemActionLink* TqvStoredSideItem::CreateActionLink() { return new TqvSideBarItemActionLink(this); }

// Actions that are not TCustomAction are ignored. SmallImage is never taken from the action. With
// CheckDefaults, Enabled is taken only while the item is still enabled, and LargeImage only while
// it is still -1.
void TqvStoredSideItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  // While this item is read from its form, the values it stores come first.
  CheckDefaults = CheckDefaults || ComponentState().Contains(csLoading);
  // A caption counts as initial when it is empty or still the new-item text from the string table.
  // Any other caption is kept.
  if (!CheckDefaults || FCaption.empty() || FCaption == LoadStr(sqvSideBarNewItem)) SetCaption(action->Caption());
  if (!CheckDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!CheckDefaults || FHint.empty()) SetHint(action->Hint());
  if (!CheckDefaults || FLargeImage == -1) SetLargeImage(action->ImageIndex());
}

// Through the link, the caption is linked only while it still equals the action's. So a caption
// changed to differ from the action's is written to the form.
bool TqvStoredSideItem::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }

bool TqvStoredSideItem::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }

// Only removals matter: the references to a freed action, popup menu or store are dropped so that
// none is left dangling.
void TqvStoredSideItem::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == Action()) FActionLink.reset();
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
  if (AComponent == FStore) FStore = nullptr;
}

// --- action link ----------------------------------------------------------------------

bool TqvSideBarItemActionLink::IsCaptionLinked() const {
  // Linked means the base rule holds and the item's value still equals the action's. Example: an
  // item renamed to something other than the action's caption no longer follows caption changes.
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TqvSideBarItemActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TqvSideBarItemActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}

bool TqvSideBarItemActionLink::IsImageIndexLinked() const {
  return TActionLink::IsImageIndexLinked() && FClient->LargeImage() == CustomAction()->ImageIndex();
}

// The check compares against the action's value before this update. Each setter below forwards the
// action's change only to an item still showing the action's value.
void TqvSideBarItemActionLink::SetCaption(const std::string& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TqvSideBarItemActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TqvSideBarItemActionLink::SetHint(const std::string& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}

void TqvSideBarItemActionLink::SetImageIndex(int Value) {
  if (IsImageIndexLinked()) FClient->SetLargeImage(Value);
}

// The action's visibility is mapped onto the item's Enabled. The item is enabled only when the
// action is visible, enabled linking holds, and the action exists and is enabled.
void TqvSideBarItemActionLink::SetVisible(bool Value) {
  TCustomAction* action = CustomAction();
  FClient->SetEnabled(Value && TActionLink::IsEnabledLinked() && action && action->Enabled());
}

// --- store ----------------------------------------------------------------------------

TqvSideBarStore::TqvSideBarStore(TComponent* AOwner)
    : TComponent(AOwner),
      FCategories(new TStoredSideBarItemsStoreStrings(this)),
      FLargeImagesLink(new TChangeLink),
      FSmallImagesLink(new TChangeLink) {
  // Created outside loading, the store starts with one category. Changes to either image list
  // reach ImagesChanged, which lays out the side bars again.
  FCategories->EnsureDefault();
  FLargeImagesLink->OnChange = TNotifyEvent(this, &TqvSideBarStore::ImagesChanged);
  FSmallImagesLink->OnChange = TNotifyEvent(this, &TqvSideBarStore::ImagesChanged);
}

TqvSideBarStore::~TqvSideBarStore() {
  // FDestroying stops NotifyEditor during teardown. Freeing an item runs its BeforeDestruction and
  // SetStore(nullptr), which erases it from FItems, so the loop moves forward. The side bar loop
  // likewise ends only if each SetStore(nullptr) takes the bar out of FSideBars.
  FDestroying = true;
  while (!FItems.empty()) FItems.back()->Free();
  while (!FSideBars.empty()) FSideBars.back()->SetStore(nullptr);
  SetLargeImages(nullptr);
  SetSmallImages(nullptr);
}

void TqvSideBarStore::Loaded() {
  TComponent::Loaded();
  // A form that streamed no category names gets the default once loading ends.
  FCategories->EnsureDefault();
}

// Only items owned by Root are reported, so items owned by another component are not streamed with
// this root.
void TqvSideBarStore::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TqvStoredSideItem* item : FItems)
    if (item->Owner() == Root) Proc(item);
}

// This is a linear search, and the first match in FItems wins.
TqvStoredSideItem* TqvSideBarStore::FindStoredItem(const std::string& Name) const {
  for (TqvStoredSideItem* item : FItems)
    if (SameText(item->Name(), Name)) return item;
  return nullptr;
}

// Assign keeps existing categories in place rather than rebuilding the list, so item numbers stay
// valid.
void TqvSideBarStore::SetCategories(TStrings* Value) { FCategories->Assign(Value); }

// The side bars are laid out again only when QvSbSetImageList returns true.
void TqvSideBarStore::SetLargeImages(TCustomImageList* Value) {
  if (QvSbSetImageList(FLargeImages, Value, FLargeImagesLink.get(), this)) RelayoutSideBars();
}

void TqvSideBarStore::SetSmallImages(TCustomImageList* Value) {
  if (QvSbSetImageList(FSmallImages, Value, FSmallImagesLink.get(), this)) RelayoutSideBars();
}

void TqvSideBarStore::SetDefaultLargeImage(int Value) {
  // -1 is accepted and anything below it is ignored.
  if (Value < -1 || Value == FDefaultLargeImage) return;
  FDefaultLargeImage = Value;
  RelayoutSideBars();
}

void TqvSideBarStore::SetDefaultSmallImage(int Value) {
  if (Value < -1 || Value == FDefaultSmallImage) return;
  FDefaultSmallImage = Value;
  RelayoutSideBars();
}

void TqvSideBarStore::ImagesChanged(TObject* Sender) { RelayoutSideBars(); }

// No duplicate check is done here: SetStore's same-value check keeps each item in FItems once.
void TqvSideBarStore::AddStoredItem(TqvStoredSideItem* Item) {
  FItems.push_back(Item);
  NotifyEditor();
}

void TqvSideBarStore::RemoveStoredItem(TqvStoredSideItem* Item) {
  // Side bar items are unlinked before the item leaves FItems.
  UnlinkItemsOf(Item);
  std::erase(FItems, Item);
  NotifyEditor();
}

// Side bar items linked to a stored item that goes go with it.
void TqvSideBarStore::UnlinkItemsOf(TqvStoredSideItem* Item) {
  for (TqvSideBar* bar : FSideBars) {
    for (int g = 0; g < bar->Groups()->Count(); ++g) {
      TqvSideBarItems* items = bar->Groups()->Items(g)->Items();
      // This walks backwards because Delete shifts later indices. Example: with matches at 1 and
      // 2, i = 2 is deleted, then i = 1, and neither is skipped.
      for (int i = items->Count() - 1; i >= 0; --i)
        if (items->Items(i)->StoredItem() == Item) items->Delete(i);
    }
  }
}

void TqvSideBarStore::AddSideBar(TqvSideBar* SideBar) {
  // A side bar already in the list is not added twice.
  if (std::find(FSideBars.begin(), FSideBars.end(), SideBar) == FSideBars.end()) FSideBars.push_back(SideBar);
}

void TqvSideBarStore::RemoveSideBar(TqvSideBar* SideBar) { std::erase(FSideBars, SideBar); }

void TqvSideBarStore::RelayoutSideBars() {
  for (TqvSideBar* bar : FSideBars) bar->Relayout();
}

void TqvSideBarStore::NotifyEditor() {
  if (!FDestroying && OnEditorNotify.Assigned()) OnEditorNotify(this);
}

void TqvSideBarStore::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A freed image list is released as if it were set to null, which also lays out the side bars
  // again.
  if (AComponent == FLargeImages) SetLargeImages(nullptr);
  if (AComponent == FSmallImages) SetSmallImages(nullptr);
}
