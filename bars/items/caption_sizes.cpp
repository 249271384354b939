// Unit qvBar.
#include "bars/items/caption_sizes.h"

#include "platform/gfx/font_face.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/text.h"

namespace {
// Menus and bars show a few hundred captions at most; past that the sizes
// start again from none rather than growing without end.
constexpr std::size_t MaxSizesKept = 1024;

TSize Measured(HFONT Font, const std::string& Text) {
  TRect r{0, 0, 0, 0};
  MeasureDrawText(Font, Text, r, DT_SINGLELINE);
  return {r.Width(), r.Height()};
}
}  // namespace

bool TqvCaptionSizes::UseFont(HFONT Font) {
  if (Font && Font == FFontHandle && FFont.Faces == TFontFace::Generation() && ObjectOf(Font)) return true;
  ++FFontReads;
  TDrawnFont drawn;
  if (!DrawnFontOf(Font, drawn)) {
    FFontHandle = nullptr;
    return false;
  }
  FFontHandle = Font;
  if (!(drawn == FFont)) {
    FFont = drawn;
    FSizes.clear();
  }
  return true;
}

TSize TqvCaptionSizes::Size(HFONT Font, const std::string& Text) {
  if (!UseFont(Font)) return Measured(Font, Text);
  auto kept = FSizes.find(Text);
  if (kept != FSizes.end()) return kept->second;
  if (FSizes.size() >= MaxSizesKept) FSizes.clear();
  TSize size = Measured(Font, Text);
  FSizes.emplace(Text, size);
  return size;
}
