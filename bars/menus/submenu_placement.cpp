// Unit qvBar.
#include "bars/menus/submenu_placement.h"

#include <algorithm>

namespace {
// Past the right edge, a popup at a point slides left, while a line's submenu flips to the
// opener's left only when more room lies there. Example: area 0..1000, L=900, W=200, w=150: right
// room 100 < 900-150-0=750, so L=550.
void PlaceHorizontally(const TqvSubMenuPlacementInput& In, int W, int& L, bool& Flipped) {
  const TRect& a = In.WorkArea;
  int w = In.OwnerWidth;
  if (a.Right < L + W) {
    if (w == 0) {
      L = a.Right - W;
    } else if (a.Right - L < L - w - a.Left) {
      L = L - w - W;
      Flipped = true;
    }
  }
  if (L < a.Left) {
    if (w == 0) {
      L = a.Left;
    } else if (!In.PreferRight && L + W - a.Left < a.Right - (L + W + w)) {
      L = L + W + w;
      Flipped = true;
    }
  }
  // Final clamp; when W is wider than the area, the max taken last leaves L at the left edge.
  L = std::max(std::min(L, a.Right - W), a.Left);
}

void PlaceVertically(const TqvSubMenuPlacementInput& In, int& T, int& H, bool& Flipped) {
  const TRect& a = In.WorkArea;
  int v = In.OwnerHeight;
  if (a.Bottom < T + H) {
    if (v != 0) {
      if (a.Bottom - T < T - v - a.Top) {
        T = T - v - H;
        Flipped = true;
      } else {
        // Not flipping, the window keeps T and shrinks to the bottom edge, and its other lines are
        // reached by scrolling.
        H = a.Bottom - T;
      }
    } else if (In.OwnerWidth != 0) {
      T = a.Bottom - H;
    } else if (T - H < a.Top) {
      T = a.Bottom - H;
    } else {
      T = T - H;
      Flipped = true;
    }
  }
  if (T >= a.Top) return;
  if (In.PreferDown) {
    if (Flipped && v != 0) {
      H -= a.Top - T;
      T = a.Top;
    } else {
      T = a.Top;
      if (T + H > a.Bottom) H = a.Bottom - T;
    }
  } else if (v != 0) {
    int below = T + H + v;
    if (T + H - a.Top < a.Bottom - below) {
      T = below;
      Flipped = true;
      if (T + H > a.Bottom) H = a.Bottom - T;
    }
  }
}
}  // namespace

TqvSubMenuPlacement PlaceSubMenu(const TqvSubMenuPlacementInput& Input) {
  TqvSubMenuPlacement placement;
  int l = Input.Bounds.Left, t = Input.Bounds.Top, w = Input.Bounds.Width(), h = Input.Bounds.Height();
  PlaceHorizontally(Input, w, l, placement.FlippedHorizontally);
  PlaceVertically(Input, t, h, placement.FlippedVertically);
  placement.Bounds = TRect{l, t, l + w, t + h};
  return placement;
}
