// A glyph's ink, found once when it is rendered.
#include "platform/gfx/font_face.h"

void FindInk(TGlyph& Glyph) {
  Glyph.Ink.clear();
  if (Glyph.Width > 64) return;
  for (int y = 0; y < Glyph.Height; ++y) {
    const uint8_t* row = Glyph.Coverage.data() + std::size_t(y) * Glyph.Width;
    uint64_t bits = 0;
    for (int x = 0; x < Glyph.Width; ++x)
      if (row[x]) bits |= uint64_t(1) << x;
    Glyph.Ink.push_back(bits);
  }
}
