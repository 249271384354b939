// The side bar control: construction, properties, activating groups,
// clicking items, and what it does when groups and items come and go.
// Unit qvsbar.
#include "sidebar/side_bar.h"

#include "platform/controls/application.h"
#include "platform/controls/destroying_work.h"
#include "platform/controls/edit.h"
#include "platform/controls/hint_window.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "sidebar/image_refs.h"
#include "platform/gfx/picture.h"
#include "sidebar/item_drag.h"
#include "sidebar/painter.h"
#include "sidebar/item_store.h"
#include "sidebar/view_info.h"

// Each owned look object reports its changes through LooksChanged, and both image links report
// through ImagesChanged; both handlers only call Relayout.
TqvSideBar::TqvSideBar(TComponent* AOwner)
    : TCustomPanel(AOwner),
      FGroups(new TqvSideGroups(this)),
      FBkGround(new TqvSideBarBackGround),
      FBkPicture(new TPicture),
      FGroupFont(new TFont),
      FItemFont(new TFont),
      FLargeImagesLink(new TChangeLink),
      FSmallImagesLink(new TChangeLink) {
  // The panel takes no child controls and does not take its name as its caption.
  SetControlStyle(ControlStyle() - csAcceptsControls - csSetCaption);
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  SetAlign(alLeft);
  // The default is 150 wide and 300 high, aligned to the left edge, with item text in clWindow
  // over a clGrayText background.
  SetBounds(0, 0, 150, 300);
  SetColor(clGrayText);
  SetParentColor(false);
  FItemFont->SetColor(clWindow);
  FBkGround->OnChange = TNotifyEvent(this, &TqvSideBar::LooksChanged);
  FBkPicture->OnChange = TNotifyEvent(this, &TqvSideBar::LooksChanged);
  FGroupFont->OnChange = TNotifyEvent(this, &TqvSideBar::LooksChanged);
  FItemFont->OnChange = TNotifyEvent(this, &TqvSideBar::LooksChanged);
  FLargeImagesLink->OnChange = TNotifyEvent(this, &TqvSideBar::ImagesChanged);
  FSmallImagesLink->OnChange = TNotifyEvent(this, &TqvSideBar::ImagesChanged);
  FHintWindow = new THintWindow(this);
}

TqvSideBar::~TqvSideBar() {
  // Set first so that Relayout, ActivateGroup, GroupsChanged and most of ItemDestroying return at
  // once while the images, store and groups are let go.
  FDestroying = true;
  StopScrollTimer();
  SetLargeImages(nullptr);
  SetSmallImages(nullptr);
  SetStore(nullptr);
  FGroups.reset();
  // The painter goes after the groups; Relayout cannot recreate it meanwhile because FDestroying
  // is already set.
  FPainter.reset();
}

void TqvSideBar::BeforeDestruction() {
  RunDestroyingWork(this, [this] { SaveLayoutIfAsked(); });
  // A drag of this side bar's items ends while the side bar is whole.
  if (Dragging()) EndDrag(false);
  // Set only after the layout is saved and any drag has ended. EndRename(false) then frees an open
  // editor without applying its text, though OnAfterEdit still fires.
  FDestroying = true;
  EndRename(false);
  TCustomPanel::BeforeDestruction();
}

void TqvSideBar::Loaded() {
  TCustomPanel::Loaded();
  // The registry is read only at run time, and only with StoreInRegistry on and a non-empty path.
  if (FStoreInRegistry && !FRegistryPath.empty() && !ComponentState().Contains(csDesigning))
    LoadFromRegistry(FRegistryPath);
  // GroupCreated skips activation while loading, so the saved index picks the group here. An index
  // past the visible groups gives null, and ActivateGroup then opens the first visible group.
  if (!FActiveGroup) ActivateGroup(VisibleGroup(FActiveGroupIndex));
}

bool TqvSideBar::Loading() const { return ComponentState().Contains(csLoading); }

void TqvSideBar::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvSideBar*>(Source);
  if (!source) return TCustomPanel::Assign(Source);
  // FAssigning makes each Relayout during the copy return early, leaving one at the end. SetStore
  // runs before the groups are copied because a changed store clears the groups.
  FAssigning = true;
  SetStore(source->FStore);
  FGroups->Assign(source->FGroups.get());
  SetSmallImages(source->FSmallImages);
  SetLargeImages(source->FLargeImages);
  FAssigning = false;
  Relayout();
}

// --- groups ---------------------------------------------------------------------------

void TqvSideBar::SetGroups(TqvSideGroups* Value) {
  FGroups->Assign(Value);
  SetActiveGroupIndex(0);
  Relayout();
}

int TqvSideBar::VisibleGroupCount() const {
  int count = 0;
  for (int i = 0; i < FGroups->Count(); ++i)
    if (FGroups->Items(i)->Visible()) ++count;
  return count;
}

TqvSideGroup* TqvSideBar::VisibleGroup(int Index) const {
  for (int i = 0; i < FGroups->Count(); ++i) {
    TqvSideGroup* group = FGroups->Items(i);
    // Index counts down on each visible group. With groups visible, hidden and visible, Index 1
    // returns the third group; a negative Index never reaches 0 and gives null.
    if (group->Visible() && Index-- == 0) return group;
  }
  return nullptr;
}

void TqvSideBar::UpdateStoredActions() {
  // Each stored item's action link updates before a group opens; this is skipped without a store
  // and at design time.
  if (!FStore || ComponentState().Contains(csDesigning)) return;
  for (int i = 0; i < FStore->StoredItemCount(); ++i)
    if (TqvSideBarItemActionLink* link = FStore->StoredItems(i)->ActionLink()) link->Update();
}

void TqvSideBar::ActivateGroup(TqvSideGroup* Group) {
  UpdateStoredActions();
  // A hidden group, or one being destroyed, counts as null.
  if (Group && (!Group->Visible() || Group->Destroying())) Group = nullptr;
  // Asking again for the active group does nothing, but null always goes on and picks the first
  // visible group again.
  if ((Group && Group == FActiveGroup) || FDestroying) return;
  FFocusedItem = nullptr;
  FFocusedPressed = false;
  FDropItem = nullptr;
  FDropPosition = dpNone;
  FActiveGroup = Group ? Group : VisibleGroup(0);
  FActiveGroupIndex = -1;
  // The index is the group's position among the visible groups. With A, B and C visible,
  // activating C gives 2; it stays -1 when no group is visible.
  for (int i = 0; FActiveGroup && i < VisibleGroupCount(); ++i)
    if (VisibleGroup(i) == FActiveGroup) FActiveGroupIndex = i;
  // The group that opens is shown from its first item.
  if (FActiveGroup) FActiveGroup->FTopVisibleItem = 0;
  // OnChangeActiveGroup may free the side bar, so Relayout runs only if it survives.
  TWeakRef watch(this);
  OnChangeActiveGroup(this);
  if (watch) Relayout();
}

void TqvSideBar::SetActiveGroupIndex(int Value) {
  if (Value == FActiveGroupIndex) return;
  // The change animates from the group that was open.
  if (FActiveGroup && !FActiveGroup->Destroying()) FPrevActiveGroup = FActiveGroup;
  int visible = VisibleGroupCount();
  // An index out of range becomes 0; for example, 5 with three visible groups opens the first.
  // With no visible group, only the index changes.
  FActiveGroupIndex = Value >= 0 && Value < visible ? Value : 0;
  if (visible > 0) ActivateGroup(VisibleGroup(FActiveGroupIndex));
}

void TqvSideBar::GroupCreated(TqvSideGroup* Group) {
  // While loading, Loaded chooses the active group instead.
  if (Loading()) return;
  if (!FActiveGroup) ActivateGroup(Group);
  Relayout();
}

void TqvSideBar::GroupDestroying(TqvSideGroup* Group) {
  // Every stored pointer to the group is dropped before it is freed.
  if (FHotGroup == Group) FHotGroup = nullptr;
  if (FPrevActiveGroup == Group) FPrevActiveGroup = nullptr;
  if (FEditGroup == Group || (FEditItem && FEditItem->Group() == Group)) EndRename(false);
  // The collection reports the change once the group has left; with no
  // active group the first visible one opens then.
  if (FActiveGroup == Group) FActiveGroup = nullptr;
}

void TqvSideBar::GroupsChanged() {
  if (Loading() || FDestroying) return;
  // ActivateGroup does its own Relayout, so only one of the two runs.
  if (!FActiveGroup)
    ActivateGroup(nullptr);
  else
    Relayout();
}

// --- items ----------------------------------------------------------------------------

void TqvSideBar::ItemDestroying(TqvSideBarItem* Item) {
  // The current drag, which may belong to any side bar, hears of every item that goes, even while
  // this side bar is being destroyed.
  if (TqvSideBarDragObject* drag = TqvSideBarDragObject::Current()) drag->ItemDestroyed(Item);
  if (FDestroying) return;
  if (FEditItem == Item) EndRename(false);
  if (FFocusedItem == Item) HideItemHint();
  // This is taken before OnDeleteItem runs. ItemShown never creates a painter: with none, the item
  // counts as not shown and no Relayout follows.
  bool shown = ItemShown(Item);
  if (OnDeleteItem.Assigned()) OnDeleteItem(this, Item);
  // These are cleared only after OnDeleteItem, so the handler still sees the item as selected,
  // focused or under the drop mark.
  if (FSelectedItem == Item) FSelectedItem = nullptr;
  if (FFocusedItem == Item) FFocusedItem = nullptr;
  if (FDropItem == Item) {
    FDropItem = nullptr;
    FDropPosition = dpNone;
  }
  if (shown) Relayout();
}

bool TqvSideBar::ItemShown(TqvSideBarItem* Item) {
  return FPainter && ViewInfo()->FindItem(Item) != nullptr;
}

void TqvSideBar::ItemShownChanged(TqvSideBarItem* Item) {
  // Only items of the active group cause a Relayout.
  if (!Loading() && Item->Group() == FActiveGroup) Relayout();
}

void TqvSideBar::DoItemClick(TqvSideBarItem* Item) {
  if (!Item || !Item->Enabled()) return;
  TqvStoredSideItem* stored = Item->StoredItem();
  bool handled = stored && stored->OnClick.Assigned();
  // The action may free the side bar or the item.
  TWeakRef watch(this);
  TWeakRef item(Item);
  if (handled)
    stored->OnClick(this, Item);
  else if (stored && stored->ActionLink())
    stored->ActionLink()->Execute();
  // OnItemClick runs after the action as well, and also when there is no stored item. It is
  // skipped only when the stored item's OnClick handled the click, or when the side bar or item is
  // gone.
  if (!handled && watch && item) OnItemClick(this, Item);
}

// --- properties -----------------------------------------------------------------------

void TqvSideBar::LooksChanged(TObject* Sender) { Relayout(); }

void TqvSideBar::ImagesChanged(TObject* Sender) { Relayout(); }

void TqvSideBar::SetBkGround(TqvSideBarBackGround* Value) { FBkGround->Assign(Value); }

void TqvSideBar::SetBkPicture(TPicture* Value) { FBkPicture->Assign(Value); }

void TqvSideBar::SetCanSelected(bool Value) {
  // A change either way drops the selection and repaints its edge.
  if (Value == FCanSelected) return;
  FCanSelected = Value;
  if (FSelectedItem && FPainter) FPainter->InvalidateItemEdge(FSelectedItem);
  FSelectedItem = nullptr;
}

void TqvSideBar::SetGroupFont(TFont* Value) { FGroupFont->Assign(Value); }

void TqvSideBar::SetItemFont(TFont* Value) { FItemFont->Assign(Value); }

void TqvSideBar::SetGroupPopupMenu(TComponent* Value) {
  if (Value == FGroupPopupMenu) return;
  FGroupPopupMenu = Value;
  // FreeNotification lets Notification forget the menu when it is freed.
  if (Value) Value->FreeNotification(this);
}

void TqvSideBar::SetItemPopupMenu(TComponent* Value) {
  if (Value == FItemPopupMenu) return;
  FItemPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TqvSideBar::SetGroupHeightOffSet(int Value) {
  // Values outside 0 to 9 are ignored without an error.
  if (Value < 0 || Value > 9 || Value == FGroupHeightOffSet) return;
  FGroupHeightOffSet = Value;
  Relayout();
}

void TqvSideBar::SetLargeImages(TCustomImageList* Value) {
  // Relayout runs only when the helper returns true.
  if (QvSbSetImageList(FLargeImages, Value, FLargeImagesLink.get(), this)) Relayout();
}

void TqvSideBar::SetSmallImages(TCustomImageList* Value) {
  if (QvSbSetImageList(FSmallImages, Value, FSmallImagesLink.get(), this)) Relayout();
}

TCustomImageList* TqvSideBar::GetLargeImageList() const {
  // The side bar's own list comes first; the store's list is used only when the own list is null
  // and a store is set.
  return FLargeImages || !FStore ? FLargeImages : FStore->LargeImages();
}

TCustomImageList* TqvSideBar::GetSmallImageList() const {
  return FSmallImages || !FStore ? FSmallImages : FStore->SmallImages();
}

void TqvSideBar::SetPaintStyle(TqvsbPaintStyle Value) {
  if (Value == FPaintStyle) return;
  FPaintStyle = Value;
  // The painter is made again in the new style the next time Painter() is called. A border is
  // removed instead of relayouting here.
  FPainter.reset();
  if (BorderStyle() != bsNone)
    SetBorderStyle(bsNone);
  else
    Relayout();
}

void TqvSideBar::SetScrollDelay(int Value) {
  if (Value > 0) FScrollDelay = Value;
}

void TqvSideBar::SetSpaceHeight(int Value) {
  // Values of 4 or below are ignored, and only the items area is redrawn.
  if (Value <= 4 || Value == FSpaceHeight) return;
  FSpaceHeight = Value;
  RelayoutItems();
}

void TqvSideBar::SetStore(TqvSideBarStore* Value) {
  if (Value == FStore) return;
  // A different store, including none, clears every group, except while loading or destroying. The
  // registration then moves from the old store to the new one.
  if (!Loading() && !FDestroying) FGroups->Clear();
  FActiveGroup = nullptr;
  FHotGroup = nullptr;
  Relayout();
  if (FStore) FStore->RemoveSideBar(this);
  FStore = Value;
  if (FStore) {
    FStore->AddSideBar(this);
    FStore->FreeNotification(this);
  }
}

void TqvSideBar::SetTransparentImages(bool Value) {
  if (Value == FTransparentImages) return;
  FTransparentImages = Value;
  Relayout();
}

void TqvSideBar::SetShowGroups(bool Value) {
  if (Value == FShowGroups) return;
  FShowGroups = Value;
  Relayout();
}

void TqvSideBar::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomPanel::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The image lists are cleared through their setters so their change links are detached; the
  // store takes this side bar off its list before the pointer is dropped.
  if (AComponent == FLargeImages) SetLargeImages(nullptr);
  if (AComponent == FSmallImages) SetSmallImages(nullptr);
  if (AComponent == FGroupPopupMenu) FGroupPopupMenu = nullptr;
  if (AComponent == FItemPopupMenu) FItemPopupMenu = nullptr;
  if (AComponent == FStore) {
    FStore->RemoveSideBar(this);
    FStore = nullptr;
  }
}

// --- layout ---------------------------------------------------------------------------

TqvSideBarPainter* TqvSideBar::Painter() {
  // The painter is made lazily in the current PaintStyle.
  if (!FPainter) FPainter.reset(CreatePainter());
  return FPainter.get();
}

TqvSideBarViewInfo* TqvSideBar::ViewInfo() { return Painter()->ViewInfo(); }

TqvSideBarPainter* TqvSideBar::CreatePainter() {
  switch (FPaintStyle) {
    case sbpsStandard: return new TqvSideBarStandardPainter(this);
    case sbpsXP: return new TqvSideBarXPPainter(this);
    case sbpsW2K: return new TqvSideBarW2KPainter(this);
    case sbpsFlat: break;
  }
  // sbpsFlat, and any value outside the enum, gives the flat painter.
  return new TqvSideBarFlatPainter(this);
}

void TqvSideBar::Relayout() {
  // This is a no-op while destroying or assigning. Without a window handle, only the painter's
  // layout is marked stale; otherwise ViewInfo creates the painter if needed and the control
  // repaints.
  if (FDestroying || FAssigning) return;
  if (FPainter) FPainter->InvalidateLayout();
  if (!HandleAllocated()) return;
  ViewInfo();
  Invalidate();
}

void TqvSideBar::RelayoutItems() {
  if (FDestroying || FAssigning) return;
  // This is the same as Relayout, except that the painter redraws only the items rather than the
  // whole control.
  if (FPainter) FPainter->InvalidateLayout();
  if (!HandleAllocated()) return;
  ViewInfo();
  Painter()->InvalidateItems();
}

void TqvSideBar::Resize() {
  TCustomPanel::Resize();
  Relayout();
}
