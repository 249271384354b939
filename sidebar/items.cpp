// Side bar items and their collection: the linked-item rule and what the
// side bar hears when an item changes or goes.
// Unit qvsbar.
#include "platform/core/properties.h"
#include "sidebar/side_bar.h"
#include "sidebar/item_store.h"

namespace {
void PublishItemProperties(TMetaClass& cls) {
  using T = TqvSideBarItem;
  TPropertyBuilder<T> b(cls);
  b.String("Caption", &T::Caption, &T::SetCaption);
  b.String("CustomData", &T::CustomData, &T::SetCustomData);
  b.String("Hint", &T::Hint, &T::SetHint);
  // Index is never written to the form. An item's place comes from its order in the collection.
  b.Integer("Index", &T::Index, &T::SetIndex, std::nullopt).SetStoredRule([](const TObject*) { return false; });
  b.Bool("IsDefault", &T::IsDefault, &T::SetIsDefault, true);
  b.Integer("LargeImage", &T::LargeImage, &T::SetLargeImage, -1);
  b.Integer("SmallImage", &T::SmallImage, &T::SetSmallImage, -1);
  b.Reference<TqvStoredSideItem>("StoredItem", &T::StoredItem, &T::SetStoredItem);
  b.Integer("Tag", &T::Tag, &T::SetTag);
}
}  // namespace

IMPLEMENT_COLLECTION_ITEM(TqvSideBarItem, TCollectionItem, PublishItemProperties);
IMPLEMENT_ABSTRACT(TqvSideBarItems, TCollection, nullptr);

TqvSideBarItem::TqvSideBarItem(TCollection* Collection) : TCollectionItem(Collection) {}

TqvSideBarItem::~TqvSideBarItem() = default;

TqvSideBarItems* TqvSideBarItem::Items() const { return static_cast<TqvSideBarItems*>(Collection()); }

TqvSideGroup* TqvSideBarItem::Group() const { return Items() ? Items()->Group() : nullptr; }

TqvSideBar* TqvSideBarItem::SideBar() const { return Items() ? Items()->SideBar() : nullptr; }

// While linked, the getters below read the stored item live, so its later changes show at once.
bool TqvSideBarItem::Linked() const { return FStoredItem && FIsDefault; }

bool TqvSideBarItem::Loading() const {
  TqvSideBar* bar = SideBar();
  return bar && bar->ComponentState().Contains(csLoading);
}

std::string TqvSideBarItem::Caption() const { return Linked() ? FStoredItem->Caption() : FCaption; }
std::string TqvSideBarItem::Hint() const { return Linked() ? FStoredItem->Hint() : FHint; }
int TqvSideBarItem::LargeImage() const { return Linked() ? FStoredItem->LargeImage() : FLargeImage; }
int TqvSideBarItem::SmallImage() const { return Linked() ? FStoredItem->SmallImage() : FSmallImage; }
bool TqvSideBarItem::Enabled() const { return Linked() ? FStoredItem->Enabled() : FEnabled; }

// The own field is always updated. Example: linked to a stored caption "Open", SetCaption("Open")
// stays linked, while SetCaption("Save") clears IsDefault and shows "Save".
void TqvSideBarItem::SetCaption(const std::string& Value) {
  FCaption = Value;
  OwnValueChanged(FStoredItem && FStoredItem->Caption() != Value);
}

void TqvSideBarItem::SetHint(const std::string& Value) {
  FHint = Value;
  OwnValueChanged(FStoredItem && FStoredItem->Hint() != Value);
}

void TqvSideBarItem::SetLargeImage(int Value) {
  FLargeImage = Value;
  OwnValueChanged(FStoredItem && FStoredItem->LargeImage() != Value);
}

void TqvSideBarItem::SetSmallImage(int Value) {
  FSmallImage = Value;
  OwnValueChanged(FStoredItem && FStoredItem->SmallImage() != Value);
}

void TqvSideBarItem::SetEnabled(bool Value) {
  FEnabled = Value;
  OwnValueChanged(FStoredItem && FStoredItem->Enabled() != Value);
}

// A value of its own that differs from the stored item's unlinks the item's
// looks from it for good.
void TqvSideBarItem::OwnValueChanged(bool DiffersFromStored) {
  // The item is laid out again whether or not it unlinks.
  if (DiffersFromStored) FIsDefault = false;
  Relayout();
}

void TqvSideBarItem::SetIsDefault(bool Value) {
  FIsDefault = Value;
  // Turning IsDefault on copies the stored values into the own fields, so turning it off later
  // keeps showing the same values.
  if (Value && FStoredItem) {
    FCaption = FStoredItem->Caption();
    FHint = FStoredItem->Hint();
    FEnabled = FStoredItem->Enabled();
    FLargeImage = FStoredItem->LargeImage();
    FSmallImage = FStoredItem->SmallImage();
  }
  Relayout();
}

// Unlinked, the item shows its own values again: it is laid out anew too.
void TqvSideBarItem::SetStoredItem(TqvStoredSideItem* Value) {
  FStoredItem = Value;
  // While loading, only the reference is kept, so the own values read from the form stay. A null
  // Value keeps the own values and lays the item out again.
  if (Loading()) return;
  if (Value) {
    FCaption = Value->Caption();
    FSmallImage = Value->SmallImage();
    FLargeImage = Value->LargeImage();
    // Tag is copied as an int32_t, so a wider Tag is cut down to 32 bits.
    FTag = int32_t(Value->Tag());
    FIsDefault = true;
  }
  Relayout();
}

void TqvSideBarItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvSideBarItem*>(Source);
  if (!source) return TCollectionItem::Assign(Source);
  // The shown values are copied through the getters, so the copy shows what the source shows, even
  // when the copy's link state later changes.
  FStoredItem = source->FStoredItem;
  FHint = source->Hint();
  FIsDefault = source->FIsDefault;
  FCaption = source->Caption();
  FTag = source->FTag;
  FCustomData = source->FCustomData;
  FLargeImage = source->LargeImage();
  FSmallImage = source->SmallImage();
  FEnabled = source->Enabled();
  Relayout();
}

void TqvSideBarItem::Relayout() {
  // An item not in a group of a side bar only updates its fields.
  if (TqvSideBar* bar = SideBar()) bar->ItemShownChanged(this);
}

TqvSideBarItems::TqvSideBarItems(TqvSideGroup* AGroup)
    : TCollection(TqvSideBarItem::StaticClass(), AGroup), FGroup(AGroup) {}

// Clearing in the destructor removes the items while FGroup is still set.
TqvSideBarItems::~TqvSideBarItems() { Clear(); }

TqvSideBar* TqvSideBarItems::SideBar() const { return FGroup ? FGroup->SideBar() : nullptr; }

void TqvSideBarItems::Update(TCollectionItem* Item) {
  TqvSideBar* bar = SideBar();
  // Only changes in the active group lay the bar out again, and never while it loads.
  if (bar && !bar->Loading() && FGroup == bar->ActiveGroup()) bar->Relayout();
}

void TqvSideBarItems::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  // Only deletions are reported, before the item goes, so the side bar can drop its references to
  // it.
  if (Action != cnDeleting) return;
  if (TqvSideBar* bar = SideBar()) bar->ItemDestroying(static_cast<TqvSideBarItem*>(Item));
}
