// Window shapes, the window manager's frame, and the desktop's changes as
// the X11 backend reports them.

#include "platform/win/styles.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {
// Reads the bounding shape back through the caller's connection, so the test sees what the server
// holds rather than the backend's own record. Each X rectangle arrives as an origin and a size and
// goes through Bounds. The Xlib array is freed only when one was returned.
std::vector<TRect> BoundingShape(_XDisplay* Display, TXId Window) {
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(Display, Window, ShapeBounding, &count, &ordering);
  std::vector<TRect> result;
  for (int i = 0; i < count; ++i) result.push_back(Bounds(rects[i].x, rects[i].y, rects[i].width, rects[i].height));
  if (rects) XFree(rects);
  return result;
}
}  // namespace

TEST_F(X11Test, AWindowRegionShapesTheNativeWindowUntilRemoved) {
  TXId window = MakeWindow(FakeHandle(1), Bounds(50, 50, 60, 40), WS_POPUP);
  // The region is in window coordinates. Removing it with null leaves the server's default shape,
  // the whole 60 by 40 window.
  TRegion corners(Rect(0, 0, 20, 20));
  corners.Union(Rect(40, 20, 60, 40));
  Backend().SetNativeShape(FakeHandle(1), &corners);
  Sync();
  EXPECT_EQ(BoundingShape(Observer, window), (std::vector<TRect>{Rect(0, 0, 20, 20), Rect(40, 20, 60, 40)}));
  Backend().SetNativeShape(FakeHandle(1), nullptr);
  Sync();
  EXPECT_EQ(BoundingShape(Observer, window), (std::vector<TRect>{Rect(0, 0, 60, 40)}));
}

TEST_F(X11Test, OnlyFormsAreFramedByTheWindowManager) {
  // Only the captioned style gets a frame. A thick frame alone or a plain border does not, and
  // handle 4, which has no native window, answers false.
  MakeWindow(FakeHandle(1), Bounds(0, 0, 50, 50), WS_POPUP | WS_CAPTION);
  MakeWindow(FakeHandle(2), Bounds(0, 0, 50, 50), WS_POPUP | WS_THICKFRAME);
  MakeWindow(FakeHandle(3), Bounds(0, 0, 50, 50), WS_POPUP | WS_BORDER);
  EXPECT_TRUE(Backend().FramesNativeWindow(FakeHandle(1)));
  EXPECT_FALSE(Backend().FramesNativeWindow(FakeHandle(2)));  // a floating bar draws its own
  EXPECT_FALSE(Backend().FramesNativeWindow(FakeHandle(3)));
  EXPECT_FALSE(Backend().FramesNativeWindow(FakeHandle(4)));
}

TEST_F(X11Test, AResizedScreenAndANewWorkAreaAreReported) {
  using K = TNativeWindowEvent::TKind;
  // True when any collected event has the kind, wherever it falls in the list.
  auto reported = [&](K Kind) {
    for (const TNativeWindowEvent& e : NativeEvents)
      if (e.Kind == Kind) return true;
    return false;
  };
  TSize before = Backend().ScreenSize();
  // What the server sends when RandR resizes the screen.
  XEvent configure{};
  configure.xconfigure.type = ConfigureNotify;
  configure.xconfigure.event = configure.xconfigure.window = DefaultRootWindow(Observer);
  configure.xconfigure.width = before.cx - 100;
  configure.xconfigure.height = before.cy - 50;
  // Sent to the root with StructureNotifyMask, so it reaches clients selecting structure changes
  // there, as a real resize does. Sizes 100 and 50 pixels smaller make the change visible.
  XSendEvent(Observer, DefaultRootWindow(Observer), False, StructureNotifyMask, &configure);
  XSync(Observer, False);
  ASSERT_TRUE(PumpUntil([&] { return reported(K::DisplayChange); }));
  EXPECT_EQ(Backend().ScreenSize(), (TSize{before.cx - 100, before.cy - 50}));

  long area[4] = {0, 24, 800, 600};
  Atom workArea = ObserverAtom("_NET_WORKAREA");
  XChangeProperty(Observer, DefaultRootWindow(Observer), workArea, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(area), 4);
  XSync(Observer, False);
  // The result is kept so that the property is deleted before any assertion can end the test.
  bool seen = PumpUntil([&] { return reported(K::WorkAreaChange); });
  std::vector<TMonitorInfo> monitors = Backend().Monitors();
  XDeleteProperty(Observer, DefaultRootWindow(Observer), workArea);  // other tests expect none
  XSync(Observer, False);
  EXPECT_TRUE(seen);
  ASSERT_FALSE(monitors.empty());
  // The expected area is the property's four values, taken as x, y, width and height.
  EXPECT_EQ(monitors[0].WorkArea, Bounds(0, 24, 800, 600));
  EXPECT_TRUE(monitors[0].Primary);
}
