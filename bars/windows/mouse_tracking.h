#pragma once
// Mouse-leave tracking for bar and submenu windows. The window system's
// tracking is used where it exists; without it one window at a time is
// watched by a 50 ms thread timer that compares the deepest window under
// the pointer with it. Stopping always sends the window WM_MOUSELEAVE at once.
// Unit qvBar.

#include "platform/win/types.h"

bool IsMouseTracked(HWND Window);
void StartMouseTracking(HWND Window);
void StopMouseTracking(HWND Window);

// Whether the window system's tracking is used (tests switch it off to
// exercise the timer).
bool SystemMouseTracking();
void SetSystemMouseTracking(bool Value);
