#pragma once
// The platform's image list: a row of images of one size, each with a mask
// when the list is masked, and its drawing call ImageList_DrawEx. Masks are
// kept like monochrome bitmaps (white = 1 = transparent, black = opaque).
// TCustomImageList wraps one as its handle.

#include <vector>

#include "platform/gfx/dc.h"

// Colours of ImageList_DrawEx: no colour, and the list's (or the system's) own.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Drawing styles.
enum : unsigned {
  ILD_NORMAL = 0x0000, ILD_TRANSPARENT = 0x0001, ILD_BLEND25 = 0x0002, ILD_FOCUS = ILD_BLEND25,
  ILD_BLEND50 = 0x0004, ILD_SELECTED = ILD_BLEND50, ILD_BLEND = ILD_BLEND50, ILD_MASK = 0x0010
};

class TImageStrip {
public:
  TImageStrip(int Width, int Height, bool Masked);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return int(FImages.size()); }
  bool Masked() const { return FMasked; }
  // Dropping the masks makes every image opaque; adding them starts opaque.
  void SetMasked(bool Value);
  COLORREF BkColor() const { return FBkColor; }
  void SetBkColor(COLORREF Value) { FBkColor = Value; }
  bool ValidIndex(int Index) const { return Index >= 0 && Index < Count(); }

  // Adds Strip cut into Width-wide images (at least one; a narrow or short
  // strip is padded with transparent pixels). Mask, when given, is cut
  // alike. Answers the index of the first image, -1 for an empty strip.
  int Add(const TSurface& Strip, const TSurface* Mask);
  // Adds one image: the left part of Image as wide as the list's images,
  // never split into several. Mask, when given, is cut alike.
  int AddImage(const TSurface& Image, const TSurface* Mask);
  // The pixels of MaskColor become transparent.
  int AddMasked(const TSurface& Strip, COLORREF MaskColor);
  bool Replace(int Index, const TSurface& Image, const TSurface* Mask);
  bool ReplaceMasked(int Index, const TSurface& Image, COLORREF MaskColor);
  // Index -1 removes every image.
  bool Remove(int Index);
  bool Move(int From, int To);

  const TSurface& Image(int Index) const { return FImages[std::size_t(Index)]; }
  // A mask of black and white pixels; every pixel opaque in an unmasked list.
  TSurface Mask(int Index) const;
  bool IsTransparent(int Index, int X, int Y) const;

  // See ImageList_DrawEx.
  bool Draw(HDC DC, int Index, int X, int Y, int DX, int DY, COLORREF Bk, COLORREF Fg, unsigned Style) const;
  // The disabled look: the image's shape (its opaque pixels that are not
  // white) embossed in BtnHighlight one pixel down and right and BtnShadow.
  bool DrawDisabled(HDC DC, int Index, int X, int Y) const;

private:
  TSurface Piece(const TSurface& Strip, int Column, uint32_t Outside) const;
  TSurface PieceMask(const TSurface& Strip, const TSurface* Mask, int Column) const;
  // Column's mask: Key pixels (the mask colour's, 0xRRGGBB) and what the
  // strip does not cover are transparent.
  TSurface PieceMaskOfColor(const TSurface& Strip, int Column, uint32_t Key) const;
  // Strip's pieces, each masked (in a masked list) by MaskOf(its column).
  template <class MaskOfColumn>
  int AddPieces(const TSurface& Strip, MaskOfColumn MaskOf);
  // The left part of Image as wide as the list's images.
  TSurface LeftPart(const TSurface& Image) const;
  // Index's image (and mask) becomes One's first.
  bool TakeFirst(int Index, TImageStrip& One);

  int FWidth;
  int FHeight;
  bool FMasked;
  COLORREF FBkColor = CLR_NONE;
  std::vector<TSurface> FImages;
  std::vector<TSurface> FMasks;  // one per image when masked
};

using HIMAGELIST = TImageStrip*;

// Draws image Index of List at (X, Y), DX x DY pixels of it (0: the whole
// width or height). Bk fills the transparent pixels of a masked list
// (CLR_NONE or ILD_TRANSPARENT: they keep the background; CLR_DEFAULT: the
// list's own background colour). ILD_FOCUS blends the opaque pixels 25 %
// and ILD_SELECTED 50 % toward Fg (CLR_DEFAULT: the Highlight colour;
// CLR_NONE: no blend). ILD_MASK draws the mask instead of the image. An
// index outside the list draws nothing and answers false.
bool ImageList_DrawEx(HIMAGELIST List, int Index, HDC DC, int X, int Y, int DX, int DY, COLORREF Bk,
                      COLORREF Fg, unsigned Style);
int ImageList_GetImageCount(HIMAGELIST List);
