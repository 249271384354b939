// Side bar groups and their collection: what the side bar hears when a
// group is made, changed or goes.
// Unit qvsbar.
#include "platform/core/properties.h"
#include "platform/core/string_table.h"
#include "platform/core/weak_ref.h"
#include "sidebar/side_bar.h"

namespace {
// IconType's names, one for each icon type in order.
const TEnumInfo IconTypeInfo{"qvsgLargeIcon", "qvsgSmallIcon"};

void PublishGroupProperties(TMetaClass& cls) {
  using T = TqvSideGroup;
  TPropertyBuilder<T> b(cls);
  b.String("Caption", &T::Caption, &T::SetCaption, std::nullopt);
  // The stored rule always returns false, so Index is published but never written out.
  b.Integer("Index", &T::Index, &T::SetIndex, std::nullopt).SetStoredRule([](const TObject*) { return false; });
  b.Enum("IconType", &T::IconType, &T::SetIconType, IconTypeInfo, qvsgLargeIcon);
  b.Object<TCollection>("Items", &T::Items);
  b.Bool("Visible", &T::Visible, &T::SetVisible, true);
}
}  // namespace

IMPLEMENT_COLLECTION_ITEM(TqvSideGroup, TCollectionItem, PublishGroupProperties);
IMPLEMENT_ABSTRACT(TqvSideGroups, TCollection, nullptr);

// Each group owns its item collection from the start and begins with the caption loaded for
// sqvSideBarNewGroup.
TqvSideGroup::TqvSideGroup(TCollection* Collection)
    : TCollectionItem(Collection), FItems(new TqvSideBarItems(this)), FCaption(LoadStr(sqvSideBarNewGroup)) {}

TqvSideGroup::~TqvSideGroup() {
  // The items go while the group is still whole and in its side bar.
  FItems.reset();
}

// Null while the group is in no collection. Otherwise the collection is taken to be the side bar's
// groups.
TqvSideBar* TqvSideGroup::SideBar() const {
  return Collection() ? static_cast<TqvSideGroups*>(Collection())->SideBar() : nullptr;
}

// The side bar hears of the group only once construction is complete.
void TqvSideGroup::AfterConstruction() {
  TCollectionItem::AfterConstruction();
  if (TqvSideBar* bar = SideBar()) bar->GroupCreated(this);
}

// FDestroying is set before the side bar is told, so anything GroupDestroying calls can see the
// group going.
void TqvSideGroup::BeforeDestruction() {
  FDestroying = true;
  if (TqvSideBar* bar = SideBar()) bar->GroupDestroying(this);
  TCollectionItem::BeforeDestruction();
}

void TqvSideGroup::SetTopVisibleItem(int Value) {
  // The top item must be the index of an existing item: a value below 0 or past the last item is
  // ignored.
  if (Value == FTopVisibleItem || Value < 0 || Value >= FItems->Count()) return;
  FTopVisibleItem = Value;
  RelayoutIfActive();
}

void TqvSideGroup::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  TqvSideBar* bar = SideBar();
  if (!bar) return;
  // The caption event may free the side bar. The weak reference keeps the relayout from touching
  // it then.
  TWeakRef watch(bar);
  // The event is not raised while the bar loads or is destroyed, or while Assign copies the
  // caption.
  if (!bar->Loading() && !bar->Destroying() && !FAssigning) bar->OnChangeGroupCaption(this, this);
  if (watch && bar->FPainter) bar->Relayout();
}

void TqvSideGroup::SetIconType(TqvSideGroupIconType Value) {
  if (Value == FIconType) return;
  FIconType = Value;
  // A new icon type starts scrolling again from the first item.
  FTopVisibleItem = 0;
  RelayoutIfActive();
}

void TqvSideGroup::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // Unlike caption and icon changes, visibility relays out the whole bar, not only the active
  // group's items.
  if (TqvSideBar* bar = SideBar()) bar->Relayout();
}

void TqvSideGroup::RelayoutIfActive() {
  TqvSideBar* bar = SideBar();
  if (bar && bar->ActiveGroup() == this) bar->RelayoutItems();
}

void TqvSideGroup::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvSideGroup*>(Source);
  if (!source) return TCollectionItem::Assign(Source);
  // FAssigning mutes the caption event for the copy only; the other setters and the items still
  // notify as usual.
  FAssigning = true;
  SetCaption(source->FCaption);
  FAssigning = false;
  SetIconType(source->FIconType);
  SetVisible(source->FVisible);
  FItems->Assign(source->FItems.get());
}

TqvSideGroups::TqvSideGroups(TqvSideBar* ASideBar)
    : TCollection(TqvSideGroup::StaticClass(), ASideBar), FSideBar(ASideBar) {}

TqvSideGroups::~TqvSideGroups() { Clear(); }

// Only a change to the whole collection, with a null Item, reaches the side bar. A change to one
// group does not.
void TqvSideGroups::Update(TCollectionItem* Item) {
  if (!Item) FSideBar->GroupsChanged();
}
