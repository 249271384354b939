#pragma once
// The colours of the flat style, computed from the system colours: a darker
// shadow for frames, a lighter face for backgrounds, and blends of face,
// highlight and window for the checked, pressed and selected states.

#include "platform/gfx/color.h"

// Face * F / 100 + Highlight * H / 100 + Window * W / 100 per component
// (each term rounded by MulDiv, factors may be negative), clamped to
// 0..255; the highlight itself when the face is black or white.
COLORREF BlendSysColors(COLORREF Face, COLORREF Highlight, COLORREF Window, int F, int H, int W);

struct TqvBarFlatColors {
  COLORREF Frame;
  COLORREF Background;
  COLORREF Checked;
  COLORREF Pressed;
  COLORREF Selected;
};

TqvBarFlatColors FlatColors(COLORREF Face, COLORREF Shadow, COLORREF Highlight, COLORREF Window);
// From the current system colours.
TqvBarFlatColors SystemFlatColors();
