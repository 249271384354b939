// Bitmaps and pictures stored in form descriptions as binary data.

#include "controls_fixture.h"
#include "platform/controls/stdctrls/bit_btn.h"
#include "platform/controls/stdctrls/image.h"
#include "platform/core/exceptions.h"
#include "platform/core/filer.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/ico_codec.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/picture.h"

namespace {

// Writes each byte as two uppercase hexadecimal digits, high half first, as used inside Data =
// {...} blocks; 0xAB becomes "AB".
std::string Hex(const std::vector<uint8_t>& Bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (uint8_t b : Bytes) hex += {digits[b >> 4], digits[b & 15]};
  return hex;
}

// Fills an opaque image whose pixel values change with both x and y, so a shifted or swapped pixel
// fails the comparison.
TSurface Stripes(int Width, int Height) {
  TSurface pixels(Width, Height);
  for (int x = 0; x < Width; ++x)
    for (int y = 0; y < Height; ++y) pixels.SetPixel(x, y, 0xFF000000 | uint32_t(x * 40) << 8 | uint32_t(y * 60));
  return pixels;
}

// Sizes the bitmap to the surface first, then copies every pixel across.
void Paint(TBitmap& Bitmap, const TSurface& Pixels) {
  Bitmap.SetSize(Pixels.Width(), Pixels.Height());
  for (int y = 0; y < Pixels.Height(); ++y)
    for (int x = 0; x < Pixels.Width(); ++x) Bitmap.Pixels().SetPixel(x, y, Pixels.Pixel(x, y));
}

std::string GlyphForm(const std::string& GlyphHex, const std::string& PictureHex) {
  return "object F: TForm\n"
         "  object Button: TBitBtn\n"
         "    Glyph.Data = {" + GlyphHex + "}\n"
         "  end\n"
         "  object Image: TImage\n"
         "    Picture.Data = {" + PictureHex + "}\n"
         "  end\n"
         "end\n";
}

}  // namespace

// Each component is written as the root of its own description.
TEST_F(ControlsTest, GlyphsAndPicturesSurviveAFormDescriptionByteForByte) {
  TOwned<TBitBtn> button(new TBitBtn(nullptr));
  button->SetName("Button");
  TBitmap glyph;
  Paint(glyph, Stripes(8, 4));
  button->SetGlyph(&glyph);
  TOwned<TImage> image(new TImage(nullptr));
  image->SetName("Image");
  TBitmap picture;
  Paint(picture, Stripes(3, 5));
  image->Picture()->SetGraphic(&picture);
  // Each component is written and read back alone, with no owning form.
  std::string buttonText = WriteComponentText(button.get());
  std::string imageText = WriteComponentText(image.get());
  EXPECT_NE(buttonText.find("Glyph.Data = {"), std::string::npos) << buttonText;
  EXPECT_NE(imageText.find("Picture.Data = {"), std::string::npos) << imageText;

  TOwned<TBitBtn> readButton(new TBitBtn(nullptr));
  ReadComponentText(readButton.get(), buttonText, "button");
  TOwned<TImage> readImage(new TImage(nullptr));
  ReadComponentText(readImage.get(), imageText, "image");
  EXPECT_EQ(readButton->Glyph()->Pixels(), Stripes(8, 4));
  // The 8 x 4 glyph reads back with NumGlyphs 2.
  EXPECT_EQ(readButton->NumGlyphs(), 2);
  ASSERT_TRUE(Is<TBitmap>(readImage->Picture()->Graphic()));
  EXPECT_EQ(readImage->Picture()->Bitmap()->Pixels(), Stripes(3, 5));
  // Writing the read components again must give identical text, so no data byte changes on the
  // round trip.
  EXPECT_EQ(WriteComponentText(readButton.get()), buttonText);
  EXPECT_EQ(WriteComponentText(readImage.get()), imageText);
}

TEST_F(ControlsTest, PictureDataChoosesTheGraphicClassByContentAndEmptyDataIsEmpty) {
  TForm* form = TForm::CreateNew(Application);
  // A 16 x 16 icon is encoded; reading picks TIcon from the data's content, since the text names
  // no graphic class.
  std::string icon = Hex(EncodeIco({TIconImage{Stripes(16, 16)}}));
  ReadComponentText(form, GlyphForm("", icon), "icon");
  auto* image = static_cast<TImage*>(form->FindComponent("Image"));
  ASSERT_TRUE(Is<TIcon>(image->Picture()->Graphic()));
  EXPECT_EQ(image->Picture()->Width(), 16);
  // The empty glyph block leaves the glyph empty rather than failing.
  EXPECT_TRUE(static_cast<TBitBtn*>(form->FindComponent("Button"))->Glyph()->Empty());
}

// Bad input: damaged, cut or oversized data is refused naming the property
// and its place; nothing of the form is kept.
TEST_F(ControlsTest, DamagedBinaryDataIsRefusedNamingThePlace) {
  std::string bmp = Hex(EncodeBmp(Stripes(4, 4), false));
  std::vector<uint8_t> huge = EncodeBmp(Stripes(4, 4), false);
  huge[18] = 0x00, huge[19] = 0x00, huge[20] = 0x01;  // 65536 x 4 pixels claimed
  huge[22] = 0x00, huge[23] = 0x00, huge[24] = 0x01;  // by 65536 rows
  // Rows in order: bitmap data cut by four bytes, a header claiming a huge image, three bytes
  // only, bytes of no known picture format, an odd count of hex digits, and a picture cut to 30
  // bytes. The odd-digit row is refused before any property is named. Bitmaps read through Glyph
  // report "data"; those read through Picture report "stream".
  const struct {
    std::string Form;
    std::string Expected;
  } cases[] = {
      {GlyphForm(bmp.substr(0, bmp.size() - 8), ""), "Bitmap image is not valid: data (bad, F: TForm, Button: TBitBtn, Glyph.Data, line 3)"},
      {GlyphForm(Hex(huge), ""), "Bitmap image is not valid: data (bad, F: TForm, Button: TBitBtn, Glyph.Data, line 3)"},
      {GlyphForm("424D00", ""), "Bitmap image is not valid: data (bad, F: TForm, Button: TBitBtn, Glyph.Data, line 3)"},
      {GlyphForm("", "00112233445566778899"), "Unknown picture format: stream (bad, F: TForm, Image: TImage, Picture.Data, line 6)"},
      {GlyphForm("ABC", ""), "Odd number of digits in binary block"},
      {GlyphForm("", bmp.substr(0, 60)), "Bitmap image is not valid: stream (bad, F: TForm, Image: TImage, Picture.Data, line 6)"},
  };
  for (const auto& c : cases) {
    // Each case reads into its own ownerless form.
    TOwned<TForm> form(TForm::CreateNew(nullptr));
    try {
      ReadComponentText(form.get(), c.Form, "bad");
      ADD_FAILURE() << c.Expected;
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find(c.Expected), std::string::npos) << e.Message();
    }
    // A failed read leaves no component from the description on the form.
    EXPECT_EQ(form->ComponentCount(), 0);
  }
}
