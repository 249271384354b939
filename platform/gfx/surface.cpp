#include "platform/gfx/surface.h"

#include <algorithm>
#include <cstring>

TSurface::TSurface(int Width, int Height, uint32_t Fill) {
  Resize(Width, Height, Fill);
}

void TSurface::Resize(int Width, int Height, uint32_t Fill) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == FWidth && Height == FHeight) return;
  std::vector<uint32_t> pixels(std::size_t(Width) * Height, Fill);
  int keepW = std::min(Width, FWidth);
  int keepH = std::min(Height, FHeight);
  for (int y = 0; y < keepH; ++y)
    std::memcpy(pixels.data() + std::size_t(y) * Width, ScanLine(y), std::size_t(keepW) * 4);
  FPixels = std::move(pixels);
  FWidth = Width;
  FHeight = Height;
}

void TSurface::FillAll(uint32_t Value) {
  std::fill(FPixels.begin(), FPixels.end(), Value);
}

void TSurface::FillRect(const TRect& R, uint32_t Value) {
  TRect r;
  if (!IntersectRect(r, R, BoundsRect())) return;
  for (int y = r.Top; y < r.Bottom; ++y) std::fill(ScanLine(y) + r.Left, ScanLine(y) + r.Right, Value);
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
