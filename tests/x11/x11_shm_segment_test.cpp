#include <fstream>
#include <string>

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
  ASSERT_TRUE(Backend().FirstSurfacePrepared());
  Backend().WaitForInput(0);
  EXPECT_FALSE(Backend().FirstSurfacePrepared());
}
