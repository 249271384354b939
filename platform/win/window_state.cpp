// Visibility, enabled state and the minimised and maximised states.

#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_system.h"

// Visible means shown on screen as IsShownOnScreen works it out.
bool IsWindowVisible(HWND Window) { return IsShownOnScreen(Window); }

bool IsWindowEnabled(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec && rec->Enabled();
}

namespace {
void GiveUpInputOnDisable(HWND Window) {
  SendMessage(Window, WM_CANCELMODE, 0, 0);
  if (InSubtree(Window, GetFocus())) SetFocus(nullptr);
  if (InSubtree(Window, GetCapture())) ReleaseCapture();
}
}  // namespace

bool EnableWindow(HWND Window, bool Enable) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  bool wasDisabled = !rec->Enabled();
  // Already in the asked state: answers the old state and sends no WM_ENABLE. For example, Enable
  // true on an enabled window gives false == false and answers false.
  if (wasDisabled == !Enable) return wasDisabled;
  if (Enable) {
    rec->Style &= ~WS_DISABLED;
  } else {
    rec->Style |= WS_DISABLED;
    // Runs after WS_DISABLED is set, so the disabled window and its descendants give up modes,
    // focus and capture.
    GiveUpInputOnDisable(Window);
  }
  // WM_CANCELMODE's handler may have destroyed the window.
  if (IsWindow(Window)) SendMessage(Window, WM_ENABLE, Enable, 0);
  return wasDisabled;
}

bool IsIconic(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec && (rec->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec && (rec->Style & WS_MAXIMIZE);
}
