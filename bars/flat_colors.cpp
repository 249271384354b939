// Unit qvBar.
#include "bars/flat_colors.h"

#include <algorithm>

#include "platform/core/numbers.h"

namespace {

// Mixes the red, green and blue channels separately and clamps each result to 0..255. Frame and
// Background use only A.
template <class F>
COLORREF PerComponent(COLORREF A, COLORREF B, COLORREF C, F Mix) {
  auto mix = [&](int (*Get)(COLORREF)) { return std::clamp(Mix(Get(A), Get(B), Get(C)), 0, 255); };
  return RGB(mix(GetRValue), mix(GetGValue), mix(GetBValue));
}

}  // namespace

TqvBarFlatColors FlatColors(COLORREF Face, COLORREF Shadow, COLORREF Highlight, COLORREF Window) {
  TqvBarFlatColors colors;
  // Each shadow channel is scaled to 8/10, so 128 becomes 102.
  colors.Frame = PerComponent(Shadow, Shadow, Shadow, [](int c, int, int) { return MulDiv(c, 8, 10); });
  // Each face channel moves 16% of the way toward 255, so 192 becomes 202.
  colors.Background = PerComponent(Face, Face, Face, [](int c, int, int) { return c + MulDiv(255 - c, 16, 100); });
  colors.Checked = BlendSysColors(Face, Highlight, Window, 11, 9, 73);
  colors.Pressed = BlendSysColors(Face, Highlight, Window, 14, 44, 40);
  colors.Selected = BlendSysColors(Face, Highlight, Window, -2, 30, 72);
  return colors;
}

TqvBarFlatColors SystemFlatColors() {
  // The screen is true colour: each colour is its own nearest.
  return FlatColors(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_HIGHLIGHT),
                    GetSysColor(COLOR_WINDOW));
}
