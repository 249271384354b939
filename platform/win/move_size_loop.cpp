/*
 * Runs a modal move or size of one window. The constructor turns the system command into an edge
 * code (0 for a move) and records the press point and the window's screen rectangle. Run reads the
 * size limits once, takes the capture, then pumps messages until the button comes up, Enter or Esc
 * is pressed, the capture is lost or the window is destroyed. Each pointer step goes through
 * Track: Proposed builds a rectangle from the recorded start, WM_MOVING or WM_SIZING lets the
 * window edit it, and Place applies it. Pointer and key messages stay with the loop, and the rest
 * are dispatched.
 */
#include "platform/win/move_size_loop.h"

#include <algorithm>

#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

namespace {
constexpr int KeyStep = 8;

// Each predicate lists the WMSZ_ codes whose drag moves that edge. A corner code sets one
// horizontal and one vertical edge, so WMSZ_TOPLEFT answers true for both MovesLeft and MovesTop.
bool MovesLeft(int Edge) { return Edge == WMSZ_LEFT || Edge == WMSZ_TOPLEFT || Edge == WMSZ_BOTTOMLEFT; }
bool MovesRight(int Edge) { return Edge == WMSZ_RIGHT || Edge == WMSZ_TOPRIGHT || Edge == WMSZ_BOTTOMRIGHT; }
bool MovesTop(int Edge) { return Edge == WMSZ_TOP || Edge == WMSZ_TOPLEFT || Edge == WMSZ_TOPRIGHT; }
bool MovesBottom(int Edge) { return Edge == WMSZ_BOTTOM || Edge == WMSZ_BOTTOMLEFT || Edge == WMSZ_BOTTOMRIGHT; }

class TMoveSizeLoop {
public:
  TMoveSizeLoop(HWND Window, WPARAM Command, TPoint ScreenPoint);
  void Run();

private:
  void ReadTrackingLimits();
  TRect Proposed(TPoint Pointer) const;
  void Track(TPoint Pointer);
  void Place(const TRect& ScreenRect);
  // Answers false when the loop is over.
  bool HandleMessage(const MSG& Message);
  bool HandleKey(WPARAM Key);

  HWND FWindow;
  int FEdge = 0;  // 0: a move
  TPoint FStart;
  TPoint FPointer;
  TRect FStartRect;
  TPoint FMinTrack;
  TPoint FMaxTrack;
  bool FCancelled = false;
};

TMoveSizeLoop::TMoveSizeLoop(HWND Window, WPARAM Command, TPoint ScreenPoint)
    : FWindow(Window), FStart(ScreenPoint), FPointer(ScreenPoint) {
  // For a size, the low four bits carry the edge, and 0 (a keyboard start) falls back to the
  // bottom-right corner. For a move FEdge stays 0 whatever the low bits hold, for example SC_MOVE
  // | HTCAPTION.
  if ((Command & 0xFFF0) == SC_SIZE) FEdge = (Command & 0x000F) ? int(Command & 0x000F) : WMSZ_BOTTOMRIGHT;
  // FStartRect is in screen coordinates; Proposed works from it and Esc restores it.
  GetWindowRect(Window, &FStartRect);
}

// The sender fills in the defaults, so a handler may change them before or
// after calling the default procedure.
void TMoveSizeLoop::ReadTrackingLimits() {
  MINMAXINFO info;
  TSize screen = WindowSystem().Backend().ScreenSize();
  info.ptMaxSize = {screen.cx, screen.cy};
  info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = {screen.cx, screen.cy};
  SendMessage(FWindow, WM_GETMINMAXINFO, 0, PackRecord<WM_GETMINMAXINFO>(&info));
  FMinTrack = info.ptMinTrackSize;
  // The maximum is raised to at least the minimum so std::clamp in Proposed always gets lo <= hi.
  // A handler answering a minimum width of 200 and a maximum of 100 therefore gets a fixed width
  // of 200.
  FMaxTrack = {std::max(info.ptMaxTrackSize.X, FMinTrack.X), std::max(info.ptMaxTrackSize.Y, FMinTrack.Y)};
}

// The start rectangle with the moving edges (all of them for a move)
// following the pointer; the opposite edges stay where they are.
TRect TMoveSizeLoop::Proposed(TPoint Pointer) const {
  // Offsets are taken from the press point, not the previous step, so a handler's edit of one step
  // is not carried into the next.
  int dx = Pointer.X - FStart.X, dy = Pointer.Y - FStart.Y;
  TRect r = FStartRect;
  if (FEdge == 0) {
    OffsetRect(r, dx, dy);
    return r;
  }
  // A left edge grows as the pointer goes left, hence -dx. Example: start width 300, left edge
  // dragged 50 to the right (dx = 50), minimum 120: width 250. Left then becomes Right - 250, so
  // the right edge stays put.
  int width = std::clamp(r.Width() + (MovesLeft(FEdge) ? -dx : MovesRight(FEdge) ? dx : 0), FMinTrack.X, FMaxTrack.X);
  int height = std::clamp(r.Height() + (MovesTop(FEdge) ? -dy : MovesBottom(FEdge) ? dy : 0), FMinTrack.Y,
                          FMaxTrack.Y);
  // The clamp comes before the edge is placed, so at the size limit the moving edge stops while
  // the pointer keeps going.
  if (MovesLeft(FEdge)) r.Left = r.Right - width;
  else r.Right = r.Left + width;
  if (MovesTop(FEdge)) r.Top = r.Bottom - height;
  else r.Bottom = r.Top + height;
  return r;
}

void TMoveSizeLoop::Track(TPoint Pointer) {
  FPointer = Pointer;
  TRect r = Proposed(Pointer);
  // The rectangle goes by address, so whatever the handler writes into it is what gets placed.
  if (FEdge) SendMessage(FWindow, WM_SIZING, WPARAM(FEdge), PackRecord<WM_SIZING>(&r));
  else SendMessage(FWindow, WM_MOVING, 0, PackRecord<WM_MOVING>(&r));
  // The WM_MOVING or WM_SIZING handler may destroy the window, and Place needs the window's
  // record.
  if (IsWindow(FWindow)) Place(r);
}

void TMoveSizeLoop::Place(const TRect& ScreenRect) {
  TRect r = ScreenRect;
  // The rectangle is in screen coordinates, while a child is positioned relative to its parent's
  // client origin, so that origin is subtracted.
  if (HWND parent = FindWindowRecord(FWindow)->Parent) {
    TPoint origin = ClientScreenOrigin(parent);
    OffsetRect(r, -origin.X, -origin.Y);
  }
  SetWindowPos(FWindow, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TMoveSizeLoop::HandleKey(WPARAM Key) {
  switch (Key) {
    // Ending with FCancelled set makes Run put back FStartRect. Enter ends the loop and keeps the
    // current placement.
    case VK_ESCAPE: FCancelled = true; return false;
    case VK_RETURN: return false;
    // Arrow keys step from the last tracked point, not the real cursor, and go through Track like
    // a pointer move.
    case VK_LEFT: Track({FPointer.X - KeyStep, FPointer.Y}); return true;
    case VK_RIGHT: Track({FPointer.X + KeyStep, FPointer.Y}); return true;
    case VK_UP: Track({FPointer.X, FPointer.Y - KeyStep}); return true;
    case VK_DOWN: Track({FPointer.X, FPointer.Y + KeyStep}); return true;
    // Other keys are swallowed while the loop runs.
    default: return true;
  }
}

// The loop owns the pointer and the keys; everything else (paint, timers,
// posted messages) goes on as usual.
bool TMoveSizeLoop::HandleMessage(const MSG& Message) {
  switch (Message.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      // An unchanged position is skipped, so repeated move messages do not resend WM_MOVING or
      // WM_SIZING.
      if (Message.pt != FPointer) Track(Message.pt);
      return true;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return HandleKey(Message.wParam);
    default:
      break;
  }
  // Other pointer and key messages (other buttons, key-ups, characters) are dropped rather than
  // dispatched, so no window acts on them mid-drag.
  if (IsClientMouseMessage(Message.message) || IsNonClientMouseMessage(Message.message) ||
      IsKeyMessage(Message.message))
    return true;
  DispatchMessage(&Message);
  return true;
}

void TMoveSizeLoop::Run() {
  ReadTrackingLimits();
  if (!IsWindow(FWindow)) return;
  // The capture is taken before WM_ENTERSIZEMOVE, and the loop condition watches it, so a handler
  // that releases the capture ends the loop.
  SetCapture(FWindow);
  SendMessage(FWindow, WM_ENTERSIZEMOVE, 0, 0);
  MSG message;
  while (IsWindow(FWindow) && GetCapture() == FWindow) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // GetMessage has already taken WM_QUIT off the queue. It is posted again with its exit code
      // so the outer message loop still sees it.
      PostQuitMessage(int(message.wParam));
      break;
    }
    // Someone took the capture while the loop waited: the message is not the loop's.
    if (GetCapture() != FWindow) {
      DispatchMessage(&message);
      break;
    }
    if (!HandleMessage(message)) break;
  }
  // A window destroyed during the loop gets no restore and no WM_EXITSIZEMOVE.
  if (!IsWindow(FWindow)) return;
  if (FCancelled) Place(FStartRect);
  // The capture is released only while this window still holds it, so a capture taken by another
  // window is left alone.
  if (GetCapture() == FWindow) ReleaseCapture();
  SendMessage(FWindow, WM_EXITSIZEMOVE, 0, 0);
}
}  // namespace

void RunMoveSizeLoop(HWND Window, WPARAM Command, TPoint ScreenPoint) {
  // A dead handle starts no loop and sends no messages.
  if (!IsWindow(Window)) return;
  TMoveSizeLoop(Window, Command, ScreenPoint).Run();
}
