#pragma once
// Internal to the graphics library: lays out and paints one line of text
// with the DC's selected font. Measuring (DrawText's DT_CALCRECT, extents)
// and painting use the same layout.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/text.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font_face.h"

// The character at Pos, moving Pos past it: ASCII, nearly every caption's
// every character, is taken here; the rest is decoded as the core text
// functions decode it.
inline char32_t NextChar(std::string_view Text, std::size_t& Pos) {
  unsigned char b = static_cast<unsigned char>(Text[Pos]);
  if (b < 0x80) {
    ++Pos;
    return b;
  }
  return Utf8Decode(Text, Pos);
}

struct TTextRun {
  std::vector<const TGlyph*> Glyphs;  // each character's, found once
  std::vector<int> X;  // start of each character; X.back() is the width
  int Width() const { return X.empty() ? 0 : X.back(); }
};

// The DC's font's face, the system font's when none is selected.
TFontFace& SelectedFace(const TDeviceContext& DC);
// A font's face, the system font's for a handle that is no font.
TFontFace& FaceOf(HFONT Font);
int CellHeight(TFontFace& Face);
// Counts one text measured without being drawn (TextMeasureCount).
void CountTextMeasure();

struct TRunPaint {
  int X = 0, Y = 0;                 // logical top-left of the text cell
  const TRect* Clip = nullptr;      // logical clip rectangle, when given
  bool Opaque = false;              // fill the cell with the background colour
  std::span<const uint8_t> Underlined;  // per character: underlined as a prefix
};

// Paints Run in the DC's text colour, turned by the font's escapement.
void PaintRun(TDeviceContext& DC, const TTextRun& Run, const TRunPaint& Paint);
