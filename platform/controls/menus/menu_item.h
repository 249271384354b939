#pragma once
// TMenuItem: one command of a menu, and the list of the items of its
// submenu. A caption of "-" makes a separator; "&" marks the accelerator.
// Items are components: a description stores them inside their menu or
// their parent item, and freeing an item takes it out of its parent and
// frees its own items.

#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/core/exceptions.h"

class TBitmap;
class TMenu;
class TMenuActionLink;
class TCustomImageList;

class TMenuItem : public TComponent {
  DECLARE_CLASS(TMenuItem, TComponent)
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  // What is shown.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool IsLine() const { return FCaption == "-"; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // Drawn in the image column when the menu has no image for the item;
  // made on first use and owned.
  TBitmap* Bitmap() const;
  void SetBitmap(TBitmap* Value);
  bool HasBitmap() const;

  // State.
  bool Checked() const { return FChecked; }
  // Checking a radio item unchecks the other radio items of its group.
  void SetChecked(bool Value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Drawn bold; Enter on a popup menu's default item is the usual choice.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);

  // The submenu.
  int Count() const { return int(FItems.size()); }
  // Raises EMenuError for a bad index.
  TMenuItem* Items(int Index) const;
  void Add(TMenuItem* Item);
  // Raises EMenuError for an item that has a parent already or a bad index.
  void Insert(int Index, TMenuItem* Item);
  // Takes the item out of the list without freeing it.
  void Delete(int Index);
  void Remove(TMenuItem* Item);
  void Clear();
  int IndexOf(const TMenuItem* Item) const;
  // The direct child whose caption, without accelerator marks, is Caption
  // (compared without case); null when none.
  TMenuItem* Find(const std::string& ACaption) const;
  TMenuItem* Parent() const { return FParent; }
  int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
  // The menu this item belongs to, through its parents.
  TMenu* GetParentMenu() const;
  // The item (here or below) with that shortcut, enabled, visible, on an
  // enabled and visible path; null when none.
  TMenuItem* FindShortCut(TShortCut Value);

  // Runs the action, or OnClick; nothing while disabled.
  virtual void Click();

  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);

  // Streaming: items are stored inside their parent.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, int Order) override;

  TNotifyEvent OnClick;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Tells the menu its look changed.
  void MenuChanged();

private:
  friend class TMenu;
  friend class TMenuActionLink;

  void UncheckGroupSiblings();
  void SetMenu(TMenu* Value) { FMenu = Value; }
  void BitmapChanged(TObject* Sender) { MenuChanged(); }
  // The action's values taken over; with CheckDefaults only where the item
  // still has its own defaults.
  void ActionChange(TObject* Sender, bool CheckDefaults);
  TMenuActionLink* CreateActionLink();

  std::string FCaption;
  TShortCut FShortCut = 0;
  std::string FHint;
  int FImageIndex = -1;
  mutable TOwned<TBitmap> FBitmap;
  bool FChecked = false;
  bool FRadioItem = false;
  int FGroupIndex = 0;
  bool FEnabled = true;
  bool FVisible = true;
  bool FDefault = false;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item only
  TOwned<TMenuActionLink> FActionLink;
};
