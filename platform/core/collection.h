#pragma once
// TCollection, an owned list of TCollectionItem objects of one item class,
// and the item base. A collection is a persistent property of its owner
// (GetOwner), so form descriptions store its items.
//
// Make items with TCollection::Add or Insert, or with the item class's
// metaclass (Create(collection)): the item joins the collection in its
// constructor, and the collection hears of it (Notify cnAdded, then Update)
// from AfterConstruction, once the item is whole. A destroyed item is
// announced (cnDeleting) while whole and leaves (cnExtracting, Update) from
// its base destructor, when only its TCollectionItem part is left, so that
// the item's own destructor still has its collection.

#include <string>
#include <vector>

#include "platform/core/persistent.h"

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
  DECLARE_CLASS(TCollectionItem, TPersistent)
public:
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  // Leaves the current collection and joins the end of Value, which must
  // hold items of this class (else EListError).
  virtual void SetCollection(TCollection* Value);
  // The position in the collection, -1 without one. Setting it moves the
  // item and reports a change of all items.
  int Index() const;
  virtual void SetIndex(int Value);
  // Given when the item joins a collection; increasing, never reused there.
  int ID() const { return FID; }
  virtual std::string DisplayName() const { return ClassName(); }
  virtual void SetDisplayName(const std::string& Value) { Changed(false); }

  // "<collection path>[<index>]", or the class name outside a collection.
  std::string GetNamePath() const override;
  TPersistent* GetOwner() const override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

protected:
  // Reports a change of this item, or with AllItems of every item, to the
  // collection's Update, unless the collection is updating.
  void Changed(bool AllItems);

private:
  friend class TCollection;

  TCollection* FCollection = nullptr;
  int FID = 0;
  bool FAnnounced = false;
};

class TCollection : public TPersistent {
  DECLARE_CLASS(TCollection, TPersistent)
public:
  // ItemClass must derive from TCollectionItem. Owner is the persistent
  // object that holds the collection as a property.
  explicit TCollection(const TMetaClass* ItemClass, TPersistent* Owner = nullptr);
  ~TCollection() override;

  const TMetaClass* ItemClass() const { return FItemClass; }
  TPersistent* Owner() const { return FOwner; }
  TPersistent* GetOwner() const override { return FOwner; }
  int Count() const { return int(FItems.size()); }
  // Raises EListError for a bad index.
  TCollectionItem* Items(int Index) const;
  // Assigns Value to the item at Index.
  void SetItems(int Index, TCollectionItem* Value);

  TCollectionItem* Add();
  // Adds an item and moves it to Index (0..Count).
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  TCollectionItem* FindItemID(int ID) const;
  // From another collection: inside BeginUpdate/EndUpdate, clears, then adds
  // one item per source item and assigns it from that item.
  void Assign(TPersistent* Source) override;
  // "<owner path>.<property name>", or the class name when either is unknown.
  std::string GetNamePath() const override;

  // Nested; the last EndUpdate reports a change of all items.
  virtual void BeginUpdate() { ++FUpdateCount; }
  virtual void EndUpdate();

protected:
  // An item changed, or, with nullptr, all items or the set of items.
  virtual void Update(TCollectionItem* Item) {}
  // An item joined, is leaving, or is about to be destroyed.
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action) {}
  // Update(nullptr) unless updating.
  void Changed();
  int UpdateCount() const { return FUpdateCount; }

private:
  friend class TCollectionItem;

  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  void Announce(TCollectionItem* Item);
  std::string PropName() const;

  const TMetaClass* FItemClass;
  TPersistent* FOwner;
  std::vector<TCollectionItem*> FItems;
  int FUpdateCount = 0;
  int FNextID = 0;
};

namespace detail {
template <class T>
TObject* CreateCollectionItem(TObject* owner) {
  return new T(dynamic_cast<TCollection*>(owner));
}
}  // namespace detail

// In the item class's .cpp: the metaclass creates items with the collection
// as the owner argument.
#define IMPLEMENT_COLLECTION_ITEM(Class, Parent, Props) \
  IMPLEMENT_CLASS_WITH(Class, Parent, &detail::CreateCollectionItem<Class>, Props, true)
