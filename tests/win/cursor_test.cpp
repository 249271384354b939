/*
 * Tests of cursors. Standard cursors are loaded by number, shared and never destroyed. Custom ones
 * keep their picture and hot spot until destroyed. SetCursor returns the former cursor and ignores
 * unknown handles, ShowCursor keeps a count that hides the cursor below zero, and a sizing frame
 * picks the cursor from the hit test.
 */
#include "platform/win/cursor.h"
#include "platform/win/message_send.h"
#include "platform/win/window_class.h"
#include "win_fixture.h"

using CursorTest = WinTest;

TEST_F(CursorTest, StandardCursorsLoadByNumberAndUnknownNumbersFail) {
  // Every standard id loads the same handle each time, and the shape records the id it came from.
  for (int id : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_SIZEALL, IDC_SIZEWE, IDC_SIZENS, IDC_NO, IDC_HAND}) {
    HCURSOR cursor = LoadCursor(id);
    ASSERT_NE(cursor, nullptr) << id;
    EXPECT_EQ(LoadCursor(id), cursor);
    EXPECT_EQ(FindCursorShape(cursor)->StandardId, UINT(id));
    EXPECT_FALSE(DestroyCursor(cursor));  // shared: never destroyed
  }
  // A number with no standard cursor gives null rather than a fallback.
  EXPECT_EQ(LoadCursor(1041), nullptr);
}

// Two cursors made from one image are still two handles. StandardId 0 marks a cursor that was not
// loaded by number.
TEST_F(CursorTest, CustomCursorsKeepTheirPictureAndHotSpot) {
  TSurface image(32, 32, 0);
  image.SetPixel(3, 4, 0xFF000000);
  HCURSOR first = CreateCursor({3, 4}, image);
  HCURSOR second = CreateCursor({0, 0}, image);
  EXPECT_NE(first, second);
  const TCursorShape* shape = FindCursorShape(first);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->StandardId, 0u);
  EXPECT_EQ(shape->HotSpot, (TPoint{3, 4}));
  EXPECT_EQ(shape->Image, image);
  SetCursor(first);
  EXPECT_TRUE(DestroyCursor(first));
  EXPECT_EQ(FindCursorShape(first), nullptr);
  EXPECT_EQ(GetCursor(), nullptr);  // a destroyed cursor is not kept on the screen
  EXPECT_TRUE(DestroyCursor(second));
}

// The backend shows the last cursor set, as long as the show count is not below zero.
TEST_F(CursorTest, SetCursorAnswersTheFormerAndTheBackendShowsTheLast) {
  HCURSOR arrow = LoadCursor(IDC_ARROW), beam = LoadCursor(IDC_IBEAM);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(beam), arrow);
  EXPECT_EQ(GetCursor(), beam);
  EXPECT_EQ(Headless->LastCursor(), beam);
  EXPECT_EQ(SetCursor(HandleFromParam<HCURSOR>(0x7777)), beam);  // unknown: ignored
  EXPECT_EQ(GetCursor(), beam);
}

// The count starts at 0. Each ShowCursor(false) lowers it and each ShowCursor(true) raises it. The
// cursor reappears only when the count is back at 0, and then it is the one set while it was
// hidden.
TEST_F(CursorTest, ShowCursorCountsAndHidesBelowZero) {
  HCURSOR beam = LoadCursor(IDC_IBEAM);
  SetCursor(beam);
  EXPECT_EQ(ShowCursor(false), -1);
  EXPECT_EQ(Headless->LastCursor(), nullptr);
  SetCursor(LoadCursor(IDC_WAIT));  // remembered, not shown
  EXPECT_EQ(Headless->LastCursor(), nullptr);
  EXPECT_EQ(ShowCursor(false), -2);
  EXPECT_EQ(ShowCursor(true), -1);
  EXPECT_EQ(Headless->LastCursor(), nullptr);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_EQ(Headless->LastCursor(), LoadCursor(IDC_WAIT));
}

// In a 100-pixel window with a thick frame, x 1 is in the left edge and x 98 in the right. Each
// point checks one frame part: the left side, the top side, the top-left corner and the top-right
// corner.
TEST_F(CursorTest, TheCursorFollowsTheHitTestOnEveryMove) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | WS_THICKFRAME);
  Headless->RunUntilIdle();
  struct TCase {
    TPoint Point;
    int Cursor;
  } cases[] = {{{1, 50}, IDC_SIZEWE}, {{50, 1}, IDC_SIZENS}, {{1, 1}, IDC_SIZENWSE},
               {{98, 1}, IDC_SIZENESW}};
  for (const TCase& c : cases) {
    Headless->MoveMouse(c.Point);
    Headless->RunUntilIdle();
    // Checked after every move, so that the cursor follows the hit test and not the first one set.
    EXPECT_EQ(Headless->LastCursor(), LoadCursor(c.Cursor)) << c.Point.X << "," << c.Point.Y;
  }
  EXPECT_TRUE(IsWindow(w));
}
