// The toolbars popup.
#include "bars/qvbar_toolbars_popup.h"

#include "bars/qvbar_item_link.h"
#include "bars/qvbar_manager.h"
#include "bars/qvbar_temporary_items.h"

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
