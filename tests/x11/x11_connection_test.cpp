#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/core/exceptions.h"
#include "tests/support/env_guard.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// The default backend is X11's: a program never falls back to a screen
// nobody sees.
TEST(X11Connection, AMissingDisplayIsAClearError) {
  struct TCase {
    const char* Display;  // null: DISPLAY unset
    const char* Says;
  };
  for (const TCase& c : {TCase{nullptr, "Cannot open the X display: DISPLAY is not set"},
                         TCase{":987", "Cannot open the X display \":987\""}}) {
    std::optional<TEnvGuard> display;
    if (c.Display) display.emplace("DISPLAY", c.Display);
    else display.emplace("DISPLAY");
    try {
      CreateDefaultBackend();
      ADD_FAILURE() << "opened a display that does not exist";
    } catch (const EWin32Error& error) {
      EXPECT_EQ(error.Message(), c.Says);
    }
  }
}

TEST_F(X11Test, TheDefaultBackendIsX11s) {
  EXPECT_NE(dynamic_cast<TX11Backend*>(CreateDefaultBackend().get()), nullptr);
}

TEST(X11ConnectionDeathTest, ALostConnectionEndsTheProgramWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TX11Backend backend([](const TInputEvent&) {});
        close(ConnectionNumber(backend.Display()));
        backend.PollInput();
        backend.WaitForInput(INFINITE);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "connection to the X server .* was lost");
}

// A server that stops taking requests (shutting down, or cutting the client
// off) makes the next write fail with SIGPIPE, which must not end the
// program without a word. A socket whose other end no longer reads stands
// in for the server's end of the connection.
TEST(X11ConnectionDeathTest, AServerThatStopsReadingEndsTheProgramWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TX11Backend backend([](const TInputEvent&) {});
        int server[2];
        socketpair(AF_UNIX, SOCK_STREAM, 0, server);
        shutdown(server[1], SHUT_RD);
        dup2(server[0], ConnectionNumber(backend.Display()));
        XNoOp(backend.Display());
        backend.PollInput();
        backend.WaitForInput(INFINITE);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "connection to the X server .* was lost");
}

TEST_F(X11Test, TheScreenAndItsWorkArea) {
  TSize size = Backend().ScreenSize();
  EXPECT_EQ(size, (TSize{DisplayWidth(Observer, 0), DisplayHeight(Observer, 0)}));
  EXPECT_GT(Backend().PixelsPerInch(), 0);

  std::vector<TMonitorInfo> monitors = Backend().Monitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].WorkArea, monitors[0].Bounds);

  // A panel of 30 pixels at the top, as a window manager would publish it.
  long area[] = {0, 30, size.cx, size.cy - 30};
  Window root = DefaultRootWindow(Observer);
  XChangeProperty(Observer, root, ObserverAtom("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(area), 4);
  // The backend hears of it through the root window's property change.
  EXPECT_TRUE(PumpUntil([&] { return Backend().Monitors()[0].WorkArea == Bounds(0, 30, size.cx, size.cy - 30); }));
  XDeleteProperty(Observer, root, ObserverAtom("_NET_WORKAREA"));
  Sync();
}
