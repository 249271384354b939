#pragma once
// The system menu of a window, a menu (menu_model.h) made on the first
// request: Restore, Move, Size, Minimize, Maximize, a separator and Close,
// which is the default item; each item's identifier is its WM_SYSCOMMAND
// (SC_RESTORE ...) and the window-control items carry their pictures
// (HBMMENU_POPUP_...). A program may change it like any menu; it goes with
// its window.
//
// At each request the first five are enabled or greyed by what the window
// can do now (a maximised window cannot be maximised or sized, a normal one
// not restored, a window without a sizing frame not sized, without a
// minimise or maximise box not minimised or maximised); Close keeps the
// state the program gave it.

#include "platform/win/menu_model.h"
#include "platform/win/types.h"

// Revert: the window's menu goes back to the standard one and null is
// answered. Null for a stale window.
HMENU GetSystemMenu(HWND Window, bool Revert);
