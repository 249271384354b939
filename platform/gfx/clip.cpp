// Regions and the application clip of a device context.
#include "platform/gfx/dc.h"
#include "platform/gfx/raster.h"

#include <algorithm>

// An empty region is NULLREGION, a single rectangle SIMPLEREGION, anything else COMPLEXREGION.
int RegionKind(const TRegion& R) {
  if (R.Empty()) return NULLREGION;
  return R.IsRect() ? SIMPLEREGION : COMPLEXREGION;
}

namespace {

TRect LogicalToDeviceRect(TDeviceContext* DC, int Left, int Top, int Right, int Bottom) {
  // Only the top-left corner is transformed and the size is kept, so this shifts without scaling.
  // With the logical origin at device (5, 5), (0, 0, 10, 10) becomes (5, 5, 15, 15).
  TPoint a = DC->LogicalToDevice({Left, Top});
  return {a.X, a.Y, a.X + (Right - Left), a.Y + (Bottom - Top)};
}

// Dest becomes Dest combined with Source by a RGN_ mode; false for an unknown mode.
bool Combine(TRegion& Dest, const TRegion& Source, int Mode) {
  switch (Mode) {
    case RGN_AND: Dest.Intersect(Source); return true;
    case RGN_OR: Dest.Union(Source); return true;
    case RGN_XOR: Dest.Xor(Source); return true;
    case RGN_DIFF: Dest.Subtract(Source); return true;
    case RGN_COPY: Dest = Source; return true;
    default: return false;
  }
}

// The DC's own clip is combined in place: a change costs the part it
// changes, not a copy of the clip.
int CombineClip(TDeviceContext* DC, const TRegion& R, int Mode) {
  if (!DC) return ERROR;
  // This range check relies on RGN_AND to RGN_COPY being consecutive values, so Combine's
  // unknown-mode case is not reached from here.
  if (Mode < RGN_AND || Mode > RGN_COPY) return ERROR;
  TRegion& clip = DC->OwnClip();
  Combine(clip, R, Mode);
  DC->SetClip(&clip);  // tells the DC its clip changed
  // The answer describes the effective clip, which can differ from the DC's own clip.
  return RegionKind(DC->EffectiveClip());
}

// Fills the region (logical units) with a brush; Region may be one no handle names.
bool FillRegion(TDeviceContext* DC, const TRegion& Region, const TGdiBrush* Brush) {
  TRaster raster(DC);
  TBrushSource brush(DC, Brush);
  // Only translation is applied: each rectangle is shifted by where logical (0, 0) lies on the
  // surface, then filled with a plain copy.
  TPoint o = DC->LogicalToSurface({0, 0});
  for (TRect r : Region.Rects()) {
    OffsetRect(r, o.X, o.Y);
    raster.BrushFill(r, brush, R2_COPYPEN);
  }
  return true;
}

}  // namespace

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom) {
  // Corners are put in order, so CreateRectRgn(10, 10, 0, 0) gives the same region as
  // CreateRectRgn(0, 0, 10, 10).
  auto* region = new TGdiRegion(TRegion(Rect(std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
                                              std::max(Top, Bottom))));
  return HandleOf<HRGN>(region);
}

HRGN CreateRectRgnIndirect(const TRect& R) { return CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom); }

int CombineRgn(HRGN Dest, HRGN Source1, HRGN Source2, int Mode) {
  TGdiRegion* dest = ObjectOf(Dest);
  TGdiRegion* source1 = ObjectOf(Source1);
  TGdiRegion* source2 = ObjectOf(Source2);
  // RGN_COPY needs only Source1; every other mode needs both sources.
  if (!dest || !source1 || (Mode != RGN_COPY && !source2)) return ERROR;
  if (Mode == RGN_COPY) {
    dest->Region() = source1->Region();
  } else if (dest == source1) {
    // In place: a large region and a small change cost the change alone.
    if (!Combine(dest->Region(), source2->Region(), Mode)) return ERROR;
  } else {
    // Working on a copy leaves Dest untouched on an unknown mode, and still reads Source2 intact
    // when Dest is Source2.
    TRegion r = source1->Region();
    if (!Combine(r, source2->Region(), Mode)) return ERROR;
    dest->Region() = std::move(r);
  }
  return RegionKind(dest->Region());
}

bool SetRectRgn(HRGN Region, int Left, int Top, int Right, int Bottom) {
  TGdiRegion* region = ObjectOf(Region);
  if (!region) return false;
  // Unlike CreateRectRgn, the corners are used as given.
  region->Region().SetRect({Left, Top, Right, Bottom});
  return true;
}

int OffsetRgn(HRGN Region, int DX, int DY) {
  TGdiRegion* region = ObjectOf(Region);
  if (!region) return ERROR;
  region->Region().Offset(DX, DY);
  return RegionKind(region->Region());
}

bool PtInRegion(HRGN Region, int X, int Y) {
  TGdiRegion* region = ObjectOf(Region);
  return region && region->Region().Contains(X, Y);
}
bool RectInRegion(HRGN Region, const TRect& R) {
  TGdiRegion* region = ObjectOf(Region);
  return region && region->Region().Intersects(R);
}
bool EqualRgn(HRGN A, HRGN B) {
  TGdiRegion *a = ObjectOf(A), *b = ObjectOf(B);
  return a && b && a->Region() == b->Region();
}

int GetRgnBox(HRGN Region, TRect* R) {
  TGdiRegion* region = ObjectOf(Region);
  if (!region) return ERROR;
  *R = region->Region().BoundingBox();
  return RegionKind(region->Region());
}

bool FillRgn(HDC DC, HRGN Region, HBRUSH Brush) {
  TDeviceContext* dc = ObjectOf(DC);
  TGdiRegion* region = ObjectOf(Region);
  return dc && region && FillRegion(dc, region->Region(), ObjectOf(Brush));
}

bool PaintRgn(HDC DC, HRGN Region) {
  TDeviceContext* dc = ObjectOf(DC);
  TGdiRegion* region = ObjectOf(Region);
  // PaintRgn fills with the brush currently selected into the DC, where FillRgn uses the given
  // one.
  return dc && region && FillRegion(dc, region->Region(), dc->State().Brush);
}

bool FrameRgn(HDC DC, HRGN Region, HBRUSH Brush, int Width, int Height) {
  TDeviceContext* dc = ObjectOf(DC);
  TGdiRegion* region = ObjectOf(Region);
  if (!dc || !region) return false;
  // The region is intersected with itself shifted up and down by Height and left and right by
  // Width; what remains is at least that far from every edge. For a (0, 0, 10, 10) rectangle with
  // Width and Height of 1, inner is (1, 1, 9, 9), so the frame is the one-pixel ring.
  TRegion inner = region->Region();
  // The frame is what is left after eroding the region by the frame size.
  for (int dy : {-Height, Height}) {
    TRegion moved = region->Region();
    moved.Offset(0, dy);
    inner.Intersect(moved);
  }
  for (int dx : {-Width, Width}) {
    TRegion moved = region->Region();
    moved.Offset(dx, 0);
    inner.Intersect(moved);
  }
  return FillRegion(dc, region->Region() - inner, ObjectOf(Brush));
}

bool InvertRgn(HDC DC, HRGN Region) {
  TDeviceContext* dc = ObjectOf(DC);
  TGdiRegion* region = ObjectOf(Region);
  if (!dc || !region) return false;
  TRaster raster(dc);
  TPoint o = dc->LogicalToSurface({0, 0});
  for (TRect r : region->Region().Rects()) {
    OffsetRect(r, o.X, o.Y);
    // R2_NOT ignores the colour and inverts each pixel, so inverting twice restores the region.
    raster.Fill(r, 0, R2_NOT);
  }
  return true;
}

int SelectClipRgn(HDC DC, HRGN Region) {
  TDeviceContext* dc = ObjectOf(DC);
  TGdiRegion* region = ObjectOf(Region);
  // A null Region is allowed and removes the clip; a non-null handle that names no region is an
  // error.
  if (!dc || (Region && !region)) return ERROR;
  dc->SetClip(region ? &region->Region() : nullptr);
  return RegionKind(dc->EffectiveClip());
}

int ExtSelectClipRgn(HDC DC, HRGN Region, int Mode) {
  // A null region only makes sense with RGN_COPY, which clears the clip; any other mode gives
  // ERROR.
  if (!Region) return Mode == RGN_COPY ? SelectClipRgn(DC, nullptr) : ERROR;
  TGdiRegion* region = ObjectOf(Region);
  return region ? CombineClip(ObjectOf(DC), region->Region(), Mode) : ERROR;
}

int GetClipRgn(HDC DC, HRGN Region) {
  TDeviceContext* dc = ObjectOf(DC);
  TGdiRegion* region = ObjectOf(Region);
  if (!dc || !region) return -1;
  // Answers 0 and leaves Region unchanged when the DC has no application clip, or 1 after copying
  // the clip into it.
  if (!dc->State().HasClip) return 0;
  region->Region() = dc->State().Clip;
  return 1;
}

int GetClipBox(HDC DC, TRect* R) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return ERROR;
  *R = dc->SurfaceToLogical(dc->EffectiveClip().BoundingBox());
  // An empty clip gives an all-zero rectangle rather than a converted empty box.
  if (dc->EffectiveClip().Empty()) *R = {};
  return RegionKind(dc->EffectiveClip());
}

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return ERROR;
  // The rectangle is converted to device units and ANDed with the DC's own clip in place.
  return CombineClip(dc, TRegion(LogicalToDeviceRect(dc, Left, Top, Right, Bottom)), RGN_AND);
}

int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return ERROR;
  dc->ExcludeFromClip(LogicalToDeviceRect(dc, Left, Top, Right, Bottom));
  return RegionKind(dc->EffectiveClip());
}

int OffsetClipRgn(HDC DC, int DX, int DY) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return ERROR;
  // With no clip there is nothing to move, but the kind of the effective clip is still answered.
  if (dc->State().HasClip) {
    TRegion clip = dc->State().Clip;
    clip.Offset(DX, DY);
    dc->SetClip(&clip);
  }
  return RegionKind(dc->EffectiveClip());
}

bool PtVisible(HDC DC, int X, int Y) {
  TDeviceContext* dc = ObjectOf(DC);
  // The point is converted to surface units before it is tested against the clip.
  return dc && dc->EffectiveClip().Contains(dc->LogicalToSurface({X, Y}));
}

bool RectVisible(HDC DC, const TRect& R) {
  TDeviceContext* dc = ObjectOf(DC);
  return dc && dc->EffectiveClip().Intersects(dc->LogicalToSurfaceRect(R));
}
