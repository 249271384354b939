// A submenu window owning its links.
// Unit qvBar.
#include "bars/menus/links_popup.h"

#include "bars/items/item_link.h"

IMPLEMENT_ABSTRACT(TqvBarLinksPopup, TqvBarSubMenuControl, nullptr);

TqvBarLinksPopup::TqvBarLinksPopup(TqvBarManager* ABarManager)
    : TqvBarSubMenuControl(ABarManager), FLinks(new TqvBarItemLinks(ABarManager, this)) {
  SetItemLinks(FLinks.get());
}

// The window let go of the links before destruction.
TqvBarLinksPopup::~TqvBarLinksPopup() = default;
