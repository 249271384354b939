#pragma once
// TMenu: what the main menu and the popup menu share: the root item whose
// items are the menu, the image list the items' ImageIndex refers to, and
// finding an item by its shortcut.

#include "platform/controls/shift_state.h"
#include "platform/core/actions.h"
#include "platform/core/component.h"
#include "platform/win/types.h"

class TChangeLink;
class TCustomImageList;
class TMenuItem;

class TMenu : public TComponent {
  DECLARE_CLASS(TMenu, TComponent)
public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root item: its items are the menu's.
  TMenuItem* Items() const { return FItems.get(); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

  // The enabled, visible item with that shortcut, or null.
  TMenuItem* FindItem(TShortCut Value) const;
  // Clicks the item the key and shift state name; answers whether one did.
  virtual bool IsShortCut(WORD Key, TShiftState Shift);

  // An item's look or the list changed.
  virtual void MenuChanged(TMenuItem* Source) {}

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, int Order) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void ImageListChange(TObject* Sender) { MenuChanged(nullptr); }

  TOwned<TMenuItem> FItems;
  TCustomImageList* FImages = nullptr;
  TOwned<TChangeLink> FImageChangeLink;
};
