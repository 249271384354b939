/*
 * Copies the area under R into a 32-bit bitmap, blends each scaled image pixel over it by that
 * pixel's top-byte alpha, then copies the result back.
 */
#include "platform/gfx/alpha_draw.h"

void DrawBlended(HDC DC, const TRect& R, const TSurface& Image) {
  int w = R.Width(), h = R.Height();
  if (!ObjectOf(DC) || w <= 0 || h <= 0 || Image.Empty()) return;
  HDC memory = CreateCompatibleDC(DC);
  HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, DC, R.Left, R.Top, SRCCOPY);
  TSurface& under = ObjectOf(bitmap)->Surface();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Nearest-pixel scaling: a 10-wide image drawn 20 wide reads column x*10/20, so x 7 reads 3.
      uint32_t over = Image.Pixel(x * Image.Width() / w, y * Image.Height() / h);
      under.SetPixel(x, y, BlendPixel(under.Pixel(x, y), over, over >> 24));
    }
  BitBlt(DC, R.Left, R.Top, w, h, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}
