#pragma once
// The header of a sizeable drop-down window: its height, the hit-test code
// of a corner, its small close button and the size grip drawn into any
// corner. Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
// Unit qvCommon.

#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"

int DropDownHeaderHeight();
constexpr int GripBottomRight = 3;
constexpr bool IsRightCorner(int Corner) { return Corner == 1 || Corner == 3; }
constexpr bool IsBottomCorner(int Corner) { return Corner >= 2; }
constexpr int CornerOf(bool Bottom, bool Right) { return (Bottom ? 2 : 0) + (Right ? 1 : 0); }
int CornerHitTest(int Corner);
// Where PaintCloseButton and PaintSizeGrip put the button and the grip's
// box, for hit tests.
TRect CloseButtonRect(const TRect& Header, int GripCorner);
TRect SizeGripRect(const TRect& R, int Corner);
// Paints the close button at the end of the header away from the grip;
// R becomes the button. State 0 is hot, 1 pressed.
void PaintCloseButton(HDC DC, TRect& R, bool Hot, int GripCorner, int State);
// Paints the size grip into Corner of R, its lines pointing into the
// corner; R becomes the grip's box.
void PaintSizeGrip(HDC DC, TRect& R, int Corner);
