#pragma once
// TqvBarItemLink places one item on one bar, submenu or popup menu and keeps
// what belongs to that placement: the separator before it, the user's own
// caption, glyph, paint style and width, its visibility and its usage record
// for personalized menus. TqvBarItemLinks is the ordered collection of one
// owner; it derives the available, visible and shown lists every window
// draws from, and keeps the recent order apart from the collection order.
// Unit qvBar.

#include <cstddef>
#include <string>
#include <vector>

#include "bars/types.h"
#include "platform/controls/shift_state.h"
#include "platform/core/collection.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/geometry.h"

class TBitmap;

class TqvBarItemLink : public TCollectionItem {
  DECLARE_CLASS(TqvBarItemLink, TCollectionItem)
public:
  explicit TqvBarItemLink(TCollection* Collection);
  ~TqvBarItemLink() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;

  TqvBarItemLinks* Owner() const;
  TqvBarManager* BarManager() const;
  TCustomqvBarControl* BarControl() const;

  TqvBarItem* Item() const { return FItem; }
  // Null frees the link; an item that would make a submenu contain itself
  // leaves the link without an item and raises.
  void SetItem(TqvBarItem* Value);

  // The effective separator: a flag carried by links that are not shown
  // passes to the next shown link; the first shown link never has one.
  bool BeginGroup() const;
  bool OwnBeginGroup() const { return FBeginGroup; }
  void SetBeginGroup(bool Value);
  bool MostRecentlyUsed() const { return FMostRecentlyUsed; }
  void SetMostRecentlyUsed(bool Value);
  // Takes the flag without resetting the usage (the caller applies it after).
  void CopyMostRecentlyUsedFlag(bool Value) { FMostRecentlyUsed = Value; }
  const std::string& UserCaption() const { return FUserCaption; }
  void SetUserCaption(const std::string& Value);
  TBitmap* UserGlyph() const { return FUserGlyph.get(); }
  void SetUserGlyph(TBitmap* Value);
  TqvBarPaintStyle UserPaintStyle() const { return FUserPaintStyle; }
  void SetUserPaintStyle(TqvBarPaintStyle Value);
  int UserWidth() const { return FUserWidth; }
  void SetUserWidth(int Value);
  TqvBarUserDefine UserDefine() const { return FUserDefine; }
  void SetUserDefine(TqvBarUserDefine Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // Effective values, what the controls show.
  std::string Caption() const;
  TBitmap* Glyph() const;
  TqvBarPaintStyle PaintStyle() const;
  int Width() const;

  TqvBarItemControl* Control() const { return FControl.get(); }
  // Gives the link its control (the window makes it) or takes it away.
  void SetControl(TqvBarItemControl* Value);
  TqvBarItemLink* ContainerLink() const { return FContainerLink; }
  void SetContainerLink(TqvBarItemLink* Value) { FContainerLink = Value; }
  TqvBarItemLink* RealLink() { return FContainerLink ? FContainerLink : this; }
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  const TRect& ItemRect() const { return FItemRect; }
  void SetItemRect(const TRect& Value) { FItemRect = Value; }
  // The thickness of the row its window placed it in.
  int RowSize() const { return FRowSize; }
  void SetRowSize(int Value) { FRowSize = Value; }

  int UseCount() const { return FUseCount; }
  void SetUseCount(int Value) { FUseCount = Value; }
  int LoadedRecentIndex() const { return FLoadedRecentIndex; }
  int LoadedUseCount() const { return FLoadedUseCount; }
  bool LoadedVisible() const { return FLoadedVisible; }
  // What a stored layout holds, applied by ApplyLoadedState.
  void SetLoadedUsage(int RecentIndex, int UseCount);
  void SetLoadedVisible(bool Value) { FLoadedVisible = Value; }

  int VisibleIndex() const;
  int ShownIndex() const;
  int AvailableIndex() const;
  int RecentIndex() const;
  // Links stepped over finding a link's place in its lists, so far: a test
  // hook. A place found is remembered, so asking again steps over none.
  static std::size_t IndexSearchSteps();

  // Personalized menus: a use moves the link to the front of the recent
  // order and is passed up to the link that opened the submenu.
  void RegisterUse(bool CountUse);
  void SendToRecentEnd();
  void ResetUsage();
  void CopyUsage(TqvBarItemLink* Source);
  void SaveRecentIndex();
  void RestoreRecentIndex();
  void SetRecentIndex(int Position);

  // The lower-cased character after the last single "&" of the caption,
  // 0 when there is none.
  char32_t Accelerator() const;
  bool MatchesAccelerator(WORD Key, TShiftState Shift) const;

private:
  void Changed();
  void HandSeparatorOn();
  void PostRebuild();
  TqvBarItemLinks* Links() const;

  // Where the link stood in each list when last found; checked before use.
  struct TIndexHints {
    int Visible = 0;
    int Shown = 0;
    int Available = 0;
    int Recent = 0;
  };

  bool FBeginGroup = false;
  mutable TIndexHints FIndexHints;
  TOwned<TqvBarItemControl> FControl;
  TqvBarItemLink* FContainerLink = nullptr;
  void* FData = nullptr;
  TqvBarItem* FItem = nullptr;
  TRect FItemRect;
  int FRowSize = 0;
  int FLoadedRecentIndex = -1;
  int FLoadedUseCount = 0;
  bool FLoadedVisible = true;
  bool FMostRecentlyUsed = true;
  int FSavedRecentIndex = -1;
  int FUseCount = 0;
  std::string FUserCaption;
  TqvBarUserDefine FUserDefine;
  TOwned<TBitmap> FUserGlyph;
  TqvBarPaintStyle FUserPaintStyle = psStandard;
  int FUserWidth = 0;
  bool FVisible = true;
};

class TqvBarItemLinks : public TCollection {
  DECLARE_CLASS(TqvBarItemLinks, TCollection)
public:
  // AOwner is the bar, sub item or popup menu whose links these are.
  TqvBarItemLinks(TqvBarManager* ABarManager, TPersistent* AOwner);
  ~TqvBarItemLinks() override;

  TqvBarManager* BarManager() const { return FBarManager; }
  void SetBarManager(TqvBarManager* Value) { FBarManager = Value; }
  TqvBarItemLink* Items(int Index) const;
  TqvBarItemLink* Add();
  int IndexOfLink(const TqvBarItemLink* Link) const;
  void Assign(TPersistent* Source) override;
  bool Assigning() const { return FAssigning; }

  TCustomqvBarControl* BarControl() const { return FBarControl.Get(); }
  void SetBarControl(TCustomqvBarControl* Value);

  int AvailableItemCount() const { return int(FAvailable.size()); }
  TqvBarItemLink* AvailableItems(int Index) const { return FAvailable[size_t(Index)]; }
  int VisibleItemCount() const { return int(FVisible.size()); }
  TqvBarItemLink* VisibleItems(int Index) const { return FVisible[size_t(Index)]; }
  int ShownItemCount() const { return int(FShown.size()); }
  TqvBarItemLink* ShownItems(int Index) const { return FShown[size_t(Index)]; }
  const std::vector<TqvBarItemLink*>& RecentOrder() const { return FRecentOrder; }

  // The lists every window draws from, rebuilt from the collection.
  void RebuildLists();
  int RecentItemCount() const { return FRecentItemCount; }
  void SetRecentItemCount(int Value);
  void RestoreRecentItemCount();
  bool UseRecentItems() const { return FUseRecentItems; }
  void SetUseRecentItems(bool Value) { FUseRecentItems = Value; }
  bool UsesRecentItems() const;
  // How many links of the recent order a personalized submenu shows; -1 all.
  int CalcRecentItemCount() const;
  void ApplyLoadedState(bool ApplyVisible);
  void CompactRecentOrder();
  void CopyMostRecentlyUsed(TqvBarItemLinks* Source);
  void ClearItemRects();
  // Gives Link the control its item's class makes, while a window shows
  // these links.
  void CreateControl(TqvBarItemLink* Link);
  // A new hidden submenu window showing these links (a container item's
  // own kind for ForContainer), owned by the manager of the link it opens
  // from.
  TqvBarSubMenuControl* CreateBarControl(bool ForContainer = false);
  // Lets every link's item take its action's current state (OnUpdate).
  void UpdateItemActions();

  // Keyboard lookups.
  int FittingItemCount() const;
  TqvBarItemLink* FirstSelectableLink() const;
  TqvBarItemLink* LastSelectableLink() const;
  TqvBarItemLink* NextSelectableLink(TqvBarItemLink* Link) const;
  TqvBarItemLink* PrevSelectableLink(TqvBarItemLink* Link) const;
  TqvBarItemLink* FindAccelLink(WORD Key, TShiftState Shift, TqvBarItemLink* StartLink) const;
  bool HandleShortCut(uint16_t ShortCut);
  bool ContainsItem(const TqvBarItem* Item) const;

  // The bar, sub item or popup menu these links belong to.
  TPersistent* OwnerObject() const { return FOwnerObject; }
  bool IsDesigning() const;

  TNotifyEvent OnChange;

private:
  friend class TqvBarItemLink;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
  void Update(TCollectionItem* Item) override;
  void MoveInRecentOrder(TqvBarItemLink* Link, int Position);
  void ForgetLink(TqvBarItemLink* Link);
  TqvBarItemLink* StepSelectable(TqvBarItemLink* Link, int Step) const;

  TqvBarManager* FBarManager;
  TPersistent* FOwnerObject;
  TWeakRef<TCustomqvBarControl> FBarControl;
  std::vector<TqvBarItemLink*> FAvailable;
  std::vector<TqvBarItemLink*> FVisible;
  std::vector<TqvBarItemLink*> FShown;
  std::vector<TqvBarItemLink*> FRecentOrder;
  int FRecentItemCount = -1;
  int FPrevRecentItemCount = -1;
  bool FUseRecentItems = true;
  bool FAssigning = false;
  // A link left: the window showing the links lays them out anew.
  bool FLinkRemoved = false;
};
