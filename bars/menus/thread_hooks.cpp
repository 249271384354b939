// Unit qvBar.
#include "bars/menus/thread_hooks.h"

#include "bars/manager/manager.h"
#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/controls/win_control.h"
#include "platform/win/window.h"

namespace {
// Each hook handle stays null while its hook is not installed; Install and Remove test it, so
// repeated calls neither install a hook twice nor remove one twice.
HHOOK KeyboardHook = nullptr;
HHOOK MouseHook = nullptr;
HHOOK CallWindowHook = nullptr;

// Hook is taken by reference so the module's own handle is set in place.
void Install(HHOOK& Hook, int Kind, LRESULT (*Proc)(int, WPARAM, LPARAM)) {
  if (!Hook) Hook = SetThreadHook(Kind, Proc);
}

void Remove(HHOOK& Hook) {
  if (Hook) RemoveThreadHook(Hook);
  Hook = nullptr;
}
}  // namespace

void InstallBarHooks() {
  Install(KeyboardHook, WH_KEYBOARD, KeyboardHookProc);
  Install(MouseHook, WH_MOUSE, MouseHookProc);
  Install(CallWindowHook, WH_CALLWNDPROC, CallWndProcHook);
}

// Removal runs in the reverse order of installation.
void RemoveBarHooks() {
  Remove(CallWindowHook);
  Remove(MouseHook);
  Remove(KeyboardHook);
}

// An unknown kind gives null, as does a known kind whose hook is not installed.
HHOOK BarHook(int Kind) {
  switch (Kind) {
    case WH_KEYBOARD: return KeyboardHook;
    case WH_MOUSE: return MouseHook;
    case WH_CALLWNDPROC: return CallWindowHook;
    default: return nullptr;
  }
}

// The first window up the chain that FindControl knows wins; a null window, or a chain where no
// window has a control, gives null.
TWinControl* ControlOwningWindow(HWND Window) {
  for (; Window; Window = GetParent(Window))
    if (TWinControl* control = FindControl(Window)) return control;
  return nullptr;
}

// False when no control owns the window, its form has no bar manager, or the manager's links do
// not take the popup.
bool PopupFromFormLinks(HWND Window, TPoint Point) {
  TWinControl* control = ControlOwningWindow(Window);
  TqvBarManager* manager = control ? BarManagerByForm(GetParentForm(control)) : nullptr;
  return manager && manager->PopupFromLinks(control, Window, Point);
}
