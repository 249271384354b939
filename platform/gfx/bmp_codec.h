#pragma once
// The BMP format: reading every variant the platform writes (1, 4, 8, 16,
// 24 and 32 bits per pixel, RLE4, RLE8, bit fields, top-down rows, the old
// core header) and writing one canonical form (a 40-byte header, bottom-up
// rows, 1 bit per pixel for monochrome images and 32 otherwise). Every
// header field is checked against the bytes given; bad data raises
// EInvalidGraphic naming Source (a file name, or "stream").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"

struct TDecodedImage {
  TSurface Pixels;
  bool Monochrome = false;  // 1 bit per pixel with a black and white palette
  std::size_t BitsEnd = 0;  // where the pixel data ends in the bytes given
};

// A whole .bmp file (file header first).
TDecodedImage DecodeBmp(std::string_view Data, const std::string& Source);
// A device-independent bitmap without the file header, as icons hold them;
// with HeightHoldsMask the header's height counts the image and its mask.
TDecodedImage DecodeDib(std::string_view Data, const std::string& Source, bool HeightHoldsMask);
std::vector<uint8_t> EncodeBmp(const TSurface& Pixels, bool Monochrome);

// Raises the invalid-image error for Source.
[[noreturn]] void RaiseInvalidImage(const char* Kind, const std::string& Source);
