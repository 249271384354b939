#pragma once
// The toolbars popup: the list of toolbars with check marks and the
// customize command, shown on a right click on a dock control or a bar.

#include "platform/gfx/geometry.h"

class TCustomqvBarControl;
class TqvBarManager;

// Shows it at ScreenPoint unless the manager gives it no links.
void ShowToolbarsPopup(TCustomqvBarControl* Control, TqvBarManager* Manager, TPoint ScreenPoint);
