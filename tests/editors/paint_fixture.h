#pragma once
// A surface to paint cells on and read back, colours as references.

#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"

class TPaintSurface {
public:
  TPaintSurface(int Width, int Height) : FSurface(Width, Height, 0xFFFFFFFF), FDC(CreateSurfaceDC(&FSurface)) {}
  ~TPaintSurface() { DeleteDC(FDC); }
  TPaintSurface(const TPaintSurface&) = delete;
  TPaintSurface& operator=(const TPaintSurface&) = delete;

  HDC DC() const { return FDC; }
  uint32_t At(int X, int Y) const { return ColorRefFromPixel(FSurface.Pixel(X, Y)) & 0xFFFFFF; }

private:
  TSurface FSurface;
  HDC FDC;
};
