/*
 * Reads and writes icon and cursor files. ReadDirectory checks the 6-byte header and each 16-byte
 * entry against the data and against the pixel limit. DecodeEntry then checks each image's size
 * with CheckImageSize and decodes it either as a PNG or as a bitmap, whose AND mask ApplyAndMask
 * applies. Writing turns each image into a 32-bit bitmap with a mask through EncodeDib and places
 * the images after the directory in order.
 */
#include "platform/gfx/ico_codec.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/image_limits.h"
#include "platform/gfx/png_codec.h"

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;

struct TEntry {
  int Width = 0, Height = 0;
  std::size_t Offset = 0, Size = 0;
  TPoint HotSpot;
};

std::vector<TEntry> ReadDirectory(const TImageReader& r, TIcoType Type = TIcoType::Icon) {
  // The first word must be zero and the second the expected type, so an icon read as a cursor
  // fails.
  r.Check(r.U16(0) == 0 && r.U16(2) == uint16_t(Type));
  std::size_t count = r.U16(4);
  r.Check(count > 0);
  // Images start after the directory: with 2 entries that is 6 + 32 = 38, and no offset may point
  // below it.
  std::size_t imagesAt = kDirectorySize + count * kEntrySize;
  std::vector<TEntry> entries;
  int64_t pixels = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = kDirectorySize + i * kEntrySize;
    TEntry e;
    // A zero byte stands for 256, the only way an 8-bit field can hold that size.
    e.Width = r.U8(at) ? r.U8(at) : 256;
    e.Height = r.U8(at + 1) ? r.U8(at + 1) : 256;
    e.Size = r.U32(at + 8);
    e.Offset = r.U32(at + 12);
    r.Check(e.Size != 0 && e.Offset >= imagesAt);
    if (Type == TIcoType::Cursor) {
      e.HotSpot = {r.U16(at + 4), r.U16(at + 6)};
      r.Check(e.HotSpot.X < e.Width && e.HotSpot.Y < e.Height);
    }
    // Each image's whole span must lie within the data before anything decodes it.
    r.Need(e.Offset, e.Size);
    // Entries may share their bytes, so the images together are held to the limit.
    pixels += int64_t(e.Width) * e.Height;
    r.Check(pixels <= kMaxImagePixels);
    entries.push_back(e);
  }
  return entries;
}

// The image must have the size its entry gives, checked before it is
// decoded. A bitmap header's height counts the image and its mask, so it is
// twice the image's.
void CheckImageSize(const TImageReader& Image, const TEntry& Entry, const std::string& Source) {
  TSize size;
  if (IsPng(Image.Data())) {
    size = PngImageSize(Image.Data(), Source);
  } else {
    // A 12-byte header is the core form, which has a 16-bit width and height; the other forms hold
    // 32-bit ones.
    bool core = Image.U32(0) == 12;
    int64_t height = core ? int64_t(Image.U16(6)) : int64_t(Image.I32(8));
    // For example, an entry of height 32 needs a header height of 64.
    Image.Check(height == 2 * int64_t(Entry.Height));
    size = {core ? Image.U16(4) : Image.I32(4), Entry.Height};
  }
  Image.Check(size == TSize{Entry.Width, Entry.Height});
}

// Pixels the AND mask marks become transparent; a 32-bit image with alpha
// of its own may leave the mask out.
void ApplyAndMask(const TImageReader& Dib, std::size_t MaskAt, TSurface& Pixels, bool HasAlpha) {
  int w = Pixels.Width(), h = Pixels.Height();
  // Mask rows are padded to 32-bit words, so a width of 33 gives 8 bytes per row.
  std::size_t stride = ((std::size_t(w) + 31) / 32) * 4;
  // Pixel bits that end exactly at the end of the data leave no room for a mask, and that is
  // allowed only when the image has alpha.
  if (HasAlpha && MaskAt == Dib.Size()) return;
  Dib.Need(MaskAt, stride * std::size_t(h));
  for (int row = 0; row < h; ++row) {
    const auto* bits = reinterpret_cast<const uint8_t*>(Dib.Data().data()) + MaskAt + stride * std::size_t(row);
    // Rows are stored bottom-up, so mask row 0 belongs to the surface's last line.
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
  std::string_view bytes = Data.substr(Entry.Offset, Entry.Size);
  TImageReader dib(bytes, "Icon", Source);
  CheckImageSize(dib, Entry, Source);
  TIconImage image;
  image.HotSpot = Entry.HotSpot;
  if (IsPng(bytes)) {
    image.Pixels = DecodePng(bytes, Source);
    image.BitCount = 32;
  } else {
    TDecodedImage decoded = DecodeDib(bytes, Source, true);
    // The depth is read at offset 10 in the core header and at offset 14 in the other form.
    image.BitCount = dib.U16(dib.U32(0) == 12 ? 10 : 14);
    // Only a 32-bit image with at least one pixel that is not fully opaque may leave its mask out.
    bool hasAlpha = image.BitCount == 32 && AnyAlpha(decoded.Pixels);
    ApplyAndMask(dib, decoded.BitsEnd, decoded.Pixels, hasAlpha);
    image.Pixels = std::move(decoded.Pixels);
  }
  return image;
}

std::vector<uint8_t> EncodeDib(const TSurface& Pixels) {
  int w = Pixels.Width(), h = Pixels.Height();
  std::size_t maskStride = ((std::size_t(w) + 31) / 32) * 4;
  std::vector<uint8_t> out;
  // A 40-byte header, with the height doubled to count the mask.
  for (uint32_t v : {40u, uint32_t(w), uint32_t(2 * h)}) PutLE(out, v, 4);
  PutLE(out, 1, 2);
  PutLE(out, 32, 2);
  // The image size is the pixels plus the mask: 16 by 16 gives 1,024 + 64 = 1,088.
  for (uint32_t v : {0u, uint32_t(std::size_t(w) * h * 4 + maskStride * h), 0u, 0u, 0u, 0u}) PutLE(out, v, 4);
  for (int row = h - 1; row >= 0; --row)
    for (int x = 0; x < w; ++x) PutLE(out, Pixels.Pixel(x, row), 4);
  // Mask bits are set only for fully transparent pixels, high bit first in each byte.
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
  // Every offset is at least the end of the directory, so the end of the furthest image covers the
  // directory as well.
  for (const TEntry& e : ReadDirectory(TImageReader(Data, "Icon", Source))) end = std::max(end, e.Offset + e.Size);
  return end;
}

std::vector<TIconImage> DecodeIco(std::string_view Data, const std::string& Source, TIcoType Type) {
  std::vector<TIconImage> images;
  for (const TEntry& e : ReadDirectory(TImageReader(Data, "Icon", Source), Type))
    images.push_back(DecodeEntry(Data, e, Source));
  return images;
}

std::vector<uint8_t> EncodeIco(const std::vector<TIconImage>& Images, TIcoType Type) {
  std::vector<std::vector<uint8_t>> dibs;
  for (const TIconImage& image : Images) dibs.push_back(EncodeDib(image.Pixels));
  std::vector<uint8_t> out;
  PutLE(out, 0, 2);
  PutLE(out, uint32_t(Type), 2);
  PutLE(out, uint32_t(Images.size()), 2);
  std::size_t offset = kDirectorySize + Images.size() * kEntrySize;
  for (std::size_t i = 0; i < Images.size(); ++i) {
    const TSurface& p = Images[i].Pixels;
    // A size of 256 becomes 0 here, and ReadDirectory turns it back into 256.
    PutLE(out, uint32_t(p.Width() & 0xFF), 1);
    PutLE(out, uint32_t(p.Height() & 0xFF), 1);
    // The colour count and the reserved byte are written as zero.
    PutLE(out, 0, 2);
    // An icon's planes and depth, or a cursor's hot spot.
    bool cursor = Type == TIcoType::Cursor;
    PutLE(out, cursor ? uint32_t(Images[i].HotSpot.X) : 1, 2);
    PutLE(out, cursor ? uint32_t(Images[i].HotSpot.Y) : 32, 2);
    PutLE(out, uint32_t(dibs[i].size()), 4);
    PutLE(out, uint32_t(offset), 4);
    // Images follow one another in order, so each offset is the previous one plus that image's
    // size.
    offset += dibs[i].size();
  }
  for (const auto& dib : dibs) out.insert(out.end(), dib.begin(), dib.end());
  return out;
}
