#pragma once
// The bytes an image list keeps in a form description (its "Bitmap"
// property): a 14-byte header, then the images, then the masks.
//   0  "IMGL"
//   4  version (1)            5  flags (bit 0: masked; the rest 0)
//   6  image width (16 bits)  8  image height (16 bits)
//  10  image count (32 bits), all little-endian
//  14  count images of width x height pixels, 4 bytes each (B, G, R, A),
//      rows top-down; then, when masked, count masks of one bit a pixel
//      (1: transparent), rows top-down, most significant bit first, each
//      mask padded to whole bytes with zero bits.
// The size must match the header exactly.

#include <string>
#include <string_view>

#include "platform/gfx/image_strip.h"

std::string EncodeImageListData(const TImageStrip& Strip);
// Raises EReadError naming the problem for data that does not hold together.
TImageStrip DecodeImageListData(std::string_view Data);
