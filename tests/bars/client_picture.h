#pragma once
// A part of a window's client area as text, one letter a pixel: the
// letters of the button colours (".", "d", "w", "#", "k", "l", "g") plus
// any Extra ones; colours without a letter show as "?".

#include <map>
#include <string>
#include <vector>

#include "platform/controls/win_control.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/metrics.h"
#include "platform/win/window_pos.h"

inline std::vector<std::string> ClientPicture(THeadlessBackend& Headless, TWinControl* Window, const TRect& R,
                                              const std::map<COLORREF, char>& Extra = {}) {
  std::map<COLORREF, char> legend = {
      {GetSysColor(COLOR_BTNFACE), '.'},      {GetSysColor(COLOR_BTNSHADOW), 'd'},
      {GetSysColor(COLOR_BTNHIGHLIGHT), 'w'}, {GetSysColor(COLOR_BTNTEXT), '#'},
      {GetSysColor(COLOR_3DDKSHADOW), 'k'},   {GetSysColor(COLOR_3DLIGHT), 'l'},
      {GetSysColor(COLOR_GRAYTEXT), 'g'},
  };
  for (auto [color, letter] : Extra) legend[color] = letter;
  TSurface shot = Headless.Snapshot(Window->Handle());
  TRect window;
  GetWindowRect(Window->Handle(), &window);
  TPoint origin = Window->ClientToScreen(TPoint{0, 0});
  std::vector<std::string> rows;
  for (int y = R.Top; y < R.Bottom; ++y) {
    std::string row;
    for (int x = R.Left; x < R.Right; ++x) {
      auto found = legend.find(ColorRefFromPixel(shot.Pixel(origin.X - window.Left + x, origin.Y - window.Top + y)));
      row += found == legend.end() ? '?' : found->second;
    }
    rows.push_back(row);
  }
  return rows;
}
