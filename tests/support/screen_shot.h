#pragma once
// Screenshots for review by eye: what the headless screen shows over a
// window (its popups included), written only when ORGCHART_SCREENSHOTS
// names a folder (docs/screenshots holds the committed ones).

#include <cstdlib>
#include <string>

#include "platform/gfx/surface.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_pos.h"

inline void SaveScreenOver(const THeadlessBackend& Headless, HWND Window, const std::string& Name) {
  const char* folder = std::getenv("ORGCHART_SCREENSHOTS");
  if (!folder) return;
  TRect r;
  GetWindowRect(Window, &r);
  TSurface screen = Headless.ScreenSnapshot();
  TSurface cut(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) cut.SetPixel(x, y, screen.Pixel(r.Left + x, r.Top + y));
  Headless.SavePng(cut, std::string(folder) + "/" + Name);
}
