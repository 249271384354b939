/*
 * Implements the base menu. The root item it owns holds the items. The image list is watched
 * through a change link and a free notification. Changes to the images and lookups of shortcuts
 * both go through the root.
 */
#include "platform/controls/menus/menu.h"

#include "platform/controls/menus/menu_item.h"
#include "platform/controls/shortcuts.h"
#include "platform/core/properties.h"
#include "platform/gfx/image_list.h"

IMPLEMENT_ABSTRACT(TMenu, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TMenu> p(cls);
  p.Reference<TCustomImageList>("Images", &TMenu::Images, &TMenu::SetImages);
});

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(new TMenuItem(nullptr)), FImageChangeLink(new TChangeLink()) {
  FItems->SetMenu(this);
  FImageChangeLink->OnChange = TNotifyEvent(this, &TMenu::ImageListChange);
}

// The root goes first, while the menu is whole; it frees the items.
TMenu::~TMenu() {
  // The menu is cleared from the root first, so items freed with the root find no menu and
  // MenuChanged does not call into this menu while it is being destroyed.
  FItems->SetMenu(nullptr);
  FItems.reset();
  // Unregisters the change link while it still exists, so the image list keeps no pointer to it.
  SetImages(nullptr);
  FImageChangeLink.reset();
}

void TMenu::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  if (FImages) {
    FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages->RemoveFreeNotification(this);
  }
  FImages = Value;
  if (FImages) {
    FImages->RegisterChanges(FImageChangeLink.get());
    FImages->FreeNotification(this);
  }
  // Any change of the image list, including a change to null, counts as a change of the menu's
  // look.
  MenuChanged(nullptr);
}

TMenuItem* TMenu::FindItem(TShortCut Value) const { return FItems->FindShortCut(Value); }

bool TMenu::IsShortCut(WORD Key, TShiftState Shift) {
  // The key and the shift state combine into one shortcut; FindShortCut skips disabled and hidden
  // items as well as the root itself.
  TMenuItem* item = FindItem(::ShortCut(Key, Shift));
  if (!item) return false;
  item->Click();
  return true;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) { FItems->GetChildren(Proc, Root); }

void TMenu::SetChildOrder(TComponent* Child, int Order) { FItems->SetChildOrder(Child, Order); }

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The image list is being freed, so it is forgotten and no pointer to it is left.
  if (Operation == opRemove && AComponent == FImages) SetImages(nullptr);
}
