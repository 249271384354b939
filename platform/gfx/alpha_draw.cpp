#include "platform/gfx/alpha_draw.h"

namespace {

uint32_t Blend(uint32_t Over, uint32_t Under) {
  uint32_t a = Over >> 24;
  if (a == 0xFF) return Over;
  uint32_t result = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t o = (Over >> shift) & 0xFF, u = (Under >> shift) & 0xFF;
    result |= ((o * a + u * (255 - a) + 127) / 255) << shift;
  }
  return result;
}

}  // namespace

void DrawBlended(HDC DC, const TRect& R, const TSurface& Image) {
  int w = R.Width(), h = R.Height();
  if (!DC || w <= 0 || h <= 0 || Image.Empty()) return;
  HDC memory = CreateCompatibleDC(DC);
  HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, DC, R.Left, R.Top, SRCCOPY);
  TSurface& under = bitmap->Surface();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t over = Image.Pixel(x * Image.Width() / w, y * Image.Height() / h);
      under.SetPixel(x, y, Blend(over, under.Pixel(x, y)));
    }
  BitBlt(DC, R.Left, R.Top, w, h, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}
