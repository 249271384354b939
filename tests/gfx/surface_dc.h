#pragma once
// Drawing targets the graphics tests share: a surface with a DC on it, and
// a bitmap selected into a memory DC.

#include "platform/gfx/dc.h"

struct TSurfaceDC {
  TSurface Surface;
  HDC DC;
  explicit TSurfaceDC(int w = 16, int h = 16) : TSurfaceDC(TSurface(w, h, 0xFFFFFFFF)) {}
  explicit TSurfaceDC(TSurface Pixels) : Surface(std::move(Pixels)), DC(CreateSurfaceDC(&Surface)) {}
  TSurfaceDC(const TSurfaceDC&) = delete;
  TSurfaceDC& operator=(const TSurfaceDC&) = delete;
  ~TSurfaceDC() { DeleteDC(DC); }
  // The bounding box of the pixels that are not Background.
  TRect Painted(uint32_t Background = 0xFFFFFFFF) const {
    TRect box;
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x)
        if (Surface.Pixel(x, y) != Background) UnionRect(box, box, {x, y, x + 1, y + 1});
    return box;
  }
  int Count(uint32_t Value) const {
    int n = 0;
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x) n += Surface.Pixel(x, y) == Value;
    return n;
  }
};

struct TMemoryBitmap {
  HDC DC;
  HBITMAP Bitmap;
  HGDIOBJ Old;
  TMemoryBitmap(int w, int h, int bpp) {
    DC = CreateCompatibleDC(nullptr);
    Bitmap = CreateBitmap(w, h, 1, bpp, nullptr);
    Old = SelectObject(DC, Bitmap);
  }
  TMemoryBitmap(const TMemoryBitmap&) = delete;
  TMemoryBitmap& operator=(const TMemoryBitmap&) = delete;
  ~TMemoryBitmap() {
    SelectObject(DC, Old);
    DeleteObject(Bitmap);
    DeleteDC(DC);
  }
  TSurface& Surface() { return ObjectOf(Bitmap)->Surface(); }
};
