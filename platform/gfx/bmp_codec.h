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

// Reading of image bytes for the decoders, little-endian but for B32 (PNG's
// order); a read outside the bytes, or a failed Check, raises the
// invalid-image error of Kind.
class TImageReader {
public:
  TImageReader(std::string_view Data, const char* Kind, const std::string& Source)
      : FData(Data), FKind(Kind), FSource(Source) {}
  std::string_view Data() const { return FData; }
  std::size_t Size() const { return FData.size(); }
  void Need(std::size_t At, std::size_t Count) const {
    if (At > FData.size() || Count > FData.size() - At) Fail();
  }
  uint32_t U(std::size_t At, int Bytes) const {
    Need(At, std::size_t(Bytes));
    uint32_t v = 0;
    for (int i = Bytes; i-- > 0;) v = v << 8 | uint8_t(FData[At + std::size_t(i)]);
    return v;
  }
  uint8_t U8(std::size_t At) const { return uint8_t(U(At, 1)); }
  uint16_t U16(std::size_t At) const { return uint16_t(U(At, 2)); }
  uint32_t U32(std::size_t At) const { return U(At, 4); }
  int16_t I16(std::size_t At) const { return int16_t(U(At, 2)); }
  int32_t I32(std::size_t At) const { return int32_t(U(At, 4)); }
  uint32_t B32(std::size_t At) const {
    Need(At, 4);
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(FData[At + i]);
    return v;
  }
  void Check(bool Condition) const {
    if (!Condition) Fail();
  }
  [[noreturn]] void Fail() const { RaiseInvalidImage(FKind, FSource); }

private:
  std::string_view FData;
  const char* FKind;
  const std::string& FSource;
};

// Appends Value's low Bytes bytes, least significant first.
inline void PutLE(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(uint8_t(Value >> (8 * i)));
}
