/*
 * Keeps one handle per hook kind in file-local slots shared by every function here. Install sets a
 * hook only while its slot is empty, so installing again never stacks a second hook. Remove
 * unhooks and clears the slot. The keyboard and mouse procedures pass each call on to the next
 * hook with their own slot's handle.
 */
#include "bars/qvbar_thread_hooks.h"

namespace {
HHOOK KeyboardHook = nullptr;
HHOOK MouseHook = nullptr;
HHOOK CallWindowHook = nullptr;

void Install(HHOOK& Hook, int Kind, LRESULT (*Proc)(int, WPARAM, LPARAM)) {
  if (!Hook) Hook = SetThreadHook(Kind, Proc);
}

void Remove(HHOOK& Hook) {
  if (Hook) RemoveThreadHook(Hook);
  // Cleared even when it was already null, so a later Install finds the slot empty and hooks
  // again.
  Hook = nullptr;
}
}  // namespace

void InstallBarHooks() {
  Install(KeyboardHook, WH_KEYBOARD, KeyboardHookProc);
  Install(MouseHook, WH_MOUSE, MouseHookProc);
  Install(CallWindowHook, WH_CALLWNDPROC, CallWndProcHook);
}

void RemoveBarHooks() {
  Remove(CallWindowHook);
  Remove(MouseHook);
  Remove(KeyboardHook);
}

HHOOK BarHook(int Kind) {
  switch (Kind) {
    case WH_KEYBOARD: return KeyboardHook;
    case WH_MOUSE: return MouseHook;
    case WH_CALLWNDPROC: return CallWindowHook;
    default: return nullptr;
  }
}

LRESULT KeyboardHookProc(int Code, WPARAM Key, LPARAM KeyData) {
  return CallNextHook(KeyboardHook, Code, Key, KeyData);
}

LRESULT MouseHookProc(int Code, WPARAM Message, LPARAM Record) {
  return CallNextHook(MouseHook, Code, Message, Record);
}
