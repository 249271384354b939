/*
 * Lets a layered top-level window show a caller's premultiplied image. The surface form checks the
 * window and the backend, moves or sizes the window, copies the image into the window's own
 * surface and presents it. The DC form only checks the blend settings and forwards the DC's
 * surface to the surface form.
 */
#include "platform/win/layered_window.h"

#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_surface.h"
#include "platform/win/window_system.h"

bool LayeredWindowsAvailable() { return WindowSystem().Backend().SupportsLayeredWindows(); }

namespace {
bool IsLayeredTopLevel(const TWindowRecord* Rec) {
  return Rec && Rec->IsTopLevel() && (Rec->ExStyle & WS_EX_LAYERED);
}

// Builds one SetWindowPos call whose flags skip the move or the size left null, and sends nothing
// when both are null. The z-order, the activation and the redraw are left alone.
void PlaceWindow(HWND Window, const TPoint* Position, const TSize* Size) {
  if (!Position && !Size) return;
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
  if (!Position) flags |= SWP_NOMOVE;
  if (!Size) flags |= SWP_NOSIZE;
  SetWindowPos(Window, nullptr, Position ? Position->X : 0, Position ? Position->Y : 0, Size ? Size->cx : 0,
               Size ? Size->cy : 0, flags);
}

bool IsPlainAlphaBlend(const BLENDFUNCTION* Blend, DWORD Flags) {
  if (Flags != ULW_ALPHA || !Blend) return false;
  return Blend->BlendOp == AC_SRC_OVER && Blend->AlphaFormat == AC_SRC_ALPHA && Blend->SourceConstantAlpha == 255;
}
}  // namespace

bool UpdateLayeredWindow(HWND Window, const TPoint* Position, const TSize* Size, const TSurface& Image,
                         const TPoint* SourcePoint) {
  if (!IsLayeredTopLevel(FindWindowRecord(Window)) || !LayeredWindowsAvailable()) return false;
  PlaceWindow(Window, Position, Size);
  // The record is looked up again because SetWindowPos sends messages in between, and the window
  // may be gone after them.
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  TPoint from = SourcePoint ? *SourcePoint : TPoint{};
  TSurface& surface = *WindowSurface(*rec);
  // The surface is cleared to 0 first, so any part the image does not reach, such as when a source
  // point lies near the image's right edge, holds no earlier pixels.
  surface.FillAll(0);
  surface.CopyFrom(Image, Bounds(from.X, from.Y, surface.Width(), surface.Height()), 0, 0);
  // Validating marks the pending paint as done, so WM_PAINT does not draw over the image.
  // ShowsLayeredImage then records that the window is shown from the image.
  RedrawWindow(Window, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_ALLCHILDREN);
  rec->ShowsLayeredImage = true;
  PresentSurface(Window, surface.BoundsRect());
  return true;
}

bool UpdateLayeredWindow(HWND Window, HDC ScreenDC, const TPoint* Position, const TSize* Size, HDC Source,
                         const TPoint* SourcePoint, COLORREF Key, const BLENDFUNCTION* Blend, DWORD Flags) {
  TDeviceContext* source = ObjectOf(Source);
  // Any other blend or flag, and a DC without a surface, fail rather than being approximated.
  if (!source || !source->Surface() || !IsPlainAlphaBlend(Blend, Flags)) return false;
  return UpdateLayeredWindow(Window, Position, Size, *source->Surface(), SourcePoint);
}
