#include "platform/win/caret.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/dc.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_surface.h"
#include "platform/win/window_system.h"

namespace {
constexpr UINT BlinkTime = 530;

TCaretState& Caret() { return WindowSystem().Caret; }

uint64_t Inversions = 0;

// Inverts the caret's pixels that Visible keeps, a row at a time.
void InvertPixels(TSurface& Surface, const TRegion& Visible, const TRect& Area) {
  ++Inversions;
  TRect bounds;
  if (!IntersectRect(bounds, Visible.BoundingBox(), Area) || !IntersectRect(bounds, bounds, Surface.BoundsRect())) return;
  for (TRect r : Visible.Rects()) {
    if (!IntersectRect(r, r, bounds)) continue;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (uint32_t *pixel = Surface.ScanLine(y) + r.Left, *end = pixel + r.Width(); pixel != end; ++pixel)
        *pixel ^= 0x00FFFFFFu;
  }
}

TRect CaretArea(const TCaretState& Caret) { return Bounds(Caret.Pos.X, Caret.Pos.Y, Caret.Size.cx, Caret.Size.cy); }

// Inverts the caret's pixels at Area, in its owner's client coordinates.
void InvertArea(TRect Area) {
  TCaretState& caret = Caret();
  HWND top = TopLevelOf(caret.Owner);
  TWindowRecord* topRec = FindWindowRecord(top);
  if (!topRec) return;
  TPoint origin = ClientSurfaceOrigin(caret.Owner);
  OffsetRect(Area, origin.X, origin.Y);
  InvertPixels(*WindowSurface(*topRec), VisibleSurfaceRegion(caret.Owner, true, true), Area);
  PresentSurface(top, Area);
}

// The caret is drawn by inverting the pixels under it, so drawing it twice
// takes it away again; BlinkOn says whether it is drawn now.
void DrawCaret(bool On) {
  TCaretState& caret = Caret();
  if (caret.BlinkOn == On) return;
  InvertArea(CaretArea(caret));
  caret.BlinkOn = On;
}

// A caret moved off pixels that a paint due in its owner redraws is left
// there for that paint to cover; anything that keeps the paint from
// covering them inverts them back first.
bool LeaveForPaint(TCaretState& Caret) {
  TRect area = CaretArea(Caret);
  TWindowRecord* rec = FindWindowRecord(Caret.Owner);
  if (!Caret.BlinkOn || !Caret.PaintedOver || !IsRectEmpty(Caret.LeftForPaint) || !rec ||
      !rec->UpdateRegion.ContainsRect(area))
    return false;
  Caret.LeftForPaint = area;
  Caret.BlinkOn = false;
  return true;
}

void RestoreLeftPixels(TCaretState& Caret) {
  if (IsRectEmpty(Caret.LeftForPaint)) return;
  InvertArea(std::exchange(Caret.LeftForPaint, TRect{}));
}

void RestartBlink() {
  DrawCaret(true);
  Caret().NextBlink = GetTickCount() + BlinkTime;
}
}  // namespace

bool CreateCaret(HWND Window, int Width, int Height) {
  if (!IsWindow(Window)) return false;
  DestroyCaret();
  Caret() = TCaretState{Window, {Width > 0 ? Width : 1, Height}, {}, 1, false, 0, false};
  return true;
}

bool DestroyCaret() {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys || !sys->Caret.Owner) return false;
  DrawCaret(false);
  RestoreLeftPixels(sys->Caret);
  sys->Caret = {};
  return true;
}

bool ShowCaret(HWND Window) {
  TCaretState& caret = Caret();
  if (!caret.Owner || (Window && Window != caret.Owner) || caret.HideLevel == 0) return false;
  if (--caret.HideLevel == 0) RestartBlink();
  return true;
}

bool HideCaret(HWND Window) {
  TCaretState& caret = Caret();
  if (!caret.Owner || (Window && Window != caret.Owner)) return false;
  if (caret.HideLevel++ == 0) DrawCaret(false);
  RestoreLeftPixels(caret);
  return true;
}

// Put where it stands, a shown caret is not taken off and drawn again:
// only its blink starts over.
// A paint due in the owner shows the caret as it ends, so the caret is not
// drawn now only for the paint to take it away again as it begins.
bool SetCaretPos(int X, int Y) {
  TCaretState& caret = Caret();
  if (!caret.Owner) return false;
  if (caret.Pos != TPoint{X, Y}) {
    if (!LeaveForPaint(caret)) DrawCaret(false);
    caret.Pos = {X, Y};
  }
  if (caret.HideLevel != 0) return true;
  if (!GetUpdateRect(caret.Owner, nullptr, false)) DrawCaret(true);
  caret.NextBlink = GetTickCount() + BlinkTime;
  return true;
}

bool GetCaretPos(TPoint* Point) {
  if (!Point) return false;
  *Point = Caret().Pos;
  return true;
}

HWND GetCaretOwner() {
  TWindowSystem* sys = WindowSystemOrNull();
  return sys ? sys->Caret.Owner : nullptr;
}

UINT GetCaretBlinkTime() { return BlinkTime; }

bool CaretVisibleNow() {
  TWindowSystem* sys = WindowSystemOrNull();
  return sys && sys->Caret.Owner && sys->Caret.HideLevel == 0 && sys->Caret.BlinkOn;
}

void BlinkCaretWhenDue() {
  TCaretState& caret = Caret();
  if (!caret.Owner || caret.HideLevel != 0) return;
  DWORD now = GetTickCount();
  if (int32_t(now - caret.NextBlink) < 0) return;
  DrawCaret(!caret.BlinkOn);
  caret.NextBlink = now + BlinkTime;
}

DWORD TimeToCaretBlink() {
  const TCaretState& caret = Caret();
  if (!caret.Owner || caret.HideLevel != 0) return INFINITE;
  return DWORD(std::max(int32_t(caret.NextBlink - GetTickCount()), 0));
}

void HideCaretForPaint(HWND Window) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys || sys->Caret.Owner != Window) return;
  DrawCaret(false);
  RestoreLeftPixels(sys->Caret);
}

void PaintDroppedForCaret(HWND Window) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (sys && sys->Caret.Owner == Window) RestoreLeftPixels(sys->Caret);
}

// A paint touches only its update region: a caret outside it stays drawn,
// and a paint that redraws every pixel under the caret takes it away itself.
void HideCaretForPaint(HWND Window, const TRegion& Update) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys || sys->Caret.Owner != Window) return;
  TCaretState& caret = sys->Caret;
  if (Update.ContainsRect(caret.LeftForPaint)) caret.LeftForPaint = {};
  RestoreLeftPixels(caret);
  TRect area = CaretArea(caret);
  caret.PaintCovers = Update.ContainsRect(area) ? area : TRect{};
  if (!caret.BlinkOn || !Update.Intersects(area)) return;
  if (caret.PaintedOver && !IsRectEmpty(caret.PaintCovers))
    caret.BlinkOn = false;
  else
    DrawCaret(false);
}

bool SetCaretPaintedOver(bool PaintedOver) {
  TCaretState& caret = Caret();
  if (!caret.Owner) return false;
  caret.PaintedOver = PaintedOver;
  return true;
}

uint64_t CaretInversionCount() { return Inversions; }

void ShowCaretAfterPaint(HWND Window) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (sys && sys->Caret.Owner == Window && sys->Caret.HideLevel == 0) RestartBlink();
}

namespace {
// The paint's DC clips to what of its window shows inside the region
// painted; over a caret wholly inside that region it is what of the caret
// shows, when the window's children are not painted through it.
bool PaintShowsWholeCaret(const TCaretState& Caret, const TRect& Covered, TDeviceContext& DC) {
  if (Caret.BlinkOn || Caret.HideLevel != 0 || IsRectEmpty(Covered) || CaretArea(Caret) != Covered) return false;
  TWindowRecord* rec = FindWindowRecord(Caret.Owner);
  TWindowRecord* top = FindWindowRecord(TopLevelOf(Caret.Owner));
  if (!rec || !top || !(rec->Children.empty() || (rec->Style & WS_CLIPCHILDREN))) return false;
  TSurface* drawn = DC.Surface();
  return top->Surface.get() == drawn;
}
}  // namespace

void ShowCaretInPaint(HWND Window, HDC DC) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys || sys->Caret.Owner != Window) return;
  TCaretState& caret = sys->Caret;
  TRect covered = std::exchange(caret.PaintCovers, TRect{});
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc || !PaintShowsWholeCaret(caret, covered, *dc)) return;
  TRect area = CaretArea(caret);
  OffsetRect(area, dc->DeviceOrigin().X, dc->DeviceOrigin().Y);
  InvertPixels(*dc->Surface(), dc->SystemClip(), area);
  dc->AddDirty(area);
  caret.BlinkOn = true;
}
