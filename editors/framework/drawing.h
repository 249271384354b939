#pragma once
// Drawing routines shared by the editors, their popups and the inspector:
// cell text, the checkerboard brush and dithering, transparent glyphs,
// image-list images, shadow strips and popup placement. None keeps state.
// Unit qvUtils.

#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/image_strip.h"

class TBitmap;
class TCustomImageList;

// DrawCellText flags.
enum : unsigned {
  ctAlignMask = 0x0003, ctLeft = 0x0000, ctCenter = 0x0001, ctRight = 0x0002,
  ctLineMask = 0x001C, ctTop = 0x0000, ctVCenter = 0x0004, ctBottom = 0x0008, ctWordBreak = 0x0010,
  ctEndEllipsis = 0x0100, ctPathEllipsis = 0x0200, ctFocusRect = 0x0400, ctFocusHugsText = 0x0800,
  ctTransparent = 0x1000, ctPrefix = 0x2000, ctMeasure = 0x4000, ctKeepBkMode = 0x8000
};

// Draws (or, with ctMeasure, measures) one cell text: the first Length
// code points of Text in TextRect inside CellRect. Answers the height the
// cell needs when measuring, else 0; Height (when given) receives the
// text's height when measuring.
int DrawCellText(HDC DC, std::string_view Text, int Length, const TRect& CellRect, const TRect& TextRect,
                 unsigned Flags, HBRUSH Brush, HFONT Font, COLORREF BkColor, COLORREF TextColor,
                 int* Height = nullptr);

// The process's 8x8 checkerboard pattern brush, from the editors' start-up
// to their finalisation: pixel (0,0) and every pixel
// whose column and row have the same parity take the text colour, the
// others the background colour.
HBRUSH CheckerboardBrush();
// Replaces every other pixel of R, in the checkerboard pattern, by Color.
void DitherRectWithColor(HDC DC, const TRect& R, TColor Color);
// Grows the bitmap to at least the given size; never shrinks it.
void EnsureBitmapSize(TBitmap* Bitmap, int Width, int Height);
// Paints Area with Brush and the bitmap's non-transparent pixels at Glyph,
// taken from the bitmap's column SourceX on (one image of a strip).
void DrawTransparentBitmap(HDC DC, HBRUSH Brush, const TRect& Area, TBitmap* Bitmap, const TRect& Glyph,
                           int SourceX = 0);
// Fills the bottom and right strips, ShadowSize thick, of R.
void PaintShadowStrips(HDC DC, const TRect& R, int ShadowSize, HBRUSH Brush);

// The work area of the monitor nearest to Point (the primary one's when
// the system knows no monitor).
TRect GetMonitorWorkArea(TPoint Point);
// Keeps a popup of the given size, proposed at TopLeft under an editor
// OwnerHeight high, inside the work area; it opens above the editor when
// there is more room there.
void FitPopupToWorkArea(TPoint& TopLeft, int Width, int Height, int OwnerHeight);

COLORREF ColorToImageListColor(TColor Color);
void DrawImageListImage(HDC DC, int X, int Y, TCustomImageList* ImageList, int Index);

// DrawCellText's choice of output: a text counts as too wide when it is
// wider than its rectangle, or always with ctPrefix or the word-break line
// mode; it goes through DrawText when it needs prefixes or word breaks, or
// when it is too wide or breaks its line and an ellipsis or the word-break
// bit asks for DrawText; every other text is written with ExtTextOut.
struct TCellTextPath {
  bool TooWide;
  bool ViaDrawText;
};
TCellTextPath ChooseCellTextPath(unsigned Flags, int TextWidth, int RectWidth, bool HasLineBreak);
