#pragma once
// Internal to the graphics library: the pixel writer behind every drawing
// call. It knows the DC's surface, clip and raster mode; callers hand it
// spans and points in surface coordinates.

#include <cstdint>

#include "platform/gfx/dc.h"

// The ROP2 mode applied to pen colour P and destination D (24 bits).
uint32_t ApplyRop2(int Mode, uint32_t P, uint32_t D);
// The ternary operation index (bits 16..23 of a ROP code) applied to
// pattern P, source S and destination D.
uint32_t ApplyRop3(uint8_t Index, uint32_t P, uint32_t S, uint32_t D);
constexpr uint8_t RopIndex(DWORD Rop) { return uint8_t((Rop >> 16) & 0xFF); }
constexpr bool RopUsesSource(uint8_t I) { return ((I >> 2) & 0x33) != (I & 0x33); }
constexpr bool RopUsesPattern(uint8_t I) { return ((I >> 4) & 0x0F) != (I & 0x0F); }
constexpr bool RopUsesDest(uint8_t I) { return ((I >> 1) & 0x55) != (I & 0x55); }

// Where a brush's colour comes from at each surface pixel.
class TBrushSource {
public:
  TBrushSource(const TDeviceContext* DC, const TGdiBrush* Brush);
  // A solid colour, with no brush object made for it.
  explicit TBrushSource(uint32_t SolidPixel) : FKind(TKind::Solid), FColor(SolidPixel) {}
  bool Null() const { return FKind == TKind::Null; }
  bool Solid() const { return FKind == TKind::Solid; }
  uint32_t SolidPixel() const { return FColor; }
  // False where the brush leaves the pixel alone (hatch background in
  // transparent mode).
  bool At(int X, int Y, uint32_t& Pixel) const;

private:
  enum class TKind { Null, Solid, Pattern };
  TKind FKind = TKind::Null;
  uint32_t FColor = 0;
  const TSurface* FPattern = nullptr;
  TSurface FOwnPattern;
  bool FMono = false;
  bool FSkipBackground = false;
  uint32_t FFore = 0, FBack = 0;
  int FOrgX = 0, FOrgY = 0;
};

class TRaster {
public:
  explicit TRaster(TDeviceContext* DC);
  ~TRaster();
  TDeviceContext* DC() const { return FDC; }
  TSurface& Surface() const { return *FSurface; }
  const TRegion& Clip() const { return FClip; }
  bool Visible(int X, int Y) const { return FClip.Contains(X, Y); }

  // Calls Fn(Left, Right) for the visible runs of [X0, X1) on row Y.
  template <class F>
  void ClipSpan(int Y, int X0, int X1, F&& Fn) {
    if (X1 <= X0 || Y < FBounds.Top || Y >= FBounds.Bottom) return;
    FClip.ForEachSpan(Y, [&](int l, int r) {
      int a = X0 > l ? X0 : l, b = X1 < r ? X1 : r;
      if (a < b) {
        Touch(Y, a, b);
        Fn(a, b);
      }
    });
  }

  // Calls Fn(Part) for the visible parts of R, each a rectangle of whole
  // rows: a fill visits each clip rectangle once instead of searching the
  // clip for every row.
  template <class F>
  void ClipRect(const TRect& R, F&& Fn) {
    TRect box;
    if (!IntersectRect(box, R, FBounds)) return;
    for (auto it = FClip.BandsFrom(box.Top); it != FClip.Rects().end(); ++it) {
      const TRect& c = *it;
      if (c.Top >= box.Bottom) break;
      TRect part;
      if (!IntersectRect(part, box, c)) continue;
      Touch(part);
      Fn(part);
    }
  }

  // Records pixels written directly (a caller that clipped them itself)
  // for the DC's dirty rectangle.
  void Wrote(const TRect& R) { Touch(R); }

  // Writes a colour with a ROP2 mode.
  void Plot(int X, int Y, uint32_t Pixel, int Rop2);
  void Span(int Y, int X0, int X1, uint32_t Pixel, int Rop2);
  void BrushSpan(int Y, int X0, int X1, const TBrushSource& Brush, int Rop2);
  // The same as a span for every row of R.
  void Fill(const TRect& R, uint32_t Pixel, int Rop2);
  void BrushFill(const TRect& R, const TBrushSource& Brush, int Rop2);

private:
  void Touch(int Y, int X0, int X1) { Touch({X0, Y, X1, Y + 1}); }
  void Touch(const TRect& R);
  void PixelRow(uint32_t* Row, int X0, int X1, uint32_t Pixel, int Rop2);
  void BrushRow(int Y, int X0, int X1, const TBrushSource& Brush, int Rop2);

  TDeviceContext* FDC;
  TSurface* FSurface;
  const TRegion& FClip;
  TRect FBounds;
  TRect FTouched;
};
