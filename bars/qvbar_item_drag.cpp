// Dragging a link while customizing: the loop that owns the capture, the
// insertion mark and the drop.
#include "bars/qvbar_manager.h"

void TqvBarManager::DragItem(TqvBarItem*, TqvBarItemLink*) {}
