#pragma once
// The bars' thread hooks. Every key and mouse message the program takes
// passes the keyboard and mouse hooks, and every message sent to a window
// passes the call-window hook, so the menus see Alt and F10 while an edit
// has the focus, clicks outside an open menu and the owner forms' messages,
// without taking the focus or subclassing a form. The first manager
// installs them, the last removes them.
// Unit qvBar.

#include "platform/gfx/geometry.h"
#include "platform/win/hooks.h"
#include "platform/win/types.h"

class TWinControl;

// Installs each hook not installed yet: keyboard, mouse, call-window.
void InstallBarHooks();
// Removes them: call-window, mouse, keyboard.
void RemoveBarHooks();
// The installed hook of Kind (WH_KEYBOARD, WH_MOUSE, WH_CALLWNDPROC), or null.
HHOOK BarHook(int Kind);

LRESULT KeyboardHookProc(int Code, WPARAM Key, LPARAM KeyData);
LRESULT MouseHookProc(int Code, WPARAM Message, LPARAM Record);
LRESULT CallWndProcHook(int Code, WPARAM SentByThread, LPARAM Record);

// A bar's edit window hands a system key it does not keep to the keyboard
// hook itself. The hook then does not chain (this is no hook call), and Alt
// counts as pressed alone, so releasing it in the edit enters menu mode.
LRESULT CallKeyboardHookFromEdit(WPARAM Key, LPARAM KeyData);

// The popup-menu links of the control that owns Window, on the manager of
// that control's form: at Point (screen), or (-1, -1) from the keyboard.
// True when a link took it.
bool PopupFromFormLinks(HWND Window, TPoint Point);

// The nearest window up the parent chain that belongs to a control: a
// plain child window (an edit on a bar) stands for its control.
TWinControl* ControlOwningWindow(HWND Window);
