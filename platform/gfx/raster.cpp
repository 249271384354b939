/*
 * Holds the pixel writer behind drawing calls. ApplyRop2 and ApplyRop3 combine pen, pattern,
 * source and destination colours. TBrushSource answers a brush's colour at any surface pixel.
 * TRaster writes spans and rectangles only where the DC's clip region shows them, and grows one
 * touched rectangle as it goes. Its destructor reports that rectangle to the DC as dirty.
 * Per-thread counters record brush fills and filled runs for tests.
 */
#include "platform/gfx/raster.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/fill_run_count.h"

#include <algorithm>

uint32_t ApplyRop2(int Mode, uint32_t P, uint32_t D) {
  switch (Mode) {
    case R2_COPYPEN: return P;
    case R2_XORPEN: return P ^ D;
    case R2_NOTXORPEN: return ~(P ^ D);
    case R2_NOT: return ~D;
    case R2_NOP: return D;
    default: break;
  }
  // Other modes read the low four bits of Mode-1 as a truth table over (P,D): bit 0 is P=0,D=0
  // through bit 3 is P=1,D=1. For example, Mode 9 gives code 8, which is P & D.
  unsigned code = unsigned(Mode - 1) & 15;
  uint32_t out = 0;
  if (code & 1) out |= ~P & ~D;
  if (code & 2) out |= ~P & D;
  if (code & 4) out |= P & ~D;
  if (code & 8) out |= P & D;
  return out;
}

uint32_t ApplyRop3(uint8_t Index, uint32_t P, uint32_t S, uint32_t D) {
  switch (Index) {
    case 0xCC: return S;
    case 0xF0: return P;
    case 0x00: return 0;
    case 0xFF: return ~0u;
    case 0x88: return S & D;
    case 0xEE: return S | D;
    case 0x66: return S ^ D;
    case 0x55: return ~D;
    case 0x5A: return P ^ D;
    case 0x33: return ~S;
    case 0xE2: return D ^ (S & (P ^ D));
    default: break;
  }
  // Bit i of Index stands for one mix of inputs: bit 2 of i picks P over ~P, bit 1 S over ~S, bit
  // 0 D over ~D. For example, 0xC0 sets bits 6 and 7, giving P&S&~D | P&S&D = P&S.
  uint32_t out = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(Index & (1 << i))) continue;
    uint32_t p = (i & 4) ? P : ~P, s = (i & 2) ? S : ~S, d = (i & 1) ? D : ~D;
    out |= p & s & d;
  }
  return out;
}

namespace {

// 8x8 hatch patterns, one byte a row, bit 7 the leftmost pixel.
const uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

// These counters are per thread and are read through BrushFillCount and FillRunCount.
thread_local std::size_t brushFills = 0;
thread_local std::size_t fillRuns = 0;

// The result always lies in [0, m), so patterns tile left of and above their origin as well:
// Mod(-3, 8) = 5.
int Mod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

TBrushSource::TBrushSource(const TDeviceContext* DC, const TGdiBrush* Brush) {
  // A missing or BS_NULL brush stays Null, so At answers false and BrushSpan and BrushFill write
  // nothing.
  if (!Brush || Brush->Style() == BS_NULL) return;
  const TDCState& s = DC->State();
  TPoint org = DC->DeviceOrigin();
  // The pattern origin is the device origin plus the DC's brush origin, so patterns line up in
  // surface coordinates.
  FOrgX = org.X + s.BrushOrg.X;
  FOrgY = org.Y + s.BrushOrg.Y;
  if (Brush->Style() == BS_SOLID) {
    FKind = TKind::Solid;
    FColor = DC->PixelOf(Brush->Color());
    return;
  }
  FKind = TKind::Pattern;
  if (Brush->Style() == BS_HATCHED) {
    // Hatch lines in the brush colour; the background in the DC's
    // background colour when opaque, left alone when transparent.
    int hatch = std::clamp(int(Brush->Log().lbHatch), 0, 5);
    // Set bits become black (RGB zero), which At reads as foreground. Clear bits become white,
    // which At reads as background.
    FOwnPattern = TSurface(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        FOwnPattern.SetPixel(x, y, (kHatches[hatch][y] & (0x80 >> x)) ? 0xFF000000 : 0xFFFFFFFF);
    // FPattern points at this object's own FOwnPattern.
    FPattern = &FOwnPattern;
    FMono = true;
    FFore = DC->PixelOf(Brush->Color());
    FBack = DC->PixelOf(s.BkColor);
    FSkipBackground = s.BkMode == TRANSPARENT;
    return;
  }
  // Other pattern brushes point at the brush's own pattern. A monochrome pattern takes the DC's
  // text colour as foreground and its background colour as background.
  FPattern = &Brush->Pattern();
  FMono = Brush->MonochromePattern();
  FFore = DC->PixelOf(s.TextColor);
  FBack = DC->PixelOf(s.BkColor);
  if (FPattern->Empty()) FKind = TKind::Null;
}

bool TBrushSource::At(int X, int Y, uint32_t& Pixel) const {
  switch (FKind) {
    case TKind::Null: return false;
    case TKind::Solid: Pixel = FColor; return true;
    case TKind::Pattern: break;
  }
  uint32_t p = FPattern->ScanLine(Mod(Y - FOrgY, FPattern->Height()))[Mod(X - FOrgX, FPattern->Width())];
  if (!FMono) {
    Pixel = p;
    return true;
  }
  // In a monochrome pattern, any nonzero RGB counts as background.
  bool background = (p & 0xFFFFFF) != 0;
  if (background && FSkipBackground) return false;
  Pixel = background ? FBack : FFore;
  return true;
}

TRaster::TRaster(TDeviceContext* DC)
    : FDC(DC), FSurface(DC->Surface()), FClip(DC->EffectiveClip()), FBounds(FClip.BoundingBox()) {}

TRaster::~TRaster() {
  // All pixels written through this raster reach the DC as one dirty rectangle, once.
  if (!IsRectEmpty(FTouched)) FDC->AddDirty(FTouched);
}

void TRaster::Touch(const TRect& R) {
  if (IsRectEmpty(FTouched)) {
    FTouched = R;
    return;
  }
  // The touched area grows to the bounding box of every rectangle written so far.
  FTouched.Left = std::min(FTouched.Left, R.Left);
  FTouched.Right = std::max(FTouched.Right, R.Right);
  FTouched.Top = std::min(FTouched.Top, R.Top);
  FTouched.Bottom = std::max(FTouched.Bottom, R.Bottom);
}

void TRaster::Plot(int X, int Y, uint32_t Pixel, int Rop2) {
  Span(Y, X, X + 1, Pixel, Rop2);
}

void TRaster::PixelRow(uint32_t* Row, int X0, int X1, uint32_t Pixel, int Rop2) {
  // Copy mode fills the run directly. Other modes combine pixel by pixel.
  if (Rop2 == R2_COPYPEN) {
    FillPixels(Row + X0, std::size_t(X1 - X0), Pixel);
    return;
  }
  // Alpha is forced opaque, since a mode such as R2_NOT would also invert the alpha byte.
  for (int x = X0; x < X1; ++x) Row[x] = ApplyRop2(Rop2, Pixel, Row[x]) | 0xFF000000;
}

void TRaster::BrushRow(int Y, int X0, int X1, const TBrushSource& Brush, int Rop2) {
  uint32_t* row = FSurface->ScanLine(Y);
  uint32_t p;
  for (int x = X0; x < X1; ++x)
    if (Brush.At(x, Y, p)) row[x] = ApplyRop2(Rop2, p, row[x]) | 0xFF000000;
}

void TRaster::Span(int Y, int X0, int X1, uint32_t Pixel, int Rop2) {
  ClipSpan(Y, X0, X1, [&](int a, int b) { PixelRow(FSurface->ScanLine(Y), a, b, Pixel, Rop2); });
}

void TRaster::BrushSpan(int Y, int X0, int X1, const TBrushSource& Brush, int Rop2) {
  // A solid brush becomes a plain Span. Only patterns are looked up per pixel.
  if (Brush.Null()) return;
  if (Brush.Solid()) {
    Span(Y, X0, X1, Brush.SolidPixel(), Rop2);
    return;
  }
  ClipSpan(Y, X0, X1, [&](int a, int b) { BrushRow(Y, a, b, Brush, Rop2); });
}

void TRaster::Fill(const TRect& R, uint32_t Pixel, int Rop2) {
  ClipRect(R, [&](const TRect& part) {
    if (Rop2 == R2_COPYPEN) {
      // FillPixelRows reports how many runs it wrote. The per-pixel path counts one run per row.
      fillRuns += FillPixelRows(*FSurface, part, Pixel);
      return;
    }
    fillRuns += std::size_t(part.Height());
    for (int y = part.Top; y < part.Bottom; ++y) PixelRow(FSurface->ScanLine(y), part.Left, part.Right, Pixel, Rop2);
  });
}

std::size_t FillRunCount() { return fillRuns; }

std::size_t BrushFillCount() { return brushFills; }

void TRaster::BrushFill(const TRect& R, const TBrushSource& Brush, int Rop2) {
  // The count includes calls that write nothing because the brush is null.
  ++brushFills;
  if (Brush.Null()) return;
  if (Brush.Solid()) {
    Fill(R, Brush.SolidPixel(), Rop2);
    return;
  }
  ClipRect(R, [&](const TRect& part) {
    for (int y = part.Top; y < part.Bottom; ++y) BrushRow(y, part.Left, part.Right, Brush, Rop2);
  });
}
