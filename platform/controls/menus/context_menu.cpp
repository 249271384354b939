/*
 * Shows context menus: a control's popup menu at a screen point, and a temporary menu built from
 * the text-edit window's entries, whose chosen command is returned.
 */
#include "platform/controls/menus/context_menu.h"

#include "platform/controls/control.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/win/window.h"

bool ShowControlPopupMenu(TComponent* PopupMenu, TControl* Control, TPoint ScreenPoint) {
  auto* menu = dynamic_cast<TPopupMenu*>(PopupMenu);
  if (!menu || !menu->AutoPopup()) return false;
  // (-1, -1) is the point WM_CONTEXTMENU carries when the request comes from the keyboard.
  if (ScreenPoint.X == -1 && ScreenPoint.Y == -1) ScreenPoint = Control->ClientToScreen({0, 0});
  menu->SetPopupComponent(Control);
  menu->Popup(ScreenPoint.X, ScreenPoint.Y);
  return true;
}

UINT ShowTextEditMenu(HWND Window, TPoint ScreenPoint, const std::vector<TTextEditMenuItem>& Items) {
  TOwned<TMenuItem> root(new TMenuItem(nullptr));
  for (const TTextEditMenuItem& entry : Items) {
    auto* item = new TMenuItem(root.get());
    // A zero command makes a separator; the command is kept in the item's tag and read back from
    // the chosen item.
    item->SetCaption(entry.Command ? entry.Caption : "-");
    item->SetEnabled(entry.Enabled);
    item->SetTag(intptr_t(entry.Command));
    root->Add(item);
  }
  HWND owner = GetAncestor(Window, GA_ROOT);
  // The menu's owner is the top-level window. root frees its items when it goes out of scope after
  // tracking.
  TMenuItem* chosen = TMenuTracker::TrackPopup(root.get(), nullptr, owner, ScreenPoint, paLeft);
  return chosen ? UINT(chosen->Tag()) : 0;
}
