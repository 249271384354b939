#pragma once
// The pictures of the drag cursors the platform draws itself: crDrag (the
// arrow carrying one page) and crMultiDrag (the arrow carrying several).
// crNoDrop is the system's "no" shape.

#include "platform/controls/cursors.h"
#include "platform/win/types.h"

// The cursor handle of crDrag or crMultiDrag, made on first use; null for
// any other number.
HCURSOR DragCursorPicture(TCursor Cursor);
