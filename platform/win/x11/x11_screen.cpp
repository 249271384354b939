// The screen: its size, the work area the window manager leaves free of
// panels, and its pixels per inch.

#include <X11/Xlib.h>
#include <X11/Xresource.h>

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

TSize TX11Backend::ScreenSize() { return {DisplayWidth(FDisplay, FScreen), DisplayHeight(FDisplay, FScreen)}; }

// One monitor: the whole screen, with the window manager's work area for
// the current desktop when it publishes one.
std::vector<TMonitorInfo> TX11Backend::Monitors() {
  TMonitorInfo monitor;
  TSize size = ScreenSize();
  monitor.Bounds = {0, 0, size.cx, size.cy};
  monitor.WorkArea = monitor.Bounds;
  monitor.Primary = true;
  std::vector<unsigned long> areas = ReadLongProperty(FDisplay, FRoot, InternAtom("_NET_WORKAREA"));
  std::vector<unsigned long> desktop = ReadLongProperty(FDisplay, FRoot, InternAtom("_NET_CURRENT_DESKTOP"));
  std::size_t index = desktop.empty() ? 0 : desktop[0] * 4;
  if (index + 4 <= areas.size()) {
    TRect area = Bounds(int(long(areas[index])), int(long(areas[index + 1])), int(areas[index + 2]),
                        int(areas[index + 3]));
    TRect clipped;
    if (IntersectRect(clipped, area, monitor.Bounds)) monitor.WorkArea = clipped;
  }
  return {monitor};
}

int TX11Backend::PixelsPerInch() {
  if (int dpi = DesktopDpi(FDisplay); dpi > 0) return dpi;
  int millimetres = DisplayWidthMM(FDisplay, FScreen);
  if (millimetres <= 0) return 96;
  return int(std::lround(DisplayWidth(FDisplay, FScreen) * 25.4 / millimetres));
}
