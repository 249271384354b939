// The event pump: X events become device input for the layer's queue and
// window-manager events for its handler; the rest the backend answers.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/win/message_codes.h"
#include "platform/win/x11/x11_backend.h"
#include "platform/win/x11/x11_properties.h"
#include "platform/win/x11/x11_shm_image.h"

namespace {

constexpr long IconicStateValue = 3;  // WM_STATE's IconicState

bool Contains(const std::vector<unsigned long>& Items, unsigned long Item) {
  return std::find(Items.begin(), Items.end(), Item) != Items.end();
}

}  // namespace

void TX11Backend::PollInput() {
  FCompositorRunning.reset();
  while (XPending(FDisplay)) {
    XEvent event;
    XNextEvent(FDisplay, &event);
    if (event.type == KeyPress || event.type == KeyRelease) EnsureKeyboard();
    if (XFilterEvent(&event, None)) continue;
    Dispatch(event);
  }
  ReportFocusChange();
}

void TX11Backend::WaitForInput(DWORD Timeout) {
  // The first windows are painted by the first wait: a screenful none of
  // them took is not held for later.
  DropFirstSurface();
  EnsureKeyboard();
  FCursorsLive = true;
  DefinePendingCursor();
  if (XPending(FDisplay)) return;
  pollfd sources[] = {{ConnectionNumber(FDisplay), POLLIN, 0}, {FWakeEvent, POLLIN, 0}};
  int milliseconds = Timeout == INFINITE ? -1 : int(std::min<DWORD>(Timeout, INT_MAX));
  poll(sources, FWakeEvent >= 0 ? 2 : 1, milliseconds);
  // Reading resets the counter; a failed read leaves it set, so the next wait ends at once.
  uint64_t wakes;
  if (sources[1].revents & POLLIN) {
    [[maybe_unused]] ssize_t taken = read(FWakeEvent, &wakes, sizeof wakes);
  }
}

void TX11Backend::Wake() {
  // A failed write can only mean the counter is full: a wake is pending anyway.
  uint64_t one = 1;
  if (FWakeEvent >= 0) {
    [[maybe_unused]] ssize_t added = write(FWakeEvent, &one, sizeof one);
  }
}

void TX11Backend::Dispatch(XEvent& Event) {
  if (HandleDesktopSettingsEvent(Event)) return;
  if (Event.xany.window == FRoot && HandleRootEvent(Event)) return;
  switch (Event.type) {
    case KeyPress:
    case KeyRelease:
      HandleKey(Event);
      break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
      HandlePointer(Event);
      break;
    case FocusIn:
    case FocusOut:
      HandleFocus(Event);
      break;
    case Expose: {
      const XExposeEvent& expose = Event.xexpose;
      if (TX11NativeWindow* native = FindByXWindow(expose.window))
        RepairExposure(*native, Bounds(expose.x, expose.y, expose.width, expose.height));
      break;
    }
    case ClientMessage:
      HandleClientMessage(Event);
      break;
    case ConfigureNotify:
      HandleConfigure(Event);
      break;
    case ReparentNotify:
      if (TX11NativeWindow* native = FindByXWindow(Event.xreparent.window))
        native->Reparented = Event.xreparent.parent != FRoot;
      break;
    case PropertyNotify:
      HandleProperty(Event);
      break;
    case SelectionRequest:
      AnswerSelectionRequest(Event);
      break;
    case SelectionClear:
      if (Event.xselectionclear.selection == InternAtom("CLIPBOARD")) FClipboard.clear();
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&Event.xmapping);
      ReadModifierMapping();
      break;
  }
}

void TX11Backend::HandlePointer(XEvent& Event) {
  TInputEvent input;
  switch (Event.type) {
    case MotionNotify:
      FLastEventTime = Event.xmotion.time;
      if (NextEventIsMotion()) return;  // only the latest position matters
      input.Point = {Event.xmotion.x_root, Event.xmotion.y_root};
      break;
    case EnterNotify:
    case LeaveNotify:
      // Crossings caused by grabs say nothing about where the pointer is.
      if (Event.xcrossing.mode != NotifyNormal) return;
      FLastEventTime = Event.xcrossing.time;
      input.Point = {Event.xcrossing.x_root, Event.xcrossing.y_root};
      break;
    default: {
      const XButtonEvent& button = Event.xbutton;
      FLastEventTime = button.time;
      bool down = Event.type == ButtonPress;
      input.Point = {button.x_root, button.y_root};
      if (button.button == Button4 || button.button == Button5) {
        if (!down) return;
        input.Kind = TInputEvent::TKind::Wheel;
        input.WheelDelta = button.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA;
        break;
      }
      // Buttons 6 and 7 (the horizontal wheel) and beyond have no message.
      if (button.button > Button3) return;
      input.Kind = down ? TInputEvent::TKind::ButtonDown : TInputEvent::TKind::ButtonUp;
      input.Button = button.button == Button1   ? TInputEvent::TButton::Left
                     : button.button == Button2 ? TInputEvent::TButton::Middle
                                                : TInputEvent::TButton::Right;
    }
  }
  Deliver(input);
}

bool TX11Backend::NextEventIsMotion() {
  if (XEventsQueued(FDisplay, QueuedAlready) == 0) return false;
  XEvent next;
  XPeekEvent(FDisplay, &next);
  return next.type == MotionNotify;
}

// Focus moves are collected and reported once per batch, so that a move
// between two of the program's windows is one activation, not a
// deactivation of the program followed by an activation.
void TX11Backend::HandleFocus(XEvent& Event) {
  const XFocusChangeEvent& focus = Event.xfocus;
  if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab || focus.detail == NotifyPointer) return;
  TX11NativeWindow* native = FindByXWindow(focus.window);
  if (Event.type == FocusIn) {
    FFocusWindow = native ? native->Handle : nullptr;
    if (native && native->InputContext) XSetICFocus(native->InputContext);
  } else if (native && FFocusWindow == native->Handle) {
    FFocusWindow = nullptr;
    if (native->InputContext) XUnsetICFocus(native->InputContext);
  }
}

void TX11Backend::ReportFocusChange() {
  if (FFocusWindow == FReportedFocus) return;
  // Keys released while another program has the focus never reach us.
  if (!FFocusWindow) ReleaseAllKeys();
  FReportedFocus = FFocusWindow;
  TNativeWindowEvent event;
  event.Kind = TNativeWindowEvent::TKind::Activate;
  event.Window = FFocusWindow;
  ReportNativeEvent(event);
}

void TX11Backend::HandleClientMessage(XEvent& Event) {
  XClientMessageEvent& message = Event.xclient;
  if (message.message_type != InternAtom("WM_PROTOCOLS")) return;
  TXId protocol = TXId(message.data.l[0]);
  if (protocol == InternAtom("_NET_WM_PING")) {
    message.window = FRoot;
    XSendEvent(FDisplay, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &Event);
    return;
  }
  if (protocol != InternAtom("WM_DELETE_WINDOW")) return;
  TNativeWindowEvent event;
  event.Kind = TNativeWindowEvent::TKind::Close;
  TX11NativeWindow* native = FindByXWindow(message.window);
  if (!native) return;
  event.Window = native->Handle;
  ReportNativeEvent(event);
}

// Moves and sizes made by the user through the window manager. A real
// event gives the position in the parent: inside the frame once the window
// manager has put the window in one, else on the screen. A synthetic one
// (sent by the window manager) gives the position on the screen.
void TX11Backend::HandleConfigure(XEvent& Event) {
  const XConfigureEvent& configure = Event.xconfigure;
  TNativeWindowEvent event;
  event.Kind = TNativeWindowEvent::TKind::Bounds;
  TX11NativeWindow* native = FindByXWindow(configure.window);
  if (!native || native->Role == TX11Role::Popup) return;
  // An echo of an earlier size the program has changed since would size
  // the window back (and repaint it twice at start-up).
  if (configure.serial < native->MoveRequest) return;
  TPoint origin{configure.x, configure.y};
  if (!configure.send_event && native->Reparented) {
    Window child;
    XTranslateCoordinates(FDisplay, configure.window, FRoot, 0, 0, &origin.X, &origin.Y, &child);
  }
  TRect bounds = Bounds(origin.X, origin.Y, configure.width, configure.height);
  // A window the layer made without area is one pixel large on the server.
  if (native->Bounds.Width() <= 0 && configure.width == 1) bounds.Right = bounds.Left + native->Bounds.Width();
  if (native->Bounds.Height() <= 0 && configure.height == 1) bounds.Bottom = bounds.Top + native->Bounds.Height();
  if (bounds == native->Bounds) return;
  native->Bounds = bounds;
  event.Window = native->Handle;
  event.Bounds = bounds;
  ReportNativeEvent(event);
}

void TX11Backend::HandleProperty(XEvent& Event) {
  const XPropertyEvent& property = Event.xproperty;
  FLastEventTime = property.time;
  bool wmState = property.atom == InternAtom("WM_STATE");
  if (!wmState && property.atom != InternAtom("_NET_WM_STATE")) return;
  TX11NativeWindow* native = FindByXWindow(property.window);
  if (!native || native->Role == TX11Role::Popup) return;
  if (wmState) ReadWmState(*native, Event);
  else ReadNetState(*native, Event);
  ReportState(*native);
}

void TX11Backend::ReadWmState(TX11NativeWindow& Native, const XEvent& Event) {
  std::vector<unsigned long> value;
  if (Event.xproperty.state == PropertyNewValue)
    value = ReadLongProperty(FDisplay, Native.Window, InternAtom("WM_STATE"));
  Native.Iconic = !value.empty() && value[0] == IconicStateValue;
}

// The backend's own write comes back as the first notice the server made
// while carrying it out (a notice bears the number of the last request it
// had done), and what it wrote is known.
void TX11Backend::ReadNetState(TX11NativeWindow& Native, const XEvent& Event) {
  if (Native.StateWrite && Event.xproperty.serial == Native.StateWrite) {
    Native.StateWrite = 0;
    return;
  }
  std::vector<unsigned long> value;
  if (Event.xproperty.state == PropertyNewValue)
    value = ReadLongProperty(FDisplay, Native.Window, InternAtom("_NET_WM_STATE"));
  Native.StateHidden = Contains(value, InternAtom("_NET_WM_STATE_HIDDEN"));
  Native.StateMaximized = Contains(value, InternAtom("_NET_WM_STATE_MAXIMIZED_VERT")) &&
                          Contains(value, InternAtom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

void TX11Backend::ReportState(TX11NativeWindow& Native) {
  TNativeWindowState state = TNativeWindowState::Normal;
  if (Native.Iconic || Native.StateHidden) state = TNativeWindowState::Minimized;
  else if (Native.StateMaximized) state = TNativeWindowState::Maximized;
  if (state == Native.State) return;
  Native.State = state;
  TNativeWindowEvent event;
  event.Kind = TNativeWindowEvent::TKind::State;
  event.Window = Native.Handle;
  event.State = state;
  ReportNativeEvent(event);
}

// A resized screen (a monitor switch through RandR) configures the root
// window; the window manager publishes a new work area on it.
bool TX11Backend::HandleRootEvent(XEvent& Event) {
  if (Event.type == ConfigureNotify) {
    TSize size{Event.xconfigure.width, Event.xconfigure.height};
    ForgetMonitors();
    if (size == FScreenSize) return true;
    FScreenSize = size;
    ReportDesktopChange(TNativeWindowEvent::TKind::DisplayChange);
    return true;
  }
  if (Event.type == PropertyNotify) {
    FLastEventTime = Event.xproperty.time;
    if (Event.xproperty.atom == InternAtom("_NET_CURRENT_DESKTOP")) ForgetMonitors();
    if (Event.xproperty.atom == InternAtom("_NET_WORKAREA")) {
      ForgetMonitors();
      ReportDesktopChange(TNativeWindowEvent::TKind::WorkAreaChange);
    }
    return true;
  }
  return false;
}

void TX11Backend::ReportDesktopChange(TNativeWindowEvent::TKind Kind) {
  TNativeWindowEvent event;
  event.Kind = Kind;
  ReportNativeEvent(event);
}
