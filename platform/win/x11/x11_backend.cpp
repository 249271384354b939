/*
 * Opens the X connection, builds the backend's lasting state on it, and frees that state when the
 * backend ends. OpenDisplay must run first, as every later step uses FDisplay; the constructor
 * then batches the known atoms, asks about screens and shared memory, and makes the helper window
 * for clipboard transfers. FAtoms caches atoms, and InternAtom fills it on a miss. Input goes to
 * the sink when one was given, else to the layer's queue.
 */
#include "platform/win/x11/x11_backend.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/win/x11/x11_error_trap.h"
#include "platform/win/x11/x11_round_trips.h"
#include "platform/win/x11/x11_screen_query.h"
#include "platform/win/x11/x11_shm_image.h"

std::unique_ptr<TBackend> CreateX11Backend(TInputSink Sink) {
  return std::make_unique<TX11Backend>(std::move(Sink));
}

TX11Backend::TX11Backend(TInputSink Sink) : FSink(std::move(Sink)) {
  OpenDisplay();
  InternKnownAtoms();
  FScreenQuery = AskScreenQuery();
  ChooseVisuals();
  FConnection->SharesMemory = XShmQueryExtension(FDisplay);
  // The extension's answer came before the shared memory's.
  FScreenQuery->AskScreens();
  FScreenSize = {DisplayWidth(FDisplay, FScreen), DisplayHeight(FDisplay, FScreen)};
  PrepareFirstSurface();
  XSelectInput(FDisplay, FRoot, StructureNotifyMask | PropertyChangeMask);
  // An off-screen 1x1 window, never mapped here; its property notices carry the clipboard's
  // transfers.
  FHelper = XCreateSimpleWindow(FDisplay, FRoot, -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(FDisplay, FHelper, PropertyChangeMask);
  WatchDesktopSettings();
  // Left at -1 when eventfd fails; the destructor closes it only if valid.
  FWakeEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

TX11Backend::~TX11Backend() {
  // The segment's thread and its connection end here, while the server is
  // surely there: surfaces that outlive the backend keep the connection.
  DropFirstSurface();
  FScreenQuery.reset();
  // Native windows and graphics contexts are freed while the display is still open.
  for (auto& [handle, native] : FWindows) FreeNativeWindow(*native);
  FWindows.clear();
  CloseInputMethod();
  FreeCursors();
  for (auto& [depth, gc] : FGcs) XFreeGC(FDisplay, static_cast<GC>(gc));
  XDestroyWindow(FDisplay, FHelper);
  // Surfaces that keep the shared connection see a null Display from here on.
  FConnection->Display = nullptr;
  StopCountingRoundTrips(FDisplay);
  ForgetProtocolErrors(FDisplay);
  XCloseDisplay(FDisplay);
  if (FWakeEvent >= 0) close(FWakeEvent);
}

// XOpenDisplay reads DISPLAY itself; the name is read only for the message: unset or empty gives
// the first, an unreachable display the second.
void TX11Backend::OpenDisplay() {
  const char* name = std::getenv("DISPLAY");
  FDisplay = XOpenDisplay(nullptr);
  if (!FDisplay && !(name && *name)) throw EWin32Error("Cannot open the X display: DISPLAY is not set");
  if (!FDisplay) throw EWin32Error(std::string("Cannot open the X display \"") + name + "\"");
  FConnection = std::make_shared<TX11Connection>();
  FConnection->Display = FDisplay;
  InstallX11ErrorHandlers();
  CountRoundTrips(FDisplay);
  FScreen = DefaultScreen(FDisplay);
  FRoot = RootWindow(FDisplay, FScreen);
}

// Each atom asked for alone waits for the server; one that is missing here
// costs that wait on first use. Xlib keeps the answers as well.
void TX11Backend::InternKnownAtoms() {
  std::vector<std::string> names = {
      "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "_NET_WM_PING", "_NET_WM_PID", "_NET_WM_STATE",
      "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_HIDDEN",
      "_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_WINDOW_TYPE",
      "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_DIALOG",
      "_MOTIF_WM_HINTS", "_NET_ACTIVE_WINDOW", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "UTF8_STRING", "TEXT",
      "CLIPBOARD", "TARGETS", "INCR", "ORGCHART_SELECTION", "image/png", "text/plain;charset=utf-8",
      "_NET_WM_CM_S" + std::to_string(DefaultScreen(FDisplay)), SettingsSelectionName(), "_XSETTINGS_SETTINGS",
      "MANAGER", "_NET_WM_NAME", "_NET_WM_ICON_NAME"};
  std::vector<char*> pointers;
  for (std::string& name : names) pointers.push_back(name.data());
  std::vector<Atom> atoms(names.size());
  // The pointers refer into names, which outlives the call. If the batch reports failure nothing
  // is cached, and InternAtom asks for each name alone.
  if (!XInternAtoms(FDisplay, pointers.data(), int(pointers.size()), False, atoms.data())) return;
  for (size_t i = 0; i < names.size(); ++i) FAtoms.emplace(names[i], atoms[i]);
}

// A miss is asked of the server and cached; False lets the server create the atom.
TXId TX11Backend::InternAtom(const char* Name) {
  auto it = FAtoms.find(Name);
  if (it != FAtoms.end()) return it->second;
  TXId atom = XInternAtom(FDisplay, Name, False);
  FAtoms.emplace(Name, atom);
  return atom;
}

bool TX11Backend::ShapeAvailable() {
  // Asked once; a false answer is cached as well.
  if (!FShapeAvailable) {
    int shapeEvent, shapeError;
    FShapeAvailable = XShapeQueryExtension(FDisplay, &shapeEvent, &shapeError);
  }
  return *FShapeAvailable;
}

void TX11Backend::Deliver(const TInputEvent& Event) {
  if (FSink) FSink(Event);
  else QueueInputEvent(Event);
}

TX11NativeWindow* TX11Backend::Find(HWND Window) {
  auto it = FWindows.find(Window);
  return it == FWindows.end() ? nullptr : it->second.get();
}

// A linear search over every native window.
TX11NativeWindow* TX11Backend::FindByXWindow(TXId Window) {
  for (auto& [handle, native] : FWindows)
    if (native->Window == Window) return native.get();
  return nullptr;
}

unsigned long TX11Backend::RoundTrips() const { return RoundTripsOf(FDisplay); }

TXId TX11Backend::NativeWindowOf(HWND Window) {
  TX11NativeWindow* native = Find(Window);
  return native ? native->Window : 0;
}

// Type is not used; the flush sends the bell now rather than with the next request.
void TX11Backend::Beep(UINT Type) {
  XBell(FDisplay, 0);
  XFlush(FDisplay);
}
