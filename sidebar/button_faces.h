#pragma once
// The scroll buttons' faces drawn once and kept as pictures while the
// system colours stay the same: a paint copies them instead of drawing
// their edges and arrows again.
// Unit qvsbar.

#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"

class TqvSideButtonFaces {
public:
  // The face of a scroll button in the DFC_SCROLL State, Width by Height:
  // the picture kept, else drawn now and kept.
  TBitmap& Face(unsigned State, int Width, int Height);
  // Faces drawn so far.
  int Drawn() const { return FDrawn; }

private:
  std::array<COLORREF, COLOR_ENDCOLORS> FColors{};
  std::map<std::tuple<unsigned, int, int>, TOwned<TBitmap>> FFaces;
  int FDrawn = 0;
};
