#include "platform/win/paint.h"

#include <optional>
#include <utility>

#include "platform/win/caret.h"
#include "platform/win/kept_pixels.h"
#include "platform/win/message_send.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_system.h"

namespace {
bool NeedsPaint(const TWindowRecord& Rec) { return !Rec.UpdateRegion.Empty() || Rec.FrameNeeded; }

bool ReachesChildren(const TWindowRecord& Rec, UINT Flags) {
  if (Flags & RDW_ALLCHILDREN) return true;
  if (Flags & RDW_NOCHILDREN) return false;
  return !(Rec.Style & WS_CLIPCHILDREN);
}

// A region inside the client area, as most are, is applied without a
// clipped copy.
std::optional<TRegion> ClippedCopy(const TRegion& Region, const TRect& Client) {
  if (Region.Empty() || ContainsWhole(Client, Region.BoundingBox())) return std::nullopt;
  std::optional<TRegion> copy = Region;
  copy->Intersect(Client);
  return copy;
}

bool IsEmptyArea(const TRegion& Region) { return Region.Empty(); }
bool IsEmptyArea(const TRect& Rect) { return IsRectEmpty(Rect); }

// Area is a region or a rectangle, clipped to the client area.
template <class TArea>
void ApplyClipped(TWindowRecord& Rec, const TArea& Clipped, UINT Flags) {
  if (Flags & RDW_INVALIDATE) {
    Rec.UpdateRegion.Union(Clipped);
    if ((Flags & RDW_ERASE) && !IsEmptyArea(Clipped)) Rec.EraseNeeded = true;
    if (Flags & RDW_FRAME) Rec.FrameNeeded = true;
  }
  if (Flags & RDW_VALIDATE) {
    PaintDroppedForCaret(Rec.Handle);
    Rec.UpdateRegion.Subtract(Clipped);
    if (Flags & RDW_NOFRAME) Rec.FrameNeeded = false;
    if (Rec.UpdateRegion.Empty() || (Flags & RDW_NOERASE)) Rec.EraseNeeded = false;
  }
}

void ApplyToWindow(TWindowRecord& Rec, const TRegion& Region, UINT Flags) {
  std::optional<TRegion> clippedCopy = ClippedCopy(Region, ClientArea(Rec));
  ApplyClipped(Rec, clippedCopy ? *clippedCopy : Region, Flags);
}

// A rectangle, the usual case, is applied with no region made for it.
void ApplyToWindow(TWindowRecord& Rec, const TRect& Rect, UINT Flags) {
  TRect clipped;
  if (!IntersectRect(clipped, Rect, ClientArea(Rec))) clipped = {};
  ApplyClipped(Rec, clipped, Flags);
}

TRegion AsRegion(const TRegion& Region) { return Region; }
TRegion AsRegion(const TRect& Rect) { return TRegion(Rect); }

// Region is in the parent's client coordinates; the child gets the part
// over it, and its frame when the part touches the frame.
void ApplyToChild(HWND Child, const TRegion& Region, UINT Flags) {
  TWindowRecord* rec = FindWindowRecord(Child);
  if (!rec->Visible() || !Region.Intersects(rec->WindowRect)) return;
  TRegion part = Region;
  part.Intersect(rec->WindowRect);
  TRegion frame = part;
  frame.Subtract(Bounds(rec->WindowRect.Left + rec->ClientRect.Left, rec->WindowRect.Top + rec->ClientRect.Top,
                        rec->ClientRect.Width(), rec->ClientRect.Height()));
  UINT childFlags = Flags & ~RDW_FRAME;
  if (!frame.Empty() && (Flags & RDW_INVALIDATE)) childFlags |= RDW_FRAME;
  part.Offset(-(rec->WindowRect.Left + rec->ClientRect.Left), -(rec->WindowRect.Top + rec->ClientRect.Top));
  InvalidateClientRegion(Child, part, childFlags);
}

void UpdateNow(HWND Window, bool Children) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !IsShownOnScreen(Window)) return;
  if (NeedsPaint(*rec) && rec->RedrawEnabled) DeliverPaint(Window, true);
  if (!Children || !(rec = FindWindowRecord(Window))) return;
  std::vector<HWND> children = rec->Children;
  for (HWND child : children) UpdateNow(child, true);
}

// Sends WM_NCPAINT when the frame waits for it. Answers the window's
// record, null once the message has destroyed the window.
TWindowRecord* PaintPendingFrame(HWND Window, TWindowRecord* Rec) {
  if (!Rec->FrameNeeded) return Rec;
  Rec->FrameNeeded = false;
  SendMessage(Window, WM_NCPAINT, 1, 0);
  return FindWindowRecord(Window);
}

// Sends the pending frame and erase messages without painting.
void EraseNow(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !(rec = PaintPendingFrame(Window, rec))) return;
  if (!rec->EraseNeeded) return;
  rec->EraseNeeded = false;
  TRegion region = rec->UpdateRegion;
  HDC dc = MakeWindowDC(Window, false, &region);
  SendMessage(Window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(Window, dc);
}

}  // namespace

namespace {
// Area is a region or a rectangle in client coordinates; a region is made
// of a rectangle only when children are reached.
template <class TArea>
void InvalidateClientArea(HWND Window, const TArea& Area, UINT Flags) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !rec->RedrawEnabled) return;
  if ((Flags & RDW_INVALIDATE) && !IsShownOnScreen(Window)) {
    ForgetKeptPixels(Window);
    return;
  }
  // The pixels of a layered window come from UpdateLayeredWindow alone.
  if ((Flags & RDW_INVALIDATE) && FindWindowRecord(TopLevelOf(Window))->ShowsLayeredImage) return;
  ApplyToWindow(*rec, Area, Flags);
  if (!ReachesChildren(*rec, Flags) || rec->Children.empty()) return;
  TRegion inParent = AsRegion(Area);
  inParent.Intersect(ClientArea(*rec));
  for (HWND child : rec->Children) ApplyToChild(child, inParent, Flags);
}
}  // namespace

void InvalidateClientRegion(HWND Window, const TRegion& Region, UINT Flags) {
  InvalidateClientArea(Window, Region, Flags);
}

bool RedrawWindow(HWND Window, const TRect* Rect, HRGN Region, UINT Flags) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  if (TGdiRegion* region = ObjectOf(Region)) InvalidateClientArea(Window, region->Region(), Flags);
  else InvalidateClientArea(Window, Rect ? *Rect : ClientArea(*rec), Flags);
  if (Flags & RDW_UPDATENOW) {
    UpdateNow(Window, !(Flags & RDW_NOCHILDREN));
    PresentPaintedSurfaces();
  } else if (Flags & RDW_ERASENOW)
    EraseNow(Window);
  return true;
}

bool InvalidateRect(HWND Window, const TRect* Rect, bool Erase) {
  if (!Window) {
    std::vector<HWND> tops = WindowSystem().TopLevels;
    for (HWND top : tops) InvalidateRect(top, nullptr, Erase);
    return true;
  }
  return RedrawWindow(Window, Rect, nullptr, RDW_INVALIDATE | (Erase ? UINT(RDW_ERASE) : 0u));
}

bool InvalidateRgn(HWND Window, HRGN Region, bool Erase) {
  return RedrawWindow(Window, nullptr, Region, RDW_INVALIDATE | (Erase ? UINT(RDW_ERASE) : 0u));
}

bool ValidateRect(HWND Window, const TRect* Rect) {
  return RedrawWindow(Window, Rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool ValidateRgn(HWND Window, HRGN Region) {
  return RedrawWindow(Window, nullptr, Region, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool GetUpdateRect(HWND Window, TRect* Rect, bool Erase) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  if (Erase) EraseNow(Window);
  if (!(rec = FindWindowRecord(Window))) return false;
  if (Rect) *Rect = rec->UpdateRegion.BoundingBox();
  return !rec->UpdateRegion.Empty();
}

int GetUpdateRgn(HWND Window, HRGN Region, bool Erase) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !ObjectOf(Region)) return ERROR;
  if (Erase) EraseNow(Window);
  TGdiRegion* region = ObjectOf(Region);
  if (!(rec = FindWindowRecord(Window)) || !region) return ERROR;
  region->Region() = rec->UpdateRegion;
  return RegionKind(rec->UpdateRegion);
}

bool UpdateWindow(HWND Window) {
  if (!IsWindow(Window)) return false;
  UpdateNow(Window, true);
  PresentPaintedSurfaces();
  return true;
}

namespace {
// Counts a paint underway while it lives; the window system may have been
// ended (and another made) by a handler meanwhile.
class TPaintUnderway {
public:
  TPaintUnderway() : FSerial(WindowSystem().Serial) { ++WindowSystem().PaintsUnderway; }
  ~TPaintUnderway() {
    TWindowSystem* system = WindowSystemOrNull();
    if (system && system->Serial == FSerial) --system->PaintsUnderway;
  }
  TPaintUnderway(const TPaintUnderway&) = delete;
  TPaintUnderway& operator=(const TPaintUnderway&) = delete;

private:
  uint64_t FSerial;
};
}  // namespace

LRESULT DeliverPaint(HWND Window, bool Sent) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return 0;
  TPaintUnderway underway;
  // Only the frame changed: it is drawn, and the client, which has nothing
  // to show, is not asked to paint.
  if (rec->FrameNeeded && rec->UpdateRegion.Empty()) {
    PaintPendingFrame(Window, rec);
    return 0;
  }
  bool outerBegun = rec->PaintBegun;
  rec->PaintBegun = false;
  MSG paint{Window, WM_PAINT, 0, 0, GetTickCount(), WindowSystem().CursorPos};
  LRESULT result = Sent ? SendMessage(Window, WM_PAINT, 0, 0) : DeliverPostedMessage(paint);
  if (!(rec = FindWindowRecord(Window))) return result;
  if (!rec->PaintBegun) {
    PaintDroppedForCaret(Window);
    rec->UpdateRegion.Clear();
    rec->EraseNeeded = rec->FrameNeeded = false;
  }
  rec->PaintBegun = outerBegun;
  return result;
}

HDC BeginPaint(HWND Window, PAINTSTRUCT* Paint) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !Paint) return nullptr;
  rec->PaintBegun = true;
  HideCaretForPaint(Window, rec->UpdateRegion);
  if (!(rec = PaintPendingFrame(Window, rec))) return nullptr;
  // Taken over, not copied: the window's own region starts empty again.
  TRegion region = std::move(rec->UpdateRegion);
  bool erase = rec->EraseNeeded;
  rec->UpdateRegion.Clear();
  rec->EraseNeeded = false;
  HDC dc = MakeWindowDC(Window, false, &region);
  *Paint = PAINTSTRUCT{dc, false, region.BoundingBox()};
  // Its storage goes back to the window, so the next invalidation has room.
  region.Clear();
  rec->UpdateRegion = std::move(region);
  if (erase) Paint->fErase = SendMessage(Window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

bool EndPaint(HWND Window, const PAINTSTRUCT* Paint) {
  if (!Paint || !Paint->hdc) return false;
  ShowCaretInPaint(Window, Paint->hdc);
  ReleasePaintDC(Window, Paint->hdc);
  ShowCaretAfterPaint(Window);
  return true;
}

namespace {
HWND FindPaintableIn(HWND Window, HWND Filter) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec->Visible()) return nullptr;
  bool matches = !Filter || Window == Filter || IsChild(Filter, Window);
  if (matches && rec->RedrawEnabled && NeedsPaint(*rec)) return Window;
  for (HWND child : rec->Children)
    if (HWND found = FindPaintableIn(child, Filter)) return found;
  return nullptr;
}
}  // namespace

HWND FindWindowToPaint(HWND Filter) {
  for (HWND top : WindowSystem().TopLevels)
    if (HWND found = FindPaintableIn(top, Filter)) return found;
  return nullptr;
}
