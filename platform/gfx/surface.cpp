#include "platform/gfx/surface.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

TSurface::TSurface(int Width, int Height, uint32_t Fill) {
  Resize(Width, Height, Fill);
}

TSurface::TSurface(int Width, int Height, TPixelSource Source) : FSource(std::move(Source)) {
  Resize(Width, Height);
}

TSurface::TSurface(const TSurface& Other)
    : FWidth(Other.FWidth), FHeight(Other.FHeight),
      FPixels(Other.FBits, Other.FBits + std::size_t(Other.FWidth) * Other.FHeight) {
  FBits = FPixels.data();
}

TSurface& TSurface::operator=(const TSurface& Other) {
  if (this != &Other) *this = TSurface(Other);
  return *this;
}

TSurface::TSurface(TSurface&& Other) noexcept
    : FWidth(std::exchange(Other.FWidth, 0)), FHeight(std::exchange(Other.FHeight, 0)),
      FBits(std::exchange(Other.FBits, nullptr)), FPixels(std::move(Other.FPixels)),
      FMemory(std::move(Other.FMemory)), FSource(std::move(Other.FSource)) {}

TSurface& TSurface::operator=(TSurface&& Other) noexcept {
  if (this == &Other) return *this;
  FWidth = std::exchange(Other.FWidth, 0);
  FHeight = std::exchange(Other.FHeight, 0);
  FBits = std::exchange(Other.FBits, nullptr);
  FPixels = std::move(Other.FPixels);
  FMemory = std::move(Other.FMemory);
  FSource = std::move(Other.FSource);
  return *this;
}

TSurface::~TSurface() = default;

void TSurface::Resize(int Width, int Height, uint32_t Fill) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == FWidth && Height == FHeight) return;
  std::size_t count = std::size_t(Width) * Height;
  std::unique_ptr<TPixelMemory> memory = FSource && count ? FSource(Width, Height) : nullptr;
  TPixelVector pixels;
  if (!memory) {
    // Filled wide, once: an element-wise fill of a window's pixels costs
    // several times more.
    pixels.resize(count);
    FillPixels(pixels.data(), count, Fill);
  }
  uint32_t* bits = memory ? memory->Pixels() : pixels.data();
  int keepW = std::min(Width, FWidth);
  // A surface without width has no scan lines to copy from.
  int keepH = keepW > 0 ? std::min(Height, FHeight) : 0;
  for (int y = 0; y < keepH; ++y)
    std::memcpy(bits + std::size_t(y) * Width, ScanLine(y), std::size_t(keepW) * 4);
  Adopt(std::move(pixels), std::move(memory), Width, Height);
}

void TSurface::Adopt(TPixelVector Pixels, std::unique_ptr<TPixelMemory> Memory, int Width, int Height) {
  FPixels = std::move(Pixels);
  FMemory = std::move(Memory);
  FBits = FMemory ? FMemory->Pixels() : FPixels.data();
  FWidth = Width;
  FHeight = Height;
}

bool TSurface::operator==(const TSurface& Other) const {
  if (FWidth != Other.FWidth || FHeight != Other.FHeight) return false;
  std::size_t count = std::size_t(FWidth) * FHeight;
  return count == 0 || std::memcmp(FBits, Other.FBits, count * 4) == 0;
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

// Stepped by the row length read once: a pixel store may alias the
// surface's width, which would be read again for every row. A part
// narrower than a library call is worth (a text cell, a frame's side line,
// stored down its column) is plain stores in one run, with no call a row.
std::size_t FillPixelRows(TSurface& Surface, const TRect& Part, uint32_t Value) {
  const std::size_t stride = std::size_t(Surface.Width());
  const std::size_t width = std::size_t(Part.Width());
  uint32_t* row = Surface.ScanLine(Part.Top) + Part.Left;
  if (width >= NarrowRow) {
    for (int y = Part.Top; y < Part.Bottom; ++y, row += stride) FillPixels(row, width, Value);
    return std::size_t(Part.Height());
  }
  // Two pixels a store: a row this short is not worth a vector loop's
  // set-up, which would cost more than its stores.
  const uint64_t pair = uint64_t(Value) << 32 | Value;
  for (int y = Part.Top; y < Part.Bottom; ++y, row += stride) {
    std::size_t x = 0;
    for (; x + 2 <= width; x += 2) std::memcpy(row + x, &pair, sizeof pair);
    if (x < width) row[x] = Value;
  }
  return 1;
}

void TSurface::FillAll(uint32_t Value) {
  FillPixels(FBits, std::size_t(FWidth) * FHeight, Value);
}

void TSurface::FillRect(const TRect& R, uint32_t Value) {
  TRect r;
  if (!IntersectRect(r, R, BoundsRect())) return;
  FillPixelRows(*this, r, Value);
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
