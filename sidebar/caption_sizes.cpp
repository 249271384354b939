// Unit qvsbar.
#include "sidebar/caption_sizes.h"

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/text.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"

namespace {
// Renamed captions would otherwise pile up; a group rarely shows this many.
constexpr std::size_t MaxKept = 4096;

// The longest beginning of Caption whose width in Font is at most Width: a
// header caption is cut, not ended with an ellipsis.
std::string LongestBeginningThatFits(TFont* Font, const std::string& Caption, int Width) {
  // Measures on a screen DC with Font selected. The former object is selected back before the DC
  // is deleted.
  HDC dc = CreateScreenDC();
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  std::size_t length = Utf8Length(Caption);
  TSize size;
  while (length > 0 && GetTextExtentPoint32(dc, Utf8Copy(Caption, 0, length), size) && size.cx > Width) --length;
  SelectObject(dc, old);
  DeleteDC(dc);
  return Utf8Copy(Caption, 0, length);
}
}  // namespace

// FFont is taken on every call, even when the key matches, so later measurements use the font
// object passed last. A different key forgets both maps and the line height.
void TqvSideCaptionSizes::UseFor(TFont* Font, int Width, unsigned Format) {
  TKey key{Font->Description(), DeterministicFonts(), Width, Format};
  FFont = Font;
  if (key == FKey) return;
  FKey = std::move(key);
  FSizes.clear();
  FFitted.clear();
  // -1 marks the line height as not yet measured; LineHeight measures it on first use.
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
  // Once MaxKept sizes are kept, the whole map is emptied rather than one entry evicted.
  if (FSizes.size() >= MaxKept) FSizes.clear();
  // The rectangle is as wide as the key's Width and has no height. The size is taken from the
  // measured rectangle.
  TRect measured = MeasureText(FFont, Caption, {0, 0, FKey.Width, 0}, FKey.Format);
  ++FMeasurements;
  return FSizes.emplace(Caption, TSize{measured.Width(), measured.Height()}).first->second;
}

const TqvSideFittedCaption& TqvSideCaptionSizes::Fitted(const std::string& Caption) {
  auto kept = FFitted.find(Caption);
  if (kept != FFitted.end()) return kept->second;
  if (FFitted.size() >= MaxKept) FFitted.clear();
  // The entry is kept under the whole caption, so a later call with the same caption finds it
  // without cutting again.
  TqvSideFittedCaption fitted{LongestBeginningThatFits(FFont, Caption, FKey.Width), {}};
  TRect measured = MeasureText(FFont, fitted.Text, {0, 0, FKey.Width, 0}, FKey.Format);
  fitted.Size = {measured.Width(), measured.Height()};
  ++FMeasurements;
  return FFitted.emplace(Caption, std::move(fitted)).first->second;
}
