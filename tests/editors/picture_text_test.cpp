// Pictures held as text: every picture class round trips through a string,
// a variant, a blob field and the clipboard; the data layer's header is
// skipped; short or damaged text clears or keeps the picture as it should.
#include "editors/pictures/picture_text.h"

#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/data/field.h"
#include "platform/data/memory_dataset.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic_reference.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/png_codec.h"
#include "platform/gfx/png_image.h"
#include "platform/win/clipboard.h"
#include "platform/win/picture_clipboard.h"
#include "tests/support/headless_app.h"

namespace {

// Builds one small sample of each picture format, some by hand and some through the bitmap and PNG
// encoders. It checks that LoadPictureFromValue chooses the graphic class from the bytes, or uses
// the class it is given, and that SavePictureToText writes the same bytes back. The same must hold
// after the text passes through a memory dataset's graphic field, behind an eight-byte header, and
// through the clipboard. Put writes Value little-endian into a string already sized for it, lowest
// byte at At; the samples are laid out with it field by field. A failed load must raise
// EInvalidGraphic and keep the earlier graphic.
void Put(std::string& S, std::size_t At, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) S[At + std::size_t(i)] = char(Value >> (8 * i));
}

// A 3 x 2 bitmap with a zero byte in its pixels, saved as the bitmap saves.
std::string BitmapBytes() {
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  bitmap.Canvas()->SetPixels(0, 0, TColor(0x000100));
  bitmap.Canvas()->SetPixels(2, 1, clRed);
  // The bytes are copied from the whole stream, so the sample is exactly what SaveToStream wrote.
  TMemoryStream stream;
  bitmap.SaveToStream(&stream);
  return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

std::string PngBytes() {
  // Encoded straight from a surface, so the sample carries the encoder's own output.
  std::vector<uint8_t> png = EncodePng(TSurface(2, 3, 0x80FF0000));
  return std::string(png.begin(), png.end());
}

// A 2 x 2 icon at 32 bits per pixel with its AND mask, in the form the
// icon writes.
std::string IconBytes() {
  std::string s(22 + 40 + 16 + 8, '\0');
  Put(s, 2, 1, 2);
  Put(s, 4, 1, 2);
  s[6] = 2;
  s[7] = 2;
  Put(s, 10, 1, 2);
  Put(s, 12, 32, 2);
  Put(s, 14, 40 + 16 + 8, 4);
  Put(s, 18, 22, 4);
  Put(s, 22, 40, 4);
  Put(s, 26, 2, 4);
  Put(s, 30, 4, 4);
  Put(s, 34, 1, 2);
  Put(s, 36, 32, 2);
  Put(s, 42, 16 + 8, 4);
  // The four pixel values start at 62, which is 22 + 40, four bytes each; the last 8 bytes are
  // left zero.
  for (std::size_t i = 0; i < 4; ++i) Put(s, 62 + 4 * i, 0xFF102030 + uint32_t(i), 4);
  return s;
}

// An enhanced metafile of nothing but its header, 100 x 50.
std::string EnhancedMetafileBytes() {
  std::string s(88, '\0');
  Put(s, 0, 1, 4);
  Put(s, 4, 88, 4);
  Put(s, 16, 99, 4);
  Put(s, 20, 49, 4);
  Put(s, 40, 0x464D4520, 4);
  Put(s, 48, 88, 4);
  return s;
}

// A placeable metafile: its 22-byte header, the 18-byte metafile header
// and the end record, 2 x 1 inches at 96 units per inch.
std::string PlaceableMetafileBytes() {
  std::string s(22 + 18 + 6, '\0');
  Put(s, 0, 0x9AC6CDD7, 4);
  Put(s, 10, 192, 2);
  Put(s, 12, 96, 2);
  Put(s, 14, 96, 2);
  // The checksum is the XOR of the first ten 16-bit little-endian words. Those words are written
  // first, and the result goes into the word that follows them, at offset 20.
  uint16_t checksum = 0;
  for (std::size_t i = 0; i < 10; ++i) checksum ^= uint16_t(uint8_t(s[2 * i]) | uint8_t(s[2 * i + 1]) << 8);
  Put(s, 20, checksum, 2);
  Put(s, 22, 1, 2);
  Put(s, 24, 9, 2);
  Put(s, 26, 0x300, 2);
  Put(s, 28, 12, 4);
  Put(s, 40, 3, 4);
  return s;
}

struct TSample {
  const char* Name;
  std::string Bytes;
  TGraphicClass Class;
};

// Each sample pairs its bytes with the class the loader must choose; both metafile forms are
// expected to load as TMetafile.
std::vector<TSample> Samples() {
  return {{"bmp", BitmapBytes(), TBitmap::StaticClass()},
          {"png", PngBytes(), TPngImage::StaticClass()},
          {"ico", IconBytes(), TIcon::StaticClass()},
          {"emf", EnhancedMetafileBytes(), TMetafile::StaticClass()},
          {"wmf", PlaceableMetafileBytes(), TMetafile::StaticClass()}};
}

// Puts two 16-bit words and a 32-bit count in front of the data. The count is normally the data's
// length; one more than the length is used below as a damaged case.
std::string WithHeader(const std::string& Bytes, uint32_t Count) {
  std::string header(8, '\0');
  Put(header, 0, 1, 2);
  Put(header, 2, 0x0100, 2);
  Put(header, 4, Count, 4);
  return header + Bytes;
}

// The picture read back from Text, checked against the sample.
void ExpectReadsBack(const TSample& Sample, const std::string& Text, const char* Path) {
  // No class is given, so the loader must recognise the format from the bytes. Both the class
  // chosen and the rewritten bytes are compared, and Path names the carrier in failure messages.
  TPicture picture;
  LoadPictureFromValue(&picture, nullptr, TVariant(Text));
  ASSERT_NE(picture.Graphic(), nullptr) << Sample.Name << " " << Path;
  EXPECT_EQ(picture.Graphic()->ClassType(), Sample.Class) << Sample.Name << " " << Path;
  EXPECT_EQ(SavePictureToText(&picture), Sample.Bytes) << Sample.Name << " " << Path;
}

// The clipboard needs the window system.
class PictureTextClipboard : public HeadlessAppTest {};

// The dataset is opened once, and one record is appended and posted per sample. Each sample is
// first loaded with its class given, and its text must equal the input with no header added. That
// text is then read back plain, behind the header, out of the field, and from a picture pasted
// from the clipboard.
TEST_F(PictureTextClipboard, EveryPictureClassReadsBackThroughEachCarrier) {
  TMemoryDataSet data(nullptr);
  data.FieldDefs().Add("PIC", ftGraphic);
  data.Open();
  for (const TSample& sample : Samples()) {
    TPicture picture;
    LoadPictureFromValue(&picture, sample.Class, TVariant(sample.Bytes));
    std::string text = SavePictureToText(&picture);
    EXPECT_EQ(text, sample.Bytes) << sample.Name << " written without a header";
    ExpectReadsBack(sample, text, "string");
    ExpectReadsBack(sample, WithHeader(text, uint32_t(text.size())), "with the data layer's header");

    data.Append();
    data.FieldByName("PIC")->SetValue(TVariant(text));
    data.Post();
    ExpectReadsBack(sample, data.FieldByName("PIC")->AsString(), "field");

    ASSERT_TRUE(CopyPictureToClipboard(&picture));
    TPicture pasted;
    PastePictureFromClipboard(&pasted, PictureClipboardFormat());
    ExpectReadsBack(sample, SavePictureToText(&pasted), "clipboard");
  }
}

// Each case starts from a loaded bitmap, so an empty picture afterwards shows the value really
// cleared it. The failure message gives the length of the value's text form. A null picture counts
// as empty and writes as "".
TEST(PictureText, ShortOrForeignValuesClearThePicture) {
  const TVariant cases[] = {TVariant(""), TVariant(std::string("BM\0\0\0\0\0", 7)), TVariant(42), Null(),
                            Unassigned()};
  for (const TVariant& value : cases) {
    TPicture picture;
    LoadPictureFromValue(&picture, nullptr, TVariant(BitmapBytes()));
    ASSERT_FALSE(IsPictureEmpty(&picture));
    LoadPictureFromValue(&picture, nullptr, value);
    EXPECT_TRUE(IsPictureEmpty(&picture)) << VarToStr(value).size();
  }
  EXPECT_TRUE(IsPictureEmpty(nullptr));
  EXPECT_EQ(SavePictureToText(nullptr), "");
}

TEST(PictureText, DamagedTextRaisesAndKeepsThePicture) {
  std::string bmp = BitmapBytes();
  struct TCase {
    const char* What;
    std::string Text;
    TGraphicClass Class;
  } cases[] = {
      {"truncated bitmap", bmp.substr(0, bmp.size() - 4), nullptr},
      {"header counting too much", WithHeader(bmp, uint32_t(bmp.size() + 1)), nullptr},
      {"unknown bytes read as a bitmap", "GIF89a and more", nullptr},
      {"bitmap bytes under the icon class", bmp, TIcon::StaticClass()},
      {"metafile signature missing", EnhancedMetafileBytes().replace(40, 4, "XXXX"), nullptr},
  };
  // Each case starts from a PNG picture and keeps its graphic pointer. The load must throw with a
  // non-empty message, and afterwards the very same graphic object, still writing the PNG bytes,
  // must be in place.
  for (const TCase& c : cases) {
    TPicture picture;
    LoadPictureFromValue(&picture, nullptr, TVariant(PngBytes()));
    TGraphic* before = picture.Graphic();
    try {
      LoadPictureFromValue(&picture, c.Class, TVariant(c.Text));
      // Reaching this line means the load returned normally, which fails every case.
      ADD_FAILURE() << c.What;
    } catch (const EInvalidGraphic& e) {
      EXPECT_FALSE(e.Message().empty()) << c.What;
    }
    EXPECT_EQ(picture.Graphic(), before) << c.What;
    EXPECT_EQ(SavePictureToText(&picture), PngBytes()) << c.What;
  }
}

// Copying a metafile puts no CF_BITMAP on the clipboard, so the test adds one by hand. It then
// expects the paste to take the 4-pixel-wide bitmap rather than the metafile. Text set afterwards
// leaves no picture format, and CF_TEXT itself is not counted as one.
TEST_F(PictureTextClipboard, PastePrefersABitmap) {
  TPicture metafile;
  LoadPictureFromValue(&metafile, nullptr, TVariant(EnhancedMetafileBytes()));
  ASSERT_TRUE(CopyPictureToClipboard(&metafile));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(ClipboardHasPictureFormat(PictureClipboardFormat()));
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::vector<uint8_t> png = EncodePng(TSurface(4, 1, 0xFF00FF00));
  SetClipboardData(CF_BITMAP, std::string(png.begin(), png.end()));
  ASSERT_TRUE(CloseClipboard());

  TPicture pasted;
  PastePictureFromClipboard(&pasted, PictureClipboardFormat());
  ASSERT_TRUE(Is<TBitmap>(pasted.Graphic())) << "a bitmap beside a metafile is taken";
  EXPECT_EQ(pasted.Width(), 4);

  SetClipboardText("no picture");
  EXPECT_FALSE(ClipboardHasPictureFormat(PictureClipboardFormat()));
  EXPECT_FALSE(ClipboardHasPictureFormat(CF_TEXT)) << "text is no picture format";
}

// Only a variant made by GraphicReference converts back to a graphic, and a reference to nullptr
// gives nullptr. The same address as a plain integer, a string, an object variant holding a
// non-graphic TPicture, and Null are each rejected by VarIsGraphicReference, and each makes
// VarToGraphic throw EVariantError.
TEST(PictureText, AGraphicTravelsAsATypedReferenceOnly) {
  TBitmap bitmap;
  TVariant reference = GraphicReference(&bitmap);
  EXPECT_TRUE(VarIsGraphicReference(reference));
  EXPECT_EQ(VarToGraphic(reference), &bitmap);
  EXPECT_EQ(VarToGraphic(GraphicReference(nullptr)), nullptr);
  TPicture notAGraphic;
  const TVariant refused[] = {TVariant(int64_t(reinterpret_cast<intptr_t>(&bitmap))), TVariant("BM"),
                              TVariant::FromObject(&notAGraphic), Null()};
  for (const TVariant& value : refused) {
    EXPECT_FALSE(VarIsGraphicReference(value));
    EXPECT_THROW(VarToGraphic(value), EVariantError);
  }
}

}  // namespace
