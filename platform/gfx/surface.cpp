#include "platform/gfx/surface.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

TSurface::TSurface(int Width, int Height, uint32_t Fill) {
  Resize(Width, Height, Fill);
}

void TSurface::Resize(int Width, int Height, uint32_t Fill) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == FWidth && Height == FHeight) return;
  std::vector<uint32_t> pixels(std::size_t(Width) * Height, Fill);
  int keepW = std::min(Width, FWidth);
  // A surface without width has no scan lines to copy from.
  int keepH = keepW > 0 ? std::min(Height, FHeight) : 0;
  for (int y = 0; y < keepH; ++y)
    std::memcpy(pixels.data() + std::size_t(y) * Width, ScanLine(y), std::size_t(keepW) * 4);
  FPixels = std::move(pixels);
  FWidth = Width;
  FHeight = Height;
}

namespace {
// Below this many pixels a row is plain stores: a library call would cost
// more than the row (the one-pixel columns of frames and edges).
constexpr std::size_t NarrowRow = 16;
}  // namespace

void FillPixels(uint32_t* First, std::size_t Count, uint32_t Value) {
  if (Count < NarrowRow) {
    for (std::size_t i = 0; i < Count; ++i) First[i] = Value;
    return;
  }
  // The C library's wide fill stores whole cache lines at a time; a plain
  // loop of 32-bit stores is about three times slower on a view-sized fill.
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  std::wmemset(reinterpret_cast<wchar_t*>(First), static_cast<wchar_t>(Value), Count);
}

void TSurface::FillAll(uint32_t Value) {
  FillPixels(FPixels.data(), FPixels.size(), Value);
}

void TSurface::FillRect(const TRect& R, uint32_t Value) {
  TRect r;
  if (!IntersectRect(r, R, BoundsRect())) return;
  uint32_t* row = ScanLine(r.Top) + r.Left;
  const std::size_t width = std::size_t(r.Width());
  if (width >= NarrowRow) {
    for (int y = r.Top; y < r.Bottom; ++y, row += FWidth) FillPixels(row, width, Value);
    return;
  }
  for (int y = r.Top; y < r.Bottom; ++y, row += FWidth)
    for (std::size_t x = 0; x < width; ++x) row[x] = Value;
}

void TSurface::CopyFrom(const TSurface& Source, const TRect& SourceRect, int X, int Y) {
  TRect src;
  if (!IntersectRect(src, SourceRect, Source.BoundsRect())) return;
  X += src.Left - SourceRect.Left;
  Y += src.Top - SourceRect.Top;
  TRect dst;
  if (!IntersectRect(dst, Bounds(X, Y, src.Width(), src.Height()), BoundsRect())) return;
  int sx = src.Left + dst.Left - X;
  int sy = src.Top + dst.Top - Y;
  for (int y = 0; y < dst.Height(); ++y)
    std::memmove(ScanLine(dst.Top + y) + dst.Left, Source.ScanLine(sy + y) + sx, std::size_t(dst.Width()) * 4);
}
