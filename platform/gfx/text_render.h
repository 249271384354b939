#pragma once
// Internal to the graphics library: lays out and paints one line of text
// with the DC's selected font. Measuring (DrawText's DT_CALCRECT, extents)
// and painting use the same layout.

#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/font_face.h"

struct TTextRun {
  std::u32string Chars;
  std::vector<int> X;  // start of each character; X.back() is the width
  int Width() const { return X.empty() ? 0 : X.back(); }
};

// The DC's font's face, the system font's when none is selected.
TFontFace& SelectedFace(const TDeviceContext& DC);
TTextRun LayoutRun(TFontFace& Face, std::u32string_view Chars, const int* Dx = nullptr);
int CellHeight(TFontFace& Face);
// Counts one text measured without being drawn (TextMeasureCount).
void CountTextMeasure();

struct TRunPaint {
  int X = 0, Y = 0;                 // logical top-left of the text cell
  const TRect* Clip = nullptr;      // logical clip rectangle, when given
  bool Opaque = false;              // fill the cell with the background colour
  std::vector<std::pair<int, int>> Underlined;  // character ranges (prefixes)
};

// Paints Run in the DC's text colour, turned by the font's escapement.
void PaintRun(TDeviceContext& DC, const TTextRun& Run, const TRunPaint& Paint);
