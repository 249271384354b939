/*
 * Tests of the flat scroll bar layer. Looks are kept per window only between InitializeFlatSB and
 * UninitializeFlatSB. The FlatSB_ calls read and write the window's own scroll bars and its
 * WS_VSCROLL style, and each look paints the edge of the arrow box in its own system colour.
 */
#include "platform/win/flat_scroll_bar.h"
#include "win_fixture.h"

class FlatScrollBarTest : public WinTest {};

// Before initialisation a property cannot be set. After it, both bars start in the regular look.
TEST_F(FlatScrollBarTest, LooksAreSetPerBarAfterInitialisation) {
  HWND w = MakeTopLevel(Bounds(0, 0, 200, 100));
  intptr_t look = -1;
  EXPECT_FALSE(FlatSB_SetScrollProp(w, WSB_PROP_VSTYLE, FSB_FLAT_MODE, true));  // not initialised
  EXPECT_FALSE(IsRightToLeftLocale());
  ASSERT_TRUE(InitializeFlatSB(w));
  EXPECT_TRUE(FlatSB_GetScrollProp(w, WSB_PROP_VSTYLE, &look));
  EXPECT_EQ(look, FSB_REGULAR_MODE);
  // Both property bits in one call set both bars. The next call then changes only the horizontal
  // bar.
  EXPECT_TRUE(FlatSB_SetScrollProp(w, WSB_PROP_VSTYLE | WSB_PROP_HSTYLE, FSB_ENCARTA_MODE, false));
  EXPECT_TRUE(FlatSB_SetScrollProp(w, WSB_PROP_HSTYLE, FSB_FLAT_MODE, false));
  FlatSB_GetScrollProp(w, WSB_PROP_VSTYLE, &look);
  EXPECT_EQ(look, FSB_ENCARTA_MODE);
  FlatSB_GetScrollProp(w, WSB_PROP_HSTYLE, &look);
  EXPECT_EQ(look, FSB_FLAT_MODE);
  // The value 3 is refused, and so is an unknown property, whether it is set or read.
  EXPECT_FALSE(FlatSB_SetScrollProp(w, WSB_PROP_VSTYLE, 3, false));
  EXPECT_FALSE(FlatSB_SetScrollProp(w, 0x400, 0, false));  // a property this layer does not keep
  EXPECT_FALSE(FlatSB_GetScrollProp(w, 0x400, &look));
  UninitializeFlatSB(w);
  // Uninitialising drops the looks, so reading fails again. A null window cannot be initialised.
  EXPECT_FALSE(FlatSB_GetScrollProp(w, WSB_PROP_VSTYLE, &look));
  EXPECT_FALSE(InitializeFlatSB(nullptr));
}

// The FlatSB_ calls and the plain scroll calls share one state. A position set through either one
// is read back through the other.
TEST_F(FlatScrollBarTest, TheFlatInterfaceWorksOnTheWindowsOwnBars) {
  HWND w = MakeTopLevel(Bounds(0, 0, 200, 100));
  InitializeFlatSB(w);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = 99;
  info.nPage = 10;
  info.nPos = 30;
  // Setting a range, page and position returns the new position and turns on WS_VSCROLL for a bar
  // that was hidden.
  EXPECT_EQ(FlatSB_SetScrollInfo(w, SB_VERT, &info, true), 30);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 30);
  EXPECT_TRUE(GetWindowLongPtr(w, GWL_STYLE) & WS_VSCROLL);
  SetScrollPos(w, SB_VERT, 50, true);
  EXPECT_EQ(FlatSB_GetScrollPos(w, SB_VERT), 50);
  SCROLLINFO back;
  back.fMask = SIF_ALL;
  EXPECT_TRUE(FlatSB_GetScrollInfo(w, SB_VERT, &back));
  EXPECT_EQ(back.nMax, 99);
  EXPECT_EQ(back.nPage, 10u);
  int min = -1, max = -1;
  FlatSB_SetScrollRange(w, SB_VERT, 0, 199, true);
  FlatSB_GetScrollRange(w, SB_VERT, &min, &max);
  EXPECT_EQ(max, 199);
  // Hiding the bar through the flat call clears the style bit again.
  EXPECT_TRUE(FlatSB_ShowScrollBar(w, SB_VERT, false));
  EXPECT_FALSE(GetWindowLongPtr(w, GWL_STYLE) & WS_VSCROLL);
}

// A range of 0 to 999 with a page of 100 makes the bar show, so its arrow box is painted.
TEST_F(FlatScrollBarTest, EachLookPaintsItsOwnEdges) {
  HWND w = MakeTopLevel(Bounds(0, 0, 200, 100));
  InitializeFlatSB(w);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = 999;
  info.nPage = 100;
  FlatSB_SetScrollInfo(w, SB_VERT, &info, true);
  struct TCase {
    int Look;
    int EdgeColour;  // of the arrow box's top-left pixel
  } cases[] = {{FSB_REGULAR_MODE, COLOR_3DLIGHT}, {FSB_ENCARTA_MODE, COLOR_BTNHIGHLIGHT},
               {FSB_FLAT_MODE, COLOR_BTNSHADOW}};
  for (const TCase& c : cases) {
    // The redraw flag only queues the paint. RunUntilIdle lets it happen before the snapshot,
    // which reads x 184 at the top of the 200-wide window.
    FlatSB_SetScrollProp(w, WSB_PROP_VSTYLE, c.Look, true);
    Headless->RunUntilIdle();
    EXPECT_EQ(Headless->Snapshot(w).Pixel(184, 0), PixelFromColorRef(GetSysColor(c.EdgeColour))) << c.Look;
  }
}
