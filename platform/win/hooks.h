#pragma once
// Thread hooks. Each kind keeps a chain, newest first. A hook procedure
// passes the call on with CallNextHook; removing a hook while a chain runs
// is safe (the removed entry is skipped, the others are untouched).

#include "platform/win/types.h"

enum : int { WH_KEYBOARD = 2, WH_CALLWNDPROC = 4, WH_MOUSE = 7 };
enum : int { HC_ACTION = 0, HC_NOREMOVE = 3 };

using HOOKPROC = std::function<LRESULT(int Code, WPARAM WParam, LPARAM LParam)>;

// lParam of a mouse hook: one record, passed down the chain and mutable.
struct MOUSEHOOKSTRUCT {
  TPoint pt;
  HWND hwnd = nullptr;
  int wHitTestCode = 0;
  uintptr_t dwExtraInfo = 0;
};

// lParam of a call-window hook.
struct CWPSTRUCT {
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = nullptr;
};

HHOOK SetThreadHook(int Kind, HOOKPROC Proc);
bool RemoveThreadHook(HHOOK Hook);
// Calls the next older hook of Hook's chain with the same arguments; 0 at
// the end of the chain.
LRESULT CallNextHook(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam);

// Runs a whole chain from its newest hook; 0 when the chain is empty.
LRESULT RunHookChain(int Kind, int Code, WPARAM WParam, LPARAM LParam);
bool HasHooks(int Kind);
