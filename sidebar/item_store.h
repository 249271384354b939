#pragma once
// The item store: reusable stored items by category, each optionally linked
// to an action, that side bar items can be linked to.
// Unit qvsbar.

#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/strings.h"
#include "sidebar/side_bar.h"

class TqvSideBarItemActionLink;

// The store's category names. It always holds at least one ("Default");
// deleting, inserting, moving and exchanging categories keep the stored
// items' Category numbers in step, and a category that still has stored
// items cannot be deleted.
class TStoredSideBarItemsStoreStrings : public TStringList {
  DECLARE_CLASS(TStoredSideBarItemsStoreStrings, TStringList)
public:
  explicit TStoredSideBarItemsStoreStrings(TqvSideBarStore* AStore);

  void Assign(TPersistent* Source) override;
  void Clear() override;
  void Delete(int Index) override;
  void Insert(int Index, const std::string& S) override;
  void Move(int CurIndex, int NewIndex) override;
  void Exchange(int Index1, int Index2) override;
  // Adds "Default" when empty, except while the store is read from its form.
  void EnsureDefault();

private:
  void CheckNoItems(int Index) const;
  void Renumber(int From, int Delta);

  TqvSideBarStore* FStore;
  bool FMoving = false;
};

using TqvSideBarStoredItemClickEvent = TEvent<void(TObject* Sender, TqvSideBarItem* Item)>;

class TqvStoredSideItem : public TComponent {
  DECLARE_CLASS(TqvStoredSideItem, TComponent)
public:
  explicit TqvStoredSideItem(TComponent* AOwner);
  ~TqvStoredSideItem() override;
  void BeforeDestruction() override;
  void Loaded() override;

  TqvSideBarStore* Store() const { return FStore; }
  void SetStore(TqvSideBarStore* Value);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // An index into the store's categories; any value while loading.
  int Category() const { return FCategory; }
  void SetCategory(int Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  int LargeImage() const { return FLargeImage; }
  void SetLargeImage(int Value);
  int SmallImage() const { return FSmallImage; }
  void SetSmallImage(int Value);
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  TqvSideBarItemActionLink* ActionLink() const { return FActionLink.get(); }
  // Whether Caption and Hint are the action's (then they are not stored).
  bool IsCaptionStored() const;
  bool IsHintStored() const;

  TqvSideBarStoredItemClickEvent OnClick;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TqvSideBarItemActionLink;
  friend class TStoredSideBarItemsStoreStrings;
  // Takes the action's caption, enabled state, hint and image; with
  // CheckDefaults only where this item still has its initial value.
  void ActionChange(TObject* Sender, bool CheckDefaults);
  TqvSideBarItemActionLink* CreateActionLink();
  void Changed();

  int32_t FCategory = 0;
  std::string FCaption;
  bool FEnabled = true;
  std::string FHint;
  int32_t FLargeImage = -1;
  int32_t FSmallImage = -1;
  TqvSideBarStore* FStore = nullptr;
  TComponent* FPopupMenu = nullptr;
  TOwned<TqvSideBarItemActionLink> FActionLink;
};

// Forwards an action's changes to its stored item where the item's value
// still equals the action's.
class TqvSideBarItemActionLink : public TActionLink {
  DECLARE_CLASS(TqvSideBarItemActionLink, TActionLink)
public:
  explicit TqvSideBarItemActionLink(TqvStoredSideItem* AClient) : FClient(AClient) {}

  bool IsCaptionLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsHintLinked() const override;
  bool IsImageIndexLinked() const override;

protected:
  void SetCaption(const std::string& Value) override;
  void SetEnabled(bool Value) override;
  void SetHint(const std::string& Value) override;
  void SetImageIndex(int Value) override;
  void SetVisible(bool Value) override;

private:
  TqvStoredSideItem* FClient;
};

class TqvSideBarStore : public TComponent {
  DECLARE_CLASS(TqvSideBarStore, TComponent)
public:
  explicit TqvSideBarStore(TComponent* AOwner);
  ~TqvSideBarStore() override;
  void Loaded() override;

  int StoredItemCount() const { return int(FItems.size()); }
  TqvStoredSideItem* StoredItems(int Index) const { return FItems.at(size_t(Index)); }
  // The stored item of that component name, ignoring case; null when none.
  TqvStoredSideItem* FindStoredItem(const std::string& Name) const;
  int SideBarCount() const { return int(FSideBars.size()); }

  TStoredSideBarItemsStoreStrings* Categories() const { return FCategories.get(); }
  void SetCategories(TStrings* Value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  TCustomImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImages(TCustomImageList* Value);
  // -1 or above.
  int DefaultLargeImage() const { return FDefaultLargeImage; }
  void SetDefaultLargeImage(int Value);
  int DefaultSmallImage() const { return FDefaultSmallImage; }
  void SetDefaultSmallImage(int Value);

  // The store's design-time editor, told of every change of its items.
  TNotifyEvent OnEditorNotify;

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TqvStoredSideItem;
  friend class TqvSideBar;
  friend class TStoredSideBarItemsStoreStrings;

  void AddStoredItem(TqvStoredSideItem* Item);
  void RemoveStoredItem(TqvStoredSideItem* Item);
  void UnlinkItemsOf(TqvStoredSideItem* Item);
  void AddSideBar(TqvSideBar* SideBar);
  void RemoveSideBar(TqvSideBar* SideBar);
  void RelayoutSideBars();
  void NotifyEditor();
  void ImagesChanged(TObject* Sender);

  std::vector<TqvStoredSideItem*> FItems;
  std::vector<TqvSideBar*> FSideBars;
  TOwned<TStoredSideBarItemsStoreStrings> FCategories;
  TCustomImageList* FLargeImages = nullptr;
  TCustomImageList* FSmallImages = nullptr;
  TOwned<TChangeLink> FLargeImagesLink;
  TOwned<TChangeLink> FSmallImagesLink;
  int32_t FDefaultLargeImage = -1;
  int32_t FDefaultSmallImage = -1;
  bool FDestroying = false;
};
