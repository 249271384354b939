#pragma once
// The picture of a glyph button (TBitBtn, TSpeedButton): a strip of one to
// four images (up, disabled, pushed, held down) whose bottom-left pixel gives
// the transparent colour, laid out with the caption. A button whose strip
// has no disabled image gets one generated: the dark pixels embossed in the
// highlight and shadow colours.

#include <string>

#include "platform/controls/control.h"

class TBitmap;
class TCanvas;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
using TNumGlyphs = int;

extern const TEnumInfo ButtonLayoutInfo;

// Where the glyph and the caption go inside Client.
struct TGlyphLayout {
  TPoint GlyphPos;
  TRect TextBounds;
};
TGlyphLayout CalcGlyphLayout(const TRect& Client, TSize Glyph, TSize Text, TButtonLayout Layout, int Margin,
                             int Spacing);

class TButtonGlyph {
public:
  TButtonGlyph();
  ~TButtonGlyph();
  TButtonGlyph(const TButtonGlyph&) = delete;
  TButtonGlyph& operator=(const TButtonGlyph&) = delete;

  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  // 1 to 4; other values are ignored.
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TNumGlyphs Value);
  bool Empty() const;
  // The size of one image of the strip.
  TSize ImageSize() const;

  // Draws the glyph of State and the caption inside Client; answers where
  // the caption went.
  TRect Draw(TCanvas* Canvas, const TRect& Client, const std::string& Caption, TButtonLayout Layout, int Margin,
             int Spacing, TButtonState State, bool WordWrap);

  TNotifyEvent OnChange;

private:
  void GlyphChanged(TObject* Sender);
  void DrawImage(TCanvas* Canvas, TPoint At, TButtonState State);
  TBitmap* DisabledImage();

  TOwned<TBitmap> FGlyph;
  TOwned<TBitmap> FDisabled;
  TNumGlyphs FNumGlyphs = 1;
};
