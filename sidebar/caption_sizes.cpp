// Unit qvsbar.
#include "sidebar/caption_sizes.h"

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/text.h"

namespace {
// Renamed captions would otherwise pile up; a group rarely shows this many.
constexpr std::size_t MaxKept = 4096;
}  // namespace

void TqvSideCaptionSizes::UseFor(TFont* Font, int Width, unsigned Format) {
  TKey key{Font->Description(), DeterministicFonts(), Width, Format};
  FFont = Font;
  if (key == FKey) return;
  FKey = std::move(key);
  FSizes.clear();
  FLineHeight = -1;
}

int TqvSideCaptionSizes::LineHeight() {
  if (FLineHeight < 0) {
    FLineHeight = FontLineHeight(FFont);
    ++FMeasurements;
  }
  return FLineHeight;
}

TSize TqvSideCaptionSizes::Size(const std::string& Caption) {
  auto kept = FSizes.find(Caption);
  if (kept != FSizes.end()) return kept->second;
  if (FSizes.size() >= MaxKept) FSizes.clear();
  TRect measured = MeasureText(FFont, Caption, {0, 0, FKey.Width, 0}, FKey.Format);
  ++FMeasurements;
  return FSizes.emplace(Caption, TSize{measured.Width(), measured.Height()}).first->second;
}
