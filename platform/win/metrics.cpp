/*
 * Answers system metrics and settings from the shared WindowSystem() state: ClassicMetrics builds
 * the default table, GetSystemMetrics reads that table except for screen and monitor values asked
 * of the backend on every call, and the setters write straight into the table or the double-click
 * time. SystemParametersInfo answers four fixed queries by filling the caller's buffer.
 */
#include "platform/win/metrics.h"

#include <array>

#include "platform/win/message_codes.h"
#include "platform/win/monitors.h"
#include "platform/win/theme_fonts.h"
#include "platform/win/window_system.h"

std::array<int, SM_METRICS_COUNT> ClassicMetrics() {
  // Value-initialised, so every index not set below reads 0.
  std::array<int, SM_METRICS_COUNT> m{};
  m[SM_CXVSCROLL] = m[SM_CYHSCROLL] = m[SM_CYVSCROLL] = m[SM_CXHSCROLL] = 16;
  m[SM_CYVTHUMB] = m[SM_CXHTHUMB] = 16;
  m[SM_CYCAPTION] = 19;
  m[SM_CXBORDER] = m[SM_CYBORDER] = 1;
  m[SM_CXDLGFRAME] = m[SM_CYDLGFRAME] = 3;
  m[SM_CXFRAME] = m[SM_CYFRAME] = 4;
  m[SM_CXEDGE] = m[SM_CYEDGE] = 2;
  m[SM_CXICON] = m[SM_CYICON] = m[SM_CXCURSOR] = m[SM_CYCURSOR] = 32;
  m[SM_CXSMICON] = m[SM_CYSMICON] = 16;
  m[SM_CYMENU] = 19;
  m[SM_CXSIZE] = m[SM_CYSIZE] = 18;
  m[SM_CYSMCAPTION] = 15;
  m[SM_CXSMSIZE] = 12;
  m[SM_CYSMSIZE] = 14;
  m[SM_CXMENUSIZE] = m[SM_CYMENUSIZE] = 18;
  m[SM_CXMIN] = m[SM_CXMINTRACK] = 112;
  m[SM_CYMIN] = m[SM_CYMINTRACK] = 27;
  m[SM_CXDOUBLECLK] = m[SM_CYDOUBLECLK] = 4;
  m[SM_CXDRAG] = m[SM_CYDRAG] = 4;
  m[SM_CXMENUCHECK] = m[SM_CYMENUCHECK] = 13;
  m[SM_MOUSEWHEELPRESENT] = 1;
  return m;
}

namespace {
TWindowSystem& Settings() { return WindowSystem(); }

// Answers -1 for any index it does not handle, which sends GetSystemMetrics to the table.
int ScreenMetric(int Index) {
  TSize screen = WindowSystem().Backend().ScreenSize();
  switch (Index) {
    case SM_CXSCREEN: return screen.cx;
    case SM_CYSCREEN: return screen.cy;
    case SM_CXFULLSCREEN: return screen.cx;
    // One caption height is left out: a 768-pixel screen with a 19-pixel caption gives 749, and
    // changing SM_CYCAPTION changes this too.
    case SM_CYFULLSCREEN: return screen.cy - Settings().Metrics[SM_CYCAPTION];
    case SM_CMONITORS: return int(WindowSystem().Backend().Monitors().size());
    default: return -1;
  }
}
}  // namespace

int GetSystemMetrics(int Index) {
  // Out-of-range indices answer 0 without touching the table.
  if (Index < 0 || Index >= SM_METRICS_COUNT) return 0;
  int screen = ScreenMetric(Index);
  return screen >= 0 ? screen : Settings().Metrics[Index];
}

void SetSystemMetric(int Index, int Value) {
  if (Index >= 0 && Index < SM_METRICS_COUNT) Settings().Metrics[Index] = Value;
}

UINT GetDoubleClickTime() { return Settings().DoubleClickTime; }
// Zero restores the 500 ms default rather than storing zero.
void SetDoubleClickTime(UINT Milliseconds) { Settings().DoubleClickTime = Milliseconds ? Milliseconds : 500; }

bool SwapMouseButton(bool Swap) {
  bool former = Settings().Metrics[SM_SWAPBUTTON] != 0;
  // Stored as 0 or 1 in the same table, so GetSystemMetrics(SM_SWAPBUTTON) reads it back.
  Settings().Metrics[SM_SWAPBUTTON] = Swap;
  return former;
}

bool SystemParametersInfo(UINT Action, UINT UIParam, void* Param, UINT WinIni) {
  // Param must point at the type the action names; UIParam and WinIni play no part in any case.
  switch (Action) {
    case SPI_GETWORKAREA: *static_cast<TRect*>(Param) = DesktopWorkArea(); return true;
    // The wheel scroll line count is fixed at 3.
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(Param) = 3; return true;
    case SPI_GETNONCLIENTMETRICS: *static_cast<NONCLIENTMETRICS*>(Param) = NonClientMetrics(); return true;
    case SPI_GETICONTITLELOGFONT: *static_cast<LOGFONT*>(Param) = ThemeFont(TThemeFont::IconTitle); return true;
    default: return false;
  }
}
