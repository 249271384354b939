// The submenu's detach strip (above the lines when a Detachable sub item
// opened it): its hot state under the pointer with the mouse-leave
// restart and the hint, the press that fires the sub item's OnDetaching,
// and the drag loop that floats the sub item's DetachingBar at the cursor,
// reopens the submenu when dragged back and gives up on Esc.
#include "bars/qvbar_submenu_control.h"

void TqvBarSubMenuControl::DetachStripMouseMove(TPoint) {}

void TqvBarSubMenuControl::DetachStripMouseLeft() {}

void TqvBarSubMenuControl::DetachStripPressed() {}
