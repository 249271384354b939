#pragma once
// Keyboard focus, activation and mouse capture.
//
// The focus is logical: one window of the program holds it and key messages
// go there, also when it lives in a top-level window that is not active.
// SetFocus activates the target's top-level window unless that window has
// WS_EX_NOACTIVATE, which is how popups keep the focus without activation.

#include "platform/win/types.h"

// Sends WM_KILLFOCUS (carrying the new window) to the old focus, then
// WM_SETFOCUS (carrying the old one) to the new. Answers the former focus;
// 0 for a stale or disabled target, which changes nothing.
HWND SetFocus(HWND Window);
HWND GetFocus();

// Activation of top-level windows: WM_NCACTIVATE and WM_ACTIVATE to the
// window losing and the window gaining it, WM_ACTIVATEAPP when the program
// as a whole turns active or inactive.
HWND SetActiveWindow(HWND Window);
HWND GetActiveWindow();
bool SetForegroundWindow(HWND Window);
HWND GetForegroundWindow();
// Activation caused by the user: WA_CLICKACTIVE for a click.
void ActivateWindow(HWND Window, int How);
// The window an activation of Window reaches: a disabled top-level window
// hands it to the topmost visible, enabled window it owns (its modal
// dialog); otherwise Window itself.
HWND ActivationTarget(HWND Window);
// Activation the user asked for on Window (through the window manager or a
// click on a disabled window): its activation target is activated and,
// when that is a modal dialog, brought forward.
void ActivateForUser(HWND Window, int How);

// The capture sends every mouse message to one window. Releasing it, or
// taking it for another window, sends WM_CAPTURECHANGED to the loser first.
HWND SetCapture(HWND Window);
bool ReleaseCapture();
HWND GetCapture();
