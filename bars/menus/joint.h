#pragma once
// The joint between an item whose popup is open and the popup's window, in
// the flat look: the strip of the popup's edge that touches the item is
// left out of both frames, so the two read as one shape.
// Unit qvBar.

#include "platform/gfx/geometry.h"

// Window and Parent (the opening item) are screen rectangles. The answer is
// the one-pixel line of the window's edge beside the item, short of the
// item's corners, in window coordinates; with Offset it is moved one pixel
// into the item and given in screen coordinates. Empty without an item.
TRect JointLine(const TRect& Window, const TRect& Parent, bool Offset);
