/*
 * Runs a private Xvfb for each test program and gives every X11 test a backend plus a second,
 * observer connection to the same server. SetUp opens the observer first, retrying while the
 * server starts, and then builds the backend, whose callbacks append to Input and NativeEvents.
 * TearDown destroys the backend before it closes the observer. Tests send synthetic events through
 * the observer and then call Sync and PumpUntil, which flush both connections and poll the
 * backend, so events are collected in the order the server delivers them.
 */
#include "x11_fixture.h"

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/win/styles.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Each test program runs on an X server of its own. A death test's child
// inherits DISPLAY and the variable below, and keeps to its parent's server.
class TPrivateXServer : public ::testing::Environment {
public:
  void SetUp() override {
    // A death test's child finds the mark its parent set and keeps the inherited DISPLAY instead
    // of starting a second server.
    if (std::getenv(StartedMark)) return;
    std::string display = FServer.Start();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    setenv(StartedMark, "1", 1);
  }

  void TearDown() override { FServer.Stop(); }

private:
  static constexpr const char* StartedMark = "ORGCHART_X11_TEST_SERVER";

  TXServer FServer;
};

// Registering during static initialization lets gtest run SetUp before any test; gtest owns the
// environment from here on.
[[maybe_unused]] ::testing::Environment* const PrivateServer =
    ::testing::AddGlobalTestEnvironment(new TPrivateXServer);

}  // namespace

std::chrono::milliseconds Patience(std::chrono::milliseconds Base) {
#ifdef ORGCHART_SANITIZED
  // Sanitized builds wait four times as long, so the 5 s of PumpUntil becomes 20 s.
  return Base * 4;
#else
  return Base;
#endif
}

void X11Test::SetUp() {
  // Called before any other Xlib call, because tests also open connections from other threads, as
  // the menus' drag does.
  XInitThreads();
  Observer = OpenDisplayPatiently();
  ASSERT_NE(Observer, nullptr) << "no X server on DISPLAY";
  FBackend = std::make_unique<TX11Backend>([this](const TInputEvent& Event) { Input.push_back(Event); });
  FBackend->SetNativeEventHandler([this](const TNativeWindowEvent& Event) { NativeEvents.push_back(Event); });
}

_XDisplay* OpenDisplayPatiently() {
  // 100 attempts 20 ms apart give the server about two seconds to start taking connections.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

void X11Test::TearDown() {
  // The backend goes first, while the observer connection it shares a server with is still open.
  FBackend.reset();
  if (Observer) XCloseDisplay(Observer);
}

bool X11Test::PumpUntil(const std::function<bool()>& Done) {
  auto deadline = std::chrono::steady_clock::now() + Patience(std::chrono::seconds(5));
  for (;;) {
    // Each round flushes both connections and polls before Done is asked, so even a condition that
    // is already true costs one poll. The deadline is checked only after Done, so the last poll
    // still counts.
    Sync();
    FBackend->PollInput();
    if (Done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void X11Test::Sync() {
  // The backend's connection is synced first, so its requests, such as a created window or a set
  // shape, are on the server before the observer's round trip reads them back.
  XSync(FBackend->Display(), False);
  XSync(Observer, False);
}

TXId X11Test::MakeWindow(HWND Handle, const TRect& Bounds, DWORD Style, DWORD ExStyle) {
  FBackend->CreateNativeWindow(Handle, Bounds, Style, ExStyle);
  FBackend->ShowNativeWindow(Handle, true);
  // Synced before the id is returned, so the window is created and shown on the server by the time
  // the test looks at it.
  Sync();
  return FBackend->NativeWindowOf(Handle);
}

uint32_t X11Test::ScreenPixel(TPoint Point) {
  XImage* image = XGetImage(Observer, DefaultRootWindow(Observer), Point.X, Point.Y, 1, 1, AllPlanes, ZPixmap);
  // Masked to 24 bits so that any bits above red, green and blue cannot spoil a comparison with
  // 0xRRGGBB.
  uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

TSurface X11Test::CaptureScreen(const TRect& R) {
  XImage* image = XGetImage(Observer, DefaultRootWindow(Observer), R.Left, R.Top, unsigned(R.Width()),
                            unsigned(R.Height()), AllPlanes, ZPixmap);
  TSurface surface(R.Width(), R.Height());
  for (int y = 0; y < R.Height(); ++y)
    for (int x = 0; x < R.Width(); ++x) surface.SetPixel(x, y, 0xFF000000 | (XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return surface;
}

TXId X11Test::ObserverAtom(const char* Name) { return XInternAtom(Observer, Name, False); }

void X11Test::SendKey(TXId Window, unsigned long KeySym, unsigned State, bool Press) {
  XEvent event{};
  event.xkey.type = Press ? KeyPress : KeyRelease;
  event.xkey.window = Window;
  event.xkey.root = DefaultRootWindow(Observer);
  event.xkey.time = CurrentTime;
  event.xkey.state = State;
  // The keycode comes from the server's current keymap. An event mask of 0 sends the event to the
  // client that created the window, which is the backend, whatever events it selected.
  event.xkey.keycode = XKeysymToKeycode(Observer, KeySym);
  event.xkey.same_screen = True;
  XSendEvent(Observer, Window, False, 0, &event);
  // XSync returns once the server has processed the send, so the event is queued for the backend
  // before the test pumps.
  XSync(Observer, False);
}

void SendButtonOn(_XDisplay* Display, TXId Window, unsigned Button, TPoint Root, bool Press) {
  XEvent event{};
  event.xbutton.type = Press ? ButtonPress : ButtonRelease;
  event.xbutton.window = Window;
  event.xbutton.root = DefaultRootWindow(Display);
  event.xbutton.button = Button;
  event.xbutton.x_root = Root.X;
  event.xbutton.y_root = Root.Y;
  event.xbutton.same_screen = True;
  XSendEvent(Display, Window, False, 0, &event);
  XSync(Display, False);
}

void X11Test::SendButton(TXId Window, unsigned Button, TPoint Root, bool Press) {
  SendButtonOn(Observer, Window, Button, Root, Press);
}

void X11Test::SendFocus(TXId Window, bool In) {
  XEvent event{};
  event.xfocus.type = In ? FocusIn : FocusOut;
  event.xfocus.window = Window;
  event.xfocus.mode = NotifyNormal;
  // NotifyNormal with NotifyNonlinear is how focus arrives from, or leaves to, an unrelated window
  // such as another program's.
  event.xfocus.detail = NotifyNonlinear;
  XSendEvent(Observer, Window, False, 0, &event);
  XSync(Observer, False);
}
