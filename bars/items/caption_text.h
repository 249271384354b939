#pragma once
// Measuring item captions in the font of the window that shows them.
// Unit qvBar.

#include <string>

#include "platform/gfx/geometry.h"

class TCustomqvBarControl;

// The caption's size as drawn: one line, the accelerator's "&" left out.
TSize BarTextSize(const TCustomqvBarControl* Window, const std::string& Text);
inline int BarTextWidth(const TCustomqvBarControl* Window, const std::string& Text) {
  return BarTextSize(Window, Text).cx;
}
// The bars' font size in points.
int BarFontPoints(const TCustomqvBarControl* Window);
