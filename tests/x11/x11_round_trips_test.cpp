// The backend's count of round trips (calls that waited for the server),
// and how few a form takes from the connection to its first paint: each
// one delays the first paint by the server's latency.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"
#include "x11_fixture.h"
#include "xsettings_manager.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct TCallCase {
  const char* What;
  std::function<void(Display*)> Call;
  unsigned long RoundTrips;
};

TEST_F(X11Test, RoundTripsCountTheCallsThatWaitForTheServer) {
  const TCallCase cases[] = {
      {"requests without a reply", [](Display* D) { XBell(D, 0); XFlush(D); XBell(D, 0); }, 0},
      {"an atom asked for", [](Display* D) { XInternAtom(D, "ORGCHART_ROUND_TRIP_TEST", False); }, 1},
      {"a request, then one with a reply",
       [](Display* D) { XBell(D, 0); Window focus; int revert; XGetInputFocus(D, &focus, &revert); }, 1},
      {"events read", [](Display* D) { XBell(D, 0); XFlush(D); XPending(D); }, 0},
  };
  for (const TCallCase& c : cases) {
    unsigned long before = Backend().RoundTrips();
    c.Call(Backend().Display());
    EXPECT_EQ(Backend().RoundTrips() - before, c.RoundTrips) << c.What;
  }
}

class X11StartTest : public X11Test {
protected:
  void TearDown() override {
    DoneWindowSystem();
    X11Test::TearDown();
  }
};

TX11Backend& StartBackend() { return static_cast<TX11Backend&>(WindowSystem().Backend()); }

// Opens the display and shows a form as the program shows its main form:
// maximized, under the pointer, its class's cursor the arrow.
HWND ShowStartForm() {
  InitWindowSystem(CreateX11Backend());
  WNDCLASS form;
  form.lpfnWndProc = DefWindowProc;
  form.hCursor = LoadCursor(IDC_ARROW);
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = "X11StartForm";
  RegisterClass(form);
  HWND window = CreateWindowEx(0, "X11StartForm", "Start", WS_OVERLAPPEDWINDOW, 50, 50, 400, 300, nullptr);
  if (window) ShowWindow(window, SW_SHOWMAXIMIZED);
  return window;
}

// Lets the events of the showing come (uncounted: Xlib calls no
// after-function for XSync) and reads them, as a start does before its
// first paint.
void ReadShowingEvents() {
  XSync(StartBackend().Display(), False);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// The round trips from opening the display to a form's first paint.
unsigned long RoundTripsToFirstPaint() {
  HWND window = ShowStartForm();
  if (!window) return ~0ul;
  ReadShowingEvents();
  UpdateWindow(window);
  unsigned long trips = StartBackend().RoundTrips();
  DoneWindowSystem();
  return trips;
}

TEST_F(X11StartTest, AFormsFirstPaintWaitsForTheServerOnlyWhereTheWindowSystemNeedsIt) {
  // 4 opening the display (the atoms in one request, the shared-memory
  // extension, for which the extension library first asks for the generic
  // event extension too, the desktop settings' owner), none placing the
  // maximized form (the monitors and the work area are asked for while the
  // display opens, and answered with its calls); 1 for
  // the first picture (the shared memory handed over with the picture put
  // from it, and the server's answer that it took both, so that neither a
  // refused memory nor the next paint goes unseen). The keyboard and its
  // input method, and the cursor, wait until the program first waits for
  // input. Each atom asked for on its first use, the title's included,
  // would add one.
  EXPECT_LE(RoundTripsToFirstPaint(), 5u);
  // A desktop settings manager adds the read of its settings.
  TXSettingsManager manager(Observer, FontSettings("Cantarell 11"));
  EXPECT_LE(RoundTripsToFirstPaint(), 6u);
}

// Showing a form brings events (its mapping, its size, its state, its
// exposure, the focus it takes, the pointer entering it) that the program
// reads before it first waits for input, so before the first paint of a
// form that paints in its own time: reading them asks the server nothing.
// Its own state property comes back as a notice, the position in a real
// configure event is already the screen's when no frame holds the window,
// and the arrow the pointer asks for is defined once the program waits.
TEST_F(X11StartTest, TheEventsOfAFormsShowingAreReadWithoutWaitingForTheServer) {
  HWND window = ShowStartForm();
  ASSERT_TRUE(window);
  UpdateWindow(window);
  unsigned long trips = StartBackend().RoundTrips();
  ReadShowingEvents();
  ASSERT_EQ(GetActiveWindow(), window);  // the focus event was among them
  EXPECT_EQ(StartBackend().RoundTrips() - trips, 0u);
}

struct TWorkAreaCase {
  const char* What;
  std::vector<long> Areas;  // none: the property is not there
  long Desktop;             // -1: the property is not there
  std::optional<TRect> WorkArea;  // none: the whole screen
};

// The monitors and work area are asked for as the display opens; reading
// them later waits for nothing and gives what the window manager published.
TEST_F(X11Test, TheMonitorsAskedForAtTheStartAreReadWithoutWaiting) {
  const TSize screen{DisplayWidth(Observer, 0), DisplayHeight(Observer, 0)};
  const TWorkAreaCase cases[] = {
      {"no work area", {}, -1, std::nullopt},
      {"one desktop's", {0, 30, 400, 300}, -1, Bounds(0, 30, 400, 300)},
      {"the current one of two", {0, 0, 400, 300, 10, 20, 300, 200}, 1, Bounds(10, 20, 300, 200)},
      {"the first of two, no current one", {0, 0, 400, 300, 10, 20, 300, 200}, -1, Bounds(0, 0, 400, 300)},
      {"a current one beyond the list", {0, 0, 400, 300, 10, 20, 300, 200}, 5, std::nullopt},
  };
  Window root = DefaultRootWindow(Observer);
  Atom workArea = ObserverAtom("_NET_WORKAREA"), desktop = ObserverAtom("_NET_CURRENT_DESKTOP");
  for (const TWorkAreaCase& c : cases) {
    if (!c.Areas.empty())
      XChangeProperty(Observer, root, workArea, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(c.Areas.data()), int(c.Areas.size()));
    if (c.Desktop >= 0)
      XChangeProperty(Observer, root, desktop, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&c.Desktop), 1);
    XSync(Observer, False);
    std::unique_ptr<TBackend> started = CreateX11Backend();
    auto& backend = static_cast<TX11Backend&>(*started);
    unsigned long trips = backend.RoundTrips();
    std::vector<TMonitorInfo> monitors = backend.Monitors();
    EXPECT_EQ(backend.RoundTrips() - trips, 0u) << c.What;
    XDeleteProperty(Observer, root, workArea);  // other tests expect none
    XDeleteProperty(Observer, root, desktop);
    XSync(Observer, False);
    ASSERT_EQ(monitors.size(), 1u) << c.What;
    EXPECT_EQ(monitors[0].Bounds, Bounds(0, 0, screen.cx, screen.cy)) << c.What;
    EXPECT_EQ(monitors[0].WorkArea, c.WorkArea.value_or(monitors[0].Bounds)) << c.What;
  }
}

}  // namespace
