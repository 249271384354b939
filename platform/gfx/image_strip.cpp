/*
 * Stores images of one size and, when masked, a mask per image at the same index. In a mask, white
 * marks transparent and black opaque. While masking is on, FMasks always has as many entries as
 * FImages. Adding cuts a strip into Width-wide pieces, with the mask taken from a mask surface or
 * from a key colour. Replacing builds a one-image temporary strip the same way and moves its entry
 * in. Drawing composes the pixels and copies them to the device context, using the mask where the
 * background must show.
 */
#include "platform/gfx/image_strip.h"

#include <algorithm>

namespace {

constexpr uint32_t kOpaque = 0xFF000000;       // a mask pixel that shows the image
constexpr uint32_t kTransparent = 0xFFFFFFFF;  // a mask pixel that keeps the background
constexpr DWORD kDestCopy = 0x00AA0029;

uint32_t Mix(uint32_t Pixel, uint32_t Toward, int Percent) {
  uint32_t result = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    int a = int((Pixel >> shift) & 0xFF), b = int((Toward >> shift) & 0xFF);
    // Each channel is mixed with rounding. Example: 200 toward 0 at 25 percent gives (200 * 75 +
    // 50) / 100 = 150. Alpha is forced to 0xFF.
    result |= uint32_t((a * (100 - Percent) + b * Percent + 50) / 100) << shift;
  }
  return result;
}

// Copies Colour to (X, Y); where Mask is white the background stays.
void PutPixels(HDC DC, int X, int Y, const TSurface& Colour, const TSurface* Mask) {
  HDC source = CreateCompatibleDC(DC);
  HBITMAP bitmap = CreateBitmapFrom(Colour, 32);
  HGDIOBJ old = SelectObject(source, bitmap);
  if (Mask) {
    HBITMAP mono = CreateBitmapFrom(*Mask, 1);
    MaskBlt(DC, X, Y, Colour.Width(), Colour.Height(), source, 0, 0, mono, 0, 0, MAKEROP4(kDestCopy, SRCCOPY));
    DeleteObject(mono);
  } else {
    BitBlt(DC, X, Y, Colour.Width(), Colour.Height(), source, 0, 0, SRCCOPY);
  }
  // The old object is selected back before the bitmap is deleted, because a GDI object should not
  // be deleted while it is still selected into a context.
  SelectObject(source, old);
  DeleteObject(bitmap);
  DeleteDC(source);
}

// Room for More pictures at once, growing as push_back does.
void MakeRoom(std::vector<TSurface>& Pictures, int More) {
  const std::size_t needed = Pictures.size() + std::size_t(More);
  // Growth at least doubles. Example: with size 4 and capacity 4, adding 1 reserves 8, while
  // adding 10 reserves 14.
  if (needed > Pictures.capacity()) Pictures.reserve(std::max(needed, 2 * Pictures.capacity()));
}

TSurface TopLeft(const TSurface& S, int Width, int Height) {
  // A surface already of the wanted size is returned as it is, with no copy into a new surface.
  if (Width == S.Width() && Height == S.Height()) return S;
  TSurface part(Width, Height);
  part.CopyFrom(S, S.BoundsRect(), 0, 0);
  return part;
}

}  // namespace

TImageStrip::TImageStrip(int Width, int Height, bool Masked)
    : FWidth(std::max(Width, 1)), FHeight(std::max(Height, 1)), FMasked(Masked) {}

void TImageStrip::SetMasked(bool Value) {
  if (Value == FMasked) return;
  FMasked = Value;
  FMasks.clear();
  // Turning masking on gives each existing image an all-opaque mask. Turning it off drops the
  // masks.
  if (Value) FMasks.assign(FImages.size(), TSurface(FWidth, FHeight, kOpaque));
}

TSurface TImageStrip::Piece(const TSurface& Strip, int Column, uint32_t Outside) const {
  // The part of the piece outside the strip keeps the Outside colour.
  TSurface piece(FWidth, FHeight, Outside);
  piece.CopyFrom(Strip, Bounds(Column * FWidth, 0, FWidth, FHeight), 0, 0);
  return piece;
}

// Piece Column's mask: what Strip does not cover is transparent, and so is
// what Mask (cut alike) holds as not black.
TSurface TImageStrip::PieceMask(const TSurface& Strip, const TSurface* Mask, int Column) const {
  TSurface mask(FWidth, FHeight, kTransparent);
  // Example: a 10-wide strip with Width 16 has columns 0 to 9 opaque and columns 10 to 15
  // transparent.
  mask.FillRect(Rect(0, 0, Strip.Width() - Column * FWidth, Strip.Height()), kOpaque);
  if (!Mask) return mask;
  TSurface given = Piece(*Mask, Column, kTransparent);
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x)
      if (given.Pixel(x, y) & 0xFFFFFF) mask.SetPixel(x, y, kTransparent);
  return mask;
}

TSurface TImageStrip::PieceMaskOfColor(const TSurface& Strip, int Column, uint32_t Key) const {
  TSurface mask(FWidth, FHeight, kTransparent);
  const int left = Column * FWidth;
  // The loop is clamped to the strip, so pixels past its edge stay transparent.
  const int width = std::min(FWidth, Strip.Width() - left), height = std::min(FHeight, Strip.Height());
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = Strip.ScanLine(y) + left;
    uint32_t* out = mask.ScanLine(y);
    for (int x = 0; x < width; ++x) out[x] = (in[x] & 0xFFFFFF) == Key ? kTransparent : kOpaque;
  }
  return mask;
}

template <class MaskOfColumn>
int TImageStrip::AddPieces(const TSurface& Strip, MaskOfColumn MaskOf) {
  if (Strip.Empty()) return -1;
  const int first = Count();
  // Pieces round down to at least 1. A 40-wide strip with Width 16 gives 2 pieces, and its last 8
  // columns are dropped. A 10-wide strip gives 1 padded piece.
  const int pieces = std::max(1, Strip.Width() / FWidth);
  MakeRoom(FImages, pieces);
  if (FMasked) MakeRoom(FMasks, pieces);
  for (int i = 0; i < pieces; ++i) {
    FImages.push_back(Piece(Strip, i, kOpaque));
    if (FMasked) FMasks.push_back(MaskOf(i));
  }
  // The return value is the index of the first image added, or -1 for an empty strip.
  return first;
}

int TImageStrip::Add(const TSurface& Strip, const TSurface* Mask) {
  return AddPieces(Strip, [&](int Column) { return PieceMask(Strip, Mask, Column); });
}

int TImageStrip::AddImage(const TSurface& Image, const TSurface* Mask) {
  // Cutting to at most Width columns makes Add produce exactly one piece.
  return Add(LeftPart(Image), Mask);
}

// Each piece's mask is made from the strip in place: no mask of the whole
// strip is made and cut up.
int TImageStrip::AddMasked(const TSurface& Strip, COLORREF MaskColor) {
  // Only RGB is compared, so the key colour matches whatever the pixel's alpha.
  const uint32_t key = PixelFromColorRef(MaskColor) & 0xFFFFFF;
  return AddPieces(Strip, [&](int Column) { return PieceMaskOfColor(Strip, Column, key); });
}

TSurface TImageStrip::LeftPart(const TSurface& Image) const {
  return TopLeft(Image, std::min(Image.Width(), FWidth), Image.Height());
}

bool TImageStrip::TakeFirst(int Index, TImageStrip& One) {
  // One has the same size and mask setting, and its image was not empty, so its index 0 exists.
  FImages[std::size_t(Index)] = std::move(One.FImages[0]);
  if (FMasked) FMasks[std::size_t(Index)] = std::move(One.FMasks[0]);
  return true;
}

bool TImageStrip::Replace(int Index, const TSurface& Image, const TSurface* Mask) {
  if (!ValidIndex(Index) || Image.Empty()) return false;
  // The temporary strip reuses Add's cutting and masking, so a replaced image matches an added
  // one.
  TImageStrip one(FWidth, FHeight, FMasked);
  one.AddImage(Image, Mask);
  return TakeFirst(Index, one);
}

bool TImageStrip::ReplaceMasked(int Index, const TSurface& Image, COLORREF MaskColor) {
  if (!ValidIndex(Index) || Image.Empty()) return false;
  TImageStrip one(FWidth, FHeight, FMasked);
  one.AddMasked(LeftPart(Image), MaskColor);
  return TakeFirst(Index, one);
}

bool TImageStrip::Remove(int Index) {
  // Index -1 removes every image and mask.
  if (Index == -1) {
    FImages.clear();
    FMasks.clear();
    return true;
  }
  if (!ValidIndex(Index)) return false;
  FImages.erase(FImages.begin() + Index);
  if (FMasked) FMasks.erase(FMasks.begin() + Index);
  return true;
}

bool TImageStrip::Move(int From, int To) {
  if (!ValidIndex(From) || !ValidIndex(To)) return false;
  auto shift = [&](std::vector<TSurface>& v) {
    // The entry is erased, then inserted at To in the shortened vector. Example: Move(0, 2) turns
    // [a, b, c, d] into [b, c, a, d].
    TSurface moving = std::move(v[std::size_t(From)]);
    v.erase(v.begin() + From);
    v.insert(v.begin() + To, std::move(moving));
  };
  shift(FImages);
  if (FMasked) shift(FMasks);
  return true;
}

TSurface TImageStrip::Mask(int Index) const {
  if (FMasked) return FMasks[std::size_t(Index)];
  // An unmasked strip answers an all-opaque mask.
  return TSurface(FWidth, FHeight, kOpaque);
}

bool TImageStrip::IsTransparent(int Index, int X, int Y) const {
  return FMasked && (FMasks[std::size_t(Index)].Pixel(X, Y) & 0xFFFFFF) != 0;
}

bool TImageStrip::Draw(HDC DC, int Index, int X, int Y, int DX, int DY, COLORREF Bk, COLORREF Fg,
                       unsigned Style) const {
  if (!ObjectOf(DC) || !ValidIndex(Index)) return false;
  // A DX or DY of 0 or less means the full size, and larger values are capped at it.
  int width = DX > 0 ? std::min(DX, FWidth) : FWidth, height = DY > 0 ? std::min(DY, FHeight) : FHeight;
  TSurface mask = TopLeft(Mask(Index), width, height);
  if (Style & ILD_MASK) {
    PutPixels(DC, X, Y, mask, nullptr);
    return true;
  }
  TSurface colour = TopLeft(Image(Index), width, height);
  int blend = (Style & ILD_BLEND50) ? 50 : (Style & ILD_BLEND25) ? 25 : 0;
  if (Fg == CLR_DEFAULT) Fg = GetSysColor(COLOR_HIGHLIGHT);
  if (Bk == CLR_DEFAULT) Bk = FBkColor;
  // ILD_TRANSPARENT overrides any background, including a default one resolved just above.
  if (Style & ILD_TRANSPARENT) Bk = CLR_NONE;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t& p = colour.ScanLine(y)[x];
      // With no background colour a transparent pixel keeps its value, and the mask later lets the
      // device background show through. Otherwise the pixel is filled with Bk.
      if (IsTransparent(Index, x, y)) p = Bk == CLR_NONE ? p : PixelFromColorRef(Bk);
      else p = blend && Fg != CLR_NONE ? Mix(p, PixelFromColorRef(Fg), blend) : p | 0xFF000000;
    }
  // A mask is used only when the strip is masked and there is no background fill. Otherwise the
  // composed pixels are copied opaque.
  PutPixels(DC, X, Y, colour, FMasked && Bk == CLR_NONE ? &mask : nullptr);
  return true;
}

bool TImageStrip::DrawDisabled(HDC DC, int Index, int X, int Y) const {
  if (!ObjectOf(DC) || !ValidIndex(Index)) return false;
  const TSurface& image = Image(Index);
  auto inShape = [&](int x, int y) {
    // Pure white pixels are left out of the embossed shape, as are the transparent ones.
    return !IsTransparent(Index, x, y) && (image.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  };
  // The surfaces are one pixel larger on each side to fit the highlight's offset.
  TSurface colour(FWidth + 1, FHeight + 1), mask(FWidth + 1, FHeight + 1, kTransparent);
  uint32_t light = PixelFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
  uint32_t shadow = PixelFromColorRef(GetSysColor(COLOR_BTNSHADOW));
  for (int pass = 0; pass < 2; ++pass)
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x) {
        if (!inShape(x, y)) continue;
        // Pass 0 draws the highlight shifted by one pixel down and right. Pass 1 then draws the
        // shadow unshifted over it, so only the highlight's outer edge stays visible.
        int at = pass == 0 ? 1 : 0;
        colour.SetPixel(x + at, y + at, pass == 0 ? light : shadow);
        mask.SetPixel(x + at, y + at, kOpaque);
      }
  PutPixels(DC, X, Y, colour, &mask);
  return true;
}

bool ImageList_DrawEx(HIMAGELIST List, int Index, HDC DC, int X, int Y, int DX, int DY, COLORREF Bk,
                      COLORREF Fg, unsigned Style) {
  // A null list draws nothing and answers false.
  return List && List->Draw(DC, Index, X, Y, DX, DY, Bk, Fg, Style);
}

int ImageList_GetImageCount(HIMAGELIST List) { return List ? List->Count() : 0; }
