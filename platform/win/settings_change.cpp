/*
 * Sends each desktop-settings notification synchronously to the top-level windows. The list is
 * copied first, and each window is skipped if it no longer exists when its turn comes.
 */
#include "platform/win/settings_change.h"

#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
// Always reported as the depth in WM_DISPLAYCHANGE's wParam.
constexpr WPARAM BitsPerPixel = 32;

// A handler may destroy windows, so the list is taken first.
void SendToTopLevels(UINT Message, WPARAM WParam, LPARAM LParam) {
  std::vector<HWND> tops = WindowSystem().TopLevels;
  for (HWND top : tops)
    if (IsWindow(top)) SendMessage(top, Message, WParam, LParam);
}
}  // namespace

void BroadcastSettingChange(UINT Action) { SendToTopLevels(WM_SETTINGCHANGE, Action, 0); }

void BroadcastDisplayChange() {
  TSize screen = WindowSystem().Backend().ScreenSize();
  // MAKELPARAM packs the width low and the height high, each cut to 16 bits.
  SendToTopLevels(WM_DISPLAYCHANGE, BitsPerPixel, MAKELPARAM(screen.cx, screen.cy));
}

void BroadcastSysColorChange() { SendToTopLevels(WM_SYSCOLORCHANGE, 0, 0); }
