/*
 * Implements the device context: its current drawing state, a stack of saved states, the surface
 * it draws on and a cached effective clip. The pen, brush, font and bitmap of the current state
 * and of each saved state each hold one selection, taken by Retain and given back by Release,
 * Select, RestoreState and Close. Points move from logical to device units through the window and
 * viewport origins, then to surface pixels through the device origin. EffectiveClip is rebuilt
 * lazily in mutable members after InvalidateClip or a change of surface size.
 */
#include "platform/gfx/dc.h"
#include "platform/gfx/object_selection_count.h"

#include <algorithm>
#include <utility>

namespace {

// Adds one selection to each object a state holds, skipping empty slots; every fresh or copied
// state needs it so that its later Release balances.
void Retain(const TDCState& s) {
  for (TGdiObject* o : {static_cast<TGdiObject*>(s.Pen), static_cast<TGdiObject*>(s.Brush),
                        static_cast<TGdiObject*>(s.Font), static_cast<TGdiObject*>(s.Bitmap)})
    if (o) o->AddSelection();
}

// Gives back the selections Retain took for the same state.
void Release(const TDCState& s) {
  for (TGdiObject* o : {static_cast<TGdiObject*>(s.Pen), static_cast<TGdiObject*>(s.Brush),
                        static_cast<TGdiObject*>(s.Font), static_cast<TGdiObject*>(s.Bitmap)})
    if (o) o->ReleaseSelection();
}

// One 1x1 one-bit stock bitmap, made on first use and shared by every new memory DC.
TGdiBitmap* StockMonoBitmap() {
  static TGdiBitmap* bitmap = [] {
    auto* b = new TGdiBitmap(1, 1, 1);
    b->MakeStock();
    return b;
  }();
  return bitmap;
}

// Stock objects live as long as the program: looked up once.
void SelectDefaults(TDCState& s) {
  static TGdiPen* const pen = ObjectOf(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  static TGdiBrush* const brush = ObjectOf(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  static TGdiFont* const font = ObjectOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  s.Pen = pen;
  s.Brush = brush;
  s.Font = font;
}

// Registers the DC under DeviceContextHandleKind, so ObjectOf(HDC) finds it only with that kind
// bit.
uintptr_t AddHandle(TDeviceContext* DC) { return GdiHandles().Add(DC, DeviceContextHandleKind); }

// Per-thread count of swaps done by Select for pens, brushes, fonts and bitmaps; regions and
// palettes do not count.
thread_local std::size_t objectSelections = 0;

}  // namespace

std::size_t ObjectSelectionCount() { return objectSelections; }

TDeviceContext::TDeviceContext(TSurface* Surface, TPoint DeviceOrigin, const TRegion& SystemClip) : FHandle(0) {
  // A new surface DC and a kept one being reused both take the same path through Reopen.
  Reopen(Surface, DeviceOrigin, SystemClip);
}

// The handle comes first, then the default objects and the stock bitmap, whose surface becomes the
// target; Retain counts all four selections.
TDeviceContext::TDeviceContext() : FHandle(AddHandle(this)), FMemory(true) {
  SelectDefaults(FState);
  FState.Bitmap = StockMonoBitmap();
  FSurface = &FState.Bitmap->Surface();
  Retain(FState);
}

TDeviceContext::~TDeviceContext() {
  // A kept DC has already been closed and has FHandle 0, so it is not closed a second time.
  if (FHandle) Close();
}

void TDeviceContext::Close() {
  // The handle goes first, so the old HDC finds nothing from here on. FState keeps its pointers,
  // but they no longer hold selections; Reopen overwrites them.
  GdiHandles().Remove(FHandle);
  FHandle = 0;
  Release(FState);
  for (const TDCState& s : FSaved) Release(s);
  FSaved.clear();
}

// Everything is as a new DC has it; a kept DC's clip storage stays for
// its next user.
void TDeviceContext::Reopen(TSurface* Surface, TPoint DeviceOrigin, const TRegion& SystemClip) {
  FHandle = AddHandle(this);
  FSurface = Surface;
  FSurfaceToCome = nullptr;
  FDeviceOrigin = DeviceOrigin;
  FSystemClip = SystemClip;
  // The clip region is moved out, cleared and moved back, so its storage outlives the reset of the
  // rest of the state.
  TRegion clip = std::move(FState.Clip);
  clip.Clear();
  FState = TDCState{};
  FState.Clip = std::move(clip);
  SelectDefaults(FState);
  Retain(FState);
  FClipValid = false;
  FDirty = {};
}

void TDeviceContext::SetDeviceOrigin(TPoint Origin) {
  FDeviceOrigin = Origin;
  InvalidateClip();
}

void TDeviceContext::SetSurfaceToCome(std::function<TSurface*()> Make) {
  // A null FSurface makes the next Surface() call run Make.
  FSurface = nullptr;
  FSurfaceToCome = std::move(Make);
  InvalidateClip();
}

TSurface* TDeviceContext::TakeSurfaceToCome() const {
  // std::exchange empties FSurfaceToCome before Make runs, so Make runs at most once; a null
  // result leaves the DC with no surface.
  FSurface = std::exchange(FSurfaceToCome, nullptr)();
  FClipValid = false;
  return FSurface;
}

void TDeviceContext::AddDirty(const TRect& SurfaceRect) {
  UnionRect(FDirty, FDirty, SurfaceRect);
}

int TDeviceContext::SaveState() {
  // The copy is retained as well, so it owns its own selections; the first save returns 1 and the
  // second returns 2.
  FSaved.push_back(FState);
  Retain(FState);
  return int(FSaved.size());
}

bool TDeviceContext::RestoreState(int Saved) {
  // A negative Saved counts from the top: with 3 saves, -1 gives 3, -3 gives 1 and -4 gives 0,
  // which fails.
  int depth = Saved < 0 ? int(FSaved.size()) + Saved + 1 : Saved;
  if (depth < 1 || depth > int(FSaved.size())) return false;
  while (int(FSaved.size()) > depth) {
    Release(FSaved.back());
    FSaved.pop_back();
  }
  // The restored state's selections pass to the current state, so only the state it replaces is
  // released.
  Release(FState);
  // The saved state is moved back: its clip is not copied again.
  FState = std::move(FSaved.back());
  FSaved.pop_back();
  // A memory DC follows the bitmap of the restored state.
  if (FMemory) FSurface = &FState.Bitmap->Surface();
  InvalidateClip();
  return true;
}

HGDIOBJ TDeviceContext::Select(TGdiObject& Object) {
  // The new object is added before the old one is released, so selecting the object already
  // selected never drops its count to zero on the way.
  auto swap = [&](auto*& slot) -> HGDIOBJ {
    using T = std::remove_reference_t<decltype(*slot)>;
    ++objectSelections;
    T* old = slot;
    Object.AddSelection();
    slot = static_cast<T*>(&Object);
    HGDIOBJ oldHandle = old ? old->Handle() : nullptr;
    if (old) old->ReleaseSelection();
    return oldHandle;
  };
  switch (Object.Kind()) {
    case TGdiObjectKind::Pen: return swap(FState.Pen);
    case TGdiObjectKind::Brush: return swap(FState.Brush);
    case TGdiObjectKind::Font: return swap(FState.Font);
    case TGdiObjectKind::Bitmap: {
      // A surface DC refuses bitmaps and stays unchanged.
      if (!FMemory) return nullptr;
      HGDIOBJ old = swap(FState.Bitmap);
      FSurface = &FState.Bitmap->Surface();
      InvalidateClip();
      return old;
    }
    case TGdiObjectKind::Region: {
      // The region is copied into the clip, and the answer is SIMPLEREGION whatever the region's
      // shape.
      SetClip(&static_cast<TGdiRegion&>(Object).Region());
      return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(SIMPLEREGION));
    }
    // Palettes are not stored; the call answers the palette's own handle.
    case TGdiObjectKind::Palette: return Object.Handle();
  }
  return nullptr;
}

TPoint TDeviceContext::LogicalToDevice(TPoint P) const {
  // With WindowOrg (10,0) and ViewportOrg (5,5), logical (20,20) maps to device (15,25).
  return {P.X - FState.WindowOrg.X + FState.ViewportOrg.X, P.Y - FState.WindowOrg.Y + FState.ViewportOrg.Y};
}

TPoint TDeviceContext::DeviceToLogical(TPoint P) const {
  return {P.X + FState.WindowOrg.X - FState.ViewportOrg.X, P.Y + FState.WindowOrg.Y - FState.ViewportOrg.Y};
}

TPoint TDeviceContext::LogicalToSurface(TPoint P) const {
  TPoint d = LogicalToDevice(P);
  // With device origin (100,50), device (15,25) maps to surface (115,75).
  return {d.X + FDeviceOrigin.X, d.Y + FDeviceOrigin.Y};
}

TRect TDeviceContext::LogicalToSurfaceRect(const TRect& R) const {
  TPoint tl = LogicalToSurface(R.TopLeft());
  // The mapping only translates, so the width and height are kept.
  return {tl.X, tl.Y, tl.X + R.Width(), tl.Y + R.Height()};
}

TRect TDeviceContext::SurfaceToLogical(const TRect& R) const {
  // Subtracts the surface position of logical (0,0), which inverts the translation.
  TPoint origin = LogicalToSurface({0, 0});
  TRect r = R;
  OffsetRect(r, -origin.X, -origin.Y);
  return r;
}

void TDeviceContext::SetClip(const TRegion* DeviceClip) {
  FState.HasClip = DeviceClip != nullptr;
  // The DC's own clip, changed in place by its caller, is not copied.
  if (!DeviceClip) FState.Clip.Clear();
  else if (DeviceClip != &FState.Clip) FState.Clip = *DeviceClip;
  InvalidateClip();
}

TRegion& TDeviceContext::OwnClip() {
  // Without an application clip, the visible area is moved from surface to device units: with
  // origin (100,50), (100,50,300,250) becomes (0,0,200,200).
  if (FState.HasClip) return FState.Clip;
  FState.Clip = EffectiveClip();
  FState.Clip.Offset(-FDeviceOrigin.X, -FDeviceOrigin.Y);
  FState.HasClip = true;
  return FState.Clip;
}

// The clip drawing uses is the system clip and the application clip
// together, so a rectangle cut from one is cut from both.
void TDeviceContext::ExcludeFromClip(const TRect& DeviceRect) {
  OwnClip().Subtract(DeviceRect);
  // An invalid cache is rebuilt later from the updated application clip; a valid one is kept right
  // by cutting the same rectangle shifted into surface coordinates.
  if (!FClipValid) return;
  TRect surfaceRect = DeviceRect;
  OffsetRect(surfaceRect, FDeviceOrigin.X, FDeviceOrigin.Y);
  FEffectiveClip.Subtract(surfaceRect);
}

const TRegion& TDeviceContext::EffectiveClip() const {
  // Surface() may create a pending surface here; with none, the bounds are empty.
  TRect bounds = Surface() ? FSurface->BoundsRect() : TRect{};
  // The cache holds only while the surface keeps the size it was built for.
  if (FClipValid && FClipSurfaceSize == TSize{bounds.Right, bounds.Bottom}) return FEffectiveClip;
  // Worked out again at every clip change: each region is combined where it
  // stands, and copied only when it must move.
  if (FMemory) {
    FEffectiveClip.SetRect(bounds);
  } else {
    FEffectiveClip = FSystemClip;
    TRect visible, box = FSystemClip.BoundingBox();
    IntersectRect(visible, box, bounds);
    // Bounds are intersected only when the system clip reaches outside them.
    if (!(visible == box)) FEffectiveClip.Intersect(bounds);
  }
  if (FState.HasClip && FDeviceOrigin == TPoint{}) {
    FEffectiveClip.Intersect(FState.Clip);
  } else if (FState.HasClip) {
    TRegion app = FState.Clip;
    app.Offset(FDeviceOrigin.X, FDeviceOrigin.Y);
    FEffectiveClip.Intersect(app);
  }
  FClipSurfaceSize = {bounds.Right, bounds.Bottom};
  FClipValid = true;
  return FEffectiveClip;
}

uint32_t TDeviceContext::PixelOf(COLORREF Color) const {
  // Monochrome targets become black or white; otherwise the top byte is dropped before conversion.
  if (Monochrome()) return MonochromePixel(Color);
  return PixelFromColorRef(Color & 0xFFFFFF);
}
