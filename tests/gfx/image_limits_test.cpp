// Hostile picture headers: a few bytes that ask for a huge image are refused
// with EInvalidGraphic before the pixels are allocated.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/exceptions.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/ico_codec.h"
#include "platform/gfx/image_limits.h"
#include "platform/gfx/png_codec.h"
#include "tests/gfx/largest_allocation.h"

namespace {

// Far below any image a hostile header asks for, far above what checking one takes.
constexpr std::size_t kSmallAllocation = 1 << 20;

void PutLE(std::string& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out += char(Value >> (8 * i));
}

void PutBE(std::string& Out, uint32_t Value) {
  for (int i = 3; i >= 0; --i) Out += char(Value >> (8 * i));
}

// A 40-byte bitmap header.
std::string DibHeader(int32_t Width, int32_t Height, int Bpp, uint32_t Compression) {
  std::string h;
  for (uint32_t v : {40u, uint32_t(Width), uint32_t(Height)}) PutLE(h, v, 4);
  PutLE(h, 1, 2);
  PutLE(h, uint32_t(Bpp), 2);
  for (uint32_t v : {Compression, 0u, 0u, 0u, 0u, 0u}) PutLE(h, v, 4);
  return h;
}

std::string BmpFile(const std::string& Dib, std::size_t BitsAt, std::size_t Size) {
  std::string f = "BM";
  PutLE(f, uint32_t(Size), 4);
  PutLE(f, 0, 4);
  PutLE(f, uint32_t(BitsAt), 4);
  f += Dib;
  f.resize(Size, '\x55');
  return f;
}

uint32_t Crc32(const std::string& Bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (char c : Bytes) {
    crc ^= uint8_t(c);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
}

std::string PngChunk(const char* Type, const std::string& Data) {
  std::string chunk;
  PutBE(chunk, uint32_t(Data.size()));
  std::string body = Type + Data;
  chunk += body;
  PutBE(chunk, Crc32(body));
  return chunk;
}

// An 8-bit RGBA PNG of that size whose image data is a few bytes of nothing.
std::string PngWithEmptyData(uint32_t Width, uint32_t Height) {
  std::string ihdr;
  PutBE(ihdr, Width);
  PutBE(ihdr, Height);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", std::string("\x78\x9C\x03\x00", 4)) +
         PngChunk("IEND", "");
}

// An icon whose one entry (256 x 256) holds Image.
std::string IcoFile(const std::string& Image, int Count = 1) {
  std::string f;
  for (uint32_t v : {0u, 1u, uint32_t(Count)}) PutLE(f, v, 2);
  for (int i = 0; i < Count; ++i) {
    PutLE(f, 0, 4);  // 256 x 256, no palette
    PutLE(f, 1, 2);
    PutLE(f, 32, 2);
    PutLE(f, uint32_t(Image.size()), 4);
    PutLE(f, uint32_t(6 + 16 * Count), 4);
  }
  return f + Image;
}

template <class Decode>
void ExpectRefusedWithoutLargeAllocation(const char* What, Decode Decoder) {
  TLargestAllocation allocation;
  EXPECT_THROW(Decoder(), EInvalidGraphic) << What;
  EXPECT_LT(allocation.Bytes(), kSmallAllocation) << What;
}

TEST(ImageLimits, TheLimitIsOnTheArea) {
  EXPECT_TRUE(ImageSizeAllowed(1, kMaxImagePixels));
  EXPECT_TRUE(ImageSizeAllowed(kMaxImagePixels, 1));
  EXPECT_FALSE(ImageSizeAllowed(2, kMaxImagePixels / 2 + 1));
  EXPECT_FALSE(ImageSizeAllowed(8193, 8192));
  EXPECT_FALSE(ImageSizeAllowed(0, 5));
  EXPECT_FALSE(ImageSizeAllowed(5, -1));
  EXPECT_FALSE(ImageSizeAllowed(kMaxImagePixels + 1, 1));
  EXPECT_FALSE(ImageSizeAllowed(UINT32_MAX, UINT32_MAX));
}

TEST(ImageLimits, BitmapsTooShortForTheirSizeAreRefusedBeforeAllocating) {
  // 102 bytes claiming 8192 x 8192 at 24 bits: the decoder once allocated 256 MiB for it.
  std::string shortRows = BmpFile(DibHeader(8192, 8192, 24, 0), 54, 102);
  ExpectRefusedWithoutLargeAllocation("rows", [&] { DecodeBmp(shortRows, "hostile.bmp"); });
  // Run-length data that stops before the end of the image.
  std::string cutRle = BmpFile(DibHeader(8192, 8192, 8, 1) + std::string(1024, '\0'), 54 + 1024, 54 + 1024 + 4);
  cutRle.replace(54 + 1024, 4, std::string("\x05\x01\x05\x01", 4));
  ExpectRefusedWithoutLargeAllocation("run-length", [&] { DecodeBmp(cutRle, "hostile.bmp"); });
  // Run-length data that ends the image at once, or after a row, leaving nearly all of it unset.
  for (const std::string& data : {std::string("\x00\x01", 2), std::string(32, '\x01') + std::string("\x00\x00\x00\x01", 4)}) {
    std::string early = BmpFile(DibHeader(8192, 8192, 8, 1) + std::string(1024, '\0'), 54 + 1024, 54 + 1024 + data.size());
    early.replace(54 + 1024, data.size(), data);
    ExpectRefusedWithoutLargeAllocation("run-length ended early", [&] { DecodeBmp(early, "hostile.bmp"); });
  }
  std::string beyondLimit = BmpFile(DibHeader(8193, 8192, 1, 0), 54 + 8, 54 + 8);
  ExpectRefusedWithoutLargeAllocation("beyond the limit", [&] { DecodeBmp(beyondLimit, "hostile.bmp"); });
}

TEST(ImageLimits, PngsTooShortForTheirSizeAreRefusedBeforeAllocating) {
  ExpectRefusedWithoutLargeAllocation("short data", [] { DecodePng(PngWithEmptyData(8192, 8192), "hostile.png"); });
  ExpectRefusedWithoutLargeAllocation("beyond the limit",
                                      [] { DecodePng(PngWithEmptyData(8193, 8192), "hostile.png"); });
  ExpectRefusedWithoutLargeAllocation("sides whose product overflows",
                                      [] { DecodePng(PngWithEmptyData(0xC01436FF, 0xEFF9F700), "hostile.png"); });
  EXPECT_THROW(DecodePng(PngWithEmptyData(3, 3), "empty.png"), EInvalidGraphic);
}

TEST(ImageLimits, IconImagesAreCheckedAgainstTheirEntryBeforeDecoding) {
  // 243 bytes whose 256 x 256 entry holds a 16384 x 16384 bitmap: the decoder once allocated 1 GiB for it.
  std::string hugeDib = DibHeader(16384, 2 * 16384, 1, 0) + std::string(8, '\0');
  hugeDib.resize(243 - 22, '\x55');
  ExpectRefusedWithoutLargeAllocation("bitmap", [&] { DecodeIco(IcoFile(hugeDib), "hostile.ico"); });
  ExpectRefusedWithoutLargeAllocation("png", [] { DecodeIco(IcoFile(PngWithEmptyData(8192, 8192)), "hostile.ico"); });
  // Entries sharing one image's bytes, together past the limit.
  std::string image = DibHeader(256, 512, 32, 0) + std::string(256 * 256 * 4 + 32 * 256, '\0');
  ExpectRefusedWithoutLargeAllocation("shared", [&] { IcoExtent(IcoFile(image, 1025), "hostile.ico"); });
}

}  // namespace
