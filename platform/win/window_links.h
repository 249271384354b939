#pragma once
// Z-order bookkeeping: where a window sits among its siblings (children of
// one parent, or the top-level windows with their topmost band and owned
// windows above their owners). For the layer's own use.

#include <cstddef>

#include "platform/win/types.h"

// Places Window after InsertAfter (HWND_TOP, HWND_BOTTOM or a sibling).
void LinkWindow(HWND Window, HWND InsertAfter);
void UnlinkWindow(HWND Window);
// Tells the backend the stacking of the visible top-level windows.
void RestackTopLevels();
// Times the backend was told the stacking: what z-order changes cost, for tests.
std::size_t NativeRestackCount();

// The client rectangle WM_NCCALCSIZE answers for a proposed window rectangle
// (parent coordinates), in window coordinates.
TRect CalcClientRect(HWND Window, const TRect& WindowRect);
