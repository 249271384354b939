/*
 * Tests monitor lookup on a headless layout set up by the fixture: a 1024x768 secondary monitor
 * left of the origin, whose work area is the whole monitor, and a 1280x1024 primary whose work
 * area is 30 pixels shorter. Points and windows resolve to the monitor under them, or else to the
 * nearest monitor, the primary or none, depending on the default flag. The desktop work area is
 * the primary's.
 */
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/monitors.h"
#include "win_fixture.h"

class MonitorsTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    // A secondary monitor left of the primary one, with a panel on the primary.
    Headless->SetMonitors({{Bounds(-1024, 0, 1024, 768), Bounds(-1024, 0, 1024, 768), false},
                           {Bounds(0, 0, 1280, 1024), Bounds(0, 0, 1280, 994), true}});
  }
};

TEST_F(MonitorsTest, ThePointFindsItsMonitorOrTheNearest) {
  struct TCase {
    TPoint Point;
    TRect Work;
  } cases[] = {{{-10, 10}, Bounds(-1024, 0, 1024, 768)},
               {{10, 10}, Bounds(0, 0, 1280, 994)},
               {{-500, 900}, Bounds(-1024, 0, 1024, 768)},  // below the secondary
               {{2000, 500}, Bounds(0, 0, 1280, 994)}};     // right of the primary
  // (-500, 900) is 132 below the secondary's bottom edge but 500 left of the primary, so the
  // nearest monitor is the secondary. (2000, 500) is 720 right of the primary.
  for (const TCase& c : cases) EXPECT_EQ(WorkAreaAt(c.Point), c.Work) << c.Point.X << "," << c.Point.Y;
  // The same point that WorkAreaAt resolves to the nearest monitor gives no handle with
  // MONITOR_DEFAULTTONULL.
  EXPECT_EQ(MonitorFromPoint({2000, 500}, MONITOR_DEFAULTTONULL), nullptr);
  MONITORINFO info;
  // (-5000, 0) is nearest the secondary, yet MONITOR_DEFAULTTOPRIMARY returns the primary, as its
  // flag shows.
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint({-5000, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
  EXPECT_EQ(info.dwFlags, DWORD(MONITORINFOF_PRIMARY));
  EXPECT_FALSE(GetMonitorInfo(nullptr, &info));
}

TEST_F(MonitorsTest, TheDesktopWorkAreaIsThePrimaryMonitors) {
  TRect area;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area, Bounds(0, 0, 1280, 994));
  EXPECT_EQ(DesktopWorkArea(), area);
}

TEST_F(MonitorsTest, AWindowBelongsToTheMonitorUnderItsCentre) {
  HWND w = MakeTopLevel(Bounds(-300, 100, 400, 200));  // centre at x = -100
  MONITORINFO info;
  // The window spans x -300 to 100. That is 300 pixels on the secondary and 100 on the primary,
  // and its centre is on the secondary.
  GetMonitorInfo(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &info);
  EXPECT_EQ(info.rcMonitor, Bounds(-1024, 0, 1024, 768));
  DestroyWindow(w);
  // Once the window is destroyed, the handle resolves to no monitor at all.
  EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), nullptr);
}
