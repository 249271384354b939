// The submenu windows a bar or submenu window opens for its sub items.
// Unit qvBar.
#include "bars/windows/link_window.h"
#include "bars/items/item_link.h"
#include "bars/menus/submenu_window.h"
#include "bars/items/sub_item_control.h"

TCustomqvBarControl* TCustomqvBarControl::ShowSubMenu(const TqvBarSubMenuRequest& Request) {
  if (!Request.Links) return nullptr;
  // The links make the window; when they make none, no submenu opens.
  TqvBarSubMenuControl* subMenu = Request.Links->CreateBarControl(Request.ForContainer);
  if (!subMenu) return nullptr;
  // An opener that is not a sub item control gives a null sub item control and holds no submenu.
  auto* opener = dynamic_cast<TqvBarSubItemControl*>(Request.Opener);
  subMenu->SetSubItemControl(opener);
  if (opener) opener->HoldSubMenu(subMenu);
  subMenu->SetParentBarControl(this);
  subMenu->SetParentRect(Request.ParentRect);
  subMenu->SetOwnerWidth(Request.OwnerWidth);
  subMenu->SetOwnerHeight(Request.OwnerHeight);
  subMenu->SetBounds(Request.Position.X, Request.Position.Y, subMenu->Width(), subMenu->Height());
  subMenu->SetAnimate(Request.Animate);
  subMenu->SetSelectsFirstLine(Request.SelectFirst);
  // Showing may close menus and free the window, so a weak reference decides whether the caller
  // gets the window or null.
  TWeakRef shown(subMenu);
  subMenu->ShowSubMenu();
  return shown.Get();
}

void TCustomqvBarControl::FreeSubMenu(TCustomqvBarControl* SubMenu) {
  // Only submenu windows are freed here; any other kind of window is ignored.
  if (auto* window = dynamic_cast<TqvBarSubMenuControl*>(SubMenu)) window->FreeSubMenu();
}
