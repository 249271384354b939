/*
 * Converts an image strip to and from the byte layout that image_list_data.h describes. Encoding
 * writes the header, then every image's raw pixels, then the masks if the strip is masked.
 * Decoding checks the signature, version, flags, a non-zero size and an exact total length before
 * it makes any surface. It then reads image i and, when masked, mask i into a new strip in order.
 */
#include "platform/gfx/image_list_data.h"

#include <cstring>

#include "platform/core/exceptions.h"

namespace {

constexpr char kSignature[4] = {'I', 'M', 'G', 'L'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kMaskedFlag = 1;
constexpr std::size_t kHeaderSize = 14;

[[noreturn]] void Fail(const std::string& Problem) {
  throw EReadError("Image list data is not valid: " + Problem);
}

uint32_t ReadLE(std::string_view Data, std::size_t At, int Bytes) {
  uint32_t v = 0;
  // Little-endian: the bytes 0x34 0x12 read with Bytes 2 give 0x1234.
  for (int i = Bytes; i-- > 0;) v = v << 8 | uint8_t(Data[At + std::size_t(i)]);
  return v;
}

void WriteLE(std::string& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(char((Value >> (8 * i)) & 0xFF));
}

std::size_t MaskBytes(int Width, int Height) { return (std::size_t(Width) * std::size_t(Height) + 7) / 8; }

void WriteMask(std::string& Out, const TSurface& Mask) {
  std::string bits(MaskBytes(Mask.Width(), Mask.Height()), '\0');
  std::size_t n = 0;
  for (int y = 0; y < Mask.Height(); ++y)
    for (int x = 0; x < Mask.Width(); ++x, ++n)
      if (Mask.Pixel(x, y) & 0xFFFFFF) bits[n / 8] = char(uint8_t(bits[n / 8]) | (0x80 >> (n % 8)));
  Out += bits;
}

TSurface ReadImage(std::string_view Data, std::size_t At, int Width, int Height) {
  TSurface image(Width, Height);
  // Width * Height * 4 bytes are copied straight into the surface's pixels.
  std::memcpy(image.Bits(), Data.data() + At, std::size_t(Width) * std::size_t(Height) * 4);
  return image;
}

TSurface ReadMask(std::string_view Data, std::size_t At, int Width, int Height) {
  // The mask starts all opaque. Each set bit makes its pixel white, which means transparent.
  TSurface mask(Width, Height, 0xFF000000);
  std::size_t n = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x, ++n)
      if (uint8_t(Data[At + n / 8]) & (0x80 >> (n % 8))) mask.SetPixel(x, y, 0xFFFFFFFF);
  std::size_t bytes = MaskBytes(Width, Height);
  // The padding bits of the last byte must be 0. Example: 3 x 3 gives 9 bits in 2 bytes, with n %
  // 8 = 1, so the low 7 bits of byte 2 (mask 0x7F) are checked.
  if (n % 8 && (uint8_t(Data[At + bytes - 1]) & (0xFF >> (n % 8)))) Fail("a mask has stray bits");
  return mask;
}

}  // namespace

std::string EncodeImageListData(const TImageStrip& Strip) {
  std::string out(kSignature, 4);
  WriteLE(out, kVersion, 1);
  WriteLE(out, Strip.Masked() ? kMaskedFlag : 0, 1);
  WriteLE(out, uint32_t(Strip.Width()), 2);
  WriteLE(out, uint32_t(Strip.Height()), 2);
  WriteLE(out, uint32_t(Strip.Count()), 4);
  for (int i = 0; i < Strip.Count(); ++i) {
    const TSurface& image = Strip.Image(i);
    out.append(reinterpret_cast<const char*>(image.Bits()), std::size_t(image.Width()) * image.Height() * 4);
  }
  // Masks are written only for a masked strip, and decoding expects them only when the flag is
  // set.
  if (Strip.Masked())
    for (int i = 0; i < Strip.Count(); ++i) WriteMask(out, Strip.Mask(i));
  return out;
}

TImageStrip DecodeImageListData(std::string_view Data) {
  if (Data.size() < kHeaderSize) Fail("shorter than its header");
  if (std::memcmp(Data.data(), kSignature, 4) != 0) Fail("wrong signature");
  if (uint8_t(Data[4]) != kVersion) Fail("unknown version " + std::to_string(uint8_t(Data[4])));
  uint8_t flags = uint8_t(Data[5]);
  if (flags & ~kMaskedFlag) Fail("unknown flags");
  // Width and height are 16-bit fields, so each is at most 65535.
  int width = int(ReadLE(Data, 6, 2)), height = int(ReadLE(Data, 8, 2));
  uint64_t count = ReadLE(Data, 10, 4);
  if (width == 0 || height == 0) Fail("empty image size");
  bool masked = flags & kMaskedFlag;
  uint64_t imageBytes = uint64_t(width) * uint64_t(height) * 4;
  uint64_t perImage = imageBytes + (masked ? MaskBytes(width, height) : 0);
  // The header's count and size must account for every byte of Data. Otherwise decoding fails
  // here, before any image is read or allocated.
  if (kHeaderSize + count * perImage != Data.size())
    Fail(std::to_string(Data.size()) + " bytes do not hold " + std::to_string(count) + " images of " +
         std::to_string(width) + " x " + std::to_string(height));
  TImageStrip strip(width, height, masked);
  // The masks follow the last image.
  std::size_t masksAt = kHeaderSize + std::size_t(count * imageBytes);
  for (std::size_t i = 0; i < count; ++i) {
    TSurface image = ReadImage(Data, kHeaderSize + i * std::size_t(imageBytes), width, height);
    if (!masked) {
      strip.Add(image, nullptr);
      continue;
    }
    TSurface mask = ReadMask(Data, masksAt + i * MaskBytes(width, height), width, height);
    strip.Add(image, &mask);
  }
  return strip;
}
