#pragma once
// A 32-bit pixel buffer: each pixel is one uint32_t 0xAARRGGBB (bytes B, G, R,
// A in memory), rows top-down, Stride bytes apart. Everything the layer draws
// ends in a surface: windows, bitmaps, image lists.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/pixel_memory.h"
#include "platform/gfx/pixel_vector.h"

// The colour a new surface's pixels start in: opaque black.
constexpr uint32_t NewSurfacePixel = 0xFF000000;

class TSurface {
public:
  TSurface() = default;
  TSurface(int Width, int Height, uint32_t Fill = NewSurfacePixel);
  // Pixels in memory Source provides, at this size and every later one;
  // where it provides none, the surface keeps them itself.
  TSurface(int Width, int Height, TPixelSource Source);
  // A copy keeps its pixels itself.
  TSurface(const TSurface& Other);
  TSurface& operator=(const TSurface& Other);
  TSurface(TSurface&& Other) noexcept;
  TSurface& operator=(TSurface&& Other) noexcept;
  ~TSurface();

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Stride() const { return FWidth * 4; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }
  bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight; }

  uint32_t* Bits() { return FBits; }
  const uint32_t* Bits() const { return FBits; }
  uint32_t* ScanLine(int Y) { return FBits + std::size_t(Y) * FWidth; }
  const uint32_t* ScanLine(int Y) const { return FBits + std::size_t(Y) * FWidth; }
  // The memory a source provided for the pixels; null when the surface
  // keeps them itself.
  const TPixelMemory* Memory() const { return FMemory.get(); }

  // Pixel access; coordinates outside read 0 and write nothing.
  uint32_t Pixel(int X, int Y) const { return Contains(X, Y) ? ScanLine(Y)[X] : 0; }
  void SetPixel(int X, int Y, uint32_t Value) {
    if (Contains(X, Y)) ScanLine(Y)[X] = Value;
  }

  // Changes the size, keeping the overlapping top-left part and filling the
  // rest with Fill. In memory from a source the rest reads zero instead: it
  // comes cleared, and filling it would touch every page before the first
  // paint does.
  void Resize(int Width, int Height, uint32_t Fill = NewSurfacePixel);
  void FillAll(uint32_t Value);
  void FillRect(const TRect& R, uint32_t Value);
  // Copies Source's rectangle SourceRect to (X, Y), clipped to both surfaces.
  void CopyFrom(const TSurface& Source, const TRect& SourceRect, int X, int Y);
  // The same size and pixels, wherever they live.
  bool operator==(const TSurface& Other) const;

private:
  void Adopt(TPixelVector Pixels, std::unique_ptr<TPixelMemory> Memory, int Width, int Height);

  int FWidth = 0;
  int FHeight = 0;
  uint32_t* FBits = nullptr;  // FPixels' or FMemory's
  TPixelVector FPixels;
  std::unique_ptr<TPixelMemory> FMemory;
  TPixelSource FSource;
};

// Count pixels from First set to Value: the row fill every solid fill ends
// in, as fast as a byte fill.
void FillPixels(uint32_t* First, std::size_t Count, uint32_t Value);
// Part's pixels (inside Surface) set to Value; answers the runs stored:
// one a row for wide rows, one for a narrow part.
std::size_t FillPixelRows(TSurface& Surface, const TRect& Part, uint32_t Value);

// Conversions between a colour reference 0x00BBGGRR and an opaque pixel.
constexpr uint32_t PixelFromColorRef(uint32_t C) {
  return 0xFF000000u | ((C & 0xFFu) << 16) | (C & 0xFF00u) | ((C >> 16) & 0xFFu);
}
constexpr uint32_t ColorRefFromPixel(uint32_t P) {
  return ((P >> 16) & 0xFFu) | (P & 0xFF00u) | ((P & 0xFFu) << 16);
}
// Color laid over Under with straight alpha Alpha (0..255); the result is opaque.
constexpr uint32_t BlendPixel(uint32_t Under, uint32_t Color, unsigned Alpha) {
  if (Alpha >= 255) return Color;
  uint32_t result = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t u = (Under >> shift) & 0xFFu, c = (Color >> shift) & 0xFFu;
    result |= ((c * Alpha + u * (255 - Alpha) + 127) / 255) << shift;
  }
  return result;
}
// The black or white pixel a monochrome target shows for a colour (a pixel or
// a colour reference alike: only the sum of the three channels counts).
constexpr uint32_t MonochromePixel(uint32_t C) {
  unsigned sum = (C & 0xFFu) + ((C >> 8) & 0xFFu) + ((C >> 16) & 0xFFu);
  return sum > 3 * 127 ? 0xFFFFFFFFu : 0xFF000000u;
}
