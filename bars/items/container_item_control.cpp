// Unit qvBar.
#include "bars/items/container_item_control.h"

#include "bars/items/container_item.h"
#include "bars/windows/link_window.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/core/weak_ref.h"

TCustomqvBarContainerItem* TqvBarContainerItemControl::ContainerItem() const {
  return dynamic_cast<TCustomqvBarContainerItem*>(Item());
}

std::string TqvBarContainerItemControl::GetCaption() const {
  std::string caption = TqvBarSubItemControl::GetCaption();
  // In a submenu, the link that stands for the generated links is shown in parentheses.
  if (InSubMenu() && ContainerItem() && ContainerItem()->HideOwnLink()) return "(" + caption + ")";
  return caption;
}

// With no bar control the submenu opens; while customizing it does not.
bool TqvBarContainerItemControl::OpensSubMenu() const { return !BarControl() || !BarControl()->IsCustomizing(); }

TqvBarSubMenuRequest TqvBarContainerItemControl::SubMenuRequest() const {
  TqvBarSubMenuRequest request = TqvBarSubItemControl::SubMenuRequest();
  request.ForContainer = !InSubMenu();
  return request;
}

void TqvBarContainerItemControl::RefreshSubMenu() {
  TCustomqvBarContainerItem* item = ContainerItem();
  // FLinksListed keeps a second refresh from listing the links again before CloseUp removes them.
  if (!item || BarControl()->IsCustomizing() || FLinksListed) return;
  item->AddListedItemLinks(item->ItemLinks(), 0, ItemLink(), true);
  FLinksListed = true;
}

// The links listed for the submenu go with it.
void TqvBarContainerItemControl::CloseUp(bool Immediately) {
  TWeakRef self(this);
  TqvBarSubItemControl::CloseUp(Immediately);
  // The inherited CloseUp may free this control, and a control still active keeps its listed
  // links.
  if (!self || IsActive() || !FLinksListed) return;
  FLinksListed = false;
  if (ContainerItem()) ContainerItem()->DeleteListedItemLinks(ContainerItem()->ItemLinks(), 0);
}
