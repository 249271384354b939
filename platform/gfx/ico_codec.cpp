#include "platform/gfx/ico_codec.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/png_codec.h"

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;

struct TEntry {
  int Width = 0, Height = 0;
  std::size_t Offset = 0, Size = 0;
};

[[noreturn]] void Fail(const std::string& Source) { RaiseInvalidImage("Icon", Source); }

uint32_t Read(std::string_view Data, std::size_t At, int Bytes, const std::string& Source) {
  if (At > Data.size() || std::size_t(Bytes) > Data.size() - At) Fail(Source);
  uint32_t v = 0;
  for (int i = Bytes; i-- > 0;) v = v << 8 | uint8_t(Data[At + std::size_t(i)]);
  return v;
}

std::vector<TEntry> ReadDirectory(std::string_view Data, const std::string& Source) {
  if (Read(Data, 0, 2, Source) != 0 || Read(Data, 2, 2, Source) != 1) Fail(Source);
  std::size_t count = Read(Data, 4, 2, Source);
  if (count == 0) Fail(Source);
  std::size_t imagesAt = kDirectorySize + count * kEntrySize;
  std::vector<TEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = kDirectorySize + i * kEntrySize;
    TEntry e;
    e.Width = int(Read(Data, at, 1, Source));
    e.Height = int(Read(Data, at + 1, 1, Source));
    e.Width = e.Width ? e.Width : 256;
    e.Height = e.Height ? e.Height : 256;
    e.Size = Read(Data, at + 8, 4, Source);
    e.Offset = Read(Data, at + 12, 4, Source);
    if (e.Size == 0 || e.Offset < imagesAt) Fail(Source);
    entries.push_back(e);
  }
  return entries;
}

bool IsPng(std::string_view Bytes) { return Bytes.size() >= 8 && Bytes.substr(0, 8) == "\x89PNG\r\n\x1A\n"; }

// The header's height counts the image and its mask, so it is twice the image's.
void CheckDibHeight(std::string_view Bytes, int ImageHeight, const std::string& Source) {
  uint32_t headerSize = Read(Bytes, 0, 4, Source);
  int64_t height = headerSize == 12 ? int64_t(Read(Bytes, 6, 2, Source)) : int64_t(int32_t(Read(Bytes, 8, 4, Source)));
  if (height != 2 * int64_t(ImageHeight)) Fail(Source);
}

// Pixels the AND mask marks become transparent; a 32-bit image with alpha
// of its own may leave the mask out.
void ApplyAndMask(std::string_view Bytes, std::size_t MaskAt, TSurface& Pixels, bool HasAlpha,
                  const std::string& Source) {
  int w = Pixels.Width(), h = Pixels.Height();
  std::size_t stride = ((std::size_t(w) + 31) / 32) * 4;
  if (HasAlpha && MaskAt == Bytes.size()) return;
  if (MaskAt > Bytes.size() || stride * std::size_t(h) > Bytes.size() - MaskAt) Fail(Source);
  for (int row = 0; row < h; ++row) {
    const auto* bits = reinterpret_cast<const uint8_t*>(Bytes.data()) + MaskAt + stride * std::size_t(row);
    uint32_t* line = Pixels.ScanLine(h - 1 - row);
    for (int x = 0; x < w; ++x)
      if (bits[x / 8] & (0x80 >> (x % 8))) line[x] &= 0x00FFFFFF;
  }
}

bool AnyAlpha(const TSurface& Pixels) {
  for (int y = 0; y < Pixels.Height(); ++y)
    for (int x = 0; x < Pixels.Width(); ++x)
      if ((Pixels.Pixel(x, y) >> 24) != 0xFF) return true;
  return false;
}

TIconImage DecodeEntry(std::string_view Data, const TEntry& Entry, const std::string& Source) {
  if (Entry.Offset > Data.size() || Entry.Size > Data.size() - Entry.Offset) Fail(Source);
  std::string_view bytes = Data.substr(Entry.Offset, Entry.Size);
  TIconImage image;
  if (IsPng(bytes)) {
    image.Pixels = DecodePng(bytes, Source);
    image.BitCount = 32;
  } else {
    TDecodedImage dib = DecodeDib(bytes, Source, true);
    CheckDibHeight(bytes, dib.Pixels.Height(), Source);
    image.BitCount = int(Read(bytes, Read(bytes, 0, 4, Source) == 12 ? 10 : 14, 2, Source));
    bool hasAlpha = image.BitCount == 32 && AnyAlpha(dib.Pixels);
    ApplyAndMask(bytes, dib.BitsEnd, dib.Pixels, hasAlpha, Source);
    image.Pixels = std::move(dib.Pixels);
  }
  if (image.Pixels.Width() != Entry.Width || image.Pixels.Height() != Entry.Height) Fail(Source);
  return image;
}

void Put(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(uint8_t(Value >> (8 * i)));
}

std::vector<uint8_t> EncodeDib(const TSurface& Pixels) {
  int w = Pixels.Width(), h = Pixels.Height();
  std::size_t maskStride = ((std::size_t(w) + 31) / 32) * 4;
  std::vector<uint8_t> out;
  for (uint32_t v : {40u, uint32_t(w), uint32_t(2 * h)}) Put(out, v, 4);
  Put(out, 1, 2);
  Put(out, 32, 2);
  for (uint32_t v : {0u, uint32_t(std::size_t(w) * h * 4 + maskStride * h), 0u, 0u, 0u, 0u}) Put(out, v, 4);
  for (int row = h - 1; row >= 0; --row)
    for (int x = 0; x < w; ++x) Put(out, Pixels.Pixel(x, row), 4);
  for (int row = h - 1; row >= 0; --row) {
    std::size_t start = out.size();
    out.resize(start + maskStride, 0);
    for (int x = 0; x < w; ++x)
      if ((Pixels.Pixel(x, row) >> 24) == 0) out[start + std::size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
  }
  return out;
}

}  // namespace

std::size_t IcoExtent(std::string_view Data, const std::string& Source) {
  std::size_t end = 0;
  for (const TEntry& e : ReadDirectory(Data, Source)) {
    if (e.Offset > Data.size() || e.Size > Data.size() - e.Offset) Fail(Source);
    end = std::max(end, e.Offset + e.Size);
  }
  return end;
}

std::vector<TIconImage> DecodeIco(std::string_view Data, const std::string& Source) {
  std::vector<TIconImage> images;
  for (const TEntry& e : ReadDirectory(Data, Source)) images.push_back(DecodeEntry(Data, e, Source));
  return images;
}

std::vector<uint8_t> EncodeIco(const std::vector<TIconImage>& Images) {
  std::vector<std::vector<uint8_t>> dibs;
  for (const TIconImage& image : Images) dibs.push_back(EncodeDib(image.Pixels));
  std::vector<uint8_t> out;
  Put(out, 0, 2);
  Put(out, 1, 2);
  Put(out, uint32_t(Images.size()), 2);
  std::size_t offset = kDirectorySize + Images.size() * kEntrySize;
  for (std::size_t i = 0; i < Images.size(); ++i) {
    const TSurface& p = Images[i].Pixels;
    Put(out, uint32_t(p.Width() & 0xFF), 1);
    Put(out, uint32_t(p.Height() & 0xFF), 1);
    Put(out, 0, 2);
    Put(out, 1, 2);
    Put(out, 32, 2);
    Put(out, uint32_t(dibs[i].size()), 4);
    Put(out, uint32_t(offset), 4);
    offset += dibs[i].size();
  }
  for (const auto& dib : dibs) out.insert(out.end(), dib.begin(), dib.end());
  return out;
}
