// Parking the submenu's window while one of its links is dragged: the
// manager keeps the handle (the drag holds the capture on it), the window
// hears its destruction, gets its default procedure back and is hidden,
// its item controls go and the object forgets the handle. Without a drag
// the handle is destroyed as usual.
#include "bars/qvbar_submenu_control.h"

void TqvBarSubMenuControl::DestroyWindowHandle() { inherited::DestroyWindowHandle(); }
