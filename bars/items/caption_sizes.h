#pragma once
// The sizes of captions measured in a font, kept while the font's
// description, the installed faces and the font rendering stay the same:
// a submenu sized again (each time it opens) looks its lines' texts up
// instead of laying them out again.
// Unit qvBar.

#include <string>
#include <unordered_map>

#include "platform/gfx/dc.h"
#include "platform/gfx/drawn_font.h"
#include "platform/gfx/geometry.h"

class TqvCaptionSizes {
public:
  // Text's size as DrawText lays it on one line in Font.
  TSize Size(HFONT Font, const std::string& Text);

private:
  TDrawnFont FFont;
  std::unordered_map<std::string, TSize> FSizes;
};
