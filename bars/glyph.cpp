// Unit qvBar.
#include "bars/glyph.h"

#include <utility>

#include "platform/core/numbers.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/surface.h"

namespace {

// Copies the brush where the source is white, keeps the target where it is
// black (a silhouette painted through a mask).
constexpr DWORD DSPDxax = 0x00E20746;

// A memory DC with a bitmap of its own selected, both freed with it.
class TOffscreen {
public:
  // A colour bitmap matches the screen's format. The screen DC serves only for that and is freed
  // at once. The bitmap it replaces in FDC is kept so it can be selected back.
  TOffscreen(TSize Size, bool Monochrome) {
    HDC screen = CreateScreenDC();
    FDC = CreateCompatibleDC(screen);
    FBitmap = Monochrome ? CreateBitmap(Size.cx, Size.cy, 1, 1, nullptr) : CreateCompatibleBitmap(screen, Size.cx, Size.cy);
    DeleteDC(screen);
    FFormer = SelectObject(FDC, FBitmap);
    FSize = Size;
  }
  ~TOffscreen() {
    // The own bitmap is deselected first, because GDI does not delete a bitmap still selected into
    // a DC.
    SelectObject(FDC, FFormer);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  TOffscreen(const TOffscreen&) = delete;
  TOffscreen& operator=(const TOffscreen&) = delete;

  HDC DC() const { return FDC; }
  TSize Size() const { return FSize; }
  void Fill(COLORREF Color) const {
    HBRUSH brush = CreateSolidBrush(Color);
    FillRect(FDC, TRect{0, 0, FSize.cx, FSize.cy}, brush);
    DeleteObject(brush);
  }
  // Copies Source here with Rop; a monochrome source is mapped through
  // Zero and One (the colours its 0 and 1 bits stand for).
  void Blit(TPoint At, const TOffscreen& Source, DWORD Rop, COLORREF Zero = clBlack, COLORREF One = clWhite) const {
    // When a monochrome source is copied to a colour target, its 0 bits take the target's text
    // colour and its 1 bits the background colour. Both colours are restored afterwards.
    COLORREF text = SetTextColor(FDC, Zero), back = SetBkColor(FDC, One);
    BitBlt(FDC, At.X, At.Y, Source.FSize.cx, Source.FSize.cy, Source.FDC, 0, 0, Rop);
    SetTextColor(FDC, text);
    SetBkColor(FDC, back);
  }
  // Paints Brush where the mask is black.
  void PaintSilhouette(TPoint At, const TOffscreen& Mask, COLORREF Color) const {
    HBRUSH brush = CreateSolidBrush(Color);
    HGDIOBJ former = SelectObject(FDC, brush);
    // The swapped colours make the mask's black bits white, and those are where DSPDxax copies the
    // brush.
    Blit(At, Mask, DSPDxax, clWhite, clBlack);
    SelectObject(FDC, former);
    DeleteObject(brush);
  }

private:
  HDC FDC = nullptr;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FFormer = nullptr;
  TSize FSize;
};

bool HasBitmap(TBitmap* Glyph) { return Glyph && !Glyph->Empty(); }

// A non-empty bitmap gives the size, else the image list's image size. With neither, the size is
// empty and DrawBarGlyph draws no glyph.
TSize GlyphSize(TCustomImageList* Images, TBitmap* Glyph) {
  if (HasBitmap(Glyph)) return {Glyph->Width(), Glyph->Height()};
  return Images ? TSize{Images->Width(), Images->Height()} : TSize{};
}

// The image on Background, or the bitmap as it is.
void RenderGlyph(const TOffscreen& Target, COLORREF Background, int ImageIndex, TCustomImageList* Images,
                 TBitmap* Glyph) {
  if (HasBitmap(Glyph)) {
    // A bitmap is copied as it is; its transparent colour is dealt with later through the mask.
    BitBlt(Target.DC(), 0, 0, Target.Size().cx, Target.Size().cy, Glyph->Canvas()->Handle(), 0, 0, SRCCOPY);
    return;
  }
  // The fill comes first, so pixels the image list leaves undrawn show Background.
  Target.Fill(Background);
  TCanvas canvas;
  canvas.SetHandle(Target.DC());
  Images->Draw(&canvas, 0, 0, ImageIndex);
  // The handle is taken off the canvas again, because the DC stays Target's.
  canvas.SetHandle(nullptr);
}

COLORREF TransparentColor(const TOffscreen& Glyph) { return GetPixel(Glyph.DC(), 0, Glyph.Size().cy - 1); }

// White where the glyph has its transparent colour, black elsewhere.
void MakeMask(const TOffscreen& Mask, const TOffscreen& Glyph, COLORREF Transparent, DWORD Rop) {
  // When a colour source is copied to a monochrome target, pixels equal to the source's background
  // colour become 1 (white) and all others 0.
  COLORREF back = SetBkColor(Glyph.DC(), Transparent);
  BitBlt(Mask.DC(), 0, 0, Mask.Size().cx, Mask.Size().cy, Glyph.DC(), 0, 0, Rop);
  SetBkColor(Glyph.DC(), back);
}

// In the glyph's own pixels: a call a pixel through its DC would work out
// a clip for each.
template <class F>
void MapPixels(const TOffscreen& Glyph, F Map) {
  // The pixels are changed in place, scan line by scan line. Each one goes through COLORREF and
  // back.
  TSurface& pixels = *ObjectOf(Glyph.DC())->Surface();
  for (int y = 0; y < pixels.Height(); ++y)
    for (uint32_t *pixel = pixels.ScanLine(y), *end = pixel + pixels.Width(); pixel != end; ++pixel) {
      COLORREF c = ColorRefFromPixel(*pixel);
      *pixel = PixelFromColorRef(Map(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
}

void Gray(const TOffscreen& Glyph) {
  MapPixels(Glyph, [](int r, int g, int b) {
    // For example, (200,100,0) becomes (100,100,100).
    int average = (r + g + b) / 3;
    return RGB(average, average, average);
  });
}

void Lighten(const TOffscreen& Glyph) {
  // Each channel moves 30% of the way toward 255, so 55 becomes 115.
  auto light = [](int c) { return c + MulDiv(255 - c, 3, 10); };
  MapPixels(Glyph, [&](int r, int g, int b) { return RGB(light(r), light(g), light(b)); });
}

void DrawEnabled(const TOffscreen& Cell, TPoint Place, TColor ImageListBkColor, const TqvBarGlyphState& State,
                 int ImageIndex, TCustomImageList* Images, TBitmap* Glyph) {
  TOffscreen glyph(GlyphSize(Images, Glyph), false);
  RenderGlyph(glyph, ColorToRGB(ImageListBkColor), ImageIndex, Images, Glyph);
  TOffscreen mask(glyph.Size(), true);
  // The mask is made before graying or lightening, while the transparent colour still matches
  // exactly.
  MakeMask(mask, glyph, TransparentColor(glyph), SRCCOPY);
  if (State.Grayed)
    Gray(glyph);
  else if (State.Flat && !State.Selected && !State.Down)
    Lighten(glyph);
  // For a flat hot glyph, the shadow goes one pixel down-right of Place and the glyph one pixel
  // up-left. With Place (4,3), the shadow is at (5,4) and the glyph at (3,2).
  if (State.Flat && State.Selected && !State.Pressed) {
    Cell.PaintSilhouette({Place.X + 1, Place.Y + 1}, mask, GetSysColor(COLOR_BTNSHADOW));
    Place = {Place.X - 1, Place.Y - 1};
  }
  // MERGEPAINT turns the glyph's area of the cell white and leaves the transparent area as it is.
  // SRCAND then puts the glyph's pixels in there. With the swap, SRCAND blackens the area first
  // and MERGEPAINT puts in the glyph's inverted colours.
  DWORD first = MERGEPAINT, last = SRCAND;
  // On a black face the glyph is put in inverted, so it stays visible.
  if (GetSysColor(COLOR_BTNFACE) == clBlack && !(State.Selected || (State.Down && State.Pressed)))
    std::swap(first, last);
  Cell.Blit(Place, mask, first);
  // The glyph's transparent pixels turn white, so the final SRCAND leaves the cell untouched
  // there.
  glyph.Blit({0, 0}, mask, SRCPAINT);
  Cell.Blit(Place, glyph, last);
}

void DrawDisabled(const TOffscreen& Cell, TPoint Place, const TqvBarGlyphState& State, int ImageIndex,
                  TCustomImageList* Images, TBitmap* Glyph) {
  TOffscreen glyph(GlyphSize(Images, Glyph), false);
  RenderGlyph(glyph, clWhite, ImageIndex, Images, Glyph);
  TOffscreen mask(glyph.Size(), true);
  bool bitmap = HasBitmap(Glyph);
  // For an image list's image, every white pixel counts as transparent, whether the fill left it
  // or the image drew it.
  MakeMask(mask, glyph, bitmap ? TransparentColor(glyph) : clWhite, bitmap ? SRCINVERT : SRCCOPY);
  // A highlight silhouette one pixel down-right under the shadow one gives the raised look. A flat
  // style gets only the shadow.
  if (!State.Flat) Cell.PaintSilhouette({Place.X + 1, Place.Y + 1}, mask, GetSysColor(COLOR_BTNHIGHLIGHT));
  Cell.PaintSilhouette(Place, mask, GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace

void DrawBarGlyph(HDC DC, HBRUSH BkBrush, const TRect& CellRect, const TRect& GlyphRect, TColor ImageListBkColor,
                  const TqvBarGlyphState& State, int ImageIndex, TCustomImageList* Images, TBitmap* Glyph) {
  // The whole cell is built off screen on BkBrush and reaches DC in the single copy at the end.
  TOffscreen cell({CellRect.Width(), CellRect.Height()}, false);
  FillRect(cell.DC(), TRect{0, 0, CellRect.Width(), CellRect.Height()}, BkBrush);
  TSize size = GlyphSize(Images, Glyph);
  if (size.cx > 0 && size.cy > 0) {
    // GlyphRect moves into cell coordinates: a cell at (100,20) and a glyph at (104,23) give
    // (4,3).
    TPoint place{GlyphRect.Left - CellRect.Left, GlyphRect.Top - CellRect.Top};
    if (State.Enabled)
      DrawEnabled(cell, place, ImageListBkColor, State, ImageIndex, Images, Glyph);
    else
      DrawDisabled(cell, place, State, ImageIndex, Images, Glyph);
  }
  BitBlt(DC, CellRect.Left, CellRect.Top, CellRect.Width(), CellRect.Height(), cell.DC(), 0, 0, SRCCOPY);
}
