// Regions and the application clip of a device context.
#include "platform/gfx/dc.h"
#include "platform/gfx/raster.h"

#include <algorithm>

int RegionKind(const TRegion& R) {
  if (R.Empty()) return NULLREGION;
  return R.IsRect() ? SIMPLEREGION : COMPLEXREGION;
}

namespace {

TRect LogicalToDeviceRect(HDC DC, int Left, int Top, int Right, int Bottom) {
  TPoint a = DC->LogicalToDevice({Left, Top});
  return {a.X, a.Y, a.X + (Right - Left), a.Y + (Bottom - Top)};
}

// The clip as the application sees it: its own, or the whole visible area.
TRegion CurrentDeviceClip(HDC DC) {
  if (DC->State().HasClip) return DC->State().Clip;
  TRegion r = DC->EffectiveClip();
  r.Offset(-DC->DeviceOrigin().X, -DC->DeviceOrigin().Y);
  return r;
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

int CombineClip(HDC DC, const TRegion& R, int Mode) {
  TRegion clip = CurrentDeviceClip(DC);
  if (!Combine(clip, R, Mode)) return ERROR;
  DC->SetClip(&clip);
  return RegionKind(DC->EffectiveClip());
}

}  // namespace

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom) {
  return new TGdiRegion(TRegion(Rect(std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
                                     std::max(Top, Bottom))));
}

HRGN CreateRectRgnIndirect(const TRect& R) { return CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom); }

int CombineRgn(HRGN Dest, HRGN Source1, HRGN Source2, int Mode) {
  if (!Dest || !Source1 || (Mode != RGN_COPY && !Source2)) return ERROR;
  TRegion r = Source1->Region();
  if (Mode != RGN_COPY && !Combine(r, Source2->Region(), Mode)) return ERROR;
  Dest->Region() = r;
  return RegionKind(r);
}

bool SetRectRgn(HRGN Region, int Left, int Top, int Right, int Bottom) {
  if (!Region) return false;
  Region->Region().SetRect({Left, Top, Right, Bottom});
  return true;
}

int OffsetRgn(HRGN Region, int DX, int DY) {
  if (!Region) return ERROR;
  Region->Region().Offset(DX, DY);
  return RegionKind(Region->Region());
}

bool PtInRegion(HRGN Region, int X, int Y) { return Region && Region->Region().Contains(X, Y); }
bool RectInRegion(HRGN Region, const TRect& R) { return Region && Region->Region().Intersects(R); }
bool EqualRgn(HRGN A, HRGN B) { return A && B && A->Region() == B->Region(); }

int GetRgnBox(HRGN Region, TRect* R) {
  if (!Region) return ERROR;
  *R = Region->Region().BoundingBox();
  return RegionKind(Region->Region());
}

bool FillRgn(HDC DC, HRGN Region, HBRUSH Brush) {
  if (!DC || !Region) return false;
  TRaster raster(DC);
  TBrushSource brush(DC, Brush);
  TPoint o = DC->LogicalToSurface({0, 0});
  for (TRect r : Region->Region().Rects()) {
    OffsetRect(r, o.X, o.Y);
    raster.BrushFill(r, brush, R2_COPYPEN);
  }
  return true;
}

bool PaintRgn(HDC DC, HRGN Region) { return FillRgn(DC, Region, DC->State().Brush); }

bool FrameRgn(HDC DC, HRGN Region, HBRUSH Brush, int Width, int Height) {
  if (!DC || !Region) return false;
  TRegion inner = Region->Region();
  // The frame is what is left after eroding the region by the frame size.
  for (int dy : {-Height, Height}) {
    TRegion moved = Region->Region();
    moved.Offset(0, dy);
    inner.Intersect(moved);
  }
  for (int dx : {-Width, Width}) {
    TRegion moved = Region->Region();
    moved.Offset(dx, 0);
    inner.Intersect(moved);
  }
  TGdiRegion frame(Region->Region() - inner);
  return FillRgn(DC, &frame, Brush);
}

bool InvertRgn(HDC DC, HRGN Region) {
  if (!DC || !Region) return false;
  TRaster raster(DC);
  TPoint o = DC->LogicalToSurface({0, 0});
  for (TRect r : Region->Region().Rects()) {
    OffsetRect(r, o.X, o.Y);
    raster.Fill(r, 0, R2_NOT);
  }
  return true;
}

int SelectClipRgn(HDC DC, HRGN Region) {
  if (!DC) return ERROR;
  DC->SetClip(Region ? &Region->Region() : nullptr);
  return RegionKind(DC->EffectiveClip());
}

int ExtSelectClipRgn(HDC DC, HRGN Region, int Mode) {
  if (!DC) return ERROR;
  if (!Region) {
    if (Mode != RGN_COPY) return ERROR;
    return SelectClipRgn(DC, nullptr);
  }
  return CombineClip(DC, Region->Region(), Mode);
}

int GetClipRgn(HDC DC, HRGN Region) {
  if (!DC || !Region) return -1;
  if (!DC->State().HasClip) return 0;
  Region->Region() = DC->State().Clip;
  return 1;
}

int GetClipBox(HDC DC, TRect* R) {
  if (!DC) return ERROR;
  *R = DC->SurfaceToLogical(DC->EffectiveClip().BoundingBox());
  if (DC->EffectiveClip().Empty()) *R = {};
  return RegionKind(DC->EffectiveClip());
}

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
  return CombineClip(DC, TRegion(LogicalToDeviceRect(DC, Left, Top, Right, Bottom)), RGN_AND);
}

int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
  return CombineClip(DC, TRegion(LogicalToDeviceRect(DC, Left, Top, Right, Bottom)), RGN_DIFF);
}

int OffsetClipRgn(HDC DC, int DX, int DY) {
  if (!DC) return ERROR;
  if (DC->State().HasClip) {
    TRegion clip = DC->State().Clip;
    clip.Offset(DX, DY);
    DC->SetClip(&clip);
  }
  return RegionKind(DC->EffectiveClip());
}

bool PtVisible(HDC DC, int X, int Y) {
  TPoint p = DC->LogicalToSurface({X, Y});
  return DC->EffectiveClip().Contains(p);
}

bool RectVisible(HDC DC, const TRect& R) { return DC->EffectiveClip().Intersects(DC->LogicalToSurfaceRect(R)); }
