// The backend's count of round trips (calls that waited for the server),
// and how few a form takes from the connection to its first paint: each
// one delays the first paint by the server's latency.

#include <functional>

#include "platform/gfx/color.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_system.h"
#include "x11_fixture.h"
#include "xsettings_manager.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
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

// Opens the display and shows a form, painted once.
HWND ShowStartForm() {
  InitWindowSystem(CreateX11Backend());
  WNDCLASS form;
  form.lpfnWndProc = DefWindowProc;
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = "X11StartForm";
  RegisterClass(form);
  HWND window = CreateWindowEx(0, "X11StartForm", "Start", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr);
  if (window) UpdateWindow(window);
  return window;
}

TX11Backend& StartBackend() { return static_cast<TX11Backend&>(WindowSystem().Backend()); }

// The round trips from opening the display to a form's first paint.
unsigned long RoundTripsToFirstPaint() {
  unsigned long trips = ShowStartForm() ? StartBackend().RoundTrips() : ~0ul;
  DoneWindowSystem();
  return trips;
}

TEST_F(X11StartTest, AFormsFirstPaintWaitsForTheServerOnlyWhereTheWindowSystemNeedsIt) {
  // 4 opening the display (the atoms in one request, the shared-memory
  // extension, for which the extension library first asks for the generic
  // event extension too, the desktop settings' owner), 2 for the first
  // picture (the shared memory attached, the picture handed over). The
  // keyboard and its input method wait until the program first waits for
  // input. Each atom asked for on its first use, the title's included,
  // would add one.
  EXPECT_LE(RoundTripsToFirstPaint(), 6u);
  // A desktop settings manager adds the read of its settings.
  TXSettingsManager manager(Observer, FontSettings("Cantarell 11"));
  EXPECT_LE(RoundTripsToFirstPaint(), 7u);
}

// Showing a form brings events (its mapping, its exposure, the focus it
// takes) that the program reads before it first waits for input, so before
// the first paint of a form that paints in its own time: reading them asks
// the server nothing.
TEST_F(X11StartTest, TheEventsOfAFormsShowingAreReadWithoutWaitingForTheServer) {
  HWND window = ShowStartForm();
  ASSERT_TRUE(window);
  XSync(StartBackend().Display(), False);  // every event of the showing has come
  unsigned long trips = StartBackend().RoundTrips();
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  ASSERT_EQ(GetActiveWindow(), window);  // the focus event was among them
  EXPECT_EQ(StartBackend().RoundTrips() - trips, 0u);
}

}  // namespace
