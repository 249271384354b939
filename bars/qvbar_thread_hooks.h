#pragma once
// The bars' thread hooks. Every key and mouse message the program takes
// passes the keyboard and mouse hooks, and every message sent to a window
// passes the call-window hook, so the menus see Alt and F10 while an edit
// has the focus, clicks outside an open menu and the owner forms' messages,
// without taking the focus or subclassing a form. The first manager
// installs them, the last removes them.

#include "platform/win/hooks.h"
#include "platform/win/types.h"

// Installs each hook not installed yet: keyboard, mouse, call-window.
void InstallBarHooks();
// Removes them: call-window, mouse, keyboard.
void RemoveBarHooks();
// The installed hook of Kind (WH_KEYBOARD, WH_MOUSE, WH_CALLWNDPROC), or null.
HHOOK BarHook(int Kind);

LRESULT KeyboardHookProc(int Code, WPARAM Key, LPARAM KeyData);
LRESULT MouseHookProc(int Code, WPARAM Message, LPARAM Record);
LRESULT CallWndProcHook(int Code, WPARAM SentByThread, LPARAM Record);
