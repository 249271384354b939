/*
 * Decodes BMP files and headerless DIBs into 32-bit ARGB surfaces, and encodes a surface back into
 * a BMP file. Decode runs ReadHeader, which validates the info header and finds the palette, then
 * ReadPalette. Next it proves the data holds every pixel, by a check-only DecodeRle pass or by
 * stride times height, before allocating the surface. DecodeRows or DecodeRle then fill it. Every
 * read goes through TImageReader, so an out-of-range read or a failed Check raises EInvalidGraphic
 * naming the source.
 */
#include "platform/gfx/bmp_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/exceptions.h"
#include "platform/gfx/image_limits.h"

namespace {

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// Height is always positive, and TopDown records a negative header height. Palette entries are 3
// bytes in the core header and 4 otherwise. Masks hold red, green, blue and alpha in that order.
struct THeader {
  int Width = 0, Height = 0;
  bool TopDown = false;
  int Bpp = 0;
  uint32_t Compression = BI_RGB;
  std::size_t PaletteAt = 0, PaletteEntries = 0, PaletteEntrySize = 4;
  uint32_t Masks[4] = {0, 0, 0, 0};
};

struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;
  // Scales a field to 8 bits. Wider fields keep their top 8 bits, for example 10-bit 1023 gives
  // 255. Narrower ones scale with rounding: 5-bit 31 gives (31*255+15)/31 = 255, and 16 gives
  // 4095/31 = 132.
  uint8_t Extract(uint32_t v) const {
    if (!Mask) return 0;
    uint32_t x = (v & Mask) >> Shift;
    if (Bits >= 8) return uint8_t(x >> (Bits - 8));
    uint32_t max = (1u << Bits) - 1;
    return uint8_t((x * 255 + max / 2) / max);
  }
};

// Mask 0x7C00 gives Shift 10 and Bits 5. A zero mask leaves a channel that Extract reads as 0.
TChannel ChannelOf(uint32_t mask) {
  TChannel c;
  c.Mask = mask;
  if (mask) {
    c.Shift = std::countr_zero(mask);
    c.Bits = std::popcount(mask);
  }
  return c;
}

THeader ReadHeader(const TImageReader& r, std::size_t at, bool heightHoldsMask) {
  THeader h;
  uint32_t size = r.U32(at);
  r.Check(size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124);
  r.Need(at, size);
  // A 12-byte core header holds 16-bit width and height and has no compression field.
  if (size == 12) {
    h.Width = r.U16(at + 4);
    h.Height = r.U16(at + 6);
    r.Check(r.U16(at + 8) == 1);
    h.Bpp = r.U16(at + 10);
    h.PaletteEntrySize = 3;
    r.Check(h.Bpp == 1 || h.Bpp == 4 || h.Bpp == 8 || h.Bpp == 24);
  } else {
    h.Width = r.I32(at + 4);
    int32_t height = r.I32(at + 8);
    // INT32_MIN is refused because negating it would overflow.
    r.Check(height != INT32_MIN);
    h.TopDown = height < 0;
    h.Height = height < 0 ? -height : height;
    r.Check(r.U16(at + 12) == 1);
    h.Bpp = r.U16(at + 14);
    h.Compression = r.U32(at + 16);
    uint32_t used = r.U32(at + 32);
    r.Check(h.Bpp == 1 || h.Bpp == 4 || h.Bpp == 8 || h.Bpp == 16 || h.Bpp == 24 || h.Bpp == 32);
    r.Check(h.Compression <= BI_BITFIELDS);
    r.Check(h.Compression != BI_RLE8 || h.Bpp == 8);
    r.Check(h.Compression != BI_RLE4 || h.Bpp == 4);
    r.Check(h.Compression != BI_BITFIELDS || h.Bpp == 16 || h.Bpp == 32);
    r.Check(!h.TopDown || h.Compression == BI_RGB || h.Compression == BI_BITFIELDS);
    if (h.Bpp <= 8) {
      // A colour count of zero means the full table, for example 256 entries at 8 bits.
      r.Check(used <= (1u << h.Bpp));
      h.PaletteEntries = used ? used : (1u << h.Bpp);
    }
    std::size_t next = at + size;
    if (h.Compression == BI_BITFIELDS) {
      // The masks follow a 40-byte header, or are part of a longer one.
      std::size_t masksAt = size == 40 ? next : at + 40;
      // Headers of 56 bytes or more carry an alpha mask as well. With a 40-byte header, the
      // palette starts after the 12 mask bytes.
      for (int i = 0; i < (size >= 56 ? 4 : 3); ++i) h.Masks[i] = r.U32(masksAt + 4 * i);
      if (size == 40) next += 12;
    } else if (h.Bpp == 16) {
      // The defaults are 5-5-5 for 16 bits and 8-8-8 for 32 bits, with no alpha mask.
      h.Masks[0] = 0x7C00, h.Masks[1] = 0x03E0, h.Masks[2] = 0x001F;
    } else if (h.Bpp == 32) {
      h.Masks[0] = 0xFF0000, h.Masks[1] = 0xFF00, h.Masks[2] = 0xFF;
    }
    h.PaletteAt = next;
  }
  if (size == 12) {
    h.PaletteEntries = h.Bpp <= 8 ? (1u << h.Bpp) : 0;
    h.PaletteAt = at + 12;
  }
  // Halved after validation, so a height of 64 that includes a mask yields 32 image rows.
  if (heightHoldsMask) h.Height /= 2;
  r.Check(ImageSizeAllowed(h.Width, h.Height));
  r.Need(h.PaletteAt, h.PaletteEntries * h.PaletteEntrySize);
  return h;
}

std::vector<uint32_t> ReadPalette(const TImageReader& r, const THeader& h) {
  // The table always has 2^bpp entries, capped at 256, prefilled with opaque black. Pixel indices
  // beyond the listed entries therefore read black, never past the vector. Stored entries are
  // blue, green, red.
  std::vector<uint32_t> palette(std::size_t(1) << std::min(h.Bpp, 8), 0xFF000000);
  for (std::size_t i = 0; i < h.PaletteEntries; ++i) {
    std::size_t at = h.PaletteAt + i * h.PaletteEntrySize;
    palette[i] = 0xFF000000 | uint32_t(r.U8(at + 2)) << 16 | uint32_t(r.U8(at + 1)) << 8 | r.U8(at);
  }
  return palette;
}

// Uncompressed rows are padded to whole 32-bit words.
std::size_t RowStride(const THeader& h) { return ((std::size_t(h.Width) * h.Bpp + 31) / 32) * 4; }

void DecodeRows(std::string_view data, std::size_t bitsAt, const THeader& h, const std::vector<uint32_t>& palette,
                TSurface& out) {
  std::size_t stride = RowStride(h);
  TChannel red = ChannelOf(h.Masks[0]), green = ChannelOf(h.Masks[1]), blue = ChannelOf(h.Masks[2]),
           alpha = ChannelOf(h.Masks[3]);
  bool anyAlpha = false;
  for (int row = 0; row < h.Height; ++row) {
    auto* src = reinterpret_cast<const uint8_t*>(data.data()) + bitsAt + stride * row;
    // Rows are stored bottom-up unless TopDown, so the first stored row lands on the last scan
    // line.
    uint32_t* dst = out.ScanLine(h.TopDown ? row : h.Height - 1 - row);
    for (int x = 0; x < h.Width; ++x) {
      switch (h.Bpp) {
        // The leftmost pixel is the high bit, and for 4 bits the high nibble.
        case 1: dst[x] = palette[(src[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: dst[x] = palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: dst[x] = palette[src[x]]; break;
        case 24: dst[x] = 0xFF000000 | uint32_t(src[3 * x + 2]) << 16 | uint32_t(src[3 * x + 1]) << 8 | src[3 * x]; break;
        default: {
          uint32_t v = h.Bpp == 16 ? uint32_t(src[2 * x] | src[2 * x + 1] << 8)
                                   : uint32_t(src[4 * x]) | uint32_t(src[4 * x + 1]) << 8 |
                                         uint32_t(src[4 * x + 2]) << 16 | uint32_t(src[4 * x + 3]) << 24;
          // 32-bit BI_RGB takes alpha from the top byte. Bit fields use the alpha mask when there
          // is one, and are opaque otherwise.
          uint32_t a = h.Bpp == 32 && h.Compression == BI_RGB ? v >> 24 : alpha.Mask ? alpha.Extract(v) : 0xFF;
          anyAlpha |= a != 0;
          dst[x] = a << 24 | uint32_t(red.Extract(v)) << 16 | uint32_t(green.Extract(v)) << 8 | blue.Extract(v);
        }
      }
    }
  }
  // A 32-bit image whose alpha bytes are all zero carries no alpha.
  if (h.Bpp == 32 && !anyAlpha)
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x) out.ScanLine(y)[x] |= 0xFF000000;
}

// Pixels that run-length data may leave to the first palette colour beyond
// those it sets, so that a few bytes cannot make a huge image: decoding
// costs what the data holds, not what the header states.
constexpr int64_t kRleSkipAllowance = 1 << 16;

// Answers where the encoded data ends. Without out the data is only checked,
// so that damaged data, or data setting far fewer pixels than the image
// has, is refused before the pixels are allocated; `out` starts filled with
// the first palette colour.
std::size_t DecodeRle(const TImageReader& r, std::size_t at, const THeader& h, const std::vector<uint32_t>& palette,
                      TSurface* out) {
  int x = 0, y = 0;  // y counts rows from the bottom
  int64_t set = 0;
  // Refuses a pixel past the row's end or the last row, and counts each pixel set.
  auto put = [&](int index) {
    r.Check(x < h.Width && y < h.Height);
    if (out) out->ScanLine(h.Height - 1 - y)[x] = palette[index];
    ++x;
    ++set;
  };
  // The check-only pass refuses data that leaves more pixels unset than it sets plus the
  // allowance. A 1000x1000 image with 100 set pixels leaves 999,900, above 65,636, so it is
  // refused.
  auto end = [&](std::size_t where) {
    int64_t left = int64_t(h.Width) * h.Height - set;
    r.Check(out || left <= set + kRleSkipAllowance);
    return where;
  };
  bool four = h.Compression == BI_RLE4;
  for (;;) {
    uint8_t count = r.U8(at), value = r.U8(at + 1);
    at += 2;
    if (count > 0) {
      // RLE4 runs alternate the byte's high and low nibble.
      for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 15 : value >> 4) : value);
      continue;
    }
    // After a zero count, the value 0 ends a line, 1 ends the image, 2 moves by the two next
    // bytes, and anything larger is that many literal pixels.
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return end(at);
    } else if (value == 2) {
      x += r.U8(at);
      y += r.U8(at + 1);
      at += 2;
      r.Check(x <= h.Width && y <= h.Height);
    } else {
      int bytes = four ? (value + 1) / 2 : value;
      r.Need(at, bytes);
      for (int i = 0; i < value; ++i) {
        uint8_t b = r.U8(at + (four ? i / 2 : i));
        put(four ? (i % 2 ? b & 15 : b >> 4) : b);
      }
      // Literal pixels are padded to an even byte count: three RLE8 pixels take 3 bytes plus 1
      // padding byte, so at advances by 4.
      at += (bytes + 1) & ~1;
    }
    // Data that moves past the last row ends there, without an end-of-image marker.
    if (y >= h.Height) return end(at);
  }
}

bool BlackAndWhite(const std::vector<uint32_t>& palette) {
  // Only black at index 0 and white at index 1 count as monochrome. An inverted palette decodes as
  // colour.
  return palette.size() == 2 && palette[0] == 0xFF000000 && palette[1] == 0xFFFFFFFF;
}

TDecodedImage Decode(std::string_view data, const std::string& source, std::size_t headerAt,
                     std::size_t bitsAt, bool computeBits, bool heightHoldsMask) {
  TImageReader r(data, "Bitmap", source);
  THeader h = ReadHeader(r, headerAt, heightHoldsMask);
  std::vector<uint32_t> palette = ReadPalette(r, h);
  // For a DIB the pixel bits follow the palette directly. For a file, bitsAt comes from the file
  // header.
  if (computeBits) bitsAt = h.PaletteAt + h.PaletteEntries * h.PaletteEntrySize;
  r.Check(bitsAt <= data.size());
  bool rle = h.Compression == BI_RLE4 || h.Compression == BI_RLE8;
  // The data must hold the whole image before its pixels are allocated.
  if (rle) DecodeRle(r, bitsAt, h, palette, nullptr);
  else r.Need(bitsAt, RowStride(h) * std::size_t(h.Height));
  TDecodedImage image;
  // RLE pixels that are never set keep the first palette colour.
  image.Pixels = TSurface(h.Width, h.Height, rle ? palette[0] : 0xFF000000);
  if (rle) {
    image.BitsEnd = DecodeRle(r, bitsAt, h, palette, &image.Pixels);
  } else {
    DecodeRows(data, bitsAt, h, palette, image.Pixels);
    image.BitsEnd = bitsAt + RowStride(h) * std::size_t(h.Height);
  }
  image.Monochrome = h.Bpp == 1 && BlackAndWhite(palette);
  return image;
}

}  // namespace

void RaiseInvalidImage(const char* Kind, const std::string& Source) {
  throw EInvalidGraphic(std::string(Kind) + " image is not valid: " + Source);
}

TDecodedImage DecodeBmp(std::string_view Data, const std::string& Source) {
  TImageReader r(Data, "Bitmap", Source);
  r.Check(r.Size() >= 14 && Data[0] == 'B' && Data[1] == 'M');
  // Bytes 10 to 13 hold the offset of the pixel bits.
  return Decode(Data, Source, 14, r.U32(10), false, false);
}

TDecodedImage DecodeDib(std::string_view Data, const std::string& Source, bool HeightHoldsMask) {
  return Decode(Data, Source, 0, 0, true, HeightHoldsMask);
}

std::vector<uint8_t> EncodeBmp(const TSurface& Pixels, bool Monochrome) {
  int w = Pixels.Width(), h = Pixels.Height();
  int bpp = Monochrome ? 1 : 32;
  // Rows are padded to 32-bit words. A 10-pixel row takes 4 bytes in monochrome and 40 bytes in
  // colour.
  uint32_t stride = ((uint32_t(w) * bpp + 31) / 32) * 4;
  uint32_t paletteSize = Monochrome ? 8 : 0;
  uint32_t bitsAt = 14 + 40 + paletteSize;
  std::vector<uint8_t> out;
  out.reserve(bitsAt + stride * h);
  out.push_back('B');
  out.push_back('M');
  // The file size is bitsAt plus stride times height. A 10x2 monochrome image gives 62 + 8 = 70
  // bytes, and a 32-bit one gives 54 + 80 = 134.
  PutLE(out, bitsAt + stride * h, 4);
  PutLE(out, 0, 4);
  PutLE(out, bitsAt, 4);
  for (uint32_t v : {40u, uint32_t(w), uint32_t(h)}) PutLE(out, v, 4);
  PutLE(out, 1, 2);
  PutLE(out, bpp, 2);
  for (uint32_t v : {0u, stride * h, 3780u, 3780u, Monochrome ? 2u : 0u, 0u}) PutLE(out, v, 4);
  if (Monochrome) {
    PutLE(out, 0x00000000, 4);
    PutLE(out, 0x00FFFFFF, 4);
  }
  // The height is written as positive, so rows go out bottom-up.
  for (int row = h - 1; row >= 0; --row) {
    const uint32_t* src = Pixels.ScanLine(row);
    std::size_t start = out.size();
    out.resize(start + stride, 0);
    for (int x = 0; x < w; ++x) {
      if (Monochrome) {
        // Any non-black RGB becomes a set bit, which is white in the palette above; the leftmost
        // pixel is the high bit.
        if (src[x] & 0xFFFFFF) out[start + x / 8] |= uint8_t(0x80 >> (x % 8));
      } else {
        // Colour pixels, alpha included, are copied as their four bytes in host order.
        std::memcpy(&out[start + 4 * x], &src[x], 4);
      }
    }
  }
  return out;
}
