#pragma once
// Cursors: the standard shapes by their numbers and custom images (from the
// resources) with a hot spot. The screen shows the cursor last set while
// the show count is not negative.

#include "platform/gfx/surface.h"
#include "platform/win/types.h"

enum : int {
  IDC_ARROW = 32512,
  IDC_IBEAM = 32513,
  IDC_WAIT = 32514,
  IDC_CROSS = 32515,
  IDC_UPARROW = 32516,
  IDC_SIZENWSE = 32642,
  IDC_SIZENESW = 32643,
  IDC_SIZEWE = 32644,
  IDC_SIZENS = 32645,
  IDC_SIZEALL = 32646,
  IDC_NO = 32648,
  IDC_HAND = 32649,
  IDC_APPSTARTING = 32650,
  IDC_HELP = 32651,
};

// A standard cursor; 0 for an unknown number.
HCURSOR LoadCursor(int StandardId);
// A custom cursor from a 32-bit image (alpha 0 is transparent).
HCURSOR CreateCursor(TPoint HotSpot, const TSurface& Image);
bool DestroyCursor(HCURSOR Cursor);

HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
// Answers the new show count; the cursor shows while it is not negative.
int ShowCursor(bool Show);

bool GetCursorPos(TPoint* Point);
// Moves the pointer; the move reaches the queue like the user's.
bool SetCursorPos(int X, int Y);

// What a cursor shows, for backends: one of the standard shapes by its IDC_
// number, or, when StandardId is 0, a picture with its hot spot.
struct TCursorShape {
  UINT StandardId = 0;
  TSurface Image;
  TPoint HotSpot;
};
// Null for an unknown handle.
const TCursorShape* FindCursorShape(HCURSOR Cursor);
