#pragma once
// The side bar: groups of large- or small-icon items, one group open at a
// time, painted in one of four styles, with hot tracking, scroll buttons,
// item hints, dragging of items between groups and side bars, renaming in
// place and storage of its groups in the registry.
// Unit qvsbar.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/stdctrls/panel.h"
#include "platform/core/collection.h"
#include "platform/core/events.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

class TqvSideBar;
class TqvSideGroup;
class TqvSideBarItem;
class TqvSideBarItems;
class TqvStoredSideItem;
class TqvSideBarStore;
class TqvSideBarPainter;
class TqvSideBarViewInfo;
class TqvSideBarDragObject;
class TCustomImageList;
class TChangeLink;
class TPicture;
class TFont;
class THintWindow;
class TEdit;
class TRegistry;

DECLARE_EXCEPTION(EqvSideBarError, Exception);

// Texts of the side bar's string table.
enum : int {
  sqvSideBarDefaultCategory = 37302,
  sqvSideBarNewItem = 37303,
  sqvSideBarNewGroup = 37304,
  sqvSideBarCategoryHasItems = 37320,
};

// The side bar's screen cursors: dragging (move, copy, delete) and over a
// group header that opens on a click.
enum : int16_t {
  crqvSideBarDrag = -1121,
  crqvSideBarDragCopy = -1122,
  crqvSideBarDragDelete = -1123,
  crqvSideBarGroup = -1125,
};

enum TqvSideGroupIconType { qvsgLargeIcon, qvsgSmallIcon };
enum TqvSideBarFillStyle { bfsNone, bfsHorz, bfsVert };
enum TqvsbPaintStyle { sbpsStandard, sbpsFlat, sbpsXP, sbpsW2K };

// Where the drop mark stands against DropItem.
enum : int { dpBefore = 0, dpAfter = 1, dpNone = 2 };

using TqvSideBarItemClickEvent = TEvent<void(TObject* Sender, TqvSideBarItem* Item)>;
using TqvSideBarDeleteItemEvent = TEvent<void(TObject* Sender, TqvSideBarItem* Item)>;
using TqvSideBarChangeGroupCaptionEvent = TEvent<void(TObject* Sender, TqvSideGroup* Group)>;
using TqvSideBarDragDropItemEvent =
    TEvent<void(TObject* Sender, TqvSideBarItem* Source, TqvSideBarItem* Target, bool IsCopy)>;

// One item of a group. With a stored item and IsDefault, its caption, hint,
// images and enabled state are the stored item's; setting one of them to
// another value turns IsDefault off, so the item keeps its own from then on.
class TqvSideBarItem : public TCollectionItem {
  DECLARE_CLASS(TqvSideBarItem, TCollectionItem)
public:
  explicit TqvSideBarItem(TCollection* Collection);
  ~TqvSideBarItem() override;
  void Assign(TPersistent* Source) override;

  TqvSideBarItems* Items() const;
  TqvSideGroup* Group() const;
  TqvSideBar* SideBar() const;

  std::string Caption() const;
  void SetCaption(const std::string& Value);
  std::string Hint() const;
  void SetHint(const std::string& Value);
  int LargeImage() const;
  void SetLargeImage(int Value);
  int SmallImage() const;
  void SetSmallImage(int Value);
  bool Enabled() const;
  void SetEnabled(bool Value);
  bool IsDefault() const { return FIsDefault; }
  void SetIsDefault(bool Value);
  TqvStoredSideItem* StoredItem() const { return FStoredItem; }
  void SetStoredItem(TqvStoredSideItem* Value);
  const std::string& CustomData() const { return FCustomData; }
  void SetCustomData(const std::string& Value) { FCustomData = Value; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  TObject* Data() const { return FData; }
  void SetData(TObject* Value) { FData = Value; }

  std::string DisplayName() const override { return Caption(); }

private:
  friend class TqvSideBarStore;
  bool Linked() const;
  bool Loading() const;
  void OwnValueChanged(bool DiffersFromStored);
  void Relayout();

  std::string FCaption;
  bool FIsDefault = true;
  int32_t FLargeImage = -1;
  int32_t FSmallImage = -1;
  TqvStoredSideItem* FStoredItem = nullptr;
  std::string FCustomData;
  std::string FHint;
  TObject* FData = nullptr;
  int32_t FTag = 0;
  bool FEnabled = true;
};

class TqvSideBarItems : public TCollection {
  DECLARE_CLASS(TqvSideBarItems, TCollection)
public:
  explicit TqvSideBarItems(TqvSideGroup* AGroup);
  // The items go while the collection is still the side bar's.
  ~TqvSideBarItems() override;

  TqvSideGroup* Group() const { return FGroup; }
  TqvSideBar* SideBar() const;
  TqvSideBarItem* Items(int Index) const { return static_cast<TqvSideBarItem*>(TCollection::Items(Index)); }
  TqvSideBarItem* Add() { return static_cast<TqvSideBarItem*>(TCollection::Add()); }

protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
  TqvSideGroup* FGroup;
};

class TqvSideGroup : public TCollectionItem {
  DECLARE_CLASS(TqvSideGroup, TCollectionItem)
public:
  explicit TqvSideGroup(TCollection* Collection);
  ~TqvSideGroup() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;

  TqvSideBar* SideBar() const;
  TqvSideBarItems* Items() const { return FItems.get(); }
  // The first item shown; only existing item indexes are taken.
  int TopVisibleItem() const { return FTopVisibleItem; }
  void SetTopVisibleItem(int Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TqvSideGroupIconType IconType() const { return FIconType; }
  void SetIconType(TqvSideGroupIconType Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Destroying() const { return FDestroying; }

  std::string DisplayName() const override { return FCaption; }

private:
  friend class TqvSideBar;
  void RelayoutIfActive();

  TOwned<TqvSideBarItems> FItems;
  int32_t FTopVisibleItem = 0;
  std::string FCaption;
  TqvSideGroupIconType FIconType = qvsgLargeIcon;
  bool FAssigning = false;
  bool FVisible = true;
  bool FDestroying = false;
};

class TqvSideGroups : public TCollection {
  DECLARE_CLASS(TqvSideGroups, TCollection)
public:
  explicit TqvSideGroups(TqvSideBar* ASideBar);
  ~TqvSideGroups() override;

  TqvSideBar* SideBar() const { return FSideBar; }
  TqvSideGroup* Items(int Index) const { return static_cast<TqvSideGroup*>(TCollection::Items(Index)); }
  TqvSideGroup* Add() { return static_cast<TqvSideGroup*>(TCollection::Add()); }

protected:
  void Update(TCollectionItem* Item) override;

private:
  TqvSideBar* FSideBar;
};

// The background: a stepped gradient in use when FillStyle is not bfsNone
// and the colours differ.
class TqvSideBarBackGround : public TPersistent {
  DECLARE_CLASS(TqvSideBarBackGround, TPersistent)
public:
  TqvSideBarBackGround() = default;
  void Assign(TPersistent* Source) override;

  TColor BeginColor() const { return FBeginColor; }
  void SetBeginColor(TColor Value);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor Value);
  TqvSideBarFillStyle FillStyle() const { return FFillStyle; }
  void SetFillStyle(TqvSideBarFillStyle Value);
  // Only values above 0 are taken.
  int Step() const { return FStep; }
  void SetStep(int Value);
  bool InUse() const { return FFillStyle != bfsNone && FBeginColor != FEndColor; }

  TNotifyEvent OnChange;

private:
  void Changed();

  TColor FBeginColor = clGrayText;
  TColor FEndColor = clGrayText;
  TqvSideBarFillStyle FFillStyle = bfsNone;
  int32_t FStep = 2;
};

class TqvSideBar : public TCustomPanel {
  DECLARE_CLASS(TqvSideBar, TCustomPanel)
public:
  explicit TqvSideBar(TComponent* AOwner);
  ~TqvSideBar() override;
  // Saves the layout to the registry when asked to; a failure reaches the
  // application's error handler, never the destructor.
  void BeforeDestruction() override;
  void Loaded() override;
  void Assign(TPersistent* Source) override;

  // Groups.
  TqvSideGroups* Groups() const { return FGroups.get(); }
  void SetGroups(TqvSideGroups* Value);
  TqvSideGroup* ActiveGroup() const { return FActiveGroup; }
  // An invisible group counts as none; with none the first visible group
  // opens.
  void ActivateGroup(TqvSideGroup* Group);
  // The position of the active group among the visible groups; -1 without one.
  int ActiveGroupIndex() const { return FActiveGroupIndex; }
  // A changed index animates the change at the next paint.
  void SetActiveGroupIndex(int Value);
  // The group the pending change animation starts from; null when none is pending.
  TqvSideGroup* PrevActiveGroup() const { return FPrevActiveGroup; }
  int VisibleGroupCount() const;
  TqvSideGroup* VisibleGroup(int Index) const;

  // Run-time state.
  TqvSideBarItem* FocusedItem() const { return FFocusedItem; }
  bool FocusedItemPressed() const { return FFocusedPressed; }
  TqvSideBarItem* SelectedItem() const { return FSelectedItem; }
  TqvSideGroup* HotGroup() const { return FHotGroup; }
  bool HotGroupPressed() const { return FHotGroupPressed; }
  TqvSideBarItem* DropItem() const { return FDropItem; }
  int DropPosition() const { return FDropPosition; }
  bool ScrollUpPressed() const { return FScrollUpPressed; }
  bool ScrollDownPressed() const { return FScrollDownPressed; }
  bool ItemHintShown() const { return FHintShown; }
  THintWindow* HintWindow() const { return FHintWindow; }

  void SetFocusedItem(TqvSideBarItem* Item, bool Pressed);
  void SetSelectedItem(TqvSideBarItem* Item);
  void SetHotGroup(TqvSideGroup* Group, bool Pressed);
  void SetDropMark(TqvSideBarItem* Item, int Position);

  // Clicks an item: its stored item's OnClick, or its action, then
  // OnItemClick unless the stored item handled it.
  virtual void DoItemClick(TqvSideBarItem* Item);

  // Renaming in place: the editor opens over the group's header or the
  // item's caption after OnBeforeEdit; Enter or a click in the side bar
  // accepts it, Esc drops it.
  void EditGroupCaption(TqvSideGroup* Group);
  void EditItemCaption(TqvSideBarItem* Item);
  bool Editing() const { return FEditor != nullptr; }
  TEdit* Editor() const { return FEditor; }
  void EndRename(bool Accept);

  // Layout and painting.
  TqvSideBarPainter* Painter();
  TqvSideBarViewInfo* ViewInfo();
  void Relayout();
  void RelayoutItems();
  // The image lists, falling back to the store's.
  TCustomImageList* GetLargeImageList() const;
  TCustomImageList* GetSmallImageList() const;

  // Registry storage. Saving raises ERegistryException when the store's
  // file cannot be written.
  void SaveToRegistry(const std::string& Path);
  void LoadFromRegistry(const std::string& Path);

  // Properties.
  TqvSideBarBackGround* BkGround() const { return FBkGround.get(); }
  void SetBkGround(TqvSideBarBackGround* Value);
  TPicture* BkPicture() const { return FBkPicture.get(); }
  void SetBkPicture(TPicture* Value);
  bool CanSelected() const { return FCanSelected; }
  void SetCanSelected(bool Value);
  TFont* GroupFont() const { return FGroupFont.get(); }
  void SetGroupFont(TFont* Value);
  TFont* ItemFont() const { return FItemFont.get(); }
  void SetItemFont(TFont* Value);
  TComponent* GroupPopupMenu() const { return FGroupPopupMenu; }
  void SetGroupPopupMenu(TComponent* Value);
  TComponent* ItemPopupMenu() const { return FItemPopupMenu; }
  void SetItemPopupMenu(TComponent* Value);
  // 0 to 9.
  int GroupHeightOffSet() const { return FGroupHeightOffSet; }
  void SetGroupHeightOffSet(int Value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  TCustomImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImages(TCustomImageList* Value);
  TqvsbPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TqvsbPaintStyle Value);
  // Milliseconds between scroll steps while a scroll button is held; above 0.
  int ScrollDelay() const { return FScrollDelay; }
  void SetScrollDelay(int Value);
  // Above 4.
  int SpaceHeight() const { return FSpaceHeight; }
  void SetSpaceHeight(int Value);
  TqvSideBarStore* Store() const { return FStore; }
  void SetStore(TqvSideBarStore* Value);
  bool TransparentImages() const { return FTransparentImages; }
  void SetTransparentImages(bool Value);
  const std::string& RegistryPath() const { return FRegistryPath; }
  void SetRegistryPath(const std::string& Value) { FRegistryPath = Value; }
  bool ShowGroups() const { return FShowGroups; }
  void SetShowGroups(bool Value);
  bool StoreInRegistry() const { return FStoreInRegistry; }
  void SetStoreInRegistry(bool Value) { FStoreInRegistry = Value; }
  // The side bar's own drag switch: with dmAutomatic (and groups shown)
  // items are dragged.
  TDragMode ItemDragMode() const { return FItemDragMode; }
  void SetItemDragMode(TDragMode Value) { FItemDragMode = Value; }
  bool Destroying() const { return FDestroying; }

  TqvSideBarItemClickEvent OnItemClick;
  TqvSideBarDeleteItemEvent OnDeleteItem;
  TNotifyEvent OnChangeActiveGroup;
  TNotifyEvent OnChangeFocusedItem;
  TNotifyEvent OnChangeSelectedItem;
  TNotifyEvent OnAfterEdit;
  TNotifyEvent OnBeforeEdit;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TqvSideBarChangeGroupCaptionEvent OnChangeGroupCaption;
  TqvSideBarDragDropItemEvent OnDragDropItem;

  void WndProc(TMessage& Message) override;

protected:
  virtual TqvSideBarPainter* CreatePainter();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;
  void WMEraseBkgnd(TMessage& Message) override;
  void Resize() override;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void WMSetCursor(TMessage& Message) override;

  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
  void DoStartDrag(TDragObject*& DragObject) override;
  void DoEndDrag(TObject* Target, int X, int Y) override;

private:
  friend class TqvSideGroup;
  friend class TqvSideGroups;
  friend class TqvSideBarItem;
  friend class TqvSideBarItems;
  friend class TqvSideBarStore;
  friend class TqvSideBarPainter;
  friend class TqvSideBarDragObject;

  bool Loading() const;
  void ImagesChanged(TObject* Sender);
  void LooksChanged(TObject* Sender);
  void GroupCreated(TqvSideGroup* Group);
  void GroupDestroying(TqvSideGroup* Group);
  void GroupDestroyed(bool WasActive);
  void GroupsChanged();
  void ItemDestroying(TqvSideBarItem* Item);
  void ItemShownChanged(TqvSideBarItem* Item);
  void UpdateStoredActions();
  bool ItemShown(TqvSideBarItem* Item);
  void InvalidateHotGroup();

  // Interaction.
  void ScrollActiveGroup(int Delta);
  void StartScrollTimer();
  void ScrollTimerTick();
  void StopScrollTimer();
  void ShowItemHint(bool Show);
  void HideItemHint();
  bool HidesItemHint(UINT Message) const;
  void PressScrollButton(TPoint P);
  void ReleaseHotGroup(TPoint P);
  bool MayStartItemDrag(TPoint P);
  void OpenEditor(const TRect& Bounds, const std::string& Text);
  void EditorKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void EditorExit(TObject* Sender);
  TComponent* PopupMenuAt(TPoint P);
  bool MouseInClient();

  // Dragging.
  void DragOverItems(int X, int Y, bool& Accept);
  TqvSideBarItem* DropItemOn(TqvSideBar* Target);

  // Registry.
  void SaveLayoutIfAsked();
  void SaveGroup(TRegistry& Registry, const std::string& Path, int Index);
  void LoadGroup(TRegistry& Registry, const std::string& Path, TqvSideGroup* Group);
  void LoadItem(TRegistry& Registry, const std::string& Key, TqvSideBarItem* Item);

  TOwned<TqvSideGroups> FGroups;
  TOwned<TqvSideBarBackGround> FBkGround;
  TOwned<TPicture> FBkPicture;
  TOwned<TFont> FGroupFont;
  TOwned<TFont> FItemFont;
  TOwned<TChangeLink> FLargeImagesLink;
  TOwned<TChangeLink> FSmallImagesLink;
  std::unique_ptr<TqvSideBarPainter> FPainter;
  TCustomImageList* FLargeImages = nullptr;
  TCustomImageList* FSmallImages = nullptr;
  TComponent* FGroupPopupMenu = nullptr;
  TComponent* FItemPopupMenu = nullptr;
  TqvSideBarStore* FStore = nullptr;
  THintWindow* FHintWindow = nullptr;
  TEdit* FEditor = nullptr;

  TqvSideGroup* FActiveGroup = nullptr;
  TqvSideGroup* FPrevActiveGroup = nullptr;
  int32_t FActiveGroupIndex = 0;
  TqvSideBarItem* FFocusedItem = nullptr;
  TqvSideBarItem* FSelectedItem = nullptr;
  TqvSideGroup* FHotGroup = nullptr;
  TqvSideBarItem* FDropItem = nullptr;
  int32_t FDropPosition = dpNone;
  TqvSideGroup* FEditGroup = nullptr;
  TqvSideBarItem* FEditItem = nullptr;
  TPoint FPressPoint;
  std::string FSavedHint;
  bool FSavedShowHint = false;

  std::string FRegistryPath;
  int32_t FGroupHeightOffSet = 0;
  int32_t FScrollDelay = 300;
  int32_t FSpaceHeight = 7;
  TqvsbPaintStyle FPaintStyle = sbpsFlat;
  TDragMode FItemDragMode = dmManual;
  bool FCanSelected = false;
  bool FTransparentImages = false;
  bool FShowGroups = true;
  bool FStoreInRegistry = false;
  bool FRegistryLoadIncomplete = false;
  bool FFocusedPressed = false;
  bool FHotGroupPressed = false;
  bool FScrollUpPressed = false;
  bool FScrollDownPressed = false;
  bool FScrollTimerOn = false;
  bool FHintTimerOn = false;
  bool FHintShown = false;
  bool FItemPressed = false;
  bool FAssigning = false;
  bool FDestroying = false;
};
