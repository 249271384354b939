/*
 * Implements an image-list component over a TImageStrip, which its Handle returns as the
 * HIMAGELIST. The strip is made lazily with the current size, mask setting and background colour.
 * A new size discards it. Every edit goes through the strip and then Change, which tells each
 * registered TChangeLink and OnChange, or only notes the change while BeginUpdate calls are
 * outstanding. Forms store the images as the binary property "Bitmap", using the image-list data
 * encoder and decoder. TImageList gets its published properties from ImageListProperties.
 */
#include "platform/gfx/image_list.h"

#include <algorithm>

#include "platform/core/filer.h"
#include "platform/core/properties.h"
#include "platform/core/resources.h"
#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/image_list_data.h"
#include "platform/gfx/png_codec.h"

namespace {

const TEnumInfo kDrawingStyleInfo{"dsFocus", "dsSelected", "dsNormal", "dsTransparent"};
const TEnumInfo kImageTypeInfo{"itImage", "itMask"};

// The defaults given here equal the fields' initial values in TCustomImageList.
void ImageListProperties(TMetaClass& cls) {
  using T = TImageList;
  TPropertyBuilder<T> b(cls);
  b.Integer("AllocBy", &T::AllocBy, &T::SetAllocBy, 4);
  b.Integer("BlendColor", &T::BlendColor, &T::SetBlendColor, clNone, &ColorIdentMap());
  b.Integer("BkColor", &T::BkColor, &T::SetBkColor, clNone, &ColorIdentMap());
  b.Enum("DrawingStyle", &T::DrawingStyle, &T::SetDrawingStyle, kDrawingStyleInfo, dsNormal);
  b.Integer("Height", &T::Height, &T::SetHeight, 16);
  b.Enum("ImageType", &T::ImageType, &T::SetImageType, kImageTypeInfo, itImage);
  b.Bool("Masked", &T::Masked, &T::SetMasked, true);
  b.Integer("Width", &T::Width, &T::SetWidth, 16);
  b.Event("OnChange", static_cast<TNotifyEvent T::*>(&TCustomImageList::OnChange));
}

// The platform's colour for the list's clNone and clDefault.
COLORREF ImageListColor(TColor Color) {
  if (Color == clNone) return CLR_NONE;
  if (Color == clDefault) return CLR_DEFAULT;
  return ColorToRGB(Color);
}

unsigned DrawStyleFlags(TDrawingStyle Style, TImageType Type) {
  static const unsigned kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  // The table is indexed by TDrawingStyle, so its order must follow the enum's: dsFocus,
  // dsSelected, dsNormal, dsTransparent. itMask adds ILD_MASK to the chosen style.
  return kStyles[Style] | (Type == itMask ? unsigned(ILD_MASK) : 0u);
}

const TSurface& PixelsOf(TBitmap* Bitmap) { return Bitmap->Pixels(); }

// The colour AddMasked makes transparent: clDefault is the bottom-left pixel's.
COLORREF MaskColorOf(const TSurface& Image, TColor MaskColor) {
  if (MaskColor != clDefault) return ColorToRGB(MaskColor);
  // The bottom-left pixel is at (0, Height - 1).
  return ColorRefFromPixel(Image.Pixel(0, Image.Height() - 1));
}

// A colour the image does not use, for the transparent pixels of a copy.
uint32_t UnusedPixel(const TSurface& Image) {
  // Every pixel's RGB is collected and sorted, so each candidate is checked by binary search.
  std::vector<uint32_t> used;
  for (int y = 0; y < Image.Height(); ++y)
    for (int x = 0; x < Image.Width(); ++x) used.push_back(Image.Pixel(x, y) & 0xFFFFFF);
  std::sort(used.begin(), used.end());
  uint32_t candidate = 0xFF00FF;
  while (std::binary_search(used.begin(), used.end(), candidate)) candidate = (candidate + 1) & 0xFFFFFF;
  // Full alpha is added to the chosen colour.
  return candidate | 0xFF000000;
}

TSurface ResourcePixels(const std::string& Name) {
  std::string_view bmp = FindResource("bitmaps/" + Name + ".bmp");
  // A BMP resource is preferred to a PNG of the same name. An empty surface means neither exists.
  if (!bmp.empty()) return DecodeBmp(bmp, Name).Pixels;
  std::string_view png = FindResource("bitmaps/" + Name + ".png");
  if (!png.empty()) return DecodePng(png, Name);
  return {};
}

}  // namespace

TChangeLink::~TChangeLink() {
  // Leaving the list's link vector stops the list from calling this link after it is destroyed.
  if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  if (OnChange) OnChange(FSender);
}

IMPLEMENT_COMPONENT(TCustomImageList, TComponent, nullptr);
IMPLEMENT_COMPONENT(TImageList, TCustomImageList, &ImageListProperties);

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::~TCustomImageList() {
  // Clearing each Sender stops the links' destructors from calling back into this destroyed list.
  for (TChangeLink* link : FLinks) link->SetSender(nullptr);
}

void TCustomImageList::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TCustomImageList*>(Source);
  if (!other) {
    TComponent::Assign(Source);
    return;
  }
  // Inside an update, the Change below only marks the list changed. EndUpdate then sends one
  // notification, or defers it further if the caller is itself updating.
  BeginUpdate();
  FWidth = other->FWidth;
  FHeight = other->FHeight;
  FAllocBy = other->FAllocBy;
  FBkColor = other->FBkColor;
  FBlendColor = other->FBlendColor;
  FDrawingStyle = other->FDrawingStyle;
  FImageType = other->FImageType;
  FMasked = other->FMasked;
  // The strip is copied, so the two lists do not share images. It is null when the source never
  // made one.
  FStrip = other->FStrip ? std::make_unique<TImageStrip>(*other->FStrip) : nullptr;
  Change();
  EndUpdate();
}

void TCustomImageList::SetWidth(int Value) { ChangeSize(Value, FHeight); }
void TCustomImageList::SetHeight(int Value) { ChangeSize(FWidth, Value); }

void TCustomImageList::ChangeSize(int AWidth, int AHeight) {
  // Sizes below 1 become 1. For example, SetWidth(0) gives a width of 1.
  AWidth = std::max(AWidth, 1);
  AHeight = std::max(AHeight, 1);
  if (AWidth == FWidth && AHeight == FHeight) return;
  FWidth = AWidth;
  FHeight = AHeight;
  // The images have the old size, so they are discarded. The next Handle call makes an empty strip
  // of the new size.
  FStrip.reset();
  Change();
}

void TCustomImageList::SetBkColor(TColor Value) {
  if (Value == FBkColor) return;
  FBkColor = Value;
  // A strip made later takes FBkColor in Handle, so only an existing one needs updating here.
  if (FStrip) FStrip->SetBkColor(ImageListColor(Value));
  Change();
}

void TCustomImageList::SetBlendColor(TColor Value) {
  if (Value == FBlendColor) return;
  FBlendColor = Value;
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (Value == FDrawingStyle) return;
  FDrawingStyle = Value;
  Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
  if (Value == FImageType) return;
  FImageType = Value;
  Change();
}

void TCustomImageList::SetMasked(bool Value) {
  if (Value == FMasked) return;
  FMasked = Value;
  if (FStrip) FStrip->SetMasked(Value);
  Change();
}

HIMAGELIST TCustomImageList::Handle() {
  if (!FStrip) {
    // A new strip takes the current size and mask setting, then the background colour.
    FStrip = std::make_unique<TImageStrip>(FWidth, FHeight, FMasked);
    FStrip->SetBkColor(ImageListColor(FBkColor));
  }
  return FStrip.get();
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  if (!Image || Image->Empty()) return -1;
  // An empty Mask bitmap counts as no mask. The strip then makes transparent only what the bitmap
  // does not cover.
  int index = Handle()->Add(PixelsOf(Image), Mask && !Mask->Empty() ? &PixelsOf(Mask) : nullptr);
  Change();
  return index;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  if (!Image || Image->Empty()) return -1;
  // clNone means no transparent colour, so the image is added as by Add without a mask.
  if (MaskColor == clNone) return Add(Image, nullptr);
  int index = Handle()->AddMasked(PixelsOf(Image), MaskColorOf(PixelsOf(Image), MaskColor));
  Change();
  return index;
}

void TCustomImageList::AddImages(TCustomImageList* Value) {
  if (!Value || Value->Count() == 0) return;
  HIMAGELIST source = Value->Handle();
  // Counted first: a list may add its own images.
  int count = source->Count();
  for (int i = 0; i < count; ++i) {
    // Mask returns a surface by value, so it is kept in a local that the pointer passed to
    // AddImage can refer to.
    TSurface mask = source->Mask(i);
    // AddImage keeps only the leftmost Width columns of each source image.
    Handle()->AddImage(source->Image(i), &mask);
  }
  Change();
}

void TCustomImageList::CheckIndex(int Index) const {
  // Without a strip there are no images, so every index is rejected.
  if (!FStrip || !FStrip->ValidIndex(Index))
    throw EInvalidOperation("Invalid image list index " + std::to_string(Index));
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
  CheckIndex(Index);
  // The index is checked before the image, so a bad index throws even when no image is given.
  if (!Image || Image->Empty()) return;
  FStrip->Replace(Index, PixelsOf(Image), Mask && !Mask->Empty() ? &PixelsOf(Mask) : nullptr);
  Change();
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor) {
  CheckIndex(Index);
  if (!NewImage || NewImage->Empty()) return;
  if (MaskColor == clNone) FStrip->Replace(Index, PixelsOf(NewImage), nullptr);
  else FStrip->ReplaceMasked(Index, PixelsOf(NewImage), MaskColorOf(PixelsOf(NewImage), MaskColor));
  Change();
}

void TCustomImageList::Delete(int Index) {
  CheckIndex(Index);
  FStrip->Remove(Index);
  Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex) {
  // Equal indices return before any check, so Move(5, 5) on an empty list does not throw.
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  FStrip->Move(CurIndex, NewIndex);
  Change();
}

void TCustomImageList::Clear() {
  // Count is 0 when there is no strip, so FStrip is non-null below. Remove(-1) removes every
  // image.
  if (Count() == 0) return;
  FStrip->Remove(-1);
  Change();
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
  // Unlike Replace, a bad index here does nothing rather than throw.
  if (!Image || !FStrip || !FStrip->ValidIndex(Index)) return;
  TSurface pixels = FStrip->Image(Index);
  // The key is chosen before any pixel is overwritten, so it differs from every original colour.
  uint32_t key = UnusedPixel(pixels);
  bool anyTransparent = false;
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) {
      uint32_t& p = pixels.ScanLine(y)[x];
      if (FStrip->IsTransparent(Index, x, y)) {
        p = key;
        anyTransparent = true;
      } else {
        // Visible pixels get full alpha so the bitmap shows them opaque.
        p |= 0xFF000000;
      }
    }
  HBITMAP handle = CreateBitmapFrom(std::move(pixels), 32);
  Image->SetHandle(handle);
  // clDefault is used when no pixel of the image is transparent.
  Image->SetTransparentColor(anyTransparent ? TColor(ColorRefFromPixel(key)) : clDefault);
  Image->SetTransparent(anyTransparent);
}

bool TCustomImageList::GetResource(const std::string& Name, int Width, TColor MaskColor) {
  TSurface strip = ResourcePixels(Name);
  if (strip.Empty()) return false;
  BeginUpdate();
  // Dropping the strip lets Handle build an empty one at the new size.
  FStrip.reset();
  // Example: a 160 x 16 resource with Width 0 gives 16 x 16 images, and the strip is cut into ten
  // of them.
  FWidth = Width > 0 ? Width : strip.Height();
  FHeight = strip.Height();
  if (MaskColor == clNone) {
    Handle()->Add(strip, nullptr);
  } else {
    Handle()->AddMasked(strip, MaskColorOf(strip, MaskColor));
  }
  Change();
  EndUpdate();
  return true;
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
  Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
  // A list without a strip draws nothing, and no strip is made.
  if (!Canvas || !FStrip || !FStrip->ValidIndex(Index)) return;
  DoDraw(Index, Canvas, X, Y, DrawStyleFlags(ADrawingStyle, AImageType), Enabled);
}

void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, unsigned Style, bool Enabled) {
  HDC dc = Canvas->Handle();
  // DX and DY of 0 make the strip draw the image at its full size.
  if (Enabled)
    ImageList_DrawEx(Handle(), Index, dc, X, Y, 0, 0, ImageListColor(FBkColor), ImageListColor(FBlendColor), Style);
  else
    Handle()->DrawDisabled(dc, Index, X, Y);
}

void TCustomImageList::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  // An EndUpdate with no matching BeginUpdate leaves the count at 0.
  if (FUpdateCount == 0 && FChanged) Change();
}

void TCustomImageList::Change() {
  FChanged = true;
  // The change is remembered in FChanged, and EndUpdate sends it once the count returns to 0.
  if (FUpdateCount > 0) return;
  FChanged = false;
  // A link may unregister itself (or others) from its handler.
  std::vector<TChangeLink*> links = FLinks;
  for (TChangeLink* link : links)
    if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) link->Change();
  if (OnChange) OnChange(this);
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  if (!Value || std::find(FLinks.begin(), FLinks.end(), Value) != FLinks.end()) return;
  // A link registered with another list is taken from that list first, so it listens to one list
  // at a time.
  if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
  Value->SetSender(this);
  FLinks.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  auto it = std::find(FLinks.begin(), FLinks.end(), Value);
  if (it == FLinks.end()) return;
  FLinks.erase(it);
  Value->SetSender(nullptr);
}

void TCustomImageList::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Bitmap", [this](TStream* Stream) { ReadData(Stream); }, [this](TStream* Stream) { WriteData(Stream); },
      Count() > 0);
}

void TCustomImageList::ReadData(TStream* Stream) {
  // The stream's remaining bytes are all taken as image-list data.
  Clear();
  std::string data(std::size_t(Stream->Size() - Stream->Position()), '\0');
  Stream->ReadBuffer(data.data(), int64_t(data.size()));
  // The decoder throws on bad data before the size and mask fields are set, so these stay as they
  // were. The images have already been cleared.
  auto strip = std::make_unique<TImageStrip>(DecodeImageListData(data));
  FWidth = strip->Width();
  FHeight = strip->Height();
  FMasked = strip->Masked();
  strip->SetBkColor(ImageListColor(FBkColor));
  FStrip = std::move(strip);
  Change();
}

void TCustomImageList::WriteData(TStream* Stream) {
  // Handle makes an empty strip if there is none. The property is only written when Count is above
  // 0, though.
  std::string data = EncodeImageListData(*Handle());
  Stream->WriteBuffer(data.data(), int64_t(data.size()));
}
