// The mouse loop of a window scroll bar: a press on an arrow or the page
// area scrolls at once and repeats by a timer while the button is held,
// drawn pressed while the pointer stays over it; a press on the thumb
// drags it with SB_THUMBTRACK and ends with SB_THUMBPOSITION. A pointer
// that goes far from the bar while dragging snaps the thumb back to where
// it started, until it comes near again. Every interaction ends with
// SB_ENDSCROLL.

#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/nonclient.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/scroll_bar_geometry.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
// This is the delay in milliseconds before the first repeat; each timer tick then resets the timer
// to RepeatDelay.
constexpr UINT FirstRepeatDelay = 250;
constexpr UINT RepeatDelay = 50;
// How far from the bar the pointer may go while dragging the thumb, in bar
// thicknesses: across the bar and along it.
constexpr int SnapBackAcross = 8;
// For example, a 17-pixel vertical bar gives a drag zone widened by 136 pixels on each side and
// lengthened by 34 at each end.
constexpr int SnapBackAlong = 2;

// Runs one press-to-release interaction on a window's bar. Run captures the mouse and pumps
// messages through HandleMessage until the release, the loss of capture or the window's end.
// Finish then notifies and releases. State and geometry are fetched afresh on each use, because
// handlers of the sent scroll messages may change the bar or destroy the window.
class TScrollTracker {
public:
  TScrollTracker(HWND Window, int Bar) : FWindow(Window), FBar(Bar) {}
  void Run(TPoint ScreenPoint);

private:
  TScrollBarState* State() const;
  TScrollBarGeometry Geometry() const;
  TPoint WindowPoint(const MSG& Message) const;
  void Notify(int Code, int Pos = 0);
  int CodeFor(TScrollPart Part) const;
  void RepeatIfStillOver();
  void DragThumb(TPoint WindowPoint);
  bool NearBar(TPoint WindowPoint) const;
  void ShowPressed(bool Pressed);
  bool HandleMessage(const MSG& Message);
  void Finish();

  HWND FWindow;
  int FBar;
  // This is the part first pressed; the interaction stays with it even when the pointer moves over
  // another part.
  TScrollPart FPart = TScrollPart::None;
  // This is the last pointer position in window coordinates, which timer repeats test against.
  TPoint FPointer;
  // This is the press point's distance from the thumb start along the axis, kept so the thumb does
  // not jump under the pointer.
  int FGrabOffset = 0;
  // This is Pos at the press, where the thumb snaps back while the pointer is outside NearBar's
  // zone.
  int FStartPos = 0;
  // This is a thread timer with no window; it stays 0 for a thumb drag, which never repeats.
  uintptr_t FTimer = 0;
};

TScrollBarState* TScrollTracker::State() const { return WindowScrollBarState(FWindow, FBar); }

TScrollBarGeometry TScrollTracker::Geometry() const {
  TWindowRecord* rec = FindWindowRecord(FWindow);
  TNonClientLayout layout = WindowNonClientLayout(*rec);
  const TScrollBarState& state = *State();
  // TrackPos is used while dragging, so hit tests match the thumb as drawn.
  int pos = state.Tracking ? state.TrackPos : state.Pos;
  return ScrollBarGeometry(FBar == SB_VERT ? layout.VertBar : layout.HorzBar, FBar == SB_VERT, state, pos);
}

TPoint TScrollTracker::WindowPoint(const MSG& Message) const {
  TPoint p = LParamToPoint(Message.lParam);
  // Client mouse messages carry client coordinates and are converted to screen first, while the
  // others are taken as already in screen coordinates.
  if (Message.message == WM_MOUSEMOVE || Message.message == WM_LBUTTONUP) ClientToScreen(FWindow, &p);
  return ScreenToWindowPoint(FWindow, p);
}

void TScrollTracker::Notify(int Code, int Pos) {
  // Pos goes in the high word of wParam, so only 16 bits reach the handler.
  SendMessage(FWindow, FBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(Code, Pos), 0);
}

int TScrollTracker::CodeFor(TScrollPart Part) const {
  switch (Part) {
    case TScrollPart::LineUp: return SB_LINEUP;
    case TScrollPart::LineDown: return SB_LINEDOWN;
    case TScrollPart::PageUp: return SB_PAGEUP;
    case TScrollPart::PageDown: return SB_PAGEDOWN;
    // Thumb and None give -1; Run and the timer call this only for the four arrow and page parts.
    default: return -1;
  }
}

void TScrollTracker::RepeatIfStillOver() {
  // Repeats happen only while the pointer is over the pressed part, so holding a page area stops
  // once the thumb reaches the pointer.
  if (ScrollPartAt(Geometry(), FPointer) == FPart) Notify(CodeFor(FPart));
}

void TScrollTracker::ShowPressed(bool Pressed) {
  TScrollBarState* state = State();
  TScrollPart shown = Pressed ? FPart : TScrollPart::None;
  // The bar is redrawn only when the pressed look actually changes.
  if (!state || state->Pressed == shown) return;
  state->Pressed = shown;
  RedrawWindowScrollBar(FWindow, FBar);
}

bool TScrollTracker::NearBar(TPoint WindowPoint) const {
  TScrollBarGeometry g = Geometry();
  TRect zone = g.Bar;
  int thickness = g.Vertical ? zone.Width() : zone.Height();
  int across = thickness * SnapBackAcross, along = thickness * SnapBackAlong;
  if (g.Vertical) InflateRect(zone, across, along);
  else InflateRect(zone, along, across);
  return PtInRect(zone, WindowPoint);
}

void TScrollTracker::DragThumb(TPoint WindowPoint) {
  TScrollBarState& state = *State();
  TScrollBarGeometry g = Geometry();
  int along = g.Vertical ? WindowPoint.Y : WindowPoint.X;
  // Away from the bar the position falls back to FStartPos, and coming near again resumes
  // following the pointer.
  int pos = NearBar(WindowPoint) ? ScrollPosForThumb(g, state, along - FGrabOffset) : FStartPos;
  // Nothing is sent when the move maps to the same position, as happens when several pixels share
  // one position.
  if (pos == state.TrackPos) return;
  state.TrackPos = pos;
  RedrawWindowScrollBar(FWindow, FBar);
  Notify(SB_THUMBTRACK, pos);
}

// Answers false when the interaction is over.
bool TScrollTracker::HandleMessage(const MSG& Message) {
  // Only the tracker's own windowless timer is taken here; other timers are dispatched below.
  if (Message.message == WM_TIMER && !Message.hwnd && Message.wParam == FTimer) {
    // Resetting the timer switches it from the first delay to the faster repeat.
    SetTimer(nullptr, FTimer, RepeatDelay);
    RepeatIfStillOver();
    return true;
  }
  if (Message.message == WM_MOUSEMOVE || Message.message == WM_NCMOUSEMOVE) {
    FPointer = WindowPoint(Message);
    if (FPart == TScrollPart::Thumb) DragThumb(FPointer);
    else ShowPressed(ScrollPartAt(Geometry(), FPointer) == FPart);
    return true;
  }
  if (Message.message == WM_LBUTTONUP || Message.message == WM_NCLBUTTONUP) return false;
  // Other mouse input is swallowed during the interaction, while everything else, paints included,
  // is dispatched as usual.
  if (IsClientMouseMessage(Message.message) || IsNonClientMouseMessage(Message.message)) return true;
  TranslateMessage(&Message);
  DispatchMessage(&Message);
  return true;
}

void TScrollTracker::Finish() {
  if (FTimer) KillTimer(nullptr, FTimer);
  ShowPressed(false);
  TScrollBarState* state = State();
  if (state && FPart == TScrollPart::Thumb) {
    // Notify may destroy the window or change the bar, so State is fetched again before Tracking
    // is cleared.
    Notify(SB_THUMBPOSITION, state->TrackPos);
    if ((state = State())) state->Tracking = false;
  }
  if (IsWindow(FWindow)) Notify(SB_ENDSCROLL);
  // Capture is released only if it is still this window's, since a handler may have moved it.
  if (GetCapture() == FWindow) ReleaseCapture();
}

void TScrollTracker::Run(TPoint ScreenPoint) {
  FPointer = ScreenToWindowPoint(FWindow, ScreenPoint);
  TScrollBarGeometry g = Geometry();
  FPart = ScrollPartAt(g, FPointer);
  // A press outside every part starts nothing, e.g. on the track of a bar with no thumb.
  if (FPart == TScrollPart::None) return;
  SetCapture(FWindow);
  if (FPart == TScrollPart::Thumb) {
    // Tracking is set first so that geometry and painting use TrackPos from here on.
    State()->Tracking = true;
    State()->TrackPos = FStartPos = State()->Pos;
    FGrabOffset = (g.Vertical ? FPointer.Y : FPointer.X) - g.ThumbStart;
  } else {
    // Arrow and page presses act at once, then repeat from the timer while the button is held.
    ShowPressed(true);
    Notify(CodeFor(FPart));
    FTimer = SetTimer(nullptr, 0, FirstRepeatDelay);
  }
  MSG message;
  // Besides the release, the loop also ends when capture is taken away or the window is destroyed.
  while (IsWindow(FWindow) && GetCapture() == FWindow) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // WM_QUIT is posted again so the outer message loop still sees it and ends.
      PostQuitMessage(int(message.wParam));
      break;
    }
    if (!HandleMessage(message) || !IsWindow(FWindow)) break;
  }
  Finish();
}
}  // namespace

void TrackWindowScrollBar(HWND Window, int Bar, TPoint ScreenPoint) {
  if (!IsWindow(Window)) return;
  TScrollTracker(Window, Bar).Run(ScreenPoint);
}
