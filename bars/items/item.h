#pragma once
// TqvBarItem: a command shown wherever an item link names it. Items are
// owned by the form and listed by their manager; their setters tell the
// controls of every link what changed, and do nothing more while the form
// is read.
// Unit qvBar.

#include <string>
#include <vector>

#include "bars/types.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gfx/geometry.h"

class TBasicAction;
class TBitmap;
class TCanvas;
class TqvBarItemActionLink;
class TqvBarItemLinks;
class TqvBarPopupMenu;
class TqvBarButton;
class TCustomqvBarSubItem;

class TqvBarItem : public TComponent {
  DECLARE_CLASS(TqvBarItem, TComponent)
public:
  explicit TqvBarItem(TComponent* AOwner);
  ~TqvBarItem() override;
  void BeforeDestruction() override;
  void Loaded() override;
  // The open customization dialog shows names: it hears of a new one.
  void SetName(const std::string& NewName) override;

  // The action the item follows; its values go into the item while the
  // item still shows the action's, and a click runs the action.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  TqvBarItemActionLink* ActionLink() const { return FActionLink.get(); }

  TqvBarManager* BarManager() const { return FBarManager; }
  // Hands the item to another manager (a stored item read inside one).
  void SetBarManager(TqvBarManager* Value);

  TqvBarItemAlign Align() const { return FAlign; }
  void SetAlign(TqvBarItemAlign Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int Category() const { return FCategory; }
  void SetCategory(int Value);
  // The category list renumbers its items directly, past the setter's checks.
  void RenumberCategory(int Value) { FCategory = Value; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  // True while the manager customizes at run time and the item has a
  // category, so the user can drag a disabled command.
  bool Enabled() const;
  void SetEnabled(bool Value);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  // A glyph is stored only when it holds a picture.
  static bool GlyphStored(const TObject* Item);
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  uint16_t ShortCut() const { return FShortCut; }
  void SetShortCut(uint16_t Value);
  bool UnclickAfterDoing() const { return FUnclickAfterDoing; }
  void SetUnclickAfterDoing(bool Value) { FUnclickAfterDoing = Value; }
  TqvBarItemVisible Visible() const { return FVisible; }
  void SetVisible(TqvBarItemVisible Value);
  // Applies the Visible read with the form (the manager's Loaded).
  void ApplyLoadedVisible();

  int LinkCount() const { return int(FLinks.size()); }
  TqvBarItemLink* Links(int Index) const;
  // The link through which the running click came, null otherwise.
  TqvBarItemLink* ClickedLink() const { return FClickedLink; }
  bool ActuallyVisible() const;
  // The first link whose control has its edit window, list or submenu open.
  TqvBarItemLink* ActiveLink() const;
  bool HasControls() const;
  int IndexInManager() const;
  bool IsFlat() const;
  bool IsLoading() const;
  // From OnDestroy on: its links and their controls go after that, before
  // the component is marked as destroying.
  bool IsGoing() const { return FGoing; }

  // The entry for code: runs the item when it can be clicked.
  virtual void Click();
  // The entry for item controls: the manager's OnClickItem, then OnClick,
  // with any exception passed to the application's handler.
  virtual void DirectClick();
  // Runs DirectClick with ClickedLink set to the link clicked.
  void ClickThrough(TqvBarItemLink* Link);
  // Puts the keyboard into the edit window of the item's first link that
  // has one, when that link is on a bar; a link in a submenu is left alone.
  void FocusFirstLink();

  // The item as a button or a sub item, null for other kinds: what a
  // control asks of its item on every paint, answered without a cast.
  virtual TqvBarButton* AsButton() { return nullptr; }
  virtual TCustomqvBarSubItem* AsSubItem() { return nullptr; }

  virtual void BarManagerChanged() {}
  virtual bool CanClick() const { return true; }
  virtual bool IsHiddenCommand() const { return false; }
  // The width of an edit item's window on a bar; 0 for other items.
  virtual int EditWidth() const { return 0; }
  virtual bool AcceleratorEnabled(TqvBarItemLink* Link) const { return Enabled(); }
  virtual void RepaintLinks();
  virtual void RebuildLinkBars();
  virtual void GlyphChanged();
  virtual bool UsesHotImages() const { return false; }
  virtual void HotImagesChanged() {}
  virtual bool UsesLargeImages() const { return false; }
  virtual void LargeImagesChanged() {}
  // A bar of the manager is going (opRemove) or came.
  virtual void BarNotification(TOperation Operation, TqvBar* Bar) {}
  // Menus the item opens (a submenu, a drop-down menu) look for a link
  // whose item has ShortCut and run it.
  virtual bool FindShortCutLink(uint16_t ShortCut) { return false; }

  // Links join and leave the item's list through these.
  void AddLink(TqvBarItemLink* Link);
  void RemoveLink(TqvBarItemLink* Link);

  // Streaming: an item read inside a manager takes it; the manager writes
  // the items that have a category.
  bool HasParent() const override;
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDestroy;

protected:
  // Copies the action's values; with CheckDefaults only into values that
  // still have their defaults (an action assigned while the form is read).
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  virtual TqvBarItemActionLink* CreateActionLink();
  // Into a custom action: the item's values and its OnClick.
  void AssignTo(TPersistent* Dest) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void CaptionChanged();
  virtual void EnabledChanged();
  virtual void ShortCutChanged();
  virtual void VisibleChanged();
  virtual void AlignChanged();
  virtual void DoClick();
  void NotifyManagerItemChanged();

private:
  template <class F>
  void ForEachControl(F Action) const;
  bool HintFollowsCaption() const;
  bool OnClickIsActions() const;

  TOwned<TqvBarItemActionLink> FActionLink;
  TqvBarItemAlign FAlign = iaLeft;
  TqvBarManager* FBarManager = nullptr;
  std::string FCaption;
  int FCategory = -1;
  TqvBarItemLink* FClickedLink = nullptr;
  std::string FDescription;
  bool FEnabled = true;
  bool FGoing = false;
  TOwned<TBitmap> FGlyph;
  int FHelpContext = 0;
  std::string FHint;
  int FImageIndex = -1;
  std::vector<TqvBarItemLink*> FLinks;
  TqvBarItemVisible FLoadedVisible = ivAlways;
  uint16_t FShortCut = 0;
  bool FUnclickAfterDoing = false;
  TqvBarItemVisible FVisible = ivAlways;
};

class TqvBarButton : public TqvBarItem {
  DECLARE_CLASS(TqvBarButton, TqvBarItem)
public:
  explicit TqvBarButton(TComponent* AOwner);

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  TqvBarButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TqvBarButtonStyle Value);
  bool CloseSubMenuOnClick() const { return FCloseSubMenuOnClick; }
  void SetCloseSubMenuOnClick(bool Value) { FCloseSubMenuOnClick = Value; }
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool DropDownEnabled() const { return FDropDownEnabled; }
  void SetDropDownEnabled(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool Lowered() const { return FLowered; }
  void SetLowered(bool Value);
  TqvBarPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TqvBarPaintStyle Value);

  TqvBarButton* AsButton() override { return this; }
  void Click() override;
  bool AcceleratorEnabled(TqvBarItemLink* Link) const override;
  // Whether its links may be given a paint style of their own.
  virtual bool SupportsPaintStyle() const { return true; }
  // The menu a drop-down button opens from its arrow part.
  TqvBarPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TqvBarPopupMenu* Value);
  virtual bool HasDropDownMenu() const { return FDropDownMenu != nullptr; }
  // Opens the drop-down menu at a screen point; its closing calls the
  // control's DropDownMenuClosed.
  virtual void PopupDropDownMenu(TqvBarItemControl* Control, int X, int Y, bool ByMouse);
  bool FindShortCutLink(uint16_t ShortCut) override;

protected:
  void ActionChange(TObject* Sender, bool CheckDefaults) override;
  void AssignTo(TPersistent* Dest) override;
  virtual void ButtonStyleChanged();
  virtual void DownChanged();
  virtual void PaintStyleChanged();
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TqvBarButton* DownButtonOfGroup() const;
  template <class F>
  void ForEachButtonOfGroup(F Action) const;

  bool FAllowAllUp = false;
  TqvBarButtonStyle FButtonStyle = bsDefault;
  bool FCloseSubMenuOnClick = true;
  bool FDown = false;
  bool FDropDownEnabled = true;
  TqvBarPopupMenu* FDropDownMenu = nullptr;
  int FGroupIndex = 0;
  bool FLowered = false;
  TqvBarPaintStyle FPaintStyle = psStandard;
};

class TCustomqvBarSubItem : public TqvBarItem {
  DECLARE_CLASS(TCustomqvBarSubItem, TqvBarItem)
public:
  explicit TCustomqvBarSubItem(TComponent* AOwner);
  ~TCustomqvBarSubItem() override;

  TqvBarItemLinks* ItemLinks() const { return FItemLinks.get(); }
  void SetItemLinks(TqvBarItemLinks* Value);
  int BarSize() const { return FBarSize; }
  void SetBarSize(int Value) { FBarSize = Value < 0 ? 0 : Value; }
  bool Detachable() const { return FDetachable; }
  void SetDetachable(bool Value) { FDetachable = Value; }
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  // The index of the bar its submenu floats as when torn off; -1 none.
  int DetachingBar() const { return FDetachingBar; }
  void SetDetachingBar(int Value);

  TCustomqvBarSubItem* AsSubItem() override { return this; }
  void BarManagerChanged() override;
  bool CanClick() const override { return false; }
  // Follows its bar when an earlier one goes, and forgets it when it goes.
  void BarNotification(TOperation Operation, TqvBar* Bar) override;
  // The submenu window tells these.
  virtual void DoPopup();
  virtual void DoCloseUp();
  virtual void DoDetaching();
  virtual void DoPaintBar(TCanvas* Canvas, const TRect& R);
  // Asks the item's own links to handle a shortcut.
  bool FindShortCutLink(uint16_t ShortCut) override;

  TNotifyEvent OnPopup;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnDetaching;
  // Paints the strip beside the submenu's links.
  TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& R)> OnPaintBar;

private:
  TOwned<TqvBarItemLinks> FItemLinks;
  int FBarSize = 0;
  int FDetachingBar = -1;
  bool FDetachable = false;
  bool FShowCaption = true;
};

class TqvBarSubItem : public TCustomqvBarSubItem {
  DECLARE_CLASS(TqvBarSubItem, TCustomqvBarSubItem)
public:
  explicit TqvBarSubItem(TComponent* AOwner);

  bool AllowCustomizing() const { return FAllowCustomizing; }
  void SetAllowCustomizing(bool Value) { FAllowCustomizing = Value; }

private:
  bool FAllowCustomizing = true;
};

// Whether Item may get a link in the collection whose owner is Target: not
// when that would make a submenu contain itself.
bool CanInsertItemInto(TObject* Target, TqvBarItem* Item);

inline TqvBarItemVisible BoolToItemVisible(bool Value) { return Value ? ivAlways : ivNever; }
