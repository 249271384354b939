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
  // Times a font's description was read: once for the texts of one font.
  int FontReads() const { return FFontReads; }

private:
  // False when Font is not a font.
  bool UseFont(HFONT Font);

  TDrawnFont FFont;
  // The font last read: a handle names one description while it lives.
  HFONT FFontHandle = nullptr;
  int FFontReads = 0;
  std::unordered_map<std::string, TSize> FSizes;
};
