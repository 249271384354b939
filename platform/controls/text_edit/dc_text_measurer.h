#pragma once
// Measures characters with a font through the graphics library, the same
// way text is drawn, and remembers each width.

#include <unordered_map>
#include <vector>

#include "platform/controls/text_edit/text_layout.h"
#include "platform/gfx/dc.h"

class TDCTextMeasurer : public TTextMeasurer {
public:
  explicit TDCTextMeasurer(HFONT Font);
  ~TDCTextMeasurer() override;
  TDCTextMeasurer(const TDCTextMeasurer&) = delete;
  TDCTextMeasurer& operator=(const TDCTextMeasurer&) = delete;

  int CharWidth(char32_t Char) override;
  // How far a character's ink reaches before and after its cell, 0 when it
  // stays inside, and the columns it covers from the cell's start.
  struct TInkReach {
    int Before = 0;
    int After = 0;
    int InkLeft = 0, InkRight = 0;  // [InkLeft, InkRight), empty for no ink
  };
  TInkReach InkReach(char32_t Char);
  // True when the font draws lines (underline, strike-out) through every
  // cell, whatever its glyph.
  bool LinesThroughCells() const { return FLinesThroughCells; }
  int LineHeight() override { return FLineHeight; }
  int AverageCharWidth() const { return FAverageWidth; }
  int MaxCharWidth() const { return FMaxWidth; }

private:
  int Measure(char32_t Char);

  HDC FDC;
  int FLineHeight = 0;
  int FAverageWidth = 0;
  int FMaxWidth = 0;
  bool FLinesThroughCells = false;
  std::vector<int> FBasicWidths;  // the first 256 code points; -1 until measured
  std::unordered_map<char32_t, int> FOtherWidths;
  std::unordered_map<char32_t, TInkReach> FInkReaches;
};
