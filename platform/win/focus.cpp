/*
 * Keeps the focus, the active top-level window and the capture as three handles in the window
 * system, and changes each one with the messages that announce it. SetFocus may first activate the
 * target's top-level window through ActivateWindow, and ActivateWindow may in turn clear the
 * focus. Any handler can destroy windows or move focus and activation, so both functions re-read
 * the state after each send. A change of capture also switches the backend's pointer grab.
 */
#include "platform/win/focus.h"

#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_links.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

namespace {
// A top-level window takes activation unless it has WS_EX_NOACTIVATE or carries WS_CHILD.
bool TakesActivation(HWND TopLevel) {
  DWORD style = DWORD(GetWindowLongPtr(TopLevel, GWL_STYLE));
  DWORD exStyle = DWORD(GetWindowLongPtr(TopLevel, GWL_EXSTYLE));
  return !(exStyle & WS_EX_NOACTIVATE) && !(style & WS_CHILD);
}
}  // namespace

HWND SetFocus(HWND Window) {
  TWindowSystem& sys = WindowSystem();
  HWND former = sys.Focus;
  // A null target is allowed and removes the focus.
  if (Window && (!IsWindow(Window) || !IsWindowEnabled(Window))) return nullptr;
  if (Window == former) return former;
  if (Window) {
    HWND top = TopLevelOf(Window);
    if (top != sys.Active && TakesActivation(top)) {
      ActivateWindow(top, WA_ACTIVE);
      // Activation may already have focused this window through WM_ACTIVATE, or a handler may have
      // destroyed it; either way nothing more is done.
      if (!IsWindow(Window) || sys.Focus == Window) return former;
    }
  }
  // Read again because activation may have moved the focus.
  former = sys.Focus;
  if (former) SendMessage(former, WM_KILLFOCUS, HandleToWParam(Window), 0);
  // A WM_KILLFOCUS handler may have destroyed the target, in which case no window ends up with the
  // focus.
  sys.Focus = IsWindow(Window) ? Window : nullptr;
  if (sys.Focus) SendMessage(sys.Focus, WM_SETFOCUS, HandleToWParam(former), 0);
  return former;
}

HWND GetFocus() {
  TWindowSystem* sys = WindowSystemOrNull();
  return sys ? sys->Focus : nullptr;
}

namespace {
// WM_ACTIVATEAPP goes out only when no window takes over, that is, when the program as a whole
// turns inactive.
void Deactivate(HWND Former, HWND Next) {
  SendMessage(Former, WM_NCACTIVATE, 0, 0);
  if (IsWindow(Former)) SendMessage(Former, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(Former)), HandleToLParam(Next));
  if (!Next && IsWindow(Former)) SendMessage(Former, WM_ACTIVATEAPP, 0, 0);
}

// A null Former means the program was inactive until now.
void Activate(HWND Window, HWND Former, int How) {
  if (!Former) SendMessage(Window, WM_ACTIVATEAPP, 1, 0);
  if (IsWindow(Window)) SendMessage(Window, WM_NCACTIVATE, 1, 0);
  if (IsWindow(Window)) SendMessage(Window, WM_ACTIVATE, MAKEWPARAM(How, IsIconic(Window)), HandleToLParam(Former));
}
}  // namespace

void ActivateWindow(HWND Window, int How) {
  TWindowSystem& sys = WindowSystem();
  // A child handle activates its top-level window.
  if (Window) Window = TopLevelOf(Window);
  HWND former = sys.Active;
  if (Window == former) return;
  sys.Active = Window;
  if (Window) {
    LinkWindow(Window, HWND_TOP);
    sys.Backend().ActivateNativeWindow(Window);
  }
  if (IsWindow(former)) Deactivate(former, Window);
  // After the sends to the former window, the new one gets its messages only if it is still the
  // active window.
  if (sys.Active != Window) return;  // a handler activated another window meanwhile
  if (!Window) {
    if (sys.Focus) SetFocus(nullptr);
    return;
  }
  Activate(Window, former, How);
  // The focus stays behind only in a window that is never activated.
  if (sys.Active == Window && sys.Focus && TopLevelOf(sys.Focus) != Window && TakesActivation(TopLevelOf(sys.Focus)))
    SetFocus(nullptr);
}

namespace {
bool IsOwnerOf(HWND Owner, HWND Window) {
  for (HWND owner = GetWindow(Window, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER))
    if (owner == Owner) return true;
  return false;
}
}  // namespace

// Takes the first window in the top-level list that is visible, enabled and owned by Window,
// directly or through a chain of owners.
HWND ActivationTarget(HWND Window) {
  if (!Window || IsWindowEnabled(Window)) return Window;
  for (HWND top : WindowSystem().TopLevels)
    if (IsWindowVisible(top) && IsWindowEnabled(top) && IsOwnerOf(Window, top)) return top;
  return Window;
}

void ActivateForUser(HWND Window, int How) {
  HWND target = ActivationTarget(Window);
  // When the dialog is already active, ActivateWindow would return at once, so the dialog is only
  // raised and its native window activated.
  if (target != Window && target == GetActiveWindow()) {
    LinkWindow(target, HWND_TOP);
    WindowSystem().Backend().ActivateNativeWindow(target);
    return;
  }
  ActivateWindow(target, How);
}

HWND SetActiveWindow(HWND Window) {
  TWindowSystem& sys = WindowSystem();
  HWND former = sys.Active;
  if (Window && !IsWindow(Window)) return nullptr;
  ActivateWindow(Window, WA_ACTIVE);
  return former;
}

HWND GetActiveWindow() {
  TWindowSystem* sys = WindowSystemOrNull();
  return sys ? sys->Active : nullptr;
}

bool SetForegroundWindow(HWND Window) {
  if (!IsWindow(Window)) return false;
  ActivateWindow(Window, WA_ACTIVE);
  return true;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND Window) {
  TWindowSystem& sys = WindowSystem();
  HWND former = sys.Capture;
  // Setting the capture again for its holder, or for a stale handle, changes nothing and answers
  // the holder.
  if (!IsWindow(Window) || Window == former) return former;
  sys.Capture = Window;
  // The grab starts only when no capture was held, so moving the capture from one window to
  // another keeps a single grab.
  if (!former) sys.Backend().GrabPointer(true);
  if (former) SendMessage(former, WM_CAPTURECHANGED, 0, HandleToLParam(Window));
  return former;
}

bool ReleaseCapture() {
  TWindowSystem& sys = WindowSystem();
  HWND former = sys.Capture;
  // Releasing with no capture succeeds and sends nothing.
  if (!former) return true;
  sys.Capture = nullptr;
  sys.Backend().GrabPointer(false);
  SendMessage(former, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() {
  TWindowSystem* sys = WindowSystemOrNull();
  return sys ? sys->Capture : nullptr;
}
