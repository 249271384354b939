// The toolbars popup.
// Unit qvBar.
#include "bars/customization/toolbars_popup.h"

#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/customization/temporary_items.h"

IMPLEMENT_ABSTRACT(TqvBarToolbarsPopup, TqvBarLinksPopup, nullptr);

void ShowToolbarsPopup(TqvBarManager* Manager, TPoint ScreenPoint) {
  // The items of an earlier popup are not shown any more.
  FreeUnusedTemporaryItems();
  auto* popup = new TqvBarToolbarsPopup(Manager);
  Manager->FillToolbarsPopup(popup->Links());
  if (popup->Links()->Count() == 0) {
    popup->Free();
    return;
  }
  Manager->HideAll();
  popup->SetBounds(ScreenPoint.X, ScreenPoint.Y, popup->Width(), popup->Height());
  popup->SetAnimate(true);
  popup->ShowSubMenu();
}
