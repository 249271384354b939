#include "platform/win/x11/x11_backend.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/exceptions.h"
#include "platform/win/x11/x11_error_trap.h"
#include "platform/win/x11/x11_shm_image.h"

std::unique_ptr<TBackend> CreateX11Backend(TInputSink Sink) {
  return std::make_unique<TX11Backend>(std::move(Sink));
}

TX11Backend::TX11Backend(TInputSink Sink) : FSink(std::move(Sink)) {
  OpenDisplay();
  ChooseVisuals();
  FShmAvailable = XShmQueryExtension(FDisplay);
  int shapeEvent, shapeError;
  FShapeAvailable = XShapeQueryExtension(FDisplay, &shapeEvent, &shapeError);
  FScreenSize = {DisplayWidth(FDisplay, FScreen), DisplayHeight(FDisplay, FScreen)};
  XSelectInput(FDisplay, FRoot, StructureNotifyMask | PropertyChangeMask);
  FHelper = XCreateSimpleWindow(FDisplay, FRoot, -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(FDisplay, FHelper, PropertyChangeMask);
  SetUpKeyboard();
  FWakeEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

TX11Backend::~TX11Backend() {
  for (auto& [handle, native] : FWindows) FreeNativeWindow(*native);
  FWindows.clear();
  CloseInputMethod();
  FreeCursors();
  for (auto& [depth, gc] : FGcs) XFreeGC(FDisplay, static_cast<GC>(gc));
  XDestroyWindow(FDisplay, FHelper);
  XCloseDisplay(FDisplay);
  if (FWakeEvent >= 0) close(FWakeEvent);
}

void TX11Backend::OpenDisplay() {
  const char* name = std::getenv("DISPLAY");
  FDisplay = XOpenDisplay(nullptr);
  if (!FDisplay)
    throw EWin32Error(std::string("Cannot open the X display \"") + (name ? name : "") + "\"");
  InstallX11ErrorHandlers();
  FScreen = DefaultScreen(FDisplay);
  FRoot = RootWindow(FDisplay, FScreen);
}

TXId TX11Backend::InternAtom(const char* Name) {
  auto it = FAtoms.find(Name);
  if (it != FAtoms.end()) return it->second;
  TXId atom = XInternAtom(FDisplay, Name, False);
  FAtoms.emplace(Name, atom);
  return atom;
}

void TX11Backend::Deliver(const TInputEvent& Event) {
  if (FSink) FSink(Event);
  else QueueInputEvent(Event);
}

TX11NativeWindow* TX11Backend::Find(HWND Window) {
  auto it = FWindows.find(Window);
  return it == FWindows.end() ? nullptr : it->second.get();
}

TX11NativeWindow* TX11Backend::FindByXWindow(TXId Window) {
  for (auto& [handle, native] : FWindows)
    if (native->Window == Window) return native.get();
  return nullptr;
}

TXId TX11Backend::NativeWindowOf(HWND Window) {
  TX11NativeWindow* native = Find(Window);
  return native ? native->Window : 0;
}

void TX11Backend::Beep(UINT Type) {
  XBell(FDisplay, 0);
  XFlush(FDisplay);
}
