#include "platform/gfx/png_codec.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/exceptions.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/image_limits.h"

namespace {

// Rows are read straight into the surface as B, G, R, A bytes, which is its
// 0xAARRGGBB pixel only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

// Deflate expands data at most 1032 times.
constexpr uint64_t kMaxInflation = 1032;

struct TReadState {
  std::string_view Data;
  std::size_t At = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* state = static_cast<TReadState*>(png_get_io_ptr(png));
  if (count > state->Data.size() - state->At) png_error(png, "truncated");
  std::memcpy(out, state->Data.data() + state->At, count);
  state->At += count;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; this turns them into a flag the caller checks.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The image's pixels, at their stored depth, must fit in what deflate could
// make of the bytes left after the header chunk.
bool DataCanHoldImage(png_structp png, png_infop info, const TReadState& state) {
  uint64_t bits = uint64_t(png_get_image_width(png, info)) * png_get_image_height(png, info) *
                  png_get_bit_depth(png, info) * png_get_channels(png, info);
  return bits / 8 / kMaxInflation <= state.Data.size() - state.At;
}

}  // namespace

std::vector<uint8_t> EncodePng(const TSurface& Surface) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> row(std::size_t(Surface.Width()) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw EInvalidGraphicOperation("Cannot encode the image as PNG");
  }
  png_set_write_fn(png, &out, WriteBytes, FlushNothing);
  png_set_IHDR(png, info, png_uint_32(Surface.Width()), png_uint_32(Surface.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < Surface.Height(); ++y) {
    const uint32_t* src = Surface.ScanLine(y);
    for (int x = 0; x < Surface.Width(); ++x) {
      row[4 * x] = uint8_t(src[x] >> 16);
      row[4 * x + 1] = uint8_t(src[x] >> 8);
      row[4 * x + 2] = uint8_t(src[x]);
      row[4 * x + 3] = uint8_t(src[x] >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool IsPng(std::string_view Data) { return Data.substr(0, 8) == "\x89PNG\r\n\x1A\n"; }

TSize PngImageSize(std::string_view Data, const std::string& Source) {
  // The signature, then the header chunk's length and type, then its width and height.
  TImageReader r(Data, "PNG", Source);
  r.Need(0, 24);
  r.Check(IsPng(Data) && Data.substr(12, 4) == "IHDR");
  uint32_t w = r.B32(16), h = r.B32(20);
  r.Check(ImageSizeAllowed(w, h));
  return {int(w), int(h)};
}

TSurface DecodePng(std::string_view Data, const std::string& Source) {
  TSize size = PngImageSize(Data, Source);
  TReadState state{Data, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  // Everything the error path must free lives above the jump point.
  TSurface surface;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    RaiseInvalidImage("PNG", Source);
  }
  png_set_read_fn(png, &state, ReadBytes);
  png_read_info(png, info);
  if (!DataCanHoldImage(png, info, state)) png_error(png, "size");
  // Everything becomes 8-bit BGRA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(size.cx) * 4) png_error(png, "format");
  surface = TSurface(size.cx, size.cy);
  rows.resize(std::size_t(size.cy));
  for (int y = 0; y < size.cy; ++y) rows[std::size_t(y)] = reinterpret_cast<png_bytep>(surface.ScanLine(y));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return surface;
}

void SaveSurfaceToPng(const TSurface& Surface, const std::string& Path) {
  std::vector<uint8_t> bytes = EncodePng(Surface);
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(Path.c_str(), "wb"), std::fclose);
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    throw EFCreateError("Cannot create file \"" + Path + "\"");
}
