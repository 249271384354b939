// The scrolling content: positions for each scroll code, the thumb's 32-bit
// track position, scrolling by a distance and the visible rectangle; and the
// list box's rows and the scroll bar control's position taking the codes
// through it.
#include <gtest/gtest.h>

#include "platform/controls/scrolling_content.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/controls/stdctrls/scroll_bar_control.h"
#include "platform/win/message_codes.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/window.h"
#include "std_fixture.h"

namespace {

TEST(ScrollingContentTest, EachCodeAsksForItsPosition) {
  // 1000 of content through a 300 page, lines of 16, pages of 284, at 400.
  TScrollAxis axis{1000, 300, 16, 284, 400};
  struct Case {
    int Code;
    std::optional<int> Target;
  } cases[] = {{SB_LINEUP, 384},   {SB_LINEDOWN, 416}, {SB_PAGEUP, 116},         {SB_PAGEDOWN, 684},
               {SB_TOP, 0},        {SB_BOTTOM, 700},   {SB_ENDSCROLL, std::nullopt}, {99, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(axis.Target(c.Code, nullptr, SB_VERT), c.Target) << "code " << c.Code;
  EXPECT_EQ(axis.Limit(), 700);
  EXPECT_EQ(axis.Clamped(684), 684);
  EXPECT_EQ(axis.Clamped(-5), 0);
  EXPECT_EQ(axis.Clamped(701), 700);
  EXPECT_EQ((TScrollAxis{200, 300}).Limit(), 0);  // content that fits does not scroll
}

TEST(ScrollingContentTest, ScrollByStaysWithinTheContentAndShowsThePage) {
  TScrollingContent content;
  content.Horizontal = {1000, 300, 16, 284, 0};
  content.Vertical = {500, 200, 16, 184, 0};
  EXPECT_TRUE(content.ScrollBy(50, 20));
  EXPECT_EQ(content.VisibleRect(), (TRect{50, 20, 350, 220}));
  EXPECT_TRUE(content.ScrollBy(5000, -100));
  EXPECT_EQ(content.VisibleRect(), (TRect{700, 0, 1000, 200}));
  EXPECT_FALSE(content.ScrollBy(1, -1));
  EXPECT_EQ(&content.Axis(SB_HORZ), &content.Horizontal);
  EXPECT_EQ(&content.Axis(SB_VERT), &content.Vertical);
}

using ScrollingControlsTest = StdControlsTest;

// The thumb's codes read the bar's track position, whole beyond 16 bits.
TEST_F(ScrollingControlsTest, ThumbCodesReadThe32BitTrackPosition) {
  auto* list = Make<TListBox>(Form, {10, 10, 160, 110});
  HWND window = list->Handle();
  SetWindowLongPtr(window, GWL_STYLE, GetWindowLongPtr(window, GWL_STYLE) | WS_HSCROLL);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 200000;
  info.nPage = 100;
  info.nPos = 70000;
  SetScrollInfo(window, SB_HORZ, &info, false);
  TScrollAxis axis{200000, 100, 8, 100, 0};
  EXPECT_EQ(axis.Target(SB_THUMBTRACK, window, SB_HORZ), 70000);
  EXPECT_EQ(axis.Target(SB_THUMBPOSITION, window, SB_HORZ), 70000);
}

// Rows of the list box: a line, a page of the rows that show less one, the
// ends, the thumb.
TEST_F(ScrollingControlsTest, ListBoxRowsFollowTheScrollCodes) {
  auto* list = Make<TListBox>(Form, {10, 10, 160, 110});
  for (int i = 0; i < 40; ++i) list->Items()->Add("Item " + std::to_string(i));
  Run();
  int page = list->ClientHeight() / list->ItemHeight() - 1;
  int last = 40 - list->ClientHeight() / list->ItemHeight();
  struct Case {
    int Code;
    int Top;
  } cases[] = {{SB_LINEDOWN, 1}, {SB_PAGEDOWN, 1 + page}, {SB_LINEUP, page}, {SB_BOTTOM, last},
               {SB_LINEDOWN, last}, {SB_PAGEUP, last - page}, {SB_TOP, 0}, {SB_LINEUP, 0}, {SB_ENDSCROLL, 0}};
  for (const Case& c : cases) {
    list->Perform(WM_VSCROLL, WPARAM(c.Code));
    EXPECT_EQ(list->TopIndex(), c.Top) << "code " << c.Code;
  }
}

// The scroll bar control's range starts at its Min: the ends are Min and
// Max, and the thumb's track position is taken as the bar reports it.
TEST_F(ScrollingControlsTest, ScrollBarCodesKeepToItsRange) {
  auto* bar = Make<TScrollBar>(Form, {10, 10, 210, 26});
  bar->SetParams(30, 10, 60);
  bar->SetSmallChange(2);
  bar->SetLargeChange(15);
  std::vector<int> asked;
  bar->OnScroll = [&asked](TObject*, TScrollCode, int& Position) { asked.push_back(Position); };
  SCROLLINFO info;
  info.fMask = SIF_POS;
  info.nPos = 44;
  SetScrollInfo(bar->Handle(), SB_HORZ, &info, false);
  struct Case {
    int Code;
    int Position;
  } cases[] = {{SB_THUMBPOSITION, 44}, {SB_LINEUP, 42},  {SB_PAGEDOWN, 57},
               {SB_TOP, 10},           {SB_LINEDOWN, 12}, {SB_BOTTOM, 60}};
  for (const Case& c : cases) {
    bar->Perform(WM_HSCROLL, WPARAM(c.Code));
    EXPECT_EQ(bar->Position(), c.Position) << "code " << c.Code;
  }
  EXPECT_EQ(asked, (std::vector<int>{44, 42, 57, 10, 12, 60}));
}

}  // namespace
