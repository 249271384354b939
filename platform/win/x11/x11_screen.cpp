// The screen: its size, the work area the window manager leaves free of
// panels, and its pixels per inch.

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xinerama.h>

#include <cmath>

#include "platform/win/x11/x11_backend.h"
#include "platform/win/x11/x11_properties.h"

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

// The monitors Xinerama reports, the first one primary; none when it is
// missing or off (then it reports no screens).
std::vector<TRect> TX11Backend::XineramaScreens() {
  std::vector<TRect> screens;
  int eventBase, errorBase, count = 0;
  if (!XineramaQueryExtension(FDisplay, &eventBase, &errorBase)) return screens;
  XineramaScreenInfo* info = XineramaQueryScreens(FDisplay, &count);
  for (int i = 0; i < count; ++i)
    screens.push_back(Bounds(info[i].x_org, info[i].y_org, info[i].width, info[i].height));
  if (info) XFree(info);
  return screens;
}

// The window manager's work area for the current desktop; the whole screen
// when it publishes none. The current desktop is asked for only when there
// are several.
TRect TX11Backend::WorkArea() {
  TRect screen{0, 0, FScreenSize.cx, FScreenSize.cy};
  std::vector<unsigned long> areas = ReadLongProperty(FDisplay, FRoot, InternAtom("_NET_WORKAREA"));
  std::vector<unsigned long> desktop;
  if (areas.size() > 4) desktop = ReadLongProperty(FDisplay, FRoot, InternAtom("_NET_CURRENT_DESKTOP"));
  std::size_t index = desktop.empty() ? 0 : desktop[0] * 4;
  if (index + 4 > areas.size()) return screen;
  return Bounds(int(long(areas[index])), int(long(areas[index + 1])), int(areas[index + 2]), int(areas[index + 3]));
}

// Each monitor with the part of the work area on it; a monitor the work
// area misses keeps its whole rectangle.
std::vector<TMonitorInfo> TX11Backend::Monitors() {
  if (FMonitors) return *FMonitors;
  std::vector<TRect> screens = XineramaScreens();
  if (screens.empty()) screens.push_back({0, 0, FScreenSize.cx, FScreenSize.cy});
  TRect workArea = WorkArea();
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
