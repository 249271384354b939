#pragma once
// DrawBarGlyph: a button's image in a bar cell, drawn off screen and copied
// onto the target in one piece. The image is an image list's image or a
// bitmap; the colour of its bottom-left pixel is transparent. Enabled
// images may be grayed, lightened (flat and at rest) or raised over a
// shadow (flat and hot); disabled ones are embossed from their silhouette.
// Unit qvBar.

#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"

class TBitmap;
class TCustomImageList;

struct TqvBarGlyphState {
  bool Pressed = false;
  bool Down = false;
  bool Selected = false;
  bool Flat = false;
  bool Grayed = false;
  bool Enabled = true;
};

// CellRect and GlyphRect are in DC's coordinates, the glyph inside the
// cell; ImageListBkColor is what an image list's image is drawn on. Glyph
// is used when it is not empty, else image ImageIndex of Images.
void DrawBarGlyph(HDC DC, HBRUSH BkBrush, const TRect& CellRect, const TRect& GlyphRect, TColor ImageListBkColor,
                  const TqvBarGlyphState& State, int ImageIndex, TCustomImageList* Images, TBitmap* Glyph);
