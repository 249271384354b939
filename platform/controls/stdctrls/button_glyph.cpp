/*
 * Lays out and paints a button's glyph strip together with its caption. CalcGlyphLayout places the
 * glyph and the text one after the other along the axis the layout picks, and centres each on the
 * other axis. TButtonGlyph::Draw measures the caption, asks CalcGlyphLayout for positions, then
 * draws the image for the button state and the caption. The bitmap's change event clears the
 * cached disabled image and forwards to OnChange, so DisabledImage rebuilds it on its next use.
 * SetGlyph works out the image count from the strip's shape.
 */
#include "platform/controls/stdctrls/button_glyph.h"

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text.h"

// Names follow the order of TButtonLayout's values.
const TEnumInfo ButtonLayoutInfo{"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};

namespace {
// Places a run of Glyph, Spacing and Text along an axis of Extent: at Margin,
// or centred when Margin is -1; Spacing -1 spreads the free room evenly.
void PlaceOnAxis(int Extent, int Glyph, int Text, int& Margin, int& Spacing) {
  if (Margin == -1 && Spacing == -1) {
    // Three equal gaps: before the glyph, between, and after the text. For Extent 100, Glyph 16,
    // Text 40 this gives Spacing = 44 / 3 = 14 and Margin 14; the remainder of the division is
    // left at the far end.
    Spacing = (Extent - Glyph - Text) / 3;
    Margin = Spacing;
  } else if (Margin == -1) {
    // Centres the whole run. For Extent 100, Glyph 16, Spacing 4, Text 40 the margin is (100 - 60)
    // / 2 = 20.
    Margin = (Extent - (Glyph + Spacing + Text)) / 2;
  } else if (Spacing == -1) {
    // The room left after Margin is split in two, half between glyph and text and half after the
    // text. For Extent 100, Margin 4, Glyph 16, Text 40: (100 - 4 - 56) / 2 = 20.
    Spacing = (Extent - Margin - Glyph - Text) / 2;
  }
}
}  // namespace

TGlyphLayout CalcGlyphLayout(const TRect& Client, TSize Glyph, TSize Text, TButtonLayout Layout, int Margin,
                             int Spacing) {
  // With only one part present there is no gap to keep, so a lone glyph or caption is placed or
  // centred by its own size. Both tests use widths, whatever the axis.
  if (Glyph.cx == 0 || Text.cx == 0) Spacing = 0;
  bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  int extent = horizontal ? Client.Width() : Client.Height();
  int glyph = horizontal ? Glyph.cx : Glyph.cy;
  int text = horizontal ? Text.cx : Text.cy;
  PlaceOnAxis(extent, glyph, text, Margin, Spacing);
  bool glyphFirst = Layout == blGlyphLeft || Layout == blGlyphTop;
  // When the glyph comes second, Margin is measured from the far end. For extent 100, Margin 20
  // and glyph 16 it starts at 64, and the text ends Spacing before it.
  int glyphAt = glyphFirst ? Margin : extent - Margin - glyph;
  int textAt = glyphFirst ? glyphAt + glyph + Spacing : glyphAt - Spacing - text;
  TGlyphLayout result;
  if (horizontal) {
    // The cross axis centres the glyph and the text separately on the client's other dimension.
    result.GlyphPos = {Client.Left + glyphAt, Client.Top + (Client.Height() - Glyph.cy) / 2};
    result.TextBounds = Bounds(Client.Left + textAt, Client.Top + (Client.Height() - Text.cy) / 2, Text.cx, Text.cy);
  } else {
    result.GlyphPos = {Client.Left + (Client.Width() - Glyph.cx) / 2, Client.Top + glyphAt};
    result.TextBounds = Bounds(Client.Left + (Client.Width() - Text.cx) / 2, Client.Top + textAt, Text.cx, Text.cy);
  }
  return result;
}

TButtonGlyph::TButtonGlyph() : FGlyph(new TBitmap()) {
  // Every change to the strip, whether through SetGlyph or through the bitmap returned by Glyph(),
  // reaches GlyphChanged.
  FGlyph->OnChange = TNotifyEvent(this, &TButtonGlyph::GlyphChanged);
}

TButtonGlyph::~TButtonGlyph() {
  FGlyph.reset();
  FDisabled.reset();
}

// A strip whose width is a multiple of its height says how many images it holds.
void TButtonGlyph::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  int width = FGlyph->Width(), height = FGlyph->Height();
  // A 64×16 strip means 4 images and a 48×16 strip means 3. A 40×16 strip, or a ratio above 4 that
  // SetNumGlyphs refuses, leaves the count as it was. The height test keeps the division clear of
  // zero.
  if (height > 0 && width % height == 0) SetNumGlyphs(width / height);
}

void TButtonGlyph::SetNumGlyphs(TNumGlyphs Value) {
  if (Value < 1 || Value > 4 || Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  // A new count changes the width of one image, so the cached disabled image is dropped.
  GlyphChanged(nullptr);
}

bool TButtonGlyph::Empty() const { return FGlyph->Empty(); }

TSize TButtonGlyph::ImageSize() const {
  if (Empty()) return {0, 0};
  // One image is the strip width divided by the count. For example, 64 / 4 = 16.
  return {FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
}

void TButtonGlyph::GlyphChanged(TObject*) {
  FDisabled.reset();
  // Listeners get a null sender.
  if (OnChange) OnChange(nullptr);
}

TRect TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, const std::string& Caption, TButtonLayout Layout,
                         int Margin, int Spacing, TButtonState State, bool WordWrap) {
  // DT_CENTER centres each line inside the bounds. Wrapping is used only when WordWrap asks for
  // it.
  unsigned format = DT_CENTER | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  TSize text{0, 0};
  if (!Caption.empty()) {
    // Passing the client width as the limit makes word breaks wrap at the button's width. The zero
    // height is grown by the measurement.
    TRect measured = MeasureText(Canvas->Font(), Caption, {0, 0, Client.Width(), 0}, format);
    text = {measured.Width(), measured.Height()};
  }
  // An empty strip gives a 0×0 image, which also makes CalcGlyphLayout drop the spacing so the
  // caption is placed alone.
  TGlyphLayout layout = CalcGlyphLayout(Client, ImageSize(), text, Layout, Margin, Spacing);
  if (!Empty()) DrawImage(Canvas, layout.GlyphPos, State);
  if (!Caption.empty()) {
    // DrawCanvasText takes the rectangle by reference, so a copy is passed and the layout's bounds
    // are what is returned.
    TRect r = layout.TextBounds;
    DrawCanvasText(Canvas, Caption, r, format, State == bsDisabled);
  }
  return layout.TextBounds;
}

void TButtonGlyph::DrawImage(TCanvas* Canvas, TPoint At, TButtonState State) {
  TSize size = ImageSize();
  TBitmap* source = FGlyph.get();
  int index = 0;
  // A strip with a disabled image (two or more) uses it directly. Otherwise the state's own image
  // is used if the strip has one, and the up image if not: with 2 images bsDown (2) falls back to
  // index 0.
  if (State == bsDisabled && FNumGlyphs < 2) {
    source = DisabledImage();
  } else if (int(State) < FNumGlyphs) {
    index = int(State);
  }
  // Images sit side by side, so the source column is index × image width. The generated disabled
  // image shares the glyph's transparent colour (set below), so one key serves both sources.
  TransparentBlt(Canvas->Handle(), At.X, At.Y, size.cx, size.cy, source->Canvas()->Handle(), index * size.cx, 0,
                 size.cx, size.cy, ColorToRGB(FGlyph->TransparentColor()));
}

// Dark pixels of the up image become a highlight shifted one pixel down and
// right under a shadow in place; the rest is transparent.
TBitmap* TButtonGlyph::DisabledImage() {
  // Built once and kept until GlyphChanged resets it.
  if (FDisabled) return FDisabled.get();
  TSize size = ImageSize();
  // Only the colour bits are kept, so the key compares equal with pixels read without alpha.
  uint32_t transparent = PixelFromColorRef(ColorToRGB(FGlyph->TransparentColor())) & 0xFFFFFF;
  uint32_t highlight = PixelFromColorRef(ColorToRGB(clBtnHighlight));
  uint32_t shadow = PixelFromColorRef(ColorToRGB(clBtnShadow));
  FDisabled.reset(new TBitmap());
  FDisabled->SetSize(size.cx, size.cy);
  FDisabled->SetTransparentColor(FGlyph->TransparentColor());
  for (int y = 0; y < size.cy; ++y) {
    uint32_t* row = FDisabled->ScanLine(y);
    // Every pixel starts as the transparent colour at full alpha, so anything not marked below
    // drops out when blitted.
    for (int x = 0; x < size.cx; ++x) row[x] = transparent | 0xFF000000;
  }
  const TSurface& up = FGlyph->Pixels();
  auto isDark = [&](int x, int y) {
    uint32_t p = up.Pixel(x, y) & 0xFFFFFF;
    if (p == transparent) return false;
    // Weights 30, 59 and 11 sum to 100, so the threshold means brightness under 192 of 255. Mid
    // grey (128,128,128) scores 12800 and counts as dark.
    int luminance = ((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11;
    return luminance < 192 * 100;
  };
  // The highlight pass runs first, so the shadow pass overwrites it where they overlap. Dark
  // pixels in the last row or column get no highlight, because the offset copy would fall outside
  // the image.
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (isDark(x, y) && x + 1 < size.cx && y + 1 < size.cy) FDisabled->ScanLine(y + 1)[x + 1] = highlight;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (isDark(x, y)) FDisabled->ScanLine(y)[x] = shadow;
  return FDisabled.get();
}
