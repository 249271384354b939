// What the window manager does to a native window comes back as the
// messages the same change made by the program would send.

#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/settings_change.h"
#include "platform/win/theme_fonts.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

namespace {
// Maps the state the window manager reports to the system command a click on the window's own
// buttons would issue. Any state other than Minimized or Maximized becomes SC_RESTORE.
WPARAM CommandOf(TNativeWindowState State) {
  switch (State) {
    case TNativeWindowState::Minimized: return SC_MINIMIZE;
    case TNativeWindowState::Maximized: return SC_MAXIMIZE;
    default: return SC_RESTORE;
  }
}

// Answers false for an event about a window.
bool HandleDesktopEvent(const TNativeWindowEvent& Event) {
  using K = TNativeWindowEvent::TKind;
  switch (Event.Kind) {
    case K::DisplayChange: BroadcastDisplayChange(); return true;
    case K::WorkAreaChange: BroadcastSettingChange(SPI_SETWORKAREA); return true;
    case K::NonClientMetricsChange:
      TakeDesktopFont();
      BroadcastSettingChange(SPI_SETNONCLIENTMETRICS);
      return true;
    case K::SysColorChange: BroadcastSysColorChange(); return true;
    default: return false;
  }
}

void HandleNativeEvent(const TNativeWindowEvent& Event) {
  using K = TNativeWindowEvent::TKind;
  // Desktop changes carry no window, so they are handled before the window check below.
  if (HandleDesktopEvent(Event)) return;
  if (Event.Kind == K::Activate) {
    // A window not known here is passed on as null rather than dropped, so the activation change
    // still reaches the focus code.
    ActivateForUser(IsWindow(Event.Window) ? Event.Window : nullptr, WA_ACTIVE);
    return;
  }
  if (!IsWindow(Event.Window)) return;
  switch (Event.Kind) {
    // Close and state changes go through WM_SYSCOMMAND, so the window's handler sees them as it
    // would a command from its own caption.
    case K::Close: SendMessage(Event.Window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case K::State: SendMessage(Event.Window, WM_SYSCOMMAND, CommandOf(Event.State), 0); break;
    case K::Bounds:
      // SetWindowPos brings the window's record into line with the new bounds and leaves z-order
      // and activation untouched.
      SetWindowPos(Event.Window, nullptr, Event.Bounds.Left, Event.Bounds.Top, Event.Bounds.Width(),
                   Event.Bounds.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    default: break;
  }
}
}  // namespace

void ListenToNativeEvents(TBackend& Backend) { Backend.SetNativeEventHandler(HandleNativeEvent); }
