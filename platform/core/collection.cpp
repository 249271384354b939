/*
 * Keeps each collection's item list in step with every item's collection pointer, ID and announced
 * flag. Items join through InsertItem, from their constructor or SetCollection, and are announced
 * (Notify cnAdded, then Changed) from AfterConstruction or at once by SetCollection. They leave
 * through RemoveItem, which sends cnExtracting and Changed only for announced items. Changes reach
 * Update only while FUpdateCount is zero; Clear and Assign run under a TUpdateGuard, and the
 * destructor holds the count at one.
 */
#include "platform/core/collection.h"

#include <algorithm>

#include "platform/core/list.h"
#include "platform/core/properties.h"
#include "platform/core/update_guard.h"

IMPLEMENT_COLLECTION_ITEM(TCollectionItem, TPersistent, nullptr);
IMPLEMENT_ABSTRACT(TCollection, TPersistent, nullptr);

// TCollectionItem

TCollectionItem::TCollectionItem(TCollection* Collection) {
  // The item is listed and given its ID now but not announced, since its derived part is not built
  // yet.
  if (Collection) Collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
  // This runs after the derived destructors, so cnExtracting sees only the TCollectionItem part;
  // cnDeleting went out earlier from BeforeDestruction.
  if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::AfterConstruction() {
  // FAnnounced keeps an item already announced from being announced twice.
  if (FCollection && !FAnnounced) FCollection->Announce(this);
}

void TCollectionItem::BeforeDestruction() {
  if (FCollection && FAnnounced) FCollection->Notify(this, cnDeleting);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == FCollection) return;
  // The check comes before leaving, so a rejected Value leaves the item where it was.
  if (Value && !InheritsFrom(Value->ItemClass())) throw EListError("Invalid property value");
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) {
    Value->InsertItem(this);
    // The item is whole here, so it is announced at once.
    Value->Announce(this);
  }
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& items = FCollection->FItems;
  return int(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  int current = Index();
  if (current < 0 || current == Value) return;
  auto& items = FCollection->FItems;
  // Example: items A, B, C and A moved to 2: erase gives B, C, and insert at 2 gives B, C, A.
  if (Value < 0 || Value >= int(items.size())) ListIndexError(Value);
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, this);
  // A move shifts other items' indexes, so all items are reported.
  Changed(true);
}

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

std::string TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

// TCollection

TCollection::TCollection(const TMetaClass* ItemClass, TPersistent* Owner)
    : FItemClass(ItemClass), FOwner(Owner) {
  if (!ItemClass || !ItemClass->InheritsFrom(TCollectionItem::StaticClass()))
    throw EInvalidOperation("A collection needs a collection item class");
}

TCollection::~TCollection() {
  FUpdateCount = 1;
  while (!FItems.empty()) FItems.back()->Free();
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[size_t(Index)];
}

void TCollection::SetItems(int Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

TCollectionItem* TCollection::Add() { return static_cast<TCollectionItem*>(FItemClass->Create(this)); }

TCollectionItem* TCollection::Insert(int Index) {
  // Index may equal Count. It is checked before Add, so a bad index adds nothing.
  if (Index < 0 || Index > Count()) ListIndexError(Index);
  TCollectionItem* item = Add();
  // Add put the item last; with Index equal to the old Count, SetIndex finds it already there and
  // returns.
  item->SetIndex(Index);
  return item;
}

void TCollection::Delete(int Index) { Items(Index)->Free(); }

void TCollection::Clear() {
  if (FItems.empty()) return;
  // The guard holds the changes back while the list empties.
  TUpdateGuard update(this);
  while (!FItems.empty()) FItems.back()->Free();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  // FNextID only grows, so IDs are unique within a collection; an unknown ID gives null.
  auto it = std::find_if(FItems.begin(), FItems.end(), [ID](TCollectionItem* i) { return i->FID == ID; });
  return it == FItems.end() ? nullptr : *it;
}

void TCollection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCollection*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning to itself would clear the source before copying it.
  if (source == this) return;
  TUpdateGuard update(this);
  Clear();
  for (int i = 0; i < source->Count(); ++i) Add()->Assign(source->Items(i));
}

std::string TCollection::GetNamePath() const {
  std::string ownerPath = FOwner ? FOwner->GetNamePath() : std::string();
  // ownerPath is non-empty only with an owner, so PropName always has one.
  std::string prop = ownerPath.empty() ? std::string() : PropName();
  return prop.empty() ? ClassName() : ownerPath + "." + prop;
}

std::string TCollection::PropName() const {
  for (const TPropInfo* p : FOwner->ClassType()->Properties())
    if (p->Nested(FOwner) == this) return p->Name();
  return {};
}

void TCollection::EndUpdate() {
  // An unmatched EndUpdate keeps the count at zero but still reports a change.
  if (FUpdateCount > 0) --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  Item->FCollection = this;
  Item->FID = FNextID++;
}

void TCollection::Announce(TCollectionItem* Item) {
  // The flag is set first, so a later RemoveItem sends cnExtracting.
  Item->FAnnounced = true;
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  // An item never announced leaves without any notification.
  bool announced = Item->FAnnounced;
  if (announced) Notify(Item, cnExtracting);
  std::erase(FItems, Item);
  Item->FCollection = nullptr;
  Item->FAnnounced = false;
  if (announced) Changed();
}
