/*
 * Selects the given font into a screen DC, reads the line height and character metrics once, and
 * answers width and ink queries from caches filled on first use. Widths come from the text extent
 * of each character. Ink reach comes from its ABC widths.
 */
#include "platform/controls/text_edit/dc_text_measurer.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/gfx/text.h"

TDCTextMeasurer::TDCTextMeasurer(HFONT Font) : FDC(CreateScreenDC()), FBasicWidths(256, -1) {
  if (Font) SelectObject(FDC, Font);
  TEXTMETRIC metrics;
  GetTextMetrics(FDC, metrics);
  FLineHeight = metrics.tmHeight;
  FAverageWidth = metrics.tmAveCharWidth;
  FMaxWidth = metrics.tmMaxCharWidth;
  FLinesThroughCells = metrics.tmUnderlined || metrics.tmStruckOut;
}

TDCTextMeasurer::~TDCTextMeasurer() { DeleteDC(FDC); }

int TDCTextMeasurer::CharWidth(char32_t Char) {
  if (Char < FBasicWidths.size()) {
    int& width = FBasicWidths[Char];
    if (width < 0) width = Measure(Char);
    return width;
  }
  auto found = FOtherWidths.find(Char);
  if (found != FOtherWidths.end()) return found->second;
  return FOtherWidths[Char] = Measure(Char);
}

TDCTextMeasurer::TInkReach TDCTextMeasurer::InkReach(char32_t Char) {
  auto found = FInkReaches.find(Char);
  if (found != FInkReaches.end()) return found->second;
  ABC widths;
  GetCharABCWidths(FDC, Char, widths);
  // Example: A -2, B 10 and C -1 give Before 2, After 1 and ink columns -2 to 8.
  return FInkReaches[Char] = {std::max(0, -widths.abcA), std::max(0, -widths.abcC), widths.abcA,
                              widths.abcA + widths.abcB};
}

int TDCTextMeasurer::Measure(char32_t Char) {
  std::string text;
  Utf8Append(text, Char);
  TSize size;
  // The width is the extent of the character's UTF-8 text, measured the way it would be drawn.
  GetTextExtentPoint32(FDC, text, size);
  return size.cx;
}
