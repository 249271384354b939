#pragma once
// The customizing popup: the commands that act on one link while
// customizing (reset, delete, name, paint style, begin group, visible,
// most recently used), shown on a right click on the link.

#include "platform/gfx/geometry.h"

class TCustomqvBarControl;
class TqvBarItemLink;
class TqvBarSubMenuControl;

// Shows the popup for Link at ScreenPoint; Control is the window the
// link is shown on.
void ShowCustomizingPopup(TCustomqvBarControl* Control, TqvBarItemLink* Link, TPoint ScreenPoint);
// The open popup and the link it acts on, or null.
TqvBarSubMenuControl* CurrentCustomizingPopup();
TqvBarItemLink* CustomizingPopupItemLink();
