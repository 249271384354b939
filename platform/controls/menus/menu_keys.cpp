/*
 * Gives menus first claim on keys through a thread keyboard hook, a call-window hook and a hidden
 * service window. KeyboardProc decides for each key event whether to swallow it; a found shortcut
 * is posted to the service window and clicked from ServiceProc once the hook has returned.
 * AltAlone is shared by KeyPressed and KeyReleased, so only an Alt press and release with no other
 * key between them enters the bar. Nothing is touched while TMenuTracker::Active() is true.
 */
#include "platform/controls/menus/menu_keys.h"

#include "platform/controls/form.h"
#include "platform/controls/menus/main_menu.h"
#include "platform/controls/menus/menu_bar.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/controls/menus/menu_tracker.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/shortcuts.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_system.h"

namespace {
constexpr const char* ServiceClass = "MenuKeys";
// Private to the service window, so no other window gets it; lParam is the target window, which
// ServiceProc uses to look the menu up again.
constexpr UINT WM_MENUSHORTCUT = WM_APP + 0x3F0;  // wParam: key and shift, lParam: the focused window

HWND Service = nullptr;
HHOOK KeyboardHook = nullptr;
HHOOK CallHook = nullptr;
// Set by an Alt key-down and cleared by any other key event; KeyReleased reads it to tell a lone
// Alt from Alt used as a modifier.
bool AltAlone = false;

// Climbs the parent chain, so a child window that has no control of its own still maps to the
// nearest control above it; null when no window in the chain has one.
TControl* ControlOf(HWND Window) {
  for (; Window; Window = GetParent(Window))
    if (TControl* control = FindControl(Window)) return control;
  return nullptr;
}

// The window keys are meant for: the focus, or the active window.
HWND KeyTarget() { return GetFocus() ? GetFocus() : GetActiveWindow(); }

// A form without a main menu, or one whose bar has no window yet, gives null, and the bar keys are
// then left to the control.
TMenuBar* BarOf(HWND Window) {
  TMainMenu* menu = FormMenu(GetParentForm(ControlOf(Window)));
  TMenuBar* bar = menu ? menu->Bar() : nullptr;
  return bar && bar->Window() ? bar : nullptr;
}

// The menu whose item the shortcut names, nearest the focused control first.
TMenu* ShortCutMenu(HWND Window, TShortCut ShortCut) {
  // Popups are tried from the focused control outwards, so the nearest popup holding the shortcut
  // wins over the form's main menu.
  TControl* control = ControlOf(Window);
  for (TControl* c = control; c; c = c->Parent())
    if (auto* popup = dynamic_cast<TPopupMenu*>(c->PopupMenuComponent()); popup && popup->FindItem(ShortCut))
      return popup;
  TMainMenu* menu = FormMenu(GetParentForm(control));
  return menu && menu->FindItem(ShortCut) ? menu : nullptr;
}

bool IsTopAccelerator(TMenuBar* Bar, WORD Key) {
  for (TMenuItem* item : Bar->Items())
    if (IsAccel(Key, item->Caption())) return true;
  return false;
}

// Posted rather than sent, so the bar loop starts after the hook has returned; Key 0 enters the
// bar with no accelerator.
void EnterBar(TMenuBar* Bar, WORD Key) { PostMessage(Bar->Window(), WM_SYSCOMMAND, SC_KEYMENU, Key); }

bool KeyPressed(WORD Key) {
  bool alt = IsKeyDown(VK_MENU), ctrl = IsKeyDown(VK_CONTROL), shift = IsKeyDown(VK_SHIFT);
  // Alt down only arms AltAlone and is never swallowed, so the window still sees Alt.
  if (Key == VK_MENU) {
    AltAlone = true;
    return false;
  }
  // Any other key, Shift and Ctrl included, cancels a pending lone Alt.
  AltAlone = false;
  if (Key == VK_SHIFT || Key == VK_CONTROL) return false;
  HWND target = KeyTarget();
  TMenuBar* bar = BarOf(target);
  if (bar && Key == VK_F10 && !alt && !ctrl && !shift) {
    EnterBar(bar, 0);
    return true;
  }
  // For example, Alt+F with a top item captioned "&File" enters the bar with 'F'; holding Ctrl
  // rules this out.
  if (bar && alt && !ctrl && IsTopAccelerator(bar, Key)) {
    EnterBar(bar, Key);
    return true;
  }
  TShiftState state;
  if (shift) state += ssShift;
  if (ctrl) state += ssCtrl;
  if (alt) state += ssAlt;
  TShortCut shortcut = ShortCut(Key, state);
  // Keys that no menu uses go on to the control untouched.
  if (!ShortCutMenu(target, shortcut)) return false;
  // The click happens later from the service window, so the item's handler does not run inside the
  // hook.
  PostMessage(Service, WM_MENUSHORTCUT, shortcut, HandleToLParam(target));
  return true;
}

bool KeyReleased(WORD Key) {
  bool alone = AltAlone && Key == VK_MENU;
  AltAlone = false;
  TMenuBar* bar = alone ? BarOf(KeyTarget()) : nullptr;
  if (!bar) return false;
  EnterBar(bar, 0);
  return true;
}

LRESULT KeyboardProc(int Code, WPARAM Key, LPARAM Data) {
  bool swallow = false;
  if (Code == HC_ACTION && !TMenuTracker::Active()) {
    // Bit 31 of the hook's lParam marks a release and bit 30 a key that was already down, so
    // auto-repeated Alt neither rearms nor clears AltAlone.
    bool released = (uintptr_t(Data) >> 31) & 1;
    bool repeated = (uintptr_t(Data) >> 30) & 1;
    if (released) swallow = KeyReleased(WORD(Key));
    else if (!(repeated && Key == VK_MENU)) swallow = KeyPressed(WORD(Key));
  }
  // Returning 1 swallows the key; every other key goes to the next hook.
  return swallow ? 1 : CallNextHook(KeyboardHook, Code, Key, Data);
}

// A form window made again while its form has a menu gets its bar back
// while its frame is first computed.
LRESULT CallWindowHookProc(int Code, WPARAM WParam, LPARAM LParam) {
  auto* call = LParamToPtr<CWPSTRUCT>(LParam);
  if (call->message == WM_NCCALCSIZE)
    if (auto* form = dynamic_cast<TCustomForm*>(FindControl(call->hwnd)))
      if (TMainMenu* menu = FormMenu(form); menu && menu->Bar()) menu->Bar()->Attach(call->hwnd, false);
  return CallNextHook(CallHook, Code, WParam, LParam);
}

LRESULT ServiceProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message != WM_MENUSHORTCUT) return DefWindowProc(Window, Message, WParam, LParam);
  TShortCut shortcut = TShortCut(WParam);
  // The menu is found again on delivery, so nothing is clicked if the window no longer has a menu
  // holding the shortcut.
  if (TMenu* menu = ShortCutMenu(HandleFromParam<HWND>(uintptr_t(LParam)), shortcut)) {
    WORD key;
    TShiftState shift;
    // IsShortCut takes the key and shift separately, so the packed shortcut is split back.
    ShortCutToKey(shortcut, key, shift);
    menu->IsShortCut(key, shift);
  }
  return 0;
}
}  // namespace

void InstallMenuKeys() {
  // Without a window system there is nothing to hook.
  if (!WindowSystemOrNull()) return;
  // A later call returns early while the service window still exists with its class, so the hooks
  // are installed once.
  if (IsWindow(Service) && GetClassName(Service) == ServiceClass) return;
  WNDCLASS cls;
  // The class is registered only the first time; later installs reuse it.
  if (!GetClassInfo(ServiceClass, cls)) {
    cls.lpfnWndProc = ServiceProc;
    cls.lpszClassName = ServiceClass;
    RegisterClass(cls);
  }
  // A zero-size popup that only receives posted shortcut messages.
  Service = CreateWindowEx(0, ServiceClass, "", WS_POPUP, 0, 0, 0, 0, nullptr);
  AltAlone = false;
  KeyboardHook = SetThreadHook(WH_KEYBOARD, KeyboardProc);
  CallHook = SetThreadHook(WH_CALLWNDPROC, CallWindowHookProc);
}
