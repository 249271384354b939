/*
 * Moves, sizes, restacks, shows and hides windows, with SetWindowPos at the core. It fills the
 * unchanged fields from the record, lets WM_WINDOWPOSCHANGING adjust the request, asks
 * WM_NCCALCSIZE for a client rectangle when the size or frame changes, writes the record, updates
 * the native top-level window, invalidates what changed, hands off focus and activation after a
 * hide, activates and reports WM_WINDOWPOSCHANGED. MoveWindow, BringWindowToTop and ShowWindow are
 * built on it; minimizing and maximizing save NormalRect and hide or reshow owned popups. Any sent
 * message may destroy the window, so the record is looked up again after each send.
 */
#include "platform/win/window_pos.h"

#include <algorithm>
#include <utility>

#include "platform/win/focus.h"
#include "platform/win/kept_pixels.h"
#include "platform/win/mdi_activation.h"
#include "platform/win/message_send.h"
#include "platform/win/monitors.h"
#include "platform/win/paint.h"
#include "platform/win/top_level_size.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_links.h"
#include "platform/win/window_surface.h"
#include "platform/win/window_system.h"

// The handler shrinks rgrc[0] from the window rectangle to the client area; an inverted answer is
// clamped to empty, then moved to window coordinates. Example: window {10,20,110,80} answered as
// {12,22,108,78} gives client {2,2,98,58}.
TRect CalcClientRect(HWND Window, const TRect& WindowRect) {
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = WindowRect;
  SendMessage(Window, WM_NCCALCSIZE, 0, PackRecord<WM_NCCALCSIZE>(&params));
  TRect client = params.rgrc[0];
  client.Right = std::max(client.Left, client.Right);
  client.Bottom = std::max(client.Top, client.Bottom);
  OffsetRect(client, -WindowRect.Left, -WindowRect.Top);
  return client;
}

namespace {
// Run again after WM_WINDOWPOSCHANGING, whose handler may change the flags. Show and hide flags
// that match the present state are dropped, so later steps only see real changes.
void FillInUnchanged(const TWindowRecord& Rec, WINDOWPOS& Pos) {
  if (Pos.flags & SWP_NOMOVE) {
    Pos.x = Rec.WindowRect.Left;
    Pos.y = Rec.WindowRect.Top;
  }
  if (Pos.flags & SWP_NOSIZE) {
    Pos.cx = Rec.WindowRect.Width();
    Pos.cy = Rec.WindowRect.Height();
  }
  if ((Pos.flags & SWP_SHOWWINDOW) && Rec.Visible()) Pos.flags &= ~SWP_SHOWWINDOW;
  if ((Pos.flags & SWP_HIDEWINDOW) && !Rec.Visible()) Pos.flags &= ~SWP_HIDEWINDOW;
}

// Showing, or changing the z-order of, a visible window asks for activation unless SWP_NOACTIVATE
// is given.
bool AsksActivation(const TWindowRecord& Rec, UINT Flags) {
  if ((Flags & SWP_NOACTIVATE) || !Rec.Visible()) return false;
  return (Flags & SWP_SHOWWINDOW) || !(Flags & SWP_NOZORDER);
}

bool MayActivate(const TWindowRecord& Rec, UINT Flags) {
  if (!Rec.IsTopLevel() || Rec.ExStyle & WS_EX_NOACTIVATE || Rec.Style & WS_CHILD || !Rec.Enabled()) return false;
  return AsksActivation(Rec, Flags);
}

// Documents activate among themselves, inside their frame.
bool MayActivateMdiChild(const TWindowRecord& Rec, UINT Flags) { return IsMdiChild(Rec) && AsksActivation(Rec, Flags); }

// HWND_TOPMOST and HWND_NOTOPMOST set or clear the topmost bit and then link at HWND_TOP; any
// other value is passed on as it is.
void Restack(TWindowRecord& Rec, HWND InsertAfter) {
  if (InsertAfter == HWND_TOPMOST) Rec.ExStyle |= WS_EX_TOPMOST;
  if (InsertAfter == HWND_NOTOPMOST) Rec.ExStyle &= ~WS_EX_TOPMOST;
  bool band = InsertAfter == HWND_TOPMOST || InsertAfter == HWND_NOTOPMOST;
  LinkWindow(Rec.Handle, band ? HWND_TOP : InsertAfter);
}

// Only top-level windows have a native counterpart. A window shown with a layered image or kept
// pixels is presented whole at once, as nothing will be painted for it; showing or hiding restacks
// because the backend is told only of visible windows.
void UpdateNativeWindow(TWindowRecord& Rec, const TRect& OldRect, bool WasShown, UINT Flags) {
  if (!Rec.IsTopLevel()) return;
  TBackend& backend = WindowSystem().Backend();
  if (Rec.WindowRect.Width() != OldRect.Width() || Rec.WindowRect.Height() != OldRect.Height())
    SizeWindowSurface(Rec, WasShown);
  if (!(Rec.WindowRect == OldRect)) backend.MoveNativeWindow(Rec.Handle, Rec.WindowRect);
  if (Flags & SWP_SHOWWINDOW) backend.ShowNativeWindow(Rec.Handle, true);
  if ((Flags & SWP_SHOWWINDOW) && (Rec.ShowsLayeredImage || Rec.PixelsKept))
    PresentSurface(Rec.Handle, Bounds(0, 0, Rec.WindowRect.Width(), Rec.WindowRect.Height()));
  if (Flags & SWP_HIDEWINDOW) backend.ShowNativeWindow(Rec.Handle, false);
  if (Flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) RestackTopLevels();
}

// What the change uncovers of the parent and what the window must repaint.
void InvalidateAfterChange(HWND Window, const TRect& OldRect, const TRect& OldClient, bool WasShown,
                           UINT Flags) {
  TWindowRecord* rec = FindWindowRecord(Window);
  bool shown = IsShownOnScreen(Window);
  bool moved = rec->WindowRect.TopLeft() != OldRect.TopLeft();
  bool sized = rec->WindowRect.Width() != OldRect.Width() || rec->WindowRect.Height() != OldRect.Height();
  // The parent repaints the old rectangle, minus the new one while the window still shows.
  // Example: {0,0,50,50} moved to {30,0,80,50} invalidates {0,0,30,50} in the parent.
  if (rec->Parent && WasShown && (moved || sized || !shown)) {
    TRegion uncovered(OldRect);
    if (shown) uncovered.Subtract(rec->WindowRect);
    InvalidateClientRegion(rec->Parent, uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  // A window not on screen paints nothing, so no invalidation of its own is made.
  if (!shown) {
    // A child changed under a hidden top-level window that kept its pixels.
    if (rec->Parent) ForgetKeptPixels(Window);
    return;
  }
  // Showing, or moving a child, repaints the whole window with its frame and children.
  if ((Flags & SWP_SHOWWINDOW) || (moved && rec->Parent)) {
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return;
  }
  bool frameChanged = sized || (Flags & SWP_FRAMECHANGED);
  if (!frameChanged) return;
  RedrawWindow(Window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
  TSize oldSize{OldClient.Width(), OldClient.Height()};
  TSize newSize{rec->ClientRect.Width(), rec->ClientRect.Height()};
  UINT classStyle = rec->Class->Style;
  // The whole client area repaints when CS_HREDRAW or CS_VREDRAW meets a changed width or height,
  // or when the client origin moved; otherwise only the newly exposed part. Example: 100x50 grown
  // to 120x50 without CS_HREDRAW invalidates {100,0,120,50}.
  bool redrawAll = ((classStyle & CS_HREDRAW) && oldSize.cx != newSize.cx) ||
                   ((classStyle & CS_VREDRAW) && oldSize.cy != newSize.cy) ||
                   rec->ClientRect.TopLeft() != OldClient.TopLeft();
  TRegion exposed(Rect(0, 0, newSize.cx, newSize.cy));
  if (!redrawAll) exposed.Subtract(Rect(0, 0, oldSize.cx, oldSize.cy));
  InvalidateClientRegion(Window, exposed, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A hidden window gives up the focus and, for a top-level one, activation.
void HandOffAfterHide(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (rec->Parent) {
    // MDI activation is handed off first and may destroy the window, so the record is fetched
    // again before focus inside it moves to the parent.
    HandOffMdiActivation(Window);
    rec = FindWindowRecord(Window);
    if (rec && InSubtree(Window, GetFocus())) SetFocus(rec->Parent);
    return;
  }
  if (GetActiveWindow() != Window) return;
  // The owner is preferred when it is visible and enabled; otherwise the first activatable
  // top-level window in TopLevels order; with none, activation goes to null.
  HWND next = nullptr;
  if (rec->Owner && IsWindowVisible(rec->Owner) && IsWindowEnabled(rec->Owner)) next = rec->Owner;
  for (HWND top : WindowSystem().TopLevels) {
    if (next) break;
    TWindowRecord* other = FindWindowRecord(top);
    if (top != Window && other->Visible() && other->Enabled() && !(other->ExStyle & WS_EX_NOACTIVATE) &&
        !(other->Style & WS_CHILD))
      next = top;
  }
  SetActiveWindow(next);
}

// Example: a window moved 10 pixels with an unchanged frame gets SWP_NOCLIENTSIZE but not
// SWP_NOCLIENTMOVE, as the client origin is compared in parent coordinates.
UINT ClientChangeFlags(const TRect& OldRect, const TRect& OldClient, const TWindowRecord& Rec) {
  UINT flags = 0;
  if (OldClient.Width() == Rec.ClientRect.Width() && OldClient.Height() == Rec.ClientRect.Height())
    flags |= SWP_NOCLIENTSIZE;
  TPoint oldOrigin{OldRect.Left + OldClient.Left, OldRect.Top + OldClient.Top};
  TPoint newOrigin{Rec.WindowRect.Left + Rec.ClientRect.Left, Rec.WindowRect.Top + Rec.ClientRect.Top};
  if (oldOrigin == newOrigin) flags |= SWP_NOCLIENTMOVE;
  return flags;
}
}  // namespace

bool SetWindowPos(HWND Window, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  WINDOWPOS pos{Window, InsertAfter, X, Y, Width, Height, Flags};
  FillInUnchanged(*rec, pos);
  // The handler may rewrite pos or destroy the window.
  if (!(pos.flags & SWP_NOSENDCHANGING)) {
    SendMessage(Window, WM_WINDOWPOSCHANGING, 0, PackRecord<WM_WINDOWPOSCHANGING>(&pos));
    if (!(rec = FindWindowRecord(Window))) return false;
    FillInUnchanged(*rec, pos);
  }
  TRect oldRect = rec->WindowRect;
  TRect oldClient = rec->ClientRect;
  bool wasShown = IsShownOnScreen(Window);
  // Negative sizes become 0, and a top-level rectangle goes through LimitTopLevelSize before sizes
  // are compared.
  TRect newRect = Bounds(pos.x, pos.y, std::max(pos.cx, 0), std::max(pos.cy, 0));
  if (rec->IsTopLevel()) newRect = LimitTopLevelSize(newRect);
  bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
  TRect newClient = oldClient;
  // Without a size or frame change no WM_NCCALCSIZE is sent and the client rectangle stays.
  if (sized || (pos.flags & SWP_FRAMECHANGED)) {
    newClient = CalcClientRect(Window, newRect);
    if (!(rec = FindWindowRecord(Window))) return false;
  }
  rec->WindowRect = newRect;
  rec->ClientRect = newClient;
  if (!(pos.flags & SWP_NOZORDER)) Restack(*rec, pos.hwndInsertAfter);
  if (pos.flags & SWP_SHOWWINDOW) rec->Style |= WS_VISIBLE;
  // Pixels are kept before WS_VISIBLE is cleared, and only for a window that was on screen.
  if ((pos.flags & SWP_HIDEWINDOW) && wasShown) KeepPixelsOnHide(*rec);
  if (pos.flags & SWP_HIDEWINDOW) rec->Style &= ~WS_VISIBLE;
  if (pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) {
    // An explicit show or hide ends any hiding by the owner, so restoring the owner will not
    // reshow this window.
    rec->HiddenWithOwner = false;
    ShownStatesChanged();
  }
  // Kept pixels were painted for the former size and frame.
  if (sized || (pos.flags & SWP_FRAMECHANGED)) rec->PixelsKept = false;
  UpdateNativeWindow(*rec, oldRect, wasShown, pos.flags);
  // Pixels kept while hidden show as they are: nothing waits to be painted.
  bool showsKeptPixels = (pos.flags & SWP_SHOWWINDOW) && std::exchange(rec->PixelsKept, false);
  if (!(pos.flags & SWP_NOREDRAW) && !showsKeptPixels)
    InvalidateAfterChange(Window, oldRect, oldClient, wasShown, pos.flags);

  // Focus and activation move only after the record says hidden, so the hidden window is not
  // picked again.
  if (pos.flags & SWP_HIDEWINDOW) HandOffAfterHide(Window);
  if (!(rec = FindWindowRecord(Window))) return true;
  if (MayActivate(*rec, pos.flags)) SetActiveWindow(Window);
  if (MayActivateMdiChild(*rec, pos.flags)) ActivateMdiChild(Window, rec->WindowRect != oldRect);
  if (!(rec = FindWindowRecord(Window))) return true;
  // The client flags go into WM_WINDOWPOSCHANGED only, after activation, measured on the record as
  // it now stands.
  pos.flags |= ClientChangeFlags(oldRect, oldClient, *rec);
  SendMessage(Window, WM_WINDOWPOSCHANGED, 0, PackRecord<WM_WINDOWPOSCHANGED>(&pos));
  return true;
}

// Repaint false adds SWP_NOREDRAW, leaving the uncovered parts unpainted.
bool MoveWindow(HWND Window, int X, int Y, int Width, int Height, bool Repaint) {
  return SetWindowPos(Window, nullptr, X, Y, Width, Height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0u : UINT(SWP_NOREDRAW)));
}

namespace {
constexpr UINT KeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;

// Minimising hides the owner's visible windows; restoring shows those
// again, never one the program had hidden itself.
void ShowOwnedPopups(HWND Owner, bool Show) {
  // A copy, because the sent messages and SetWindowPos may reorder or shrink TopLevels.
  std::vector<HWND> tops = WindowSystem().TopLevels;
  for (HWND top : tops) {
    TWindowRecord* rec = FindWindowRecord(top);
    if (!rec || rec->Owner != Owner) continue;
    // Showing skips windows not hidden with the owner or already visible; hiding skips invisible
    // ones.
    if (Show ? !rec->HiddenWithOwner || rec->Visible() : !rec->Visible()) continue;
    SendMessage(top, WM_SHOWWINDOW, Show, Show ? SW_PARENTOPENING : SW_PARENTCLOSING);
    SetWindowPos(top, nullptr, 0, 0, 0, 0, KeepPlace | SWP_NOACTIVATE | (Show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // Marked only when the hide took effect, so a handler that kept it visible leaves it unmarked.
    if (!Show && (rec = FindWindowRecord(top))) rec->HiddenWithOwner = !rec->Visible();
  }
}

// Reached only from ShowWindow, which checked the handle. NormalRect is saved only from the normal
// state, so minimizing a maximized window keeps the rectangle from before maximizing.
bool Minimize(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  bool wasVisible = rec->Visible();
  if (!(rec->Style & WS_MINIMIZE)) {
    if (!(rec->Style & WS_MAXIMIZE)) rec->NormalRect = rec->WindowRect;
    rec->Style = (rec->Style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (rec->IsTopLevel()) ShowOwnedPopups(Window, false);
    if (rec->IsTopLevel()) WindowSystem().Backend().SetNativeWindowState(Window, TNativeWindowState::Minimized);
    // Hidden through SetWindowPos first, then told SIZE_MINIMIZED with lParam 0.
    SetWindowPos(Window, nullptr, 0, 0, 0, 0, KeepPlace | SWP_HIDEWINDOW);
    SendMessage(Window, WM_SIZE, SIZE_MINIMIZED, 0);
  }
  return wasVisible;
}

bool ShowPlaced(HWND Window, int Command, bool Activate) {
  TWindowRecord* rec = FindWindowRecord(Window);
  bool wasVisible = rec->Visible();
  bool wasMinimized = rec->Style & WS_MINIMIZE;
  UINT activate = Activate ? 0u : UINT(SWP_NOACTIVATE);
  if (!wasVisible) SendMessage(Window, WM_SHOWWINDOW, 1, 0);
  if (!(rec = FindWindowRecord(Window))) return wasVisible;
  if (Command == SW_SHOWMAXIMIZED && !(rec->Style & WS_MAXIMIZE)) {
    if (!(rec->Style & WS_MINIMIZE)) rec->NormalRect = rec->WindowRect;
    rec->Style = (rec->Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (rec->IsTopLevel()) WindowSystem().Backend().SetNativeWindowState(Window, TNativeWindowState::Maximized);
    // A child fills its parent's client area; a top-level window fills the work area at its
    // top-left.
    TRect area = rec->Parent ? ClientArea(*FindWindowRecord(rec->Parent)) : WorkAreaAt(rec->WindowRect.TopLeft());
    SetWindowPos(Window, HWND_TOP, area.Left, area.Top, area.Width(), area.Height(),
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED | activate);
  } else if ((Command == SW_RESTORE || Command == SW_SHOWNORMAL) && (rec->Style & (WS_MAXIMIZE | WS_MINIMIZE))) {
    rec->Style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    if (rec->IsTopLevel()) WindowSystem().Backend().SetNativeWindowState(Window, TNativeWindowState::Normal);
    TRect normal = rec->NormalRect;
    SetWindowPos(Window, HWND_TOP, normal.Left, normal.Top, normal.Width(), normal.Height(),
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED | activate);
  } else {
    // Otherwise the window is only shown; without activation its z-order is left too.
    SetWindowPos(Window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | activate |
                                                   (Activate ? 0u : UINT(SWP_NOZORDER)));
  }
  // Owned popups come back only when a minimized top-level window ends no longer iconic.
  if (wasMinimized && IsWindow(Window) && !IsIconic(Window) && FindWindowRecord(Window)->IsTopLevel())
    ShowOwnedPopups(Window, true);
  return wasVisible;
}
}  // namespace

bool ShowWindow(HWND Window, int Command) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  bool wasVisible = rec->Visible();
  switch (Command) {
    case SW_HIDE:
      // Cleared even when already hidden, so an owner's restore will not reshow it.
      rec->HiddenWithOwner = false;
      if (!wasVisible) return false;
      SendMessage(Window, WM_SHOWWINDOW, 0, 0);
      SetWindowPos(Window, nullptr, 0, 0, 0, 0, KeepPlace | SWP_NOACTIVATE | SWP_HIDEWINDOW);
      return true;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      return Minimize(Window);
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      return ShowPlaced(Window, Command, false);
    default:
      return ShowPlaced(Window, Command, true);
  }
}

bool BringWindowToTop(HWND Window) {
  return SetWindowPos(Window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool GetWindowRect(HWND Window, TRect* Rect) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !Rect) return false;
  // Screen coordinates: the surface origin plus the top-level window's position; GetClientRect
  // instead answers with a 0, 0 origin.
  TPoint origin = WindowScreenOrigin(Window);
  *Rect = Bounds(origin.X, origin.Y, rec->WindowRect.Width(), rec->WindowRect.Height());
  return true;
}

bool GetClientRect(HWND Window, TRect* Rect) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !Rect) return false;
  *Rect = ClientArea(*rec);
  return true;
}
