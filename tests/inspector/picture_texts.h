#pragma once
// Pictures held as text for the picture and blob rows' tests.

#include <string>
#include <vector>

#include "editors/pictures/picture_text.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/png_codec.h"
#include "platform/gfx/surface.h"

inline std::string BitmapText(int Width, int Height) {
  TPicture picture;
  picture.Bitmap()->SetSize(Width, Height);
  return SavePictureToText(&picture);
}

inline std::string PngText(int Width, int Height) {
  std::vector<uint8_t> png = EncodePng(TSurface(Width, Height, 0x80FF0000));
  return std::string(png.begin(), png.end());
}

// A picture file cut short: its header promises more than it holds.
inline std::string DamagedPictureText() { return BitmapText(8, 8).substr(0, 60); }
