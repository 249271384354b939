#pragma once
// The colours of the flat style, computed from the system colours: a darker
// shadow for frames, a lighter face for backgrounds, and blends of face,
// highlight and window for the checked, pressed and selected states.
// Unit qvBar.

#include "platform/gfx/color.h"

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
