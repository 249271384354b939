// The screen: its size, the work area the window manager leaves free of
// panels, and its pixels per inch.

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>

#include "platform/win/x11/x11_backend.h"
#include "platform/win/x11/x11_screen_query.h"

namespace {

// Desktops say how they scale text through the Xft.dpi resource; the
// physical size the server reports is often a guess.
int DesktopDpi(Display* Connection) {
  const char* resources = XResourceManagerString(Connection);
  if (!resources) return 0;
  XrmDatabase database = XrmGetStringDatabase(resources);
  char* type = nullptr;
  XrmValue value{};
  int dpi = 0;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
    dpi = int(std::lround(std::atof(value.addr)));
  XrmDestroyDatabase(database);
  return dpi;
}

}  // namespace

TSize TX11Backend::ScreenSize() { return FScreenSize; }

std::unique_ptr<TX11ScreenQuery> TX11Backend::AskScreenQuery() {
  return std::make_unique<TX11ScreenQuery>(FDisplay, FRoot, InternAtom("_NET_WORKAREA"),
                                           InternAtom("_NET_CURRENT_DESKTOP"));
}

void TX11Backend::ForgetMonitors() {
  FMonitors.reset();
  FScreenQuery.reset();
}

// Each monitor with the part of the work area on it; a monitor the work
// area misses keeps its whole rectangle.
std::vector<TMonitorInfo> TX11Backend::Monitors() {
  if (FMonitors) return *FMonitors;
  // The questions sent at the start answer the first call; later ones ask anew.
  if (!FScreenQuery) FScreenQuery = AskScreenQuery();
  std::vector<TRect> screens = FScreenQuery->Screens();
  TRect whole{0, 0, FScreenSize.cx, FScreenSize.cy};
  if (screens.empty()) screens.push_back(whole);
  TRect workArea = FScreenQuery->WorkArea(whole);
  FScreenQuery.reset();
  std::vector<TMonitorInfo> monitors;
  for (const TRect& screen : screens) {
    TMonitorInfo monitor{screen, screen, monitors.empty()};
    TRect clipped;
    if (IntersectRect(clipped, workArea, screen)) monitor.WorkArea = clipped;
    monitors.push_back(monitor);
  }
  FMonitors = monitors;
  return monitors;
}

int TX11Backend::PixelsPerInch() {
  if (int dpi = DesktopDpi(FDisplay); dpi > 0) return dpi;
  int millimetres = DisplayWidthMM(FDisplay, FScreen);
  if (millimetres <= 0) return 96;
  return int(std::lround(DisplayWidth(FDisplay, FScreen) * 25.4 / millimetres));
}
