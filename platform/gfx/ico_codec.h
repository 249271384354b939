#pragma once
// The ICO format: a directory of images, each a device-independent bitmap
// (every variant the BMP reader takes) followed by its AND mask, or a PNG
// file. Reading checks every directory field against the bytes given and
// the size of the image it describes before decoding it, and holds all the
// images together to the decoders' limit (image_limits.h); bad data raises
// EInvalidGraphic naming Source. Writing produces 32-bit images with their
// AND masks. A cursor file is the same with directory type 2 and each
// image's hot spot in its entry, which must lie inside the image.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"

struct TIconImage {
  TSurface Pixels;   // alpha 0 where the icon is transparent
  int BitCount = 32; // the depth the file stored it in
  TPoint HotSpot;    // cursors only
};

enum class TIcoType : uint16_t { Icon = 1, Cursor = 2 };

// How many bytes the ICO at the start of Data spans (its directory and the
// furthest image), so that a stream is left just after it.
std::size_t IcoExtent(std::string_view Data, const std::string& Source);
std::vector<TIconImage> DecodeIco(std::string_view Data, const std::string& Source,
                                  TIcoType Type = TIcoType::Icon);
std::vector<uint8_t> EncodeIco(const std::vector<TIconImage>& Images, TIcoType Type = TIcoType::Icon);
