/*
 * TBitmap owns one bitmap handle, a monochrome mask built only when asked for, and a memory-DC
 * canvas created on first use. Every handle swap goes through ReplaceHandle, which drops the mask,
 * reselects the new handle into an existing canvas, and only then deletes the old handle. Loading
 * reads BMP bytes from a stream, a resource or a form's "Data" property, decodes them with
 * DecodeBmp and installs the result as a new handle. Saving encodes the current pixels with
 * EncodeBmp. Changed always frees the mask, so the next MaskHandle rebuilds it from the current
 * pixels and transparent colour.
 */
#include "platform/gfx/bitmap.h"

#include "platform/core/filer.h"
#include "platform/core/resources.h"
#include "platform/core/streams.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/graphic_bytes.h"

namespace {

// The canvas of a bitmap: a memory DC with the bitmap selected.
class TBitmapCanvas : public TCanvas {
public:
  // The canvas only points at its bitmap and does not own it.
  explicit TBitmapCanvas(TBitmap* Bitmap) : FBitmap(Bitmap) {}
  ~TBitmapCanvas() override { FreeContext(); }
  // Called after the bitmap's handle is replaced, so an existing DC draws into the new bitmap.
  // Without a DC nothing is needed, because CreateHandle selects whatever Handle() returns at that
  // time.
  void Reselect() {
    if (HandleAllocated()) SelectObject(Handle(), FBitmap->Handle());
  }

protected:
  // Handle() creates an empty bitmap when there is none. The object selected before it is kept so
  // FreeContext can put it back.
  void CreateHandle() override {
    FDC = CreateCompatibleDC(nullptr);
    FOldBitmap = SelectObject(FDC, FBitmap->Handle());
    SetHandle(FDC);
  }

private:
  // The bitmap is deselected by restoring the old object before the DC is deleted. TCanvas is
  // detached first so it no longer refers to the dying DC.
  void FreeContext() {
    if (!FDC) return;
    SetHandle(nullptr);
    SelectObject(FDC, FOldBitmap);
    DeleteDC(FDC);
    FDC = nullptr;
  }

  TBitmap* FBitmap;
  HDC FDC = nullptr;
  HGDIOBJ FOldBitmap = nullptr;
};

// Reads from the stream's current position: up to 14 header bytes, then the rest of the image. For
// example, with 1000 bytes available and a header size of 600, 600 bytes are read and 400 stay in
// the stream. With a header size of 5000 or 10, all 1000 are read. Fewer than 14 bytes are
// returned as they are, for DecodeBmp to refuse.
std::string ReadBmpBytes(TStream* stream) {
  int64_t start = stream->Position();
  int64_t available = stream->Size() - start;
  std::string header(std::size_t(std::min<int64_t>(available, 14)), '\0');
  stream->ReadBuffer(header.data(), int64_t(header.size()));
  int64_t total = available;
  if (header.size() == 14) {
    // Bytes 2 to 5 hold the file size, little-endian. The top byte is widened to uint32_t before
    // its shift so it never lands in an int's sign bit.
    uint32_t fileSize = uint8_t(header[2]) | uint8_t(header[3]) << 8 | uint8_t(header[4]) << 16 |
                        uint32_t(uint8_t(header[5])) << 24;
    // A file size in the header that fits is trusted, so that data after
    // the image stays in the stream; a wrong one means "the rest".
    if (fileSize > 14 && fileSize <= available) total = fileSize;
  }
  std::string data = header;
  data.resize(std::size_t(total));
  if (total > int64_t(header.size())) stream->ReadBuffer(data.data() + header.size(), total - int64_t(header.size()));
  return data;
}

}  // namespace

IMPLEMENT_OBJECT(TBitmap, TGraphic, nullptr);

TBitmap::TBitmap() = default;

// The canvas goes first so its DC deselects the bitmap before the handle is deleted.
TBitmap::~TBitmap() {
  FCanvas.reset();
  FreeMask();
  if (FHandle) DeleteObject(FHandle);
}

// A null source empties the bitmap. A TBitmap source has its pixels copied into a new handle of
// the same bit depth, so the two bitmaps never share a handle. Any other source goes to TGraphic.
void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    ReplaceHandle(nullptr);
    Changed();
    return;
  }
  if (auto* other = dynamic_cast<TBitmap*>(Source)) {
    HBITMAP copy = nullptr;
    // When the other bitmap has no object, copy stays null and this bitmap becomes empty.
    if (TGdiBitmap* source = other->Object()) copy = CreateBitmapFrom(source->Surface(), source->BitsPerPixel());
    ReplaceHandle(copy);
    FPixelFormat = other->FPixelFormat;
    FTransparentColor = other->FTransparentColor;
    FTransparentMode = other->FTransparentMode;
    FIgnorePalette = other->FIgnorePalette;
    TGraphic::SetTransparent(other->Transparent());
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

bool TBitmap::Empty() const { return Width() == 0 || Height() == 0; }
int TBitmap::Width() const { return Object() ? Object()->Width() : 0; }
int TBitmap::Height() const { return Object() ? Object()->Height() : 0; }

// Negative sizes clamp to zero. An unchanged size returns without calling Changed. Pixels()
// creates a handle if there is none.
void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == Width() && AHeight == Height()) return;
  Pixels().Resize(AWidth, AHeight, 0xFFFFFFFF);
  Changed();
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas.reset(new TBitmapCanvas(this));
  return FCanvas.get();
}

// A fresh 0x0 bitmap is made whenever FHandle has no live object, for example when it is null. It
// is 1 bit deep for pf1bit and 32 otherwise.
HBITMAP TBitmap::Handle() {
  if (!Object()) FHandle = CreateBitmap(0, 0, 1, FPixelFormat == pf1bit ? 1 : 32, nullptr);
  return FHandle;
}

TSurface& TBitmap::Pixels() { return ObjectOf(Handle())->Surface(); }

// Passing the current handle is ignored, so ReplaceHandle never deletes the handle it installs.
void TBitmap::SetHandle(HBITMAP Value) {
  if (Value == FHandle) return;
  ReplaceHandle(Value);
  Changed();
}

// FHandle is set before Reselect so the canvas picks up the new handle. The old one is deleted
// last, once no DC has it selected.
void TBitmap::ReplaceHandle(HBITMAP Value) {
  HBITMAP old = FHandle;
  FHandle = Value;
  FreeMask();
  if (FCanvas) static_cast<TBitmapCanvas*>(FCanvas.get())->Reselect();
  if (old) DeleteObject(old);
}

// Cached until FreeMask. Each mask pixel is white where the source pixel's RGB equals the
// transparent colour and black elsewhere; alpha is ignored. With key 0x00FF00, both 0xFF00FF00 and
// 0x8000FF00 give white.
HBITMAP TBitmap::MaskHandle() {
  if (FMask) return FMask;
  FMask = CreateBitmap(Width(), Height(), 1, 1, nullptr);
  // An empty bitmap gets a 0x0 mask without scanning.
  if (Empty()) return FMask;
  uint32_t key = PixelFromColorRef(ColorToRGB(TransparentColor())) & 0xFFFFFF;
  const TSurface& s = Pixels();
  TSurface& mask = ObjectOf(FMask)->Surface();
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      mask.SetPixel(x, y, (s.Pixel(x, y) & 0xFFFFFF) == key ? 0xFFFFFFFF : 0xFF000000);
  return FMask;
}

void TBitmap::FreeMask() {
  if (FMask) DeleteObject(FMask);
  FMask = nullptr;
}

bool TBitmap::Monochrome() const { return Object() && Object()->Monochrome(); }

// Builds a bitmap of the target depth and the same size from the current pixels. Pixels are
// converted only when going to monochrome. FPixelFormat is set before ReplaceHandle, so later
// calls to Handle() see the new format.
void TBitmap::SetMonochrome(bool Value) {
  if (Value == Monochrome()) return;
  HBITMAP converted = CreateBitmap(Width(), Height(), 1, Value ? 1 : 32, nullptr);
  if (TGdiBitmap* source = Object()) {
    TSurface& s = ObjectOf(converted)->Surface();
    s = source->Surface();
    if (Value) {
      // Colours become black or white by brightness.
      for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, MonochromePixel(s.Pixel(x, y)));
    }
  }
  FPixelFormat = Value ? pf1bit : pfDevice;
  ReplaceHandle(converted);
  Changed();
}

// A stored pf1bit on a colour handle reports pfDevice; a monochrome handle always reports pf1bit.
TPixelFormat TBitmap::PixelFormat() const {
  if (Monochrome()) return pf1bit;
  return FPixelFormat == pf1bit ? pfDevice : FPixelFormat;
}

// Only entering or leaving pf1bit converts pixels. Any other format is only recorded, and the
// pixels stay 32 bits.
void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == pf1bit || Monochrome()) SetMonochrome(Value == pf1bit);
  FPixelFormat = Value;
}

// tmFixed together with clDefault falls through to the automatic colour: the bottom-left pixel, or
// clDefault when the bitmap is empty.
TColor TBitmap::TransparentColor() {
  if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
  if (Empty()) return clDefault;
  return TColor(ColorRefFromPixel(Pixels().Pixel(0, Height() - 1)));
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  FTransparentColor = Value;
  // clDefault switches to tmAuto; any other colour switches to tmFixed.
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  FTransparentMode = Value;
  if (Value == tmAuto) FTransparentColor = clDefault;
  Changed();
}

// The mask is freed because the caller may write pixels through the returned row, so the next
// MaskHandle rebuilds it.
uint32_t* TBitmap::ScanLine(int Row) {
  if (Row < 0 || Row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  FreeMask();
  return Pixels().ScanLine(Row);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  LoadFromBytes(ReadBmpBytes(Stream), LoadSource());
}

// Decoding comes first, so an invalid image raises before the current handle is touched.
void TBitmap::LoadFromBytes(std::string_view Data, const std::string& Source) {
  TDecodedImage image = DecodeBmp(Data, Source);
  HBITMAP bitmap = CreateBitmapFrom(std::move(image.Pixels), image.Monochrome ? 1 : 32);
  FPixelFormat = image.Monochrome ? pf1bit : pfDevice;
  ReplaceHandle(bitmap);
  Changed();
}

// Writes at the stream's position. Pixels() creates a handle, so an empty bitmap still writes a
// valid 0x0 file.
void TBitmap::SaveToStream(TStream* Stream) {
  std::vector<uint8_t> bytes = EncodeBmp(Pixels(), Monochrome());
  Stream->WriteBuffer(bytes.data(), int64_t(bytes.size()));
}

void TBitmap::DefineProperties(TFiler* Filer) {
  TGraphic::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Data",
      [this](TStream* Stream) {
        TGraphicBytes bytes(Stream);
        // Empty property data empties the bitmap.
        if (bytes.Data().empty()) Assign(nullptr);
        else LoadFromBytes(bytes.Data(), "data");
      },
      [this](TStream* Stream) { SaveToStream(Stream); }, !Empty());
}

void TBitmap::LoadFromResourceName(const std::string& Name) {
  // The "bitmaps/<Name>.bmp" resource wins over a resource named exactly Name.
  std::string_view data = FindResource("bitmaps/" + Name + ".bmp");
  if (data.empty()) data = FindResource(Name);
  if (data.empty()) throw EInvalidGraphic("Resource " + Name + " not found");
  LoadFromBytes(data, Name);
}

// With Transparent set, the bitmap is stretched to R, skipping pixels of the transparent colour.
// Otherwise StretchBlt uses the destination's CopyMode.
void TBitmap::Draw(TCanvas* Canvas, const TRect& R) {
  if (Empty()) return;
  HDC dest = Canvas->Handle();
  HDC source = this->Canvas()->Handle();
  if (Transparent()) {
    TransparentBlt(dest, R.Left, R.Top, R.Width(), R.Height(), source, 0, 0, Width(), Height(),
                   ColorToRGB(TransparentColor()));
    return;
  }
  COLORREF text = GetTextColor(dest), back = GetBkColor(dest);
  // A mono-to-colour transfer paints 0 bits in the text colour and 1 bits in the background
  // colour. Black text on a white background keeps the image's own black and white. Both colours
  // are restored afterwards.
  if (Monochrome()) {
    SetTextColor(dest, 0x000000);
    SetBkColor(dest, 0xFFFFFF);
  }
  StretchBlt(dest, R.Left, R.Top, R.Width(), R.Height(), source, 0, 0, Width(), Height(), Canvas->CopyMode());
  SetTextColor(dest, text);
  SetBkColor(dest, back);
}

void TBitmap::Changed() {
  FreeMask();
  TGraphic::Changed();
}
