// The side bar unit puts its cursors into the screen's table at start-up,
// drawn from the program's cursor resources, and takes them out again.

#include <gtest/gtest.h>

#include "platform/controls/screen.h"
#include "platform/core/units.h"
#include "platform/win/cursor.h"
#include "platform/win/resource_cursor.h"
#include "sidebar/side_bar.h"
#include "tests/support/headless_app.h"

using SideBarUnitTest = HeadlessAppTest;

TEST_F(SideBarUnitTest, TheCursorsComeFromTheResourcesWhileTheUnitRuns) {
  struct TCase {
    TCursor Number;
    const char* Resource;
    TPoint HotSpot;
  };
  const TCase cases[] = {
      {crqvSideBarDrag, "qvSideBarDragCursor", {0, 0}},
      {crqvSideBarDragCopy, "qvSideBarDragCopyCursor", {0, 0}},
      {crqvSideBarDragDelete, "qvSideBarDragDeleteCursor", {0, 0}},
      {crqvSideBarGroup, "QVSIDEBARGROUPCURSOR", {6, 0}},
  };
  // The arrow is loaded before the units start, because every cursor slot must hold it again after
  // finalization.
  HCURSOR arrow = LoadCursor(IDC_ARROW);
  InitializeUnits();
  ASSERT_TRUE(UnitInitialized("qvsbar"));
  // Each slot must hold the cursor loaded from its own resource. The handle's shape must have the
  // listed hot spot, with a pixel drawn at that point.
  for (const TCase& c : cases) {
    HCURSOR cursor = Screen->Cursors(c.Number);
    EXPECT_EQ(cursor, LoadResourceCursor(c.Resource)) << c.Resource;
    const TCursorShape* shape = FindCursorShape(cursor);
    ASSERT_NE(shape, nullptr) << c.Resource;
    EXPECT_EQ(shape->StandardId, 0u) << c.Resource;
    EXPECT_EQ(shape->HotSpot, c.HotSpot) << c.Resource;
    EXPECT_EQ(shape->Image.Pixel(c.HotSpot.X, c.HotSpot.Y), 0xFF000000u) << c.Resource << ": the tip is drawn";
  }
  // The drag cursors must be distinct handles, not one cursor shared between slots.
  EXPECT_NE(Screen->Cursors(crqvSideBarDrag), Screen->Cursors(crqvSideBarDragCopy));
  EXPECT_NE(Screen->Cursors(crqvSideBarDragCopy), Screen->Cursors(crqvSideBarDragDelete));

  // Finalization takes the cursors out again, and each slot goes back to the arrow.
  FinalizeUnits();
  for (const TCase& c : cases) EXPECT_EQ(Screen->Cursors(c.Number), arrow) << c.Resource;
}
