#pragma once
// The BMP format: reading every variant the platform writes (1, 4, 8, 16,
// 24 and 32 bits per pixel, RLE4, RLE8, bit fields, top-down rows, the old
// core header) and writing one canonical form (a 40-byte header, bottom-up
// rows, 1 bit per pixel for monochrome images and 32 otherwise). Every
// header field is checked against the bytes given, and the pixel data
// against the size (image_limits.h) before the pixels are allocated; bad
// data raises EInvalidGraphic naming Source (a file name, or "stream").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/byte_reader.h"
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

// The bytes of an image for the decoders; a read outside them, or a failed
// Check, raises the invalid-image error of Kind.
class TImageReader final : public TByteReader {
public:
  TImageReader(std::string_view Data, const char* Kind, const std::string& Source)
      : TByteReader(Data), FKind(Kind), FSource(Source) {}
  [[noreturn]] void Fail() const override { RaiseInvalidImage(FKind, FSource); }

private:
  const char* FKind;
  const std::string& FSource;
};

// Appends Value's low Bytes bytes, least significant first.
inline void PutLE(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(uint8_t(Value >> (8 * i)));
}
