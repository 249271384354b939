// The customizing popup.
#include "bars/qvbar_customizing_popup.h"

void ShowCustomizingPopup(TCustomqvBarControl*, TqvBarItemLink*, TPoint) {}

// Both queries answer null, so callers see no open popup and no link.
TqvBarSubMenuControl* CurrentCustomizingPopup() { return nullptr; }

TqvBarItemLink* CustomizingPopupItemLink() { return nullptr; }
