#pragma once
// The toolbars popup: the list of toolbars with check marks and the
// customize command, shown on a right click on a dock control or a bar.
// Unit qvBar.

#include "bars/menus/links_popup.h"
#include "platform/gfx/geometry.h"

class TqvBarToolbarsPopup : public TqvBarLinksPopup {
  DECLARE_CLASS(TqvBarToolbarsPopup, TqvBarLinksPopup)
public:
  using TqvBarLinksPopup::TqvBarLinksPopup;
};

// Shows it at ScreenPoint unless the manager gives it no links.
void ShowToolbarsPopup(TqvBarManager* Manager, TPoint ScreenPoint);
