#include <unistd.h>

#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "platform/win/styles.h"
#include "platform/win/x11/x11_error_trap.h"
#include "platform/win/x11/x11_server_mapping.h"
#include "platform/win/x11/x11_shm_segment.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>

namespace {

constexpr std::size_t Screenful = 1280 * 1024 * 4;

// The shared memory segments the process has attached.
int SharedMappings() {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);) count += line.find("/SYSV") != std::string::npos;
  return count;
}

// The attachments of the process's segment of Bytes (its own and the
// server's), -1 when it has none.
int Attachments(std::size_t Bytes) {
  std::ifstream segments("/proc/sysvipc/shm");
  std::string line;
  std::getline(segments, line);  // the column names
  while (std::getline(segments, line)) {
    std::istringstream fields(line);
    long key, id, perms, creator, lastUser;
    std::size_t size;
    int attachments;
    if (fields >> key >> id >> perms >> size >> creator >> lastUser >> attachments && creator == getpid() &&
        size == Bytes)
      return attachments;
  }
  return -1;
}

}  // namespace

TEST(X11SegmentAhead, IsGivenOnceToAWindowItSuits) {
  struct TCase {
    std::size_t Bytes;
    bool Given;
  };
  for (TCase c : {TCase{Screenful + 4, false}, TCase{Screenful / 2 - 4, false}, TCase{Screenful / 2, true},
                  TCase{Screenful, true}}) {
    TX11SegmentAhead ahead;
    ahead.Start(Screenful);
    std::optional<TX11ShmSegment> segment = ahead.Take(c.Bytes);
    ASSERT_EQ(segment.has_value(), c.Given) << c.Bytes;
    if (!segment) continue;
    EXPECT_EQ(segment->Bytes, Screenful);
    EXPECT_EQ(segment->Address[0], 0);
    EXPECT_EQ(segment->Address[Screenful - 1], 0);
    EXPECT_FALSE(ahead.Take(c.Bytes)) << "given twice";
    FreeShmSegment(*segment);
  }
  EXPECT_FALSE(TX11SegmentAhead().Take(Screenful)) << "given without being made";
}

TEST(X11SegmentAhead, ASegmentNoWindowTookIsFreed) {
  const int before = SharedMappings();
  {
    TX11SegmentAhead ahead;
    ahead.Start(Screenful);
    ASSERT_FALSE(ahead.Take(Screenful * 2));
    ahead.Drop();
    EXPECT_FALSE(ahead.Pending());
    EXPECT_EQ(SharedMappings(), before);
    ahead.Start(Screenful);
  }
  EXPECT_EQ(SharedMappings(), before) << "kept by its maker's end";
}

// The main window is painted first into memory written while the program
// started; a screenful no window took by the first wait is not kept.
TEST_F(X11Test, TheFirstScreenSizedSurfaceTakesTheMemoryMadeAhead) {
  const int width = DisplayWidth(Observer, 0), height = DisplayHeight(Observer, 0);
  ASSERT_TRUE(Backend().FirstSurfacePrepared());
  TSurface small(200, 200, Backend().SurfacePixels());
  EXPECT_TRUE(Backend().FirstSurfacePrepared());
  TSurface screenful(width, height - 20, Backend().SurfacePixels());
  ASSERT_TRUE(screenful.Memory());
  EXPECT_FALSE(Backend().FirstSurfacePrepared());
  EXPECT_EQ(screenful.Pixel(width - 1, height - 21), 0u);
}

TEST_F(X11Test, MemoryMadeAheadIsFreedAtTheFirstWait) {
  const std::size_t screenful = std::size_t(DisplayWidth(Observer, 0)) * DisplayHeight(Observer, 0) * 4;
  ASSERT_TRUE(Backend().FirstSurfacePrepared());
  ASSERT_TRUE(PumpUntil([&] { return Attachments(screenful) == 2; }));
  Backend().WaitForInput(0);
  EXPECT_FALSE(Backend().FirstSurfacePrepared());
  EXPECT_TRUE(PumpUntil([&] { return Attachments(screenful) == -1; })) << "the server holds it still";
}

// The server maps the memory made ahead while the program starts, not in
// the first paint; the window's connection finds it mapped, and the server
// keeps it for the window once the start is over.
TEST_F(X11Test, TheServerMapsTheFirstScreenfulBeforeAnyWindowTakesIt) {
  const int width = DisplayWidth(Observer, 0), height = DisplayHeight(Observer, 0);
  const std::size_t screenful = std::size_t(width) * height * 4;
  EXPECT_TRUE(PumpUntil([&] { return Attachments(screenful) == 2; })) << "the server has not attached it";
  HWND handle = FakeHandle(1);
  MakeWindow(handle, Bounds(0, 0, width, height), WS_POPUP);
  TSurface surface(width, height, Backend().SurfacePixels());
  ASSERT_TRUE(surface.Memory());
  surface.FillAll(0xFF336699);
  Backend().Present(handle, surface, surface.BoundsRect());
  Backend().WaitForInput(0);
  Sync();
  EXPECT_EQ(ScreenPixel({width - 1, height - 1}), 0x336699u);
  EXPECT_EQ(Attachments(screenful), 2) << "the program's and the window's connection's";
  Backend().DestroyNativeWindow(handle);
}

// Errors are told apart by connection: another connection's failure, with
// a later request number, fails no trap of the backend's.
TEST_F(X11Test, AnotherConnectionsErrorFailsNoTrap) {
  for (int i = 0; i < 5000; ++i) XNoOp(Observer);
  XDestroyWindow(Observer, 0);
  Sync();
  TX11ErrorTrap trap(Backend().Display());
  XNoOp(Backend().Display());
  EXPECT_FALSE(trap.Failed());
}

// The server going away while the start-up's own connection maps the first
// screenful ends that work alone: the program's session end and exit run
// on its own thread, from its own connection, not from the helper's.
TEST(X11ServerMappingDeathTest, AServerLostWhileMappingEndsOnlyTheMapping) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallX11ErrorHandlers();
        TXServer server;
        std::string display = server.Start();
        if (display.empty()) std::_Exit(2);
        TX11ServerMapping mapping(display);
        std::promise<void> mapped;
        TX11SegmentAhead ahead;
        ahead.Start(Screenful, [&](const TX11ShmSegment& segment) {
          server.Stop();
          mapping.Map(segment);  // connects to a server that is gone
          mapped.set_value();
        });
        mapped.get_future().wait();
        ahead.Drop();
        mapping.Release();
        std::fputs("the program went on\n", stderr);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "the program went on");
}
