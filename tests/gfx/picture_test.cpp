// Pictures: icons, PNG images and metafiles through TPicture, the format
// registry, and refusal of damaged icons.
#include <gtest/gtest.h>

#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/png_codec.h"
#include "platform/gfx/png_image.h"
#include "tests/support/temp_folder.h"

namespace {

// Each int is narrowed to a char, so values from 128 to 255 keep their bit pattern: 0xF0 becomes
// the byte F0.
std::string Bytes(std::initializer_list<int> Values) {
  std::string s;
  for (int v : Values) s.push_back(char(v));
  return s;
}
// Copies an encoder's byte vector into a string, so it can be written to a file or compared with
// stream contents.
std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// An 8 x 2 icon at one bit per pixel: palette red and blue; the top row is
// four red then four blue pixels, the bottom row the other way round; the
// AND mask makes the top-left pixel transparent.
std::string OneBitIcon() {
  std::string dir = Bytes({0, 0, 1, 0, 1, 0, 8, 2, 2, 0, 1, 0, 1, 0, 64, 0, 0, 0, 22, 0, 0, 0});
  std::string header = Bytes({40, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0}) + std::string(24, '\0');
  std::string palette = Bytes({0, 0, 255, 0, 255, 0, 0, 0});
  std::string xorRows = Bytes({0xF0, 0, 0, 0, 0x0F, 0, 0, 0});
  std::string andRows = Bytes({0, 0, 0, 0, 0x80, 0, 0, 0});
  return dir + header + palette + xorRows + andRows;
}

// The top byte acts as alpha, as the PNG test shows: a pixel with top byte 0 leaves the paper
// visible, and 0x80 blends it half.
TSurface Filled(int W, int H, uint32_t Pixel) { return TSurface(W, H, Pixel); }

// Yellow paper, so any pixel a drawn graphic leaves alone reads back as clYellow; At reads through
// the canvas.
struct TPaper {
  TBitmap Bitmap;
  TPaper() {
    Bitmap.SetSize(40, 40);
    Bitmap.Canvas()->Brush()->SetColor(clYellow);
    Bitmap.Canvas()->FillRect(Rect(0, 0, 40, 40));
  }
  TColor At(int X, int Y) { return Bitmap.Canvas()->Pixels(X, Y); }
};

// The extension is upper case here and still gives a TIcon, so the match by extension ignores
// case.
TEST(Picture, LoadsAnIconByExtensionWithItsMask) {
  TTempFolder folder;
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  picture.LoadFromFile(folder.WriteFile("small.ICO", OneBitIcon()));
  ASSERT_TRUE(Is<TIcon>(picture.Graphic()));
  // One load fires OnChange exactly once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(picture.Width(), 8);
  EXPECT_EQ(picture.Height(), 2);
  TPaper paper;
  paper.Bitmap.Canvas()->Draw(0, 0, picture.Graphic());
  // The top-left pixel keeps the paper's yellow because its AND mask bit is set; (1,0) and (5,0)
  // fall in the two halves of the top row, and (0,1) starts the bottom row with the colours
  // swapped.
  EXPECT_EQ(paper.At(0, 0), clYellow) << "masked by the AND mask";
  EXPECT_EQ(paper.At(1, 0), clRed);
  EXPECT_EQ(paper.At(5, 0), clBlue);
  EXPECT_EQ(paper.At(0, 1), clBlue);
  // Asking for the bitmap replaces the icon.
  picture.Bitmap();
  EXPECT_TRUE(Is<TBitmap>(picture.Graphic()));
  // Bitmap() swaps the icon for a new empty bitmap, so the width falls to 0 rather than keeping
  // the icon's 8.
  EXPECT_EQ(picture.Width(), 0);
}

// The icon shows the 32-pixel image first; SetSize(20, 20) then picks the nearest size, 16, which
// is 4 away against 32's 12. Saving writes both images back in their order, so SetSize changes
// which image is shown, not what is kept.
TEST(Picture, IconPicksTheNearestSizeAndSavesAsIco) {
  TSurface large = Filled(32, 32, 0xFF0000FF), small = Filled(16, 16, 0xFFFF0000);
  // One pixel different from the fill makes the round trip able to catch a lost or altered pixel.
  small.SetPixel(0, 0, 0);
  std::string file = AsString(EncodeIco({{small, 32}, {large, 32}}));
  TTempFolder folder;
  TPicture picture;
  picture.LoadFromFile(folder.WriteFile("two.ico", file));
  TIcon* icon = picture.Icon();
  EXPECT_EQ(icon->Width(), 32);
  icon->SetSize(20, 20);
  EXPECT_EQ(icon->Width(), 16);
  TMemoryStream stream;
  icon->SaveToStream(&stream);
  std::string saved(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
  std::vector<TIconImage> back = DecodeIco(saved, "stream");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_TRUE(back[0].Pixels == small);
  EXPECT_TRUE(back[1].Pixels == large);
}

// Pixel (1,0) is red at alpha 0x80 over yellow: red stays 255 either way and green falls from 255
// to about half, 127. The opaque green pixel at (2,1) reads back as clLime.
TEST(Picture, LoadsPngByExtensionAndDrawsItsAlpha) {
  TSurface image = Filled(3, 2, 0xFF00FF00);
  image.SetPixel(0, 0, 0x00FF0000);
  image.SetPixel(1, 0, 0x80FF0000);
  TTempFolder folder;
  TPicture picture;
  picture.LoadFromFile(folder.WriteFile("leaf.png", AsString(EncodePng(image))));
  ASSERT_TRUE(Is<TPngImage>(picture.Graphic()));
  EXPECT_EQ(picture.Width(), 3);
  TPaper paper;
  paper.Bitmap.Canvas()->Draw(0, 0, picture.Graphic());
  EXPECT_EQ(paper.At(0, 0), clYellow);
  EXPECT_EQ(paper.At(1, 0), TColor(RGB(255, 127, 0))) << "half red over yellow";
  EXPECT_EQ(paper.At(2, 1), clLime);
}

// The data sits between a two-byte prefix and a four-byte tail; loading from position 2 must tell
// the format from the content and stop just past the picture, at 2 plus its size, leaving the tail
// unread.
TEST(Picture, StreamsAreSniffedAndLeftAfterTheirPicture) {
  struct TCase {
    std::string Data;
    TGraphicClass Class;
  } cases[] = {
      {OneBitIcon(), TIcon::StaticClass()},
      {AsString(EncodePng(Filled(2, 2, 0xFF123456))), TPngImage::StaticClass()},
  };
  for (const TCase& c : cases) {
    TMemoryStream stream;
    stream.WriteBuffer("ab", 2);
    stream.WriteBuffer(c.Data.data(), int64_t(c.Data.size()));
    stream.WriteBuffer("tail", 4);
    stream.SetPosition(2);
    TPicture picture;
    picture.LoadFromStream(&stream);
    EXPECT_EQ(picture.Graphic()->ClassType(), c.Class);
    EXPECT_EQ(stream.Position(), int64_t(2 + c.Data.size()));
  }
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  TMemoryStream bmp;
  bitmap.SaveToStream(&bmp);
  bmp.SetPosition(0);
  TPicture picture;
  picture.LoadFromStream(&bmp);
  EXPECT_TRUE(Is<TBitmap>(picture.Graphic()));
  // No format the picture knows accepts these six bytes, so the load raises and keeps the bitmap
  // loaded before.
  TMemoryStream junk;
  junk.WriteBuffer("GIF89a", 6);
  junk.SetPosition(0);
  EXPECT_THROW(picture.LoadFromStream(&junk), EInvalidGraphic);
  EXPECT_TRUE(Is<TBitmap>(picture.Graphic())) << "a failed load keeps the picture";
}

// Each case overwrites bytes of the good icon at an offset, or cuts it short; offsets from 22 on
// fall past the 22 bytes built as dir.
TEST(Picture, DamagedIconsRaiseNamingTheFile) {
  std::string good = OneBitIcon();
  // replace with a count equal to With.size() overwrites in place, so the patched copy keeps the
  // original length.
  auto patched = [&](std::size_t At, std::string With) {
    std::string s = good;
    s.replace(At, With.size(), With);
    return s;
  };
  struct TCase {
    const char* What;
    std::string Data;
  } cases[] = {
      {"empty", ""},
      {"truncated directory", good.substr(0, 10)},
      {"no images", patched(4, Bytes({0, 0}))},
      {"cursor type", patched(2, Bytes({2, 0}))},
      {"offset past the end", patched(18, Bytes({0, 1, 0, 0}))},
      {"offset inside the directory", patched(18, Bytes({6, 0, 0, 0}))},
      {"truncated image", good.substr(0, good.size() - 12)},
      {"entry width differs", patched(6, Bytes({16}))},
      {"height not doubled", patched(22 + 8, Bytes({2}))},
      {"missing AND mask", patched(14, Bytes({56})).substr(0, good.size() - 8)},
      {"bad bit depth", patched(22 + 14, Bytes({3}))},
  };
  TTempFolder folder;
  // A fresh TPicture for each case means the null check sees only that case's failed load.
  for (const TCase& c : cases) {
    std::string path = folder.WriteFile("broken.ico", c.Data);
    TPicture picture;
    try {
      picture.LoadFromFile(path);
      // Reaching here means damaged data loaded; ADD_FAILURE names the case and lets the others
      // run.
      ADD_FAILURE() << c.What;
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(path), std::string::npos) << c.What << ": " << e.Message();
    }
    EXPECT_EQ(picture.Graphic(), nullptr) << c.What;
  }
  // A file whose extension no format claims also raises, and the message names the extension.
  TPicture picture;
  try {
    picture.LoadFromFile(folder.WriteFile("notes.txt", "hello"));
    ADD_FAILURE();
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find(".txt"), std::string::npos) << e.Message();
  }
}

// An enhanced metafile of nothing but its 88-byte header, bounds 0,0-99,49.
std::string EmptyEnhancedMetafile() {
  // put stores V in four bytes, least significant first: put(4, 88) writes 0x58, 0, 0, 0 at
  // offsets 4 to 7.
  std::string s(88, '\0');
  auto put = [&](std::size_t At, uint32_t V) {
    for (int i = 0; i < 4; ++i) s[At + i] = char(V >> (8 * i));
  };
  put(0, 1);
  put(4, 88);
  put(16, 99);
  put(20, 49);
  put(40, 0x464D4520);
  put(48, 88);
  return s;
}

// Bounds are inclusive, so 0 to 99 gives width 100 and 0 to 49 gives height 50. Saving returns the
// exact bytes loaded, and drawing into a 20 by 10 box paints the placeholder in the button shadow
// colour along its top edge.
TEST(Picture, MetafileKeepsItsBytesAndDrawsAPlaceholder) {
  TTempFolder folder;
  TPicture picture;
  picture.LoadFromFile(folder.WriteFile("chart.emf", EmptyEnhancedMetafile()));
  auto* metafile = dynamic_cast<TMetafile*>(picture.Graphic());
  ASSERT_NE(metafile, nullptr);
  EXPECT_TRUE(metafile->Enhanced());
  EXPECT_EQ(picture.Width(), 100);
  EXPECT_EQ(picture.Height(), 50);
  TMemoryStream saved;
  picture.SaveToStream(&saved);
  EXPECT_EQ(std::string(static_cast<const char*>(saved.Memory()), std::size_t(saved.Size())), EmptyEnhancedMetafile());
  TPaper paper;
  paper.Bitmap.Canvas()->StretchDraw(Rect(0, 0, 20, 10), metafile);
  EXPECT_EQ(paper.At(10, 0), TColor(GetSysColor(COLOR_BTNSHADOW)));
  // The low byte of the value put at 48 becomes 200 instead of 88, more than the 88-byte file
  // holds, and the load must raise.
  std::string lying = EmptyEnhancedMetafile();
  lying[48] = char(200);
  EXPECT_THROW(picture.LoadFromFile(folder.WriteFile("lying.emf", lying)), EInvalidGraphic);
}

// The TGraphic filter's All entry lists every registered extension and is compared on its first 40
// characters. FileFormatClass matches upper-case PNG. Assign gives the copy its own graphic
// object, and a TBitmap assigned from a picture takes its size.
TEST(Picture, FiltersAssignAndClipboardSeam) {
  EXPECT_EQ(GraphicFilter(TBitmap::StaticClass()), "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(GraphicFilter(TGraphic::StaticClass()).substr(0, 40), "All (*.bmp;*.ico;*.png;*.emf;*.wmf)|*.bm");
  EXPECT_EQ(GraphicExtension(TIcon::StaticClass()), "ico");
  EXPECT_EQ(TPicture::FileFormatClass("PNG"), TPngImage::StaticClass());

  TPicture source;
  source.Bitmap()->SetSize(3, 4);
  TPicture copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_NE(copy.Graphic(), source.Graphic());
  TBitmap target;
  target.Assign(&copy);
  EXPECT_EQ(target.Height(), 4);

  // The format set here is the one SaveToClipboardFormat reports; loading under any other format,
  // such as 1, raises.
  TPicture::SetClipboardFormat(0xC123);
  unsigned format = 0;
  std::string data;
  copy.SaveToClipboardFormat(format, data);
  EXPECT_EQ(format, 0xC123u);
  TPicture pasted;
  pasted.LoadFromClipboardFormat(format, data);
  EXPECT_EQ(pasted.Height(), 4);
  EXPECT_THROW(pasted.LoadFromClipboardFormat(1, data), EInvalidGraphic);
}

}  // namespace
