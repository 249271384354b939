// Unit qvUtils.
#include "editors/framework/drawing.h"

#include <algorithm>
#include <utility>

#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_list.h"
#include "platform/win/monitors.h"

// --- the checkerboard --------------------------------------------------------------

namespace {

HBRUSH MakeCheckerboardBrush() {
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ former = SelectObject(dc, bitmap);
  FillRect(dc, Rect(0, 0, 8, 8), HBRUSH(GetStockObject(WHITE_BRUSH)));
  // Sets to black each pixel whose column and row share parity, e.g. (0,0), (1,1), (2,0); the rest
  // stay white from the fill.
  for (int y = 0; y < 8; ++y)
    for (int x = y % 2; x < 8; x += 2) SetPixel(dc, x, y, 0x000000);
  SelectObject(dc, former);
  DeleteDC(dc);
  HBRUSH brush = CreatePatternBrush(bitmap);
  DeleteObject(bitmap);
  return brush;
}

// Sets a DC's text and background colours and puts them back when it goes.
class TColorsGuard {
public:
  // Each member keeps the colour the set call returns, the DC's former one, for the destructor to
  // put back; copying is deleted so only one guard restores.
  TColorsGuard(HDC DC, COLORREF Text, COLORREF Back)
      : FDC(DC), FText(SetTextColor(DC, Text)), FBack(SetBkColor(DC, Back)) {}
  ~TColorsGuard() {
    SetTextColor(FDC, FText);
    SetBkColor(FDC, FBack);
  }
  TColorsGuard(const TColorsGuard&) = delete;
  TColorsGuard& operator=(const TColorsGuard&) = delete;

private:
  HDC FDC;
  COLORREF FText;
  COLORREF FBack;
};

HBRUSH Checkerboard = nullptr;

// The qvUtils unit needs no other unit; its start-up makes the brush, and its finalisation deletes
// it and leaves the handle null.
const bool UtilsUnitRegistered = RegisterUnit(
    {"qvUtils", {}, [] { Checkerboard = MakeCheckerboardBrush(); },
     [] { DeleteObject(std::exchange(Checkerboard, nullptr)); }});

}  // namespace

// Null before the qvUtils start-up and after its finalisation.
HBRUSH CheckerboardBrush() { return Checkerboard; }

// The kept pixels are cut out through a memory copy (AND with the black
// squares), the DC gets the tint on those squares and black elsewhere, and
// the copy is ORed back.
void DitherRectWithColor(HDC DC, const TRect& R, TColor Color) {
  int width = R.Width(), height = R.Height();
  if (width <= 0 || height <= 0) return;
  HDC memory = CreateCompatibleDC(DC);
  HBITMAP bitmap = CreateCompatibleBitmap(DC, width, height);
  HGDIOBJ formerBitmap = SelectObject(memory, bitmap);
  {
    // Black text on white: the memory bitmap gets black on the tint squares and white on the
    // squares whose pixels are kept.
    TColorsGuard colors(memory, 0x000000, 0xFFFFFF);
    // Shifting the brush origin by R's top-left lays the pattern as if the bitmap stood at R, so
    // its squares match the FillRect on DC when DC's origin is 0,0.
    SetBrushOrgEx(memory, -R.Left, -R.Top, nullptr);
    FillRect(memory, Rect(0, 0, width, height), CheckerboardBrush());
  }
  // AND keeps the DC's pixels under white and zeroes those under black.
  BitBlt(memory, 0, 0, width, height, DC, R.Left, R.Top, SRCAND);
  {
    // Tint on the same-parity squares and black on the others, so the OR below brings back the
    // kept pixels unchanged.
    TColorsGuard colors(DC, ColorToRGB(Color), 0x000000);
    FillRect(DC, R, CheckerboardBrush());
  }
  BitBlt(DC, R.Left, R.Top, width, height, memory, 0, 0, SRCPAINT);
  SelectObject(memory, formerBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// --- bitmaps ---------------------------------------------------------------------------

void EnsureBitmapSize(TBitmap* Bitmap, int Width, int Height) {
  // Each side grows only when too small: a 10x30 bitmap asked for 20x20 becomes 20x30.
  if (Bitmap->Width() >= Width && Bitmap->Height() >= Height) return;
  Bitmap->SetSize(std::max(Bitmap->Width(), Width), std::max(Bitmap->Height(), Height));
}

// The area is built off screen: brush, bitmap, then the brush again
// through a mask of the bitmap's transparent pixels.
void DrawTransparentBitmap(HDC DC, HBRUSH Brush, const TRect& Area, TBitmap* Bitmap, const TRect& Glyph, int SourceX) {
  int width = Area.Width(), height = Area.Height();
  if (width <= 0 || height <= 0) return;
  HDC memory = CreateCompatibleDC(DC);
  HBITMAP image = CreateCompatibleBitmap(DC, width, height);
  HGDIOBJ formerImage = SelectObject(memory, image);
  TRect local = Rect(0, 0, width, height);
  FillRect(memory, local, Brush);
  // The glyph's offset inside Area: with Area.Left 10 and Glyph.Left 14, gx is 4.
  int gx = Glyph.Left - Area.Left, gy = Glyph.Top - Area.Top;
  HDC source = CreateCompatibleDC(DC);
  HGDIOBJ formerSource = SelectObject(source, Bitmap->Handle());
  BitBlt(memory, gx, gy, Glyph.Width(), Glyph.Height(), source, SourceX, 0, SRCCOPY);

  HDC maskDC = CreateCompatibleDC(DC);
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  HGDIOBJ formerMask = SelectObject(maskDC, mask);
  PatBlt(maskDC, 0, 0, width, height, BLACKNESS);
  // In a colour-to-monochrome blit, source pixels of the background colour turn white and the rest
  // black, so the transparent pixels are the white ones; the former colour goes back at once.
  COLORREF formerBk = SetBkColor(source, ColorToRGB(Bitmap->TransparentColor()));
  BitBlt(maskDC, gx, gy, Glyph.Width(), Glyph.Height(), source, SourceX, 0, SRCCOPY);
  SetBkColor(source, formerBk);

  HGDIOBJ formerBrush = SelectObject(memory, Brush);
  {
    // With black text and white background, the monochrome mask's bits reach the colour bitmap as
    // plain black and white.
    TColorsGuard colors(memory, 0x000000, 0xFFFFFF);
    BitBlt(memory, 0, 0, width, height, maskDC, 0, 0, 0xE20746);
  }
  SelectObject(memory, formerBrush);
  BitBlt(DC, Area.Left, Area.Top, width, height, memory, 0, 0, SRCCOPY);

  SelectObject(maskDC, formerMask);
  DeleteObject(mask);
  DeleteDC(maskDC);
  SelectObject(source, formerSource);
  DeleteDC(source);
  SelectObject(memory, formerImage);
  DeleteObject(image);
  DeleteDC(memory);
}

void PaintShadowStrips(HDC DC, const TRect& R, int ShadowSize, HBRUSH Brush) {
  // The bottom strip spans R's full width and the right strip its full height, so the bottom-right
  // square is filled by both.
  FillRect(DC, Rect(R.Left, R.Bottom - ShadowSize, R.Right, R.Bottom), Brush);
  FillRect(DC, Rect(R.Right - ShadowSize, R.Top, R.Right, R.Bottom), Brush);
}

// --- popups ----------------------------------------------------------------------------

TRect GetMonitorWorkArea(TPoint Point) { return WorkAreaAt(Point); }

void FitPopupToWorkArea(TPoint& TopLeft, int Width, int Height, int OwnerHeight) {
  TRect work = GetMonitorWorkArea(TopLeft);
  // Left clamp first, right clamp last: a popup wider than the work area ends flush with its right
  // edge.
  if (TopLeft.X < work.Left) TopLeft.X = work.Left;
  if (TopLeft.X + Width > work.Right) TopLeft.X = work.Right - Width;
  bool overflowsBelow = TopLeft.Y + Height > work.Bottom;
  int roomBelow = work.Bottom - TopLeft.Y - OwnerHeight;
  // Moves above only when it overflows below and the room under the editor is less than the room
  // above: work 0..600, Y 500, Height 200, OwnerHeight 20 gives 80 against 500, so Y becomes 280.
  if (overflowsBelow && roomBelow < TopLeft.Y - work.Top) TopLeft.Y = TopLeft.Y - OwnerHeight - Height;
}

// --- image lists -----------------------------------------------------------------------

COLORREF ColorToImageListColor(TColor Color) {
  // clNone and clDefault become the image list's no-colour and default markers; any other colour
  // becomes RGB.
  if (Color == clNone) return CLR_NONE;
  if (Color == clDefault) return CLR_DEFAULT;
  return ColorToRGB(Color);
}

void DrawImageListImage(HDC DC, int X, int Y, TCustomImageList* ImageList, int Index) {
  if (!ImageList->HandleAllocated()) return;
  static const unsigned styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  // The drawing style's ordinal indexes this table, so the table follows that enumeration's order.
  unsigned style = styles[ImageList->DrawingStyle()];
  if (ImageList->ImageType() == itMask) style |= ILD_MASK;
  ImageList_DrawEx(ImageList->Handle(), Index, DC, X, Y, 0, 0, ColorToImageListColor(ImageList->BkColor()),
                   ColorToImageListColor(ImageList->BlendColor()), style);
}
