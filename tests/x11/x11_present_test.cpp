#include <sys/mman.h>
#include <sys/resource.h>

#include "platform/win/styles.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>

namespace {

constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Blue = 0xFF0000FF;
constexpr uint32_t Green = 0xFF00FF00;

long MinorPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Kernels before 5.14 cannot make pages present ahead: they fault in.
bool KernelPopulatesPages() {
  void* page = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return false;
  bool populated = madvise(page, 4096, MADV_POPULATE_WRITE) == 0;
  munmap(page, 4096);
  return populated;
}

}  // namespace

// Surfaces made as windows' surfaces are: small ones go through the
// connection, large ones live in memory the server reads in place. A large
// surface of the program's own memory goes through the connection too (as
// on a server that shares no memory).
TEST_F(X11Test, PresentedPixelsShowOnTheScreen) {
  struct TCase {
    TSize Size;
    bool Shared;
  };
  for (TCase c : {TCase{{60, 40}, true}, TCase{{400, 300}, true}, TCase{{400, 300}, false}}) {
    TSize size = c.Size;
    HWND handle = FakeHandle(size.cx);
    MakeWindow(handle, Bounds(200, 100, size.cx, size.cy), WS_POPUP);
    TSurface surface = c.Shared ? TSurface(size.cx, size.cy, Backend().SurfacePixels()) : TSurface(size.cx, size.cy);
    EXPECT_EQ(surface.Memory() != nullptr, c.Shared && size.cx > 100) << size.cx;
    surface.FillAll(Red);
    surface.FillRect(Rect(10, 10, 20, 20), Blue);
    Backend().Present(handle, surface, surface.BoundsRect());
    Sync();
    EXPECT_EQ(ScreenPixel({200, 100}), 0xFF0000u) << size.cx;
    EXPECT_EQ(ScreenPixel({215, 115}), 0x0000FFu) << size.cx;
    EXPECT_EQ(ScreenPixel({200 + size.cx - 1, 100 + size.cy - 1}), 0xFF0000u) << size.cx;
    Backend().DestroyNativeWindow(handle);
  }
}

// A large window's surface is the memory the server reads: presenting
// copies none of it, and an exposed part comes back from the surface's
// own pixels, even those painted since.
TEST_F(X11Test, ALargeWindowsSurfaceIsTheMemoryTheServerReads) {
  MakeWindow(FakeHandle(1), Bounds(200, 100, 400, 300), WS_POPUP);
  TSurface surface(400, 300, Backend().SurfacePixels());
  ASSERT_TRUE(surface.Memory());
  surface.FillAll(Red);
  Backend().Present(FakeHandle(1), surface, surface.BoundsRect());
  Sync();
  ASSERT_EQ(ScreenPixel({300, 200}), 0xFF0000u);

  surface.FillAll(Blue);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  Window cover = XCreateWindow(Observer, DefaultRootWindow(Observer), 250, 150, 100, 100, 0, CopyFromParent,
                               InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
  XMapRaised(Observer, cover);
  Sync();
  XDestroyWindow(Observer, cover);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({300, 200}) == 0x0000FFu; }));
}

// A maximised window's first paint touches every page of its surface: the
// pages are there before it, not faulted in one at a time.
TEST_F(X11Test, ALargeSurfacesFirstPaintFaultsInNoPages) {
  if (!KernelPopulatesPages()) GTEST_SKIP() << "the kernel does not populate pages ahead";
  constexpr int Width = 1280, Height = 1024;
  TSurface surface(Width, Height, Backend().SurfacePixels());
  ASSERT_TRUE(surface.Memory());
  long before = MinorPageFaults();
  surface.FillAll(Red);
  EXPECT_LT(MinorPageFaults() - before, Width * Height * 4 / 4096 / 4);
}

TEST_F(X11Test, OnlyTheChangedPartIsSent) {
  MakeWindow(FakeHandle(1), Bounds(200, 100, 100, 100), WS_POPUP);
  TSurface surface(100, 100, Red);
  Backend().Present(FakeHandle(1), surface, surface.BoundsRect());
  surface.FillAll(Green);
  Backend().Present(FakeHandle(1), surface, Rect(0, 0, 50, 100));
  Sync();
  EXPECT_EQ(ScreenPixel({210, 150}), 0x00FF00u);
  EXPECT_EQ(ScreenPixel({290, 150}), 0xFF0000u);
}

// A window's first picture takes what is presented alone, black elsewhere
// until painted: a window shown is painted whole, so sending the rest of
// its surface at once would send it twice.
TEST_F(X11Test, AWindowsFirstPictureTakesOnlyWhatIsPresented) {
  MakeWindow(FakeHandle(1), Bounds(200, 100, 200, 200), WS_POPUP);
  TSurface surface(200, 200, Red);
  Backend().Present(FakeHandle(1), surface, Rect(0, 0, 50, 200));
  Sync();
  EXPECT_EQ(ScreenPixel({210, 150}), 0xFF0000u);
  EXPECT_EQ(ScreenPixel({350, 150}), 0x000000u);
}

// The server forgets covered pixels; the backend puts them back itself.
TEST_F(X11Test, UncoveredPartsAreRepaired) {
  MakeWindow(FakeHandle(1), Bounds(200, 100, 100, 100), WS_POPUP);
  TSurface surface(100, 100, Blue);
  Backend().Present(FakeHandle(1), surface, surface.BoundsRect());
  Sync();

  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = 0xFFFFFF;
  Window cover = XCreateWindow(Observer, DefaultRootWindow(Observer), 180, 80, 80, 80, 0, CopyFromParent,
                               InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(Observer, cover);
  Sync();
  ASSERT_EQ(ScreenPixel({220, 120}), 0xFFFFFFu);
  XDestroyWindow(Observer, cover);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({220, 120}) == 0x0000FFu; }));
}

TEST_F(X11Test, PresentingAfterAResizeSendsTheWholeSurface) {
  MakeWindow(FakeHandle(1), Bounds(200, 100, 50, 50), WS_POPUP);
  TSurface surface(50, 50, Red);
  Backend().Present(FakeHandle(1), surface, surface.BoundsRect());
  Backend().MoveNativeWindow(FakeHandle(1), Bounds(200, 100, 120, 80));
  surface.Resize(120, 80, Green);
  Backend().Present(FakeHandle(1), surface, Rect(50, 0, 120, 80));
  Sync();
  EXPECT_EQ(ScreenPixel({210, 110}), 0xFF0000u);
  EXPECT_EQ(ScreenPixel({310, 170}), 0x00FF00u);
}
