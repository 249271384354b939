#pragma once
// Moving and sizing a window whose frame the layer draws (floating bars,
// popups with a caption of their own): a press on the caption or a sizing
// edge starts a modal loop that holds the capture and moves the window with
// the pointer. WM_ENTERSIZEMOVE starts it; every step sends WM_MOVING or
// WM_SIZING (edge code, screen rectangle a handler may edit) before the
// window takes the rectangle; WM_GETMINMAXINFO bounds the size once at the
// start; WM_EXITSIZEMOVE ends it. Esc puts the window back where it was,
// Enter or the button's release keeps it; arrow keys move the pointer's
// stand-in by 8 pixels.

#include "platform/win/types.h"

// Command is SC_MOVE or SC_SIZE with the start in its low four bits
// (HTCAPTION for a move, a WMSZ_ edge for a size; 0 from the keyboard: a
// move, or a size of the bottom-right corner). ScreenPoint is where the
// pointer was pressed.
void RunMoveSizeLoop(HWND Window, WPARAM Command, TPoint ScreenPoint);
