// Pointer events become mouse messages: the capture or the window under the
// pointer takes them, WM_NCHITTEST decides client or non-client, double
// clicks are made for CS_DBLCLKS classes, and the wheel goes to the focus.

#include <cstdlib>

#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/input_routing.h"
#include "platform/win/mdi_activation.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/mouse_tracking.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_geometry.h"

namespace {
using TKind = TInputEvent::TKind;
using TButton = TInputEvent::TButton;

// Swaps only left and right, and only while SM_SWAPBUTTON is non-zero; the middle button stays.
TButton Swapped(TButton Button) {
  if (!GetSystemMetrics(SM_SWAPBUTTON)) return Button;
  if (Button == TButton::Left) return TButton::Right;
  if (Button == TButton::Right) return TButton::Left;
  return Button;
}

// Every button other than left or right maps to the middle button.
UINT ButtonDownMessage(TButton Button) {
  return Button == TButton::Left ? WM_LBUTTONDOWN : Button == TButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

UINT ClientMessageOf(const TInputEvent& Event) {
  TButton button = Swapped(Event.Button);
  switch (Event.Kind) {
    case TKind::ButtonDown: return ButtonDownMessage(button);
    // Each up message follows its down message by one: WM_LBUTTONDOWN + 1 is WM_LBUTTONUP.
    case TKind::ButtonUp: return ButtonDownMessage(button) + 1;
    case TKind::Wheel: return WM_MOUSEWHEEL;
    // Moves and every other kind become WM_MOUSEMOVE.
    default: return WM_MOUSEMOVE;
  }
}

bool IsSecondClick(const TWindowSystem& Sys, HWND Window, UINT Message, const TInputEvent& Event) {
  const TLastClick& last = Sys.LastClick;
  if (last.Window != Window || last.Message != Message) return false;
  // Needs the same window and down message, a gap within the double-click time, and a distance
  // within half the double-click rectangle each way: with SM_CXDOUBLECLK 4 the second press may be
  // at most 2 pixels off horizontally.
  if (Event.Time - last.Time > GetDoubleClickTime()) return false;
  return std::abs(Event.Point.X - last.Point.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(Event.Point.Y - last.Point.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// A press becomes a double click when it repeats the last press closely
// enough; non-client presses always may, client ones need CS_DBLCLKS.
UINT MakeDoubleClick(TWindowSystem& Sys, HWND Window, int HitCode, UINT Message, const TInputEvent& Event) {
  bool allowed = HitCode != HTERROR && (HitCode != HTCLIENT || (GetClassStyle(Window) & CS_DBLCLKS));
  if (allowed && IsSecondClick(Sys, Window, Message, Event)) {
    // Clearing the record makes a third quick press start a new pair instead of another double
    // click.
    Sys.LastClick = {};
    // Down plus 2 is the double-click message: WM_LBUTTONDOWN (0x201) gives WM_LBUTTONDBLCLK
    // (0x203).
    return Message + 2;
  }
  // Every press not made a double click becomes the new reference, including presses that may not
  // double-click.
  Sys.LastClick = {Window, Message, Event.Time, Event.Point};
  return Message;
}

// Sends WM_MOUSELEAVE or WM_NCMOUSELEAVE to a window that TrackMouseEvent
// watches once the pointer is no longer over it (or over the same part).
void CheckMouseLeave(TWindowSystem& Sys, HWND Over, bool NonClient) {
  // Tracking is copied and cleared before sending, so a WM_MOUSELEAVE handler that calls
  // TrackMouseEvent again keeps its new tracking.
  TMouseTracking tracking = Sys.Tracking;
  if (!tracking.Window || (tracking.Window == Over && tracking.NonClient == NonClient)) return;
  Sys.Tracking = {};
  // Tracking that asked only for hover ends without a message.
  if (tracking.Leave) SendMessage(tracking.Window, tracking.NonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

// Under capture the pointer counts as over the capture only inside its client area, so leave
// tracking fires outside it even though the capture still takes the messages.
HWND WindowUnderCapture(HWND Capture, TPoint ScreenPoint) {
  TRect rect;
  GetClientRect(Capture, &rect);
  TPoint client = ScreenPoint;
  ScreenToClient(Capture, &client);
  return PtInRect(rect, client) ? Capture : nullptr;
}

void RouteWheel(TWindowSystem& Sys, TQueuedInput& Input) {
  // The wheel goes to the focus, else the active window, never by pointer position; its lParam
  // keeps screen coordinates.
  HWND target = Sys.Focus ? Sys.Focus : Sys.Active;
  WPARAM flags = MouseKeyFlags(Sys.RoutingKeyState);
  Input.HitCode = HTCLIENT;
  Input.Message = MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(int(flags), Input.Event.WheelDelta),
                      PointToLParam(Input.Event.Point), Input.Event.Time, Input.Event.Point};
  if (!target) Input.Message.message = WM_NULL;
}
}  // namespace

UINT MouseButtonKey(TButton Button) {
  TButton swapped = Swapped(Button);
  return swapped == TButton::Left ? VK_LBUTTON : swapped == TButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

void RecordButton(BYTE State[256], const TInputEvent& Event) {
  if (Event.Kind != TKind::ButtonDown && Event.Kind != TKind::ButtonUp) return;
  UINT key = MouseButtonKey(Event.Button);
  if (Event.Kind == TKind::ButtonDown)
    State[key] |= 0x80;
  else
    State[key] &= ~0x80;
}

WPARAM MouseKeyFlags(const BYTE State[256]) {
  WPARAM flags = 0;
  if (State[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (State[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (State[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (State[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (State[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

void RouteMouseInput(TQueuedInput& Input) {
  TWindowSystem& sys = WindowSystem();
  const TInputEvent& event = Input.Event;
  if (event.Kind == TKind::Wheel) return RouteWheel(sys, Input);
  // RoutingKeyState follows buttons as they are routed; KeyState changes only when
  // AcceptMouseInput takes the input.
  RecordButton(sys.RoutingKeyState, event);
  UINT message = ClientMessageOf(event);
  HWND target = sys.Capture;
  int hit = HTCLIENT;
  // Capture skips hit testing, and the hit code stays HTCLIENT, so captured input always becomes
  // client messages.
  if (!target) target = HitWindowAt(event.Point, &hit);
  HWND over = sys.Capture ? WindowUnderCapture(sys.Capture, event.Point) : target;
  sys.HoverWindow = over;
  sys.HoverHitCode = hit;
  CheckMouseLeave(sys, over, hit != HTCLIENT);
  RestartHoverWhenMoved(event.Point, event.Time);
  // Input without a live target is left as an empty MSG.
  if (!target || !IsWindow(target)) {
    Input.Message = MSG{};
    return;
  }
  // Made only once the target is known, since the class style and the last-click window depend on
  // it.
  if (event.Kind == TKind::ButtonDown) message = MakeDoubleClick(sys, target, hit, message, event);
  Input.HitCode = hit;
  // HTERROR still gets client coordinates; AcceptMouseInput then refuses the message.
  if (hit == HTCLIENT || hit == HTERROR) {
    TPoint client = event.Point;
    ScreenToClient(target, &client);
    Input.Message = MSG{target, message, MouseKeyFlags(sys.RoutingKeyState), PointToLParam(client), event.Time,
                        event.Point};
  } else {
    // Non-client messages keep the same offset from WM_NCMOUSEMOVE as client ones from
    // WM_MOUSEMOVE, so WM_LBUTTONDOWN becomes WM_NCLBUTTONDOWN; wParam carries the hit code and
    // lParam screen coordinates.
    Input.Message = MSG{target, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, WPARAM(hit), PointToLParam(event.Point),
                        event.Time, event.Point};
  }
}

namespace {
// A press into an inactive top-level window asks WM_MOUSEACTIVATE; answers
// false when the click is to be eaten.
bool ActivateTopLevelOnClick(HWND Target, int HitCode, UINT Message) {
  HWND top = TopLevelOf(Target);
  if (!top || top == GetActiveWindow()) return true;
  // The clicked window itself is asked, with its top-level window as wParam; its handler may
  // destroy that top-level window, hence the IsWindow check.
  LRESULT answer = SendMessage(Target, WM_MOUSEACTIVATE, HandleToWParam(top), MAKELPARAM(HitCode, Message));
  if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && IsWindow(top)) {
    // A WS_EX_NOACTIVATE window may answer activate but is never activated.
    if (!(GetWindowLongPtr(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) ActivateWindow(top, WA_CLICKACTIVE);
  }
  // Only the two eat answers drop the click; MA_NOACTIVATE lets it through without activation.
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// The frame first, then the document pressed in.
bool ActivateOnClick(HWND Target, int HitCode, UINT Message) {
  bool keep = ActivateTopLevelOnClick(Target, HitCode, Message);
  ActivateMdiChildHolding(Target);
  return keep;
}
}  // namespace

bool AcceptMouseInput(const TQueuedInput& Input) {
  TWindowSystem& sys = WindowSystem();
  // Buttons are recorded even for input a hook goes on to eat.
  RecordButton(sys.KeyState, Input.Event);
  if (Input.Event.Kind == TKind::ButtonDown) sys.MenuKeyAlone = false;
  const MSG& msg = Input.Message;
  MOUSEHOOKSTRUCT record{Input.Event.Point, msg.hwnd, Input.HitCode, 0};
  // A non-zero hook answer discards the input before any message is sent.
  if (RunHookChain(WH_MOUSE, HC_ACTION, msg.message, PtrToLParam(&record)) != 0) return false;
  if (!IsWindow(msg.hwnd)) return false;
  // HTERROR input is never delivered; it only sets the cursor and may bring the disabled window's
  // modal dialog forward.
  if (Input.HitCode == HTERROR) {
    SendMessage(msg.hwnd, WM_SETCURSOR, HandleToWParam(msg.hwnd), MAKELPARAM(HTERROR, msg.message));
    // A press on a disabled window brings its modal dialog forward.
    HWND top = TopLevelOf(msg.hwnd);
    if (IsButtonDownMessage(msg.message) && DropsInputFor(top)) ActivateForUser(top, WA_CLICKACTIVE);
    return false;
  }
  // The capture may lie in a window that has been disabled since.
  if (DropsInputFor(msg.hwnd)) return false;
  // No WM_SETCURSOR under capture or for the wheel; after it the window is checked again because
  // the handler may destroy it.
  if (msg.message != WM_MOUSEWHEEL && !sys.Capture) {
    SendMessage(msg.hwnd, WM_SETCURSOR, HandleToWParam(msg.hwnd), MAKELPARAM(Input.HitCode, msg.message));
    if (!IsWindow(msg.hwnd)) return false;
  }
  if (IsButtonDownMessage(msg.message) && !ActivateOnClick(msg.hwnd, Input.HitCode, msg.message)) return false;
  // Checked once more because activation handlers may have destroyed the target.
  return IsWindow(msg.hwnd);
}
