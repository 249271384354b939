/*
 * Converts points between client areas and the screen by adding or subtracting client origins,
 * with a null or dead handle standing for the screen. The window at a screen point is found by
 * walking the top-level windows in list order and then their children depth-first. Each candidate
 * is asked with WM_NCHITTEST, and a window answering HTTRANSPARENT is looked through.
 * ChildWindowFromPointEx looks only at the direct children and uses no hit test.
 */
#include "platform/win/coordinates.h"

#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_region.h"
#include "platform/win/window_system.h"

bool ClientToScreen(HWND Window, TPoint* Point) {
  if (!IsWindow(Window) || !Point) return false;
  TPoint origin = ClientScreenOrigin(Window);
  *Point = {Point->X + origin.X, Point->Y + origin.Y};
  return true;
}

bool ScreenToClient(HWND Window, TPoint* Point) {
  if (!IsWindow(Window) || !Point) return false;
  TPoint origin = ClientScreenOrigin(Window);
  *Point = {Point->X - origin.X, Point->Y - origin.Y};
  return true;
}

TPoint ScreenToWindowPoint(HWND Window, TPoint ScreenPoint) {
  TPoint origin = WindowScreenOrigin(Window);
  return {ScreenPoint.X - origin.X, ScreenPoint.Y - origin.Y};
}

namespace {
// Gives (0,0) for anything that is not a window, so mapping to or from it is mapping to or from
// the screen.
TPoint ClientOriginOrScreen(HWND Window) {
  return IsWindow(Window) ? ClientScreenOrigin(Window) : TPoint{};
}
}  // namespace

int MapWindowPoints(HWND From, HWND To, TPoint* Points, UINT Count) {
  TPoint from = ClientOriginOrScreen(From);
  TPoint to = ClientOriginOrScreen(To);
  // Both offsets go from From's client area to To's. With origins (10,20) and (110,40), dx is -100
  // and dy is -20, so (5,5) maps to (-95,-15).
  int dx = from.X - to.X;
  int dy = from.Y - to.Y;
  for (UINT i = 0; i < Count; ++i) Points[i] = {Points[i].X + dx, Points[i].Y + dy};
  return int(MAKELPARAM(dx, dy));
}

int MapWindowPoints(HWND From, HWND To, TRect* Rect) {
  // Only the two corners are mapped, so the rectangle keeps its size.
  TPoint corners[2] = {Rect->TopLeft(), Rect->BottomRight()};
  int result = MapWindowPoints(From, To, corners, 2);
  *Rect = {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
  return result;
}

namespace {
bool ContainsScreenPoint(HWND Window, TPoint ScreenPoint) {
  TRect rect;
  return GetWindowRect(Window, &rect) && PtInRect(rect, ScreenPoint) && InsideWindowRegion(Window, ScreenPoint);
}

// The deepest window at the point inside Window (which contains it) whose
// hit test is not HTTRANSPARENT, or 0. A disabled child shields what is
// below it and gives way to its parent.
HWND HitWindowInside(HWND Window, TPoint ScreenPoint, int* HitCode) {
  TPoint client = ScreenPoint;
  ScreenToClient(Window, &client);
  // Copied, so the walk is not disturbed if the child list changes while hit-test messages are
  // being sent.
  std::vector<HWND> children = FindWindowRecord(Window)->Children;
  // Children are searched only for points in the client area; a point in the non-client area is
  // answered by Window itself.
  if (PtInRect(ClientArea(*FindWindowRecord(Window)), client))
    for (HWND child : children) {
      TWindowRecord* c = FindWindowRecord(child);
      if (!c || !c->Visible() || !ContainsScreenPoint(child, ScreenPoint)) continue;
      // A disabled child ends the search among siblings, so the point falls through to Window's
      // own hit test.
      if (!c->Enabled()) break;
      // When a child and all it contains answer HTTRANSPARENT, the next sibling is tried.
      if (HWND found = HitWindowInside(child, ScreenPoint, HitCode)) return found;
    }
  int hit = int(SendMessage(Window, WM_NCHITTEST, 0, PointToLParam(ScreenPoint)));
  // A window destroyed by its own hit-test handler counts as transparent, so the caller moves on.
  if (!IsWindow(Window) || hit == HTTRANSPARENT) return nullptr;
  if (HitCode) *HitCode = hit;
  return Window;
}
}  // namespace

HWND HitWindowAt(TPoint ScreenPoint, int* HitCode) {
  std::vector<HWND> tops = WindowSystem().TopLevels;
  for (HWND top : tops) {
    if (!IsWindowVisible(top) || !ContainsScreenPoint(top, ScreenPoint)) continue;
    // A disabled top-level window is not sent WM_NCHITTEST; it takes the point itself with
    // HTERROR.
    if (!IsWindowEnabled(top)) {
      if (HitCode) *HitCode = HTERROR;
      return top;
    }
    if (HWND found = HitWindowInside(top, ScreenPoint, HitCode)) return found;
  }
  // Reached when no top-level window contains the point or all of them were looked through.
  if (HitCode) *HitCode = HTNOWHERE;
  return nullptr;
}

HWND WindowFromPoint(TPoint ScreenPoint) { return HitWindowAt(ScreenPoint, nullptr); }

HWND ChildWindowFromPointEx(HWND Parent, TPoint ClientPoint, UINT Flags) {
  TWindowRecord* rec = FindWindowRecord(Parent);
  if (!rec || !PtInRect(ClientArea(*rec), ClientPoint)) return nullptr;
  for (HWND child : rec->Children) {
    TWindowRecord* c = FindWindowRecord(child);
    // Child window rectangles are compared in the parent's client coordinates.
    if (!PtInRect(c->WindowRect, ClientPoint)) continue;
    // The window region is relative to the child's window rectangle, so the point is shifted by
    // that rectangle's top-left before the test.
    if (c->WindowRegion && !c->WindowRegion->Contains(ClientPoint.X - c->WindowRect.Left,
                                                      ClientPoint.Y - c->WindowRect.Top))
      continue;
    if ((Flags & CWP_SKIPINVISIBLE) && !c->Visible()) continue;
    if ((Flags & CWP_SKIPDISABLED) && !c->Enabled()) continue;
    if ((Flags & CWP_SKIPTRANSPARENT) && (c->ExStyle & WS_EX_TRANSPARENT)) continue;
    // The first child in list order that passes every test wins.
    return child;
  }
  return Parent;
}

HWND ChildWindowFromPoint(HWND Parent, TPoint ClientPoint) {
  return ChildWindowFromPointEx(Parent, ClientPoint, CWP_ALL);
}
