// Image lists: adding, masks, the drawing styles, change links and the
// form-description round trip of the images.
#include <gtest/gtest.h>

#include "platform/core/filer.h"
#include "platform/core/properties.h"
#include "platform/core/resources.h"
#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/image_list_data.h"
#include "platform/gfx/image_strip.h"
#include "platform/gfx/surface.h"
#include "tests/gfx/largest_allocation.h"

namespace {

// Yellow appears in no sample picture, so any target pixel still yellow was left untouched by a
// draw.
constexpr TColor kBack = clYellow;

// A 4 x 4 image: a red square with a green border whose bottom-left pixel
// (the default mask colour) is green.
void PaintSample(TBitmap& Bitmap, TColor Inner = clRed) {
  // Lime fills all 4 x 4 pixels. Rect(1, 1, 3, 3) has an exclusive right and bottom, so it paints
  // the inner 2 x 2 at pixels 1..2 and leaves a one-pixel lime border.
  Bitmap.SetSize(4, 4);
  Bitmap.Canvas()->Brush()->SetColor(clLime);
  Bitmap.Canvas()->FillRect(Rect(0, 0, 4, 4));
  Bitmap.Canvas()->Brush()->SetColor(Inner);
  Bitmap.Canvas()->FillRect(Rect(1, 1, 3, 3));
}

struct TTarget {
  TBitmap Bitmap;
  TTarget() {
    Bitmap.SetSize(8, 8);
    Bitmap.Canvas()->Brush()->SetColor(kBack);
    Bitmap.Canvas()->FillRect(Rect(0, 0, 8, 8));
  }
  TColor At(int X, int Y) { return Bitmap.Canvas()->Pixels(X, Y); }
  TSurface Pixels() { return Bitmap.Pixels(); }
};

struct TListFixture {
  TOwned<TImageList> List{new TImageList(nullptr)};
  // The fixture holds one image, added with clDefault so the bottom-left lime is the mask colour.
  // Its border is transparent and its inner square opaque red.
  TListFixture() {
    List->SetWidth(4);
    List->SetHeight(4);
    TBitmap sample;
    PaintSample(sample);
    List->AddMasked(&sample, clDefault);
  }
};

TEST(ImageList, AddMaskedDrawsWithTransparency) {
  TListFixture f;
  ASSERT_EQ(f.List->Count(), 1);
  TTarget t;
  // Drawn at (2, 2), target (2, 2) is the image's transparent corner and (3, 3) is its red (1, 1).
  // (6, 6) lies past the image's 2..5 span.
  f.List->Draw(t.Bitmap.Canvas(), 2, 2, 0);
  EXPECT_EQ(t.At(2, 2), kBack) << "a masked pixel keeps the background";
  EXPECT_EQ(t.At(3, 3), clRed);
  EXPECT_EQ(t.At(6, 6), kBack);
  // A background colour fills the masked pixels instead.
  f.List->SetBkColor(clBlue);
  f.List->Draw(t.Bitmap.Canvas(), 2, 2, 0);
  EXPECT_EQ(t.At(2, 2), clBlue);
  f.List->Draw(t.Bitmap.Canvas(), 2, 2, 0, dsTransparent, itImage);
  EXPECT_EQ(t.At(3, 3), clRed);
}

TEST(ImageList, AddWithMaskBitmapAndStrips) {
  TImageList list(nullptr);
  list.SetWidth(2);
  list.SetHeight(4);
  TBitmap strip, mask;
  PaintSample(strip);
  mask.SetSize(4, 4);
  mask.SetMonochrome(true);
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->FillRect(Rect(0, 0, 4, 4));
  mask.Canvas()->SetPixels(3, 0, clWhite);
  // The strip yields two 2 x 4 images. The mask is black except at (3, 0), which falls in image 1
  // (columns 2..3) as its (1, 0). Image 1's (0, 0) is the strip's lime (2, 0), opaque because the
  // mask is black there. Add returns the index of the first image it added.
  EXPECT_EQ(list.Add(&strip, &mask), 0);
  EXPECT_EQ(list.Count(), 2) << "a 4-pixel strip holds two 2-pixel images";
  TTarget t;
  list.Draw(t.Bitmap.Canvas(), 0, 0, 1);
  EXPECT_EQ(t.At(1, 0), kBack) << "white in the mask is transparent";
  EXPECT_EQ(t.At(0, 0), clLime);
  EXPECT_EQ(list.AddMasked(&strip, clNone), 2);
  list.Draw(t.Bitmap.Canvas(), 0, 0, 2);
  EXPECT_EQ(t.At(0, 0), clLime) << "clNone masks nothing";
}

TEST(ImageList, StylesDisabledAndOutOfRange) {
  TListFixture f;
  TTarget normal, selected, focused, disabled, mask, outside;
  f.List->Draw(normal.Bitmap.Canvas(), 0, 0, 0);
  f.List->SetBlendColor(clBlue);
  f.List->Draw(selected.Bitmap.Canvas(), 0, 0, 0, dsSelected, itImage);
  f.List->Draw(focused.Bitmap.Canvas(), 0, 0, 0, dsFocus, itImage);
  // The overload taking a bool draws the disabled look when given false.
  f.List->Draw(disabled.Bitmap.Canvas(), 0, 0, 0, false);
  f.List->Draw(mask.Bitmap.Canvas(), 0, 0, 0, dsNormal, itMask);
  // Red 255 moved half toward blue gives 127.5, rounded to 128, in both red and blue. A quarter
  // gives red 255 * 0.75 = 191.25, so 191, and blue 63.75, so 64.
  EXPECT_EQ(selected.At(1, 1), TColor(RGB(128, 0, 128))) << "50 % toward the blend colour";
  EXPECT_EQ(focused.At(1, 1), TColor(RGB(191, 0, 64))) << "25 % toward the blend colour";
  EXPECT_EQ(selected.At(0, 0), kBack) << "transparent pixels are not blended";
  EXPECT_EQ(disabled.At(1, 1), TColor(GetSysColor(COLOR_BTNSHADOW)));
  // (3, 3) is transparent in the normal image, so the highlight there lies outside the shape
  // itself.
  EXPECT_EQ(disabled.At(3, 3), TColor(GetSysColor(COLOR_BTNHIGHLIGHT))) << "the embossed edge";
  EXPECT_EQ(disabled.At(0, 0), kBack);
  EXPECT_EQ(mask.At(0, 0), clWhite);
  EXPECT_EQ(mask.At(1, 1), clBlack);
  TSurface before = outside.Pixels();
  // The list holds one image, so index 1 is already past the end. Draw ignores all three indexes
  // and throws nothing, unlike Delete and Replace below.
  for (int index : {-1, 1, 100}) f.List->Draw(outside.Bitmap.Canvas(), 0, 0, index);
  EXPECT_TRUE(outside.Pixels() == before);
}

TEST(ImageList, EditingOperations) {
  TListFixture f;
  TBitmap blue;
  PaintSample(blue, clBlue);
  f.List->AddMasked(&blue, clDefault);
  // The blue image, added at index 1, moves to index 0, so drawing index 0 shows blue.
  f.List->Move(1, 0);
  TTarget t;
  f.List->Draw(t.Bitmap.Canvas(), 0, 0, 0);
  EXPECT_EQ(t.At(1, 1), clBlue);
  f.List->ReplaceMasked(0, &blue, clNone);
  f.List->Draw(t.Bitmap.Canvas(), 0, 0, 0);
  EXPECT_EQ(t.At(0, 0), clLime);
  f.List->Delete(0);
  EXPECT_EQ(f.List->Count(), 1);
  EXPECT_THROW(f.List->Delete(5), EInvalidOperation);
  EXPECT_THROW(f.List->Replace(-1, &blue, nullptr), EInvalidOperation);
  TImageList copy(nullptr);
  copy.Assign(f.List.get());
  copy.AddImages(f.List.get());
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Width(), 4);
  TImageList narrow(nullptr);
  // Height stays at its default of 16, so the 4 x 4 images differ from the list in both sides.
  narrow.SetWidth(2);
  narrow.AddImages(&copy);
  EXPECT_EQ(narrow.Count(), 2) << "each image is cut to the narrower size, not split";
  copy.AddImages(&copy);
  EXPECT_EQ(copy.Count(), 4) << "a list may add its own images";
  f.List->SetWidth(8);
  EXPECT_EQ(f.List->Count(), 0) << "a new size empties the list";
}

TEST(ImageList, GetBitmapCarriesTheMask) {
  TListFixture f;
  TBitmap image;
  f.List->GetBitmap(0, &image);
  ASSERT_EQ(image.Width(), 4);
  // GetBitmap marks the bitmap transparent and gives it the image's mask. In that mask the
  // transparent border is nonzero and the opaque inner square is zero.
  EXPECT_TRUE(image.Transparent());
  EXPECT_EQ(image.Canvas()->Pixels(1, 1), clRed);
  const TSurface& mask = ObjectOf(image.MaskHandle())->Surface();
  EXPECT_NE(mask.Pixel(0, 0) & 0xFFFFFF, 0u) << "the border is transparent";
  EXPECT_EQ(mask.Pixel(1, 1) & 0xFFFFFF, 0u);
  TTarget t;
  t.Bitmap.Canvas()->Draw(0, 0, &image);
  EXPECT_EQ(t.At(0, 0), kBack);
  EXPECT_EQ(t.At(2, 2), clRed);
}

TEST(ImageList, ChangeLinksAndUpdates) {
  TListFixture f;
  std::vector<TObject*> senders;
  TOwned<TChangeLink> link(new TChangeLink());
  link->OnChange = [&](TObject* Sender) { senders.push_back(Sender); };
  f.List->RegisterChanges(link.get());
  EXPECT_EQ(link->Sender(), f.List.get());
  f.List->SetBkColor(clBlue);
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders[0], f.List.get()) << "the link tells which list changed";
  f.List->BeginUpdate();
  f.List->Clear();
  f.List->SetBlendColor(clRed);
  EXPECT_EQ(senders.size(), 1u);
  f.List->EndUpdate();
  EXPECT_EQ(senders.size(), 2u) << "one notice for the whole update";
  f.List->UnRegisterChanges(link.get());
  f.List->SetBkColor(clNone);
  EXPECT_EQ(senders.size(), 2u);
  // The link is registered again before the list is freed, so the list's destruction must reset
  // Sender. The link itself is freed afterwards.
  f.List->RegisterChanges(link.get());
  f.List.reset();
  EXPECT_EQ(link->Sender(), nullptr) << "a freed list clears its links";
  link.reset();
}

class TImageForm : public TComponent {
  DECLARE_CLASS(TImageForm, TComponent)
public:
  using TComponent::TComponent;
  // Passes every component the form owns to Proc, so writing and reading see the image list as the
  // form's child.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (int i = 0; i < ComponentCount(); ++i) Proc(Components(i));
  }
};
IMPLEMENT_COMPONENT(TImageForm, TComponent, nullptr);

TEST(ImageList, FormDescriptionRoundTrip) {
  TOwned<TImageForm> form(new TImageForm(nullptr));
  form->SetName("Form");
  // Created with the form as owner, so it is among the Components that GetChildren passes on.
  auto* list = new TImageList(form.get());
  list->SetName("Images");
  list->SetWidth(4);
  list->SetHeight(4);
  list->SetDrawingStyle(dsSelected);
  TBitmap red, blue;
  PaintSample(red);
  PaintSample(blue, clBlue);
  list->AddMasked(&red, clDefault);
  list->Add(&blue, nullptr);
  std::string text = WriteComponentText(form.get());
  EXPECT_NE(text.find("DrawingStyle = dsSelected"), std::string::npos) << text;
  EXPECT_NE(text.find("Bitmap = {"), std::string::npos) << text;

  TOwned<TImageForm> back(new TImageForm(nullptr));
  ReadComponentText(back.get(), text, "images.txt");
  auto* read = dynamic_cast<TImageList*>(back->FindComponent("Images"));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Count(), 2);
  EXPECT_EQ(read->DrawingStyle(), dsSelected);
  EXPECT_EQ(EncodeImageListData(*read->Handle()), EncodeImageListData(*list->Handle())) << "byte for byte";
  for (int i = 0; i < 2; ++i) {
    TTarget a, b;
    list->Draw(a.Bitmap.Canvas(), 0, 0, i, dsNormal, itImage);
    read->Draw(b.Bitmap.Canvas(), 0, 0, i, dsNormal, itImage);
    EXPECT_TRUE(a.Pixels() == b.Pixels()) << i;
  }
  EXPECT_EQ(WriteComponentText(back.get()), text);
}

TEST(ImageList, DamagedImageDataIsRefused) {
  TListFixture f;
  std::string good = EncodeImageListData(*f.List->Handle());
  // The header fields sit at fixed offsets: signature 0-3, version 4, flags 5, width 6-7 and image
  // count 10-13. Each case breaks one, and the EReadError message must hold the matching words.
  struct TCase {
    const char* What;
    std::string Data;
    const char* Problem;
  } cases[] = {
      {"empty", "", "shorter than its header"},
      {"signature", "XMGL" + good.substr(4), "wrong signature"},
      {"version", good.substr(0, 4) + '\x07' + good.substr(5), "unknown version"},
      {"flags", good.substr(0, 5) + '\x03' + good.substr(6), "unknown flags"},
      {"zero width", good.substr(0, 6) + std::string(2, '\0') + good.substr(8), "empty image size"},
      {"truncated", good.substr(0, good.size() - 1), "do not hold"},
      {"count too large", good.substr(0, 10) + std::string("\xFF\xFF\xFF\x0F", 4) + good.substr(14), "do not hold"},
  };
  for (const TCase& c : cases) {
    try {
      DecodeImageListData(c.Data);
      ADD_FAILURE() << c.What;
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find(c.Problem), std::string::npos) << c.What << ": " << e.Message();
    }
  }
  // Read through a form: the error names the problem, and a list that
  // had images is left empty.
  std::string hex;
  // Each byte becomes two uppercase hex digits. The last three bytes are left out, so the text
  // carries truncated data.
  for (unsigned char ch : good.substr(0, good.size() - 3)) {
    static const char* digits = "0123456789ABCDEF";
    hex += digits[ch >> 4];
    hex += digits[ch & 15];
  }
  ASSERT_EQ(f.List->Count(), 1);
  try {
    // Reads straight into the fixture's list, which still holds one image at this point.
    ReadComponentText(f.List.get(), "object Images: TImageList\n  Bitmap = {" + hex + "}\nend\n", "broken.txt");
    ADD_FAILURE();
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find("Image list data is not valid"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(f.List->Count(), 0);
}

TEST(ImageList, GetResourceCutsAStripWithAMaskColour) {
  TSurface strip(8, 4, 0xFF00FF00);
  strip.FillRect(Rect(1, 1, 3, 3), 0xFFFF0000);
  // static keeps the bytes alive for the rest of the program, so the pointer handed to
  // RegisterResource stays valid whether or not it is copied.
  static const std::vector<uint8_t> bmp = EncodeBmp(strip, false);
  RegisterResource("bitmaps/TEST_IMAGE_STRIP.bmp", bmp.data(), bmp.size());
  TImageList list(nullptr);
  // An unregistered name returns false. A width of 0 takes square images of the strip's height, 4,
  // so the 8-wide strip gives two.
  EXPECT_FALSE(list.GetResource("NO_SUCH_STRIP", 4, clDefault));
  ASSERT_TRUE(list.GetResource("TEST_IMAGE_STRIP", 0, clDefault));
  EXPECT_EQ(list.Width(), 4) << "square images of the strip's height";
  EXPECT_EQ(list.Count(), 2);
  TTarget t;
  list.Draw(t.Bitmap.Canvas(), 0, 0, 0);
  // clDefault takes the bottom-left green as mask colour, so (0, 0) stays background while the red
  // square shows.
  EXPECT_EQ(t.At(0, 0), kBack);
  EXPECT_EQ(t.At(1, 1), clRed);
}

TEST(ImageList, PublishedProperties) {
  TImageList list(nullptr);
  EXPECT_EQ(GetClass("TImageList"), TImageList::StaticClass());
  // Properties are set by name. Height, never set, keeps its default of 16; BkColor defaults to
  // clNone and Masked to true.
  SetEnumProp(&list, "DrawingStyle", "dsFocus");
  SetOrdProp(&list, "Width", 24);
  EXPECT_EQ(list.DrawingStyle(), dsFocus);
  EXPECT_EQ(list.Width(), 24);
  EXPECT_EQ(list.Height(), 16);
  EXPECT_EQ(GetOrdProp(&list, "BkColor"), clNone);
  EXPECT_TRUE(list.Masked());
}

}  // namespace

namespace {

// A strip of eight 4 x 4 pieces on white, a red pixel in each; the mask
// colour is white.
TSurface RedDotsOnWhite() {
  // In COLORREF order 0x0000FF is red. Each dot sits at (1, 2) inside its piece, that is at x =
  // piece * 4 + 1 in the strip.
  TSurface strip(32, 4, PixelFromColorRef(0xFFFFFF));
  for (int piece = 0; piece < 8; ++piece) strip.SetPixel(piece * 4 + 1, 2, PixelFromColorRef(0x0000FF));
  return strip;
}

}  // namespace

// The masks of a strip added by colour are made piece by piece from the
// strip: two pictures a piece and no copies of the whole strip's mask.
TEST(ImageStrip, AMaskColourStripIsCutIntoPiecesWithoutCopiesOfItsMask) {
  TImageStrip strip(4, 4, true);
  const TSurface dots = RedDotsOnWhite();
  std::size_t allocations;
  {
    TLargestAllocation measured;
    EXPECT_EQ(strip.AddMasked(dots, 0xFFFFFF), 0);
    allocations = measured.Count();
  }
  ASSERT_EQ(strip.Count(), 8);
  // 2 * 8 + 2 = 18 allows one picture and one mask for each of the eight pieces plus two more. A
  // copy of the whole strip's mask per piece would go past it.
  EXPECT_LE(allocations, 2u * 8 + 2) << "each piece's picture and mask, and the lists' room";
  for (int piece : {0, 7}) {
    const TSurface mask = strip.Mask(piece);
    EXPECT_EQ(mask.Pixel(1, 2) & 0xFFFFFF, 0u) << "the red dot shows";
    EXPECT_EQ(mask.Pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "white is transparent";
  }
  // What a narrow, short strip does not cover is transparent.
  TImageStrip wide(4, 4, true);
  // A 3 x 2 green picture covers pixels 0..2 by 0..1 of the 4 x 4 piece. (2, 1) is green and
  // opaque, while (3, 1) and (2, 2) fall outside it and read transparent.
  wide.AddMasked(TSurface(3, 2, PixelFromColorRef(0x00FF00)), 0xFFFFFF);
  const TSurface mask = wide.Mask(0);
  EXPECT_EQ(mask.Pixel(2, 1) & 0xFFFFFF, 0u);
  EXPECT_EQ(mask.Pixel(3, 1) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(mask.Pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
}
