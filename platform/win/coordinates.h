#pragma once
// Mapping points between windows and the screen, and finding the window at
// a point.

#include "platform/win/types.h"

bool ClientToScreen(HWND Window, TPoint* Point);
bool ScreenToClient(HWND Window, TPoint* Point);
// From the screen to the window rectangle's own coordinates (non-client
// painting and hit testing).
TPoint ScreenToWindowPoint(HWND Window, TPoint ScreenPoint);
// Maps between client areas; 0 stands for the screen. Answers the offset
// packed as MAKELPARAM(dx, dy).
int MapWindowPoints(HWND From, HWND To, TPoint* Points, UINT Count);
int MapWindowPoints(HWND From, HWND To, TRect* Rect);

// The deepest visible window at a screen point; windows whose hit test
// answers HTTRANSPARENT are looked through, and a disabled child gives way
// to its parent.
HWND WindowFromPoint(TPoint ScreenPoint);
// The same, with the hit code the window answered (HTERROR for a disabled
// top-level window, which is not asked).
HWND HitWindowAt(TPoint ScreenPoint, int* HitCode);
enum : UINT { CWP_ALL = 0, CWP_SKIPINVISIBLE = 1, CWP_SKIPDISABLED = 2, CWP_SKIPTRANSPARENT = 4 };
// The direct child of Parent at a point of Parent's client area, Parent
// itself when no child is there, 0 when the point is outside Parent.
HWND ChildWindowFromPointEx(HWND Parent, TPoint ClientPoint, UINT Flags);
HWND ChildWindowFromPoint(HWND Parent, TPoint ClientPoint);
