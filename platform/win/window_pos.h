#pragma once
// Position, size, visibility and z-order of windows. A change sends
// WM_WINDOWPOSCHANGING (whose record a handler may edit) and
// WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and WM_SIZE.

#include "platform/win/message_codes.h"
#include "platform/win/types.h"

enum : UINT {
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
  SWP_NOREDRAW = 0x0008,
  SWP_NOACTIVATE = 0x0010,
  SWP_FRAMECHANGED = 0x0020,
  SWP_SHOWWINDOW = 0x0040,
  SWP_HIDEWINDOW = 0x0080,
  SWP_NOCOPYBITS = 0x0100,
  SWP_NOOWNERZORDER = 0x0200,
  SWP_NOSENDCHANGING = 0x0400,
  // Set by the layer in WM_WINDOWPOSCHANGED when the client area kept its
  // size or place; the default handling then skips WM_SIZE or WM_MOVE.
  SWP_NOCLIENTSIZE = 0x0800,
  SWP_NOCLIENTMOVE = 0x1000,
};

inline const HWND HWND_TOP = HandleFromParam<HWND>(0);
inline const HWND HWND_BOTTOM = HandleFromParam<HWND>(1);
inline const HWND HWND_TOPMOST = HandleFromParam<HWND>(uintptr_t(-1));
inline const HWND HWND_NOTOPMOST = HandleFromParam<HWND>(uintptr_t(-2));

enum : int {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_NORMAL = 1,
  SW_SHOWMINIMIZED = 2,
  SW_SHOWMAXIMIZED = 3,
  SW_MAXIMIZE = 3,
  SW_SHOWNOACTIVATE = 4,
  SW_SHOW = 5,
  SW_MINIMIZE = 6,
  SW_SHOWMINNOACTIVE = 7,
  SW_SHOWNA = 8,
  SW_RESTORE = 9,
};

// X, Y are in the parent's client coordinates (screen for top-level windows).
bool SetWindowPos(HWND Window, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags);
bool MoveWindow(HWND Window, int X, int Y, int Width, int Height, bool Repaint);
// Answers whether the window was visible before.
bool ShowWindow(HWND Window, int Command);
bool BringWindowToTop(HWND Window);

// The window rectangle in screen coordinates.
bool GetWindowRect(HWND Window, TRect* Rect);
// The client area: (0, 0, width, height).
bool GetClientRect(HWND Window, TRect* Rect);
