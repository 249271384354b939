// Unit qvBar.
#include "bars/customization/customizing_popup_commands.h"

#include "bars/customization/customizing_popup.h"
#include "bars/items/edit_item.h"
#include "bars/items/item_link.h"

namespace {
using C = TqvBarCustomizingPopup;
}

// Reads the remembered link rather than anything held by the sender, since the popup is already
// closed when an item's click arrives.
void CustomizingCommandClick(TObject* Sender) {
  TqvBarItemLink* link = CustomizingPopupItemLink();
  auto* item = dynamic_cast<TComponent*>(Sender);
  // A click with no remembered link, or from a sender that is not a component, does nothing.
  if (!link || !item) return;
  switch (item->Tag()) {
    case C::cmReset:
      link->SetUserDefine({});
      break;
    case C::cmDelete:
      // Deleting forgets it as the popup's link.
      link->Free();
      break;
    case C::cmDefaultStyle:
    case C::cmTextOnlyAlways:
    case C::cmTextOnlyInMenus:
    case C::cmImageAndText:
      // The four style commands are consecutive, so their offset from cmDefaultStyle gives the
      // paint style: cmTextOnlyInMenus, two after it, gives TqvBarPaintStyle(2).
      link->SetUserPaintStyle(TqvBarPaintStyle(item->Tag() - C::cmDefaultStyle));
      break;
    // The three flag commands toggle the link's current value rather than set a fixed one.
    case C::cmBeginGroup:
      link->SetBeginGroup(!link->BeginGroup());
      break;
    case C::cmVisible:
      link->SetVisible(!link->Visible());
      break;
    case C::cmMostRecentlyUsed:
      link->SetMostRecentlyUsed(!link->MostRecentlyUsed());
      break;
    default:
      break;
  }
}

void CustomizingNameConfirmed(TObject* Sender) {
  auto* edit = dynamic_cast<TqvBarEdit*>(Sender);
  if (!edit) return;
  // A blank name never becomes the caption; the popup is asked to close and report it instead.
  if (edit->Text().empty()) {
    if (TqvBarCustomizingPopup* popup = CurrentCustomizingPopup()) popup->CloseForBlankName();
    return;
  }
  if (TqvBarItemLink* link = CustomizingPopupItemLink()) link->SetUserCaption(edit->Text());
}
