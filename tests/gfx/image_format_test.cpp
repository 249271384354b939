// BMP and PNG reading and writing, and rejection of bad data.
#include <gtest/gtest.h>

#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/png_codec.h"

namespace {

// Each pixel is opaque, with red x * 50, green y * 80 and blue 7, so (4, 2) is 0xFFC8A007. No two
// pixels match, so a row or column landing in the wrong place breaks the equality.
TSurface Sample() {
  TSurface s(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) s.SetPixel(x, y, 0xFF000000 | uint32_t(x * 50) << 16 | uint32_t(y * 80) << 8 | 7);
  return s;
}

std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(Bmp, CanonicalFormRoundTrips) {
  TSurface s = Sample();
  TDecodedImage colour = DecodeBmp(AsString(EncodeBmp(s, false)), "stream");
  EXPECT_TRUE(colour.Pixels == s);
  EXPECT_FALSE(colour.Monochrome);
  // Nine one-bit pixels need two bytes per row, so the white pixel at x 8 sits alone in the second
  // byte of the last row.
  TSurface mono(9, 2, 0xFF000000);
  mono.SetPixel(8, 1, 0xFFFFFFFF);
  TDecodedImage back = DecodeBmp(AsString(EncodeBmp(mono, true)), "stream");
  EXPECT_TRUE(back.Monochrome);
  EXPECT_TRUE(back.Pixels == mono);
}

// An 8-bit RLE image of 4x2: row 0 (bottom) two runs, row 1 an absolute run.
TEST(Bmp, ReadsRle8AndTopDown24Bit) {
  std::vector<uint8_t> rle = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 40 + 8, 0, 0, 0,
                              40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                              0, 0, 255, 0, 255, 0, 0, 0,  // palette: red, blue
                              2, 0, 2, 1, 0, 0, 0, 4, 1, 0, 1, 0, 0, 1};
  // BMP rows are stored bottom first, so the file's row 0 is checked at y 1 and its row 1 at y 0.
  TDecodedImage image = DecodeBmp(AsString(rle), "rle.bmp");
  EXPECT_EQ(image.Pixels.Pixel(0, 1), 0xFFFF0000u);
  EXPECT_EQ(image.Pixels.Pixel(3, 1), 0xFF0000FFu);
  EXPECT_EQ(image.Pixels.Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(image.Pixels.Pixel(1, 0), 0xFFFF0000u);
  // Data that ends the image early leaves the rest in the first colour.
  rle.resize(rle.size() - 14);
  for (uint8_t b : {2, 1, 0, 1}) rle.push_back(b);
  image = DecodeBmp(AsString(rle), "rle.bmp");
  EXPECT_EQ(image.Pixels.Pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(image.Pixels.Pixel(2, 1), 0xFFFF0000u);
  EXPECT_EQ(image.Pixels.Pixel(3, 0), 0xFFFF0000u);
}

// The cases poke standard header fields. Bytes 18-21 are the width, 28 the bit depth and 10-12 the
// pixel offset. Byte 24 is the height's third byte, so 0x7F adds 0x7F0000 rows to the height of 3.
// A case that does not throw reaches ADD_FAILURE, and any exception other than EInvalidGraphic
// fails the test.
TEST(Bmp, MalformedDataNamesItsSource) {
  std::string good = AsString(EncodeBmp(Sample(), false));
  struct TCase {
    const char* What;
    std::string Data;
  } cases[] = {
      {"empty", ""},
      {"not a bitmap", "GIF89a..............................................."},
      {"truncated pixels", good.substr(0, good.size() - 5)},
      {"truncated header", good.substr(0, 30)},
      {"zero width", [&] { std::string d = good; d[18] = d[19] = d[20] = d[21] = 0; return d; }()},
      {"bad bit depth", [&] { std::string d = good; d[28] = 7; return d; }()},
      {"pixel offset past the end", [&] { std::string d = good; d[10] = d[11] = d[12] = char(0x7F); return d; }()},
      {"huge height", [&] { std::string d = good; d[24] = 0x7F; return d; }()},
  };
  for (const TCase& c : cases) {
    try {
      DecodeBmp(c.Data, "broken.bmp");
      ADD_FAILURE() << c.What;
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find("broken.bmp"), std::string::npos) << c.What;
    }
  }
}

TEST(Bmp, BitmapStreamsAndReportsStreamErrors) {
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 2, 3));
  TMemoryStream stream;
  bitmap.SaveToStream(&stream);
  stream.SetPosition(0);
  TBitmap copy;
  copy.LoadFromStream(&stream);
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_EQ(copy.Canvas()->Pixels(1, 1), clRed);
  EXPECT_EQ(copy.Canvas()->Pixels(3, 1), clWhite);
  // Transparent colour: the bottom-left pixel unless fixed.
  EXPECT_EQ(copy.TransparentColor(), clRed);
  // The junk starts with the BM signature, so it fails after the signature check. The error names
  // the stream as its source, and the failed load leaves the bitmap at its former width of 4.
  TMemoryStream junk;
  junk.WriteBuffer("BMjunk", 6);
  junk.SetPosition(0);
  try {
    copy.LoadFromStream(&junk);
    FAIL();
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("stream"), std::string::npos);
  }
  EXPECT_EQ(copy.Width(), 4);
}

TEST(Png, RoundTripsAndRejectsTruncation) {
  TSurface s = Sample();
  // A half-transparent pixel checks that partial alpha survives the round trip.
  s.SetPixel(0, 0, 0x80FF0000);
  std::string png = AsString(EncodePng(s));
  EXPECT_TRUE(DecodePng(png, "stream") == s);
  // The cuts fall inside the 8-byte signature, inside the header chunk and halfway through the
  // file, and each must throw naming cut.png.
  for (std::size_t cut : {std::size_t(4), std::size_t(20), png.size() / 2}) {
    try {
      DecodePng(png.substr(0, cut), "cut.png");
      ADD_FAILURE() << cut;
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find("cut.png"), std::string::npos);
    }
  }
}

}  // namespace
