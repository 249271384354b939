// Native windows: one X window per top-level window of the layer, made to
// meet the window manager as the layer's window kind asks.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/text.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/x11/x11_backend.h"
#include "platform/win/x11/x11_shm_image.h"

const long TX11Backend::WindowEvents = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                                       ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                                       FocusChangeMask | StructureNotifyMask | PropertyChangeMask;

namespace {

// The Motif hints are the one widely honoured way to tell the window
// manager which frame parts and which actions a window has.
struct TMotifHints {
  unsigned long Flags;
  unsigned long Functions;
  unsigned long Decorations;
  long InputMode;
  unsigned long State;
};
constexpr unsigned long MotifHasFunctions = 1;
constexpr unsigned long MotifHasDecorations = 2;
constexpr unsigned long MotifResize = 2, MotifMove = 4, MotifMinimize = 8, MotifMaximize = 16, MotifClose = 32;
constexpr unsigned long MotifBorder = 2, MotifResizeHandle = 4, MotifTitle = 8, MotifMenu = 16;
constexpr unsigned long MotifMinimizeButton = 32, MotifMaximizeButton = 64;

// A form's frame as its style asks: the sizing frame, the system menu with
// the close box, and the minimise and maximise boxes each on their own.
TMotifHints MotifHintsOf(TX11Role Role, DWORD Style) {
  // Floating bars draw their own caption and frame.
  if (Role == TX11Role::FloatingBar) return {MotifHasDecorations, 0, 0, 0, 0};
  struct TFramePart {
    DWORD Style;
    unsigned long Function;
    unsigned long Decoration;
  };
  static constexpr TFramePart Parts[] = {{WS_THICKFRAME, MotifResize, MotifResizeHandle},
                                         {WS_SYSMENU, MotifClose, MotifMenu},
                                         {WS_MINIMIZEBOX, MotifMinimize, MotifMinimizeButton},
                                         {WS_MAXIMIZEBOX, MotifMaximize, MotifMaximizeButton}};
  unsigned long functions = MotifMove, decorations = MotifBorder | MotifTitle;
  for (const TFramePart& part : Parts) {
    if (!(Style & part.Style)) continue;
    functions |= part.Function;
    decorations |= part.Decoration;
  }
  return {MotifHasFunctions | MotifHasDecorations, functions, decorations, 0, 0};
}

// _NET_WM_STATE client-message actions.
constexpr long StateRemove = 0;
constexpr long StateAdd = 1;

// X refuses windows without area; the layer may ask for them.
unsigned ExtentOf(int Length) { return unsigned(std::max(Length, 1)); }

bool TakesFocus(TX11Role Role, DWORD ExStyle) {
  return Role == TX11Role::Form && !(ExStyle & WS_EX_NOACTIVATE);
}

// Text in Latin-1, as STRING properties hold it; none when a character
// lies beyond it.
std::optional<std::string> Latin1Of(const std::string& Utf8) {
  std::string latin1;
  for (std::size_t pos = 0; pos < Utf8.size();) {
    char32_t c = Utf8Decode(Utf8, pos);
    if (c > 0xFF) return std::nullopt;
    latin1 += char(c);
  }
  return latin1;
}

}  // namespace

TX11Role X11RoleOf(DWORD Style, DWORD ExStyle) {
  if (!(Style & WS_POPUP) || (Style & WS_CAPTION) == WS_CAPTION) return TX11Role::Form;
  if (Style & WS_THICKFRAME) return TX11Role::FloatingBar;
  return TX11Role::Popup;
}

void TX11Backend::ChooseVisuals() {
  FDefaultVisual = {DefaultVisual(FDisplay, FScreen), DefaultDepth(FDisplay, FScreen),
                    DefaultColormap(FDisplay, FScreen)};
  XVisualInfo info;
  if (XMatchVisualInfo(FDisplay, FScreen, 32, TrueColor, &info))
    FArgbVisual = {info.visual, 32, XCreateColormap(FDisplay, FRoot, info.visual, AllocNone)};
}

bool TX11Backend::CompositorRunning() {
  if (!FCompositorRunning) {
    std::string name = "_NET_WM_CM_S" + std::to_string(FScreen);
    FCompositorRunning = XGetSelectionOwner(FDisplay, InternAtom(name.c_str())) != None;
  }
  return *FCompositorRunning;
}

bool TX11Backend::SupportsLayeredWindows() { return FArgbVisual.Visual && CompositorRunning(); }

TX11Visual& TX11Backend::VisualOf(const TX11NativeWindow& Native) {
  return Native.Layered ? FArgbVisual : FDefaultVisual;
}

void TX11Backend::CreateNativeWindow(HWND Window, const TRect& Bounds, DWORD Style, DWORD ExStyle) {
  auto native = std::make_unique<TX11NativeWindow>();
  native->Handle = Window;
  native->Role = X11RoleOf(Style, ExStyle);
  native->Bounds = Bounds;
  native->Layered = (ExStyle & WS_EX_LAYERED) && SupportsLayeredWindows();
  const TX11Visual& visual = VisualOf(*native);

  // No background and north-west gravity: a resize shows the old pixels
  // until the new ones come, instead of flashing a cleared window.
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.bit_gravity = NorthWestGravity;
  attributes.colormap = visual.Colormap;
  attributes.override_redirect = native->Role == TX11Role::Popup;
  attributes.save_under = native->Role == TX11Role::Popup;
  attributes.event_mask = WindowEvents;
  attributes.cursor = FCurrentCursor;
  unsigned long mask = CWBackPixmap | CWBorderPixel | CWBitGravity | CWColormap | CWOverrideRedirect |
                       CWSaveUnder | CWEventMask | CWCursor;
  native->Window = XCreateWindow(FDisplay, FRoot, Bounds.Left, Bounds.Top, ExtentOf(Bounds.Width()),
                                 ExtentOf(Bounds.Height()), 0, visual.Depth, InputOutput,
                                 static_cast<Visual*>(visual.Visual), mask, &attributes);
  native->FixedSize = native->Role == TX11Role::Form && !(Style & WS_THICKFRAME);
  if (native->Role != TX11Role::Popup) {
    SetWindowManagerHints(*native, Style, ExStyle);
    SetWindowType(*native);
    SetTransientFor(*native);
    SetInitialState(*native, Style);
  }
  native->TakesFocus = TakesFocus(native->Role, ExStyle);
  if (native->TakesFocus) CreateInputContext(*native);
  if (ExStyle & WS_EX_TRANSPARENT) MakeInputTransparent(*native);
  FWindows[Window] = std::move(native);
}

void TX11Backend::SetWindowManagerHints(TX11NativeWindow& Native, DWORD Style, DWORD ExStyle) {
  XWMHints* hints = XAllocWMHints();
  hints->flags = InputHint | StateHint;
  hints->input = TakesFocus(Native.Role, ExStyle);
  hints->initial_state = (Style & WS_MINIMIZE) ? IconicState : NormalState;
  XSetWMHints(FDisplay, Native.Window, hints);
  XFree(hints);

  SetSizeHints(Native);
  SetMotifHints(Native, Style);

  XClassHint classHint{program_invocation_short_name, const_cast<char*>("OrgChart")};
  XSetClassHint(FDisplay, Native.Window, &classHint);
  Atom protocols[] = {InternAtom("WM_DELETE_WINDOW"), InternAtom("_NET_WM_PING")};
  XSetWMProtocols(FDisplay, Native.Window, protocols, 2);
  // The window manager ends a client that stops answering pings by its
  // process on its machine.
  long pid = getpid();
  XChangeProperty(FDisplay, Native.Window, InternAtom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) SetTextProperty(Native.Window, XA_WM_CLIENT_MACHINE, XA_STRING, host);
}

// The layer places its windows itself (centred, restored from settings). A
// fixed-size form's limits are its size, so they follow every size the
// program gives it (a message box fits its text).
void TX11Backend::SetSizeHints(TX11NativeWindow& Native) {
  XSizeHints* size = XAllocSizeHints();
  size->flags = USPosition | USSize | PPosition | PSize;
  size->x = Native.Bounds.Left;
  size->y = Native.Bounds.Top;
  size->width = int(ExtentOf(Native.Bounds.Width()));
  size->height = int(ExtentOf(Native.Bounds.Height()));
  if (Native.FixedSize) {
    size->flags |= PMinSize | PMaxSize;
    size->min_width = size->max_width = size->width;
    size->min_height = size->max_height = size->height;
  }
  XSetWMNormalHints(FDisplay, Native.Window, size);
  XFree(size);
}

void TX11Backend::SetWindowType(TX11NativeWindow& Native) {
  const char* type = "_NET_WM_WINDOW_TYPE_NORMAL";
  if (Native.Role == TX11Role::FloatingBar) type = "_NET_WM_WINDOW_TYPE_UTILITY";
  else if (GetWindow(Native.Handle, GW_OWNER)) type = "_NET_WM_WINDOW_TYPE_DIALOG";
  Atom typeAtom = InternAtom(type);
  XChangeProperty(FDisplay, Native.Window, InternAtom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&typeAtom), 1);
}

void TX11Backend::SetMotifHints(TX11NativeWindow& Native, DWORD Style) {
  TMotifHints motif = MotifHintsOf(Native.Role, Style);
  Atom motifAtom = InternAtom("_MOTIF_WM_HINTS");
  XChangeProperty(FDisplay, Native.Window, motifAtom, motifAtom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&motif), 5);
}

void TX11Backend::SetTransientFor(TX11NativeWindow& Native) {
  HWND owner = GetAncestor(GetWindow(Native.Handle, GW_OWNER), GA_ROOT);
  if (TX11NativeWindow* ownerNative = Find(owner))
    XSetTransientForHint(FDisplay, Native.Window, ownerNative->Window);
  else
    XDeleteProperty(FDisplay, Native.Window, XA_WM_TRANSIENT_FOR);
}

void TX11Backend::SetInitialState(TX11NativeWindow& Native, DWORD Style) {
  if (Style & WS_MAXIMIZE) Native.State = TNativeWindowState::Maximized;
  if (Style & WS_MINIMIZE) Native.State = TNativeWindowState::Minimized;
  SetStateProperty(Native);
}

// The state a withdrawn window is mapped with; a mapped one asks the window
// manager instead.
void TX11Backend::SetStateProperty(TX11NativeWindow& Native) {
  std::vector<Atom> states;
  if (Native.State == TNativeWindowState::Maximized) {
    states.push_back(InternAtom("_NET_WM_STATE_MAXIMIZED_VERT"));
    states.push_back(InternAtom("_NET_WM_STATE_MAXIMIZED_HORZ"));
  }
  if (Native.Role == TX11Role::FloatingBar) {
    states.push_back(InternAtom("_NET_WM_STATE_SKIP_TASKBAR"));
    states.push_back(InternAtom("_NET_WM_STATE_SKIP_PAGER"));
  }
  if (Native.Modal) states.push_back(InternAtom("_NET_WM_STATE_MODAL"));
  Native.StateHidden = false;
  Native.StateMaximized = Native.State == TNativeWindowState::Maximized;
  // A deletion needs no reading back; it makes no notice when there was nothing to delete.
  Native.StateWrite = states.empty() ? 0 : NextRequest(FDisplay);
  if (states.empty()) {
    XDeleteProperty(FDisplay, Native.Window, InternAtom("_NET_WM_STATE"));
    return;
  }
  XChangeProperty(FDisplay, Native.Window, InternAtom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states.data()), int(states.size()));
}

// A form may be owned only while it runs modally, so its owner is read
// again each time it is mapped.
void TX11Backend::SetOwnerHints(TX11NativeWindow& Native) {
  HWND owner = GetAncestor(GetWindow(Native.Handle, GW_OWNER), GA_ROOT);
  SetWindowType(Native);
  SetTransientFor(Native);
  bool modal = owner && !IsWindowEnabled(owner);
  if (modal == Native.Modal) return;
  Native.Modal = modal;
  SetStateProperty(Native);
}

// Clicks pass through to whatever lies below (hints, shadows).
void TX11Backend::MakeInputTransparent(TX11NativeWindow& Native) {
  if (!ShapeAvailable()) return;
  XShapeCombineRectangles(FDisplay, Native.Window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
}

// The bounding shape cuts what shows; the server takes input only inside
// it too, so the input shape (empty for transparent windows) stays as is.
void TX11Backend::SetNativeShape(HWND Window, const TRegion* Shape) {
  TX11NativeWindow* native = Find(Window);
  if (!native || !ShapeAvailable()) return;
  if (!Shape) {
    XShapeCombineMask(FDisplay, native->Window, ShapeBounding, 0, 0, None, ShapeSet);
    XFlush(FDisplay);
    return;
  }
  std::vector<XRectangle> rects;
  for (const TRect& r : Shape->Rects())
    rects.push_back({short(r.Left), short(r.Top), static_cast<unsigned short>(r.Width()),
                     static_cast<unsigned short>(r.Height())});
  XShapeCombineRectangles(FDisplay, native->Window, ShapeBounding, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                          YXBanded);
  XFlush(FDisplay);
}

bool TX11Backend::FramesNativeWindow(HWND Window) {
  TX11NativeWindow* native = Find(Window);
  return native && native->Role == TX11Role::Form;
}

void TX11Backend::DestroyNativeWindow(HWND Window) {
  TX11NativeWindow* native = Find(Window);
  if (!native) return;
  if (FFocusWindow == Window) FFocusWindow = nullptr;
  if (FReportedFocus == Window) FReportedFocus = nullptr;
  FreeNativeWindow(*native);
  FWindows.erase(Window);
  XFlush(FDisplay);
}

void TX11Backend::FreeNativeWindow(TX11NativeWindow& Native) {
  if (Native.InputContext) XDestroyIC(Native.InputContext);
  Native.Shown.reset();
  DropPixmap(Native);
  XDestroyWindow(FDisplay, Native.Window);
}

void TX11Backend::ShowNativeWindow(HWND Window, bool Show) {
  TX11NativeWindow* native = Find(Window);
  if (!native || native->Mapped == Show) return;
  native->Mapped = Show;
  if (native->Role == TX11Role::Popup) {
    if (Show) XMapRaised(FDisplay, native->Window);
    else XUnmapWindow(FDisplay, native->Window);
  } else if (Show) {
    SetOwnerHints(*native);
    XMapWindow(FDisplay, native->Window);
  } else if (native->State == TNativeWindowState::Minimized) {
    // An iconified form stays with the window manager, which restores it.
  } else {
    // Withdrawn, so that the window manager forgets it until it is shown again.
    XWithdrawWindow(FDisplay, native->Window, FScreen);
  }
  XFlush(FDisplay);
}

void TX11Backend::MoveNativeWindow(HWND Window, const TRect& Bounds) {
  TX11NativeWindow* native = Find(Window);
  if (!native || native->Bounds == Bounds) return;
  native->Bounds = Bounds;
  if (native->Role != TX11Role::Popup) SetSizeHints(*native);
  native->MoveRequest = NextRequest(FDisplay);
  XMoveResizeWindow(FDisplay, native->Window, Bounds.Left, Bounds.Top, ExtentOf(Bounds.Width()),
                    ExtentOf(Bounds.Height()));
  XFlush(FDisplay);
}

// WM_NAME and WM_ICON_NAME are Latin-1 (STRING) where the title fits it, as
// the protocol has them, and UTF-8 otherwise, as window managers read them.
// Xlib's own setter converts through the locale's converters, which it
// reads from files on first use: before the first paint.
void TX11Backend::SetNativeTitle(HWND Window, const std::string& Title) {
  TX11NativeWindow* native = Find(Window);
  if (!native) return;
  std::optional<std::string> latin1 = Latin1Of(Title);
  for (Atom property : {XA_WM_NAME, XA_WM_ICON_NAME})
    SetTextProperty(native->Window, property, latin1 ? XA_STRING : InternAtom("UTF8_STRING"), latin1 ? *latin1 : Title);
  for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
    SetTextProperty(native->Window, InternAtom(property), InternAtom("UTF8_STRING"), Title);
  XFlush(FDisplay);
}

void TX11Backend::SetTextProperty(TXId Window, TXId Property, TXId Type, const std::string& Text) {
  XChangeProperty(FDisplay, Window, Property, Type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Text.data()), int(Text.size()));
}

// Popups are stacked by the program, from the bottom of the list up; the
// window manager stacks the managed windows (owned ones above their owners).
void TX11Backend::RestackNativeWindows(const std::vector<HWND>& TopFirst) {
  for (auto it = TopFirst.rbegin(); it != TopFirst.rend(); ++it) {
    TX11NativeWindow* native = Find(*it);
    if (native && native->Mapped && native->Role == TX11Role::Popup) XRaiseWindow(FDisplay, native->Window);
  }
  XFlush(FDisplay);
}

void TX11Backend::ActivateNativeWindow(HWND Window) {
  TX11NativeWindow* native = Find(Window);
  if (!native || native->Role != TX11Role::Form || !native->Mapped) return;
  // Source 1: a request from an application, timed by its last event.
  SendWindowManagerMessage(native->Window, InternAtom("_NET_ACTIVE_WINDOW"), 1, long(FLastEventTime), 0);
  XSetInputFocus(FDisplay, native->Window, RevertToParent, FLastEventTime);
  XFlush(FDisplay);
}

void TX11Backend::SetNativeWindowState(HWND Window, TNativeWindowState State) {
  TX11NativeWindow* native = Find(Window);
  if (!native || native->Role == TX11Role::Popup || native->State == State) return;
  TNativeWindowState former = native->State;
  native->State = State;
  if (State == TNativeWindowState::Minimized) {
    XIconifyWindow(FDisplay, native->Window, FScreen);
  } else {
    if (former == TNativeWindowState::Minimized && native->Mapped) XMapWindow(FDisplay, native->Window);
    SetMaximized(*native, State == TNativeWindowState::Maximized);
  }
  XFlush(FDisplay);
}

// A withdrawn window keeps its state in the property, a mapped one asks
// the window manager.
void TX11Backend::SetMaximized(TX11NativeWindow& Native, bool Maximized) {
  Atom vert = InternAtom("_NET_WM_STATE_MAXIMIZED_VERT");
  Atom horz = InternAtom("_NET_WM_STATE_MAXIMIZED_HORZ");
  if (Native.Mapped) {
    SendWindowManagerMessage(Native.Window, InternAtom("_NET_WM_STATE"), Maximized ? StateAdd : StateRemove, long(vert),
                             long(horz));
    return;
  }
  SetStateProperty(Native);
}

void TX11Backend::SendWindowManagerMessage(TXId Window, TXId Type, long A, long B, long C) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Window;
  event.xclient.message_type = Type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = A;
  event.xclient.data.l[1] = B;
  event.xclient.data.l[2] = C;
  XSendEvent(FDisplay, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}
