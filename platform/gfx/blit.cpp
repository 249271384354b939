// Block transfers with ternary raster operations, colour conversion between
// monochrome and colour targets, stretching and mirroring.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/gfx/blit_preparation_count.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/raster.h"

namespace {
thread_local std::size_t preparations = 0;

// How source pixels become destination colours.
struct TSourceReader {
  const TSurface* Surface = nullptr;
  bool Convert = false;
  bool MonoToColor = false;
  uint32_t Fore = 0, Back = 0;   // mono to colour: 0-bits, 1-bits
  uint32_t SourceBk = 0;         // colour to mono: this colour becomes 1

  TSourceReader(TDeviceContext* Dest, TDeviceContext* Source) {
    if (!Source) return;
    Surface = Source->Surface();
    if (Surface == Dest->Surface()) {
      // A transfer within one surface reads the pixels as they were before
      // it, so overlapping areas move intact.
      Snapshot = *Surface;
      Surface = &Snapshot;
    }
    bool srcMono = Source->Monochrome(), dstMono = Dest->Monochrome();
    Convert = srcMono != dstMono;
    MonoToColor = srcMono && !dstMono;
    if (!Convert) return;
    ++preparations;
    Fore = Dest->PixelOf(Dest->State().TextColor);
    Back = Dest->PixelOf(Dest->State().BkColor);
    SourceBk = Source->PixelOf(Source->State().BkColor) & 0xFFFFFF;
  }
  uint32_t Read(int X, int Y) const {
    uint32_t p = Surface->ScanLine(Y)[X];
    if (!Convert) return p;
    if (MonoToColor) return (p & 0xFFFFFF) ? Back : Fore;
    return (p & 0xFFFFFF) == SourceBk ? 0xFFFFFFFF : 0xFF000000;
  }
  TSourceReader(const TSourceReader&) = delete;
  TSourceReader& operator=(const TSourceReader&) = delete;

private:
  TSurface Snapshot;
};

// One axis of a transfer: destination [D0, D0 + N) reads source index Map(i).
struct TAxis {
  int D0 = 0, N = 0;
  int S0 = 0, SN = 0;
  bool Mirror = false;

  TAxis(int d, int dw, int s, int sw) {
    if (dw < 0) {
      d += dw;
      dw = -dw;
      Mirror = !Mirror;
    }
    if (sw < 0) {
      s += sw;
      sw = -sw;
      Mirror = !Mirror;
    }
    D0 = d;
    N = dw;
    S0 = s;
    SN = sw;
  }
  int Map(int i) const {
    int k = N == SN ? i : int((int64_t(i) * 2 + 1) * SN / (int64_t(N) * 2));
    return S0 + (Mirror ? SN - 1 - k : k);
  }
};

// The per-pixel operation: Rop from the mask, or one Rop everywhere.
struct TTransfer {
  TDeviceContext* Dest;
  TDeviceContext* Source;
  TAxis X, Y;
  uint8_t Fore, Back;
  const TSurface* Mask = nullptr;
  int MaskX = 0, MaskY = 0;
  bool SkipColor = false;
  uint32_t Transparent = 0;
};

// Source pixels land unchanged: SRCCOPY everywhere, no colour conversion.
bool PlainCopy(const TTransfer& t, const TSourceReader& src) {
  return t.Fore == 0xCC && t.Back == 0xCC && !t.SkipColor && !src.Convert;
}

// The destination rectangle in surface pixels.
TRect DestRect(const TTransfer& t, TPoint Origin) {
  return Bounds(Origin.X + t.X.D0, Origin.Y + t.Y.D0, t.X.N, t.Y.N);
}

// One operation everywhere that reads neither source nor destination and at
// most a solid brush (PATCOPY, BLACKNESS, WHITENESS): a fill. Answers false
// when the transfer is not one. Brush is there when the operation uses it.
bool FillConstant(const TTransfer& t, TRaster& raster, const std::optional<TBrushSource>& brush, TPoint Origin) {
  uint8_t rop = t.Fore;
  if (t.Back != rop || t.SkipColor || RopUsesSource(rop) || RopUsesDest(rop)) return false;
  if (brush && RopUsesPattern(rop) && !brush->Solid()) return false;
  uint32_t pattern = brush && brush->Solid() ? brush->SolidPixel() : 0;
  raster.Fill(DestRect(t, Origin), ApplyRop3(rop, pattern, 0, 0) | 0xFF000000, R2_COPYPEN);
  return true;
}

// A source copy pixel for pixel, neither stretched, mirrored nor converted:
// row copies. Answers false when the transfer is not one.
bool CopyUnscaled(const TTransfer& t, TRaster& raster, const TSourceReader& src, TPoint Origin) {
  if (!PlainCopy(t, src) || t.X.N != t.X.SN || t.Y.N != t.Y.SN || t.X.Mirror || t.Y.Mirror) return false;
  TRect dest = DestRect(t, Origin);
  int dx = t.X.S0 - dest.Left, dy = t.Y.S0 - dest.Top;
  TRect readable = src.Surface->BoundsRect();
  OffsetRect(readable, -dx, -dy);
  TRect copied;
  if (!IntersectRect(copied, dest, readable)) return true;
  raster.ClipRect(copied, [&](const TRect& part) {
    for (int y = part.Top; y < part.Bottom; ++y)
      std::memcpy(raster.Surface().ScanLine(y) + part.Left, src.Surface->ScanLine(y + dy) + part.Left + dx,
                  std::size_t(part.Width()) * 4);
  });
  return true;
}

void Run(const TTransfer& t) {
  TPoint o = t.Dest->LogicalToSurface({0, 0});
  TRaster raster(t.Dest);
  TSourceReader src(t.Dest, t.Source);
  // Made only for an operation that paints with the brush.
  std::optional<TBrushSource> brush;
  if (RopUsesPattern(t.Fore) || RopUsesPattern(t.Back)) {
    ++preparations;
    brush.emplace(t.Dest, t.Dest->State().Brush);
  }
  bool needsSource = RopUsesSource(t.Fore) || RopUsesSource(t.Back) || t.SkipColor;
  if (needsSource && !src.Surface) return;
  if (!needsSource && FillConstant(t, raster, brush, o)) return;
  if (needsSource && CopyUnscaled(t, raster, src, o)) return;
  bool plainCopy = PlainCopy(t, src);
  for (int j = 0; j < t.Y.N; ++j) {
    int sy = needsSource ? t.Y.Map(j) : 0;
    if (needsSource && (sy < 0 || sy >= src.Surface->Height())) continue;
    int dy = o.Y + t.Y.D0 + j;
    int x0 = o.X + t.X.D0;
    raster.ClipSpan(dy, x0, x0 + t.X.N, [&](int a, int b) {
      uint32_t* row = raster.Surface().ScanLine(dy);
      for (int dx = a; dx < b; ++dx) {
        int i = dx - x0;
        uint32_t s = 0;
        if (needsSource) {
          int sx = t.X.Map(i);
          if (sx < 0 || sx >= src.Surface->Width()) continue;
          s = src.Read(sx, sy);
          if (plainCopy) {
            row[dx] = s;
            continue;
          }
          if (t.SkipColor && (s & 0xFFFFFF) == t.Transparent) continue;
        }
        uint8_t rop = t.Fore;
        if (t.Mask) {
          int mx = t.MaskX + i, my = t.MaskY + j;
          bool fore = t.Mask->Contains(mx, my) && (t.Mask->Pixel(mx, my) & 0xFFFFFF) != 0;
          rop = fore ? t.Fore : t.Back;
        }
        uint32_t p = 0;
        if (RopUsesPattern(rop) && !brush->At(dx, dy, p)) continue;
        row[dx] = ApplyRop3(rop, p, s, row[dx]) | 0xFF000000;
      }
    });
  }
}

}  // namespace

std::size_t BlitPreparationCount() { return preparations; }

bool PatBlt(HDC DCHandle, int X, int Y, int Width, int Height, DWORD Rop) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  TTransfer t{DC, nullptr, TAxis(X, Width, 0, 0), TAxis(Y, Height, 0, 0), RopIndex(Rop), RopIndex(Rop)};
  if (RopUsesSource(t.Fore)) return false;
  Run(t);
  return true;
}

bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, DWORD Rop) {
  return StretchBlt(Dest, X, Y, Width, Height, Source, SX, SY, Width, Height, Rop);
}

bool StretchBlt(HDC DestHandle, int X, int Y, int Width, int Height, HDC SourceHandle, int SX, int SY, int SWidth,
                int SHeight, DWORD Rop) {
  TDeviceContext* Dest = ObjectOf(DestHandle);
  TDeviceContext* Source = ObjectOf(SourceHandle);
  if (!Dest) return false;
  uint8_t rop = RopIndex(Rop);
  if (RopUsesSource(rop) && !Source) return false;
  TPoint s = Source ? Source->LogicalToSurface({SX, SY}) : TPoint{};
  Run({Dest, Source, TAxis(X, Width, s.X, SWidth), TAxis(Y, Height, s.Y, SHeight), rop, rop});
  return true;
}

bool MaskBlt(HDC DestHandle, int X, int Y, int Width, int Height, HDC SourceHandle, int SX, int SY,
             HBITMAP MaskHandle, int MX, int MY, DWORD Rop) {
  TDeviceContext* Dest = ObjectOf(DestHandle);
  TDeviceContext* Source = ObjectOf(SourceHandle);
  TGdiBitmap* Mask = ObjectOf(MaskHandle);
  if (!Dest || (MaskHandle && !Mask)) return false;
  uint8_t fore = RopIndex(Rop), back = uint8_t((Rop >> 24) & 0xFF);
  if (!Mask) back = fore;
  if ((RopUsesSource(fore) || RopUsesSource(back)) && !Source) return false;
  if (Mask && !Mask->Monochrome()) return false;
  TPoint s = Source ? Source->LogicalToSurface({SX, SY}) : TPoint{};
  TTransfer t{Dest, Source, TAxis(X, Width, s.X, Width), TAxis(Y, Height, s.Y, Height), fore, back};
  if (Mask) {
    t.Mask = &Mask->Surface();
    t.MaskX = MX;
    t.MaskY = MY;
  }
  Run(t);
  return true;
}

bool TransparentBlt(HDC DestHandle, int X, int Y, int Width, int Height, HDC SourceHandle, int SX, int SY,
                    int SWidth, int SHeight, COLORREF Transparent) {
  TDeviceContext* Dest = ObjectOf(DestHandle);
  TDeviceContext* Source = ObjectOf(SourceHandle);
  if (!Dest || !Source) return false;
  TPoint s = Source->LogicalToSurface({SX, SY});
  TTransfer t{Dest, Source, TAxis(X, Width, s.X, SWidth), TAxis(Y, Height, s.Y, SHeight), 0xCC, 0xCC};
  t.SkipColor = true;
  t.Transparent = Source->PixelOf(Transparent) & 0xFFFFFF;
  Run(t);
  return true;
}
