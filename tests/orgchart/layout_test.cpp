// Layout: cells and boxes by alignment and rotation, the layout pass, scroll
// bars and scroll codes, zoom in a window and MakeVisible.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart_fixture.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/scroll_bar.h"
#include "window_fixture.h"

namespace {

// A over B and C with the defaults (64 x 40, line 1, indents 16): a leaf's
// cell is 81 wide, an upper part 57 high. A is made 300 wide on screen
// (300 high when rotated, so that it is logically wide either way), so its
// 317-pixel cell holds a narrower children block.
TEST_F(ChartTest, CellAndBoxRectanglesByAlignment) {
  struct Case {
    bool Rotated;
    TqvOcNodeAlign Align;
    TRect ACell, ADisplay, BCell, BDisplay;
  } cases[] = {
      {false, caLeft, {0, 0, 317, 57}, {0, 0, 301, 57}, {0, 57, 81, 114}, {8, 57, 73, 114}},
      {false, caCenter, {0, 0, 317, 57}, {8, 0, 309, 57}, {77, 57, 158, 114}, {85, 57, 150, 114}},
      {false, caRight, {0, 0, 317, 57}, {16, 0, 317, 57}, {155, 57, 236, 114}, {163, 57, 228, 114}},
      {true, caLeft, {0, 0, 317, 81}, {0, 0, 81, 301}, {0, 81, 57, 162}, {81, 8, 162, 49}},
      {true, caCenter, {0, 0, 317, 81}, {0, 8, 81, 309}, {101, 81, 158, 162}, {81, 109, 162, 150}},
      {true, caRight, {0, 0, 317, 81}, {0, 16, 81, 317}, {203, 81, 260, 162}, {81, 211, 162, 252}},
  };
  BuildTree(Chart, "A(B,C)");
  TqvOcNode* a = N("A");
  for (const Case& c : cases) {
    Chart->SetRotated(c.Rotated);
    a->SetWidth(c.Rotated ? 0 : 300);
    a->SetHeight(c.Rotated ? 300 : 0);
    a->SetChildAlign(c.Align);
    SCOPED_TRACE(testing::Message() << "rotated " << c.Rotated << " align " << int(c.Align));
    EXPECT_EQ(Chart->GetCellRect(a), c.ACell);
    EXPECT_EQ(Chart->GetDisplayRect(a), c.ADisplay);
    EXPECT_EQ(Chart->GetCellRect(N("B")), c.BCell);
    EXPECT_EQ(Chart->GetDisplayRect(N("B")), c.BDisplay);
  }
  a->SetExpanded(false);
  EXPECT_EQ(Chart->GetDisplayRect(N("B")), TRect{});
  EXPECT_EQ(Chart->GetTextRect(N("B")), TRect{});
}

// Children wider than the parent: the box sits over an end of the block.
TEST_F(ChartTest, BoxOverWiderChildrenFollowsTheAlignment) {
  BuildTree(Chart, "A(B,C,D)");
  TqvOcNode* a = N("A");
  a->SetChildAlign(caRight);
  EXPECT_EQ(Chart->GetDisplayRect(a), (TRect{178, 0, 243, 57}));
  a->SetChildAlign(caLeft);
  EXPECT_EQ(Chart->GetDisplayRect(a), (TRect{0, 0, 65, 57}));
  EXPECT_EQ(Chart->GetTextRect(a), (TRect{1, 17, 64, 56}));
}

// Zoomed cells add separately scaled terms, as the boxes, lines and indents
// are drawn: eight leaves (cells 75 wide with IndentX 10) sit side by side at
// one cell width apart, whose height is the cell rectangle's, and each box's
// middle hits its own node. Scaling the sums whole would move the last box
// by 14 pixels at 300/601.
TEST_F(ChartTest, ZoomedCellsAreBuiltFromSeparatelyScaledTerms) {
  struct Case {
    bool Rotated;
    int ClientWidth, ClientHeight;
    int Num, Den;  // the zoom factor this gives
    int CellWidth, CellHeight;
  } cases[] = {
      {false, 300, 400, 300, 601, 31 + 0 + 4, 19 + 0 + 7},
      {false, 451, 400, 451, 601, 48 + 0 + 7, 30 + 0 + 12},
      {false, 200, 400, 200, 601, 21 + 0 + 3, 13 + 0 + 5},
      {true, 400, 300, 300, 457, 26 + 0 + 10, 42 + 0 + 6},
      {true, 400, 150, 150, 457, 13 + 0 + 5, 21 + 0 + 3},
  };
  Chart->SetIndentX(10);
  BuildTree(Chart, "A,B,C,D,E,F,G,H");
  Chart->SetZoom(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotated " << c.Rotated << " zoom " << c.Num << "/" << c.Den);
    Chart->SetRotated(c.Rotated);
    Chart->SetBounds(0, 0, c.ClientWidth, c.ClientHeight);
    Chart->LayoutChanged();
    ASSERT_TRUE(Chart->IsZoomed());
    ASSERT_EQ(Chart->ScaleValue(c.Den), c.Num);
    for (int i = 0; i < Chart->RootNodeCount(); ++i) {
      TqvOcNode* leaf = Chart->RootNodes(i);
      EXPECT_EQ(leaf->CellWidth(), c.CellWidth);
      EXPECT_EQ(leaf->CellWidth(), leaf->LogicalWidth() + Chart->LineWidth() + Chart->IndentX());
      EXPECT_EQ(leaf->CellHeight(), c.CellHeight);
      EXPECT_EQ(Chart->GetCellRect(leaf), (TRect{i * c.CellWidth, 0, (i + 1) * c.CellWidth, c.CellHeight}));
      TRect box = Chart->GetDisplayRect(leaf);
      TPoint middle{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
      EXPECT_EQ(Chart->GetNodeAt(middle.X, middle.Y), leaf);
    }
    EXPECT_GE(c.Rotated ? Chart->FullHeight() : Chart->FullWidth(), 8 * c.CellWidth);
  }
}

// --- in a window ------------------------------------------------------------------

using LayoutWindowTest = ChartWindowTest;

TEST_F(LayoutWindowTest, EmptyChartShowsNoScrollBarsAndAWideOneDoes) {
  EXPECT_EQ(Chart->FullWidth(), 0);
  EXPECT_EQ(Chart->FullHeight(), 6);
  EXPECT_FALSE(HorzBarShown());
  EXPECT_FALSE(VertBarShown());
  for (int i = 0; i < 10; ++i) Chart->AddChild(nullptr, 0);
  Settle();
  EXPECT_TRUE(HorzBarShown());
  EXPECT_FALSE(VertBarShown());
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(Chart->Handle(), SB_HORZ, &info);
  EXPECT_EQ(info.nMax, 810);
  EXPECT_EQ(int(info.nPage), Chart->ClientWidth());
}

// Twelve levels of 57 pixels and 6 for the buttons: 690 high in a 300-pixel
// client, so scrolling ends at 390.
TEST_F(LayoutWindowTest, ScrollCodesOnA300PixelClient) {
  Chart->SetBounds(0, 0, 320, 300);
  Build("L1(L2(L3(L4(L5(L6(L7(L8(L9(L10(L11(L12)))))))))))");
  ASSERT_EQ(Chart->ClientHeight(), 300);
  ASSERT_EQ(Chart->FullHeight(), 690);
  struct Step {
    int Code;
    int ScrollY;
  } steps[] = {{SB_PAGEDOWN, 284}, {SB_LINEUP, 268},  {SB_LINEDOWN, 284}, {SB_PAGEUP, 0},
               {SB_LINEUP, 0},     {SB_BOTTOM, 390},  {SB_PAGEDOWN, 390}, {SB_TOP, 0},
               {SB_ENDSCROLL, 0}};
  for (const Step& s : steps) {
    Scroll(WM_VSCROLL, s.Code);
    EXPECT_EQ(Chart->ScrollY(), s.ScrollY) << "code " << s.Code;
    EXPECT_EQ(GetScrollPos(Chart->Handle(), SB_VERT), s.ScrollY);
  }
}

// The thumb position comes from the bar's 32-bit track position: the
// message's 16 bits would send a 70000-pixel drag to 4464.
TEST_F(LayoutWindowTest, ThumbPositionsBeyond16Bits) {
  for (int i = 0; i < 1000; ++i) Chart->AddChild(nullptr, 0);
  Settle();
  ASSERT_EQ(Chart->FullWidth(), 81000);
  SetScrollPos(Chart->Handle(), SB_HORZ, 70000, false);
  Scroll(WM_HSCROLL, SB_THUMBPOSITION, 70000);
  EXPECT_EQ(Chart->ScrollX(), 70000);
  SetScrollPos(Chart->Handle(), SB_HORZ, 80990, false);
  Scroll(WM_HSCROLL, SB_THUMBTRACK, 80990);
  EXPECT_EQ(Chart->ScrollX(), 81000 - Chart->ClientWidth());
}

TEST_F(LayoutWindowTest, RotationSwapsTheBarsAndScrollsToTheOrigin) {
  Build("L1(L2(L3(L4(L5(L6(L7(L8(L9(L10))))))))),M");
  EXPECT_TRUE(VertBarShown());
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  ASSERT_EQ(Chart->ScrollY(), 16);
  Chart->SetRotated(true);
  Settle();
  EXPECT_EQ(Chart->ScrollY(), 0);
  EXPECT_TRUE(HorzBarShown());
  EXPECT_FALSE(VertBarShown());
  // Levels now run along x, separated by IndentX; siblings down, by IndentY.
  EXPECT_EQ(Chart->GetDisplayRect(N("L2")).Left, 64 + 1 + 16);
  EXPECT_EQ(Chart->GetDisplayRect(N("M")).Top, 57 + 8);
}

TEST_F(LayoutWindowTest, ZoomFitsAChartTwiceAsWideAsTheWindow) {
  int client = Chart->ClientWidth();
  int leaves = 2 * client / 81 + 1;
  for (int i = 0; i < leaves; ++i) Chart->AddChild(nullptr, 0);
  Settle();
  ASSERT_TRUE(HorzBarShown());
  Chart->SetZoom(true);
  Settle();
  EXPECT_TRUE(Chart->IsZoomed());
  EXPECT_FALSE(HorzBarShown());
  EXPECT_FALSE(VertBarShown());
  int width = Chart->RootNodes(0)->Width();
  EXPECT_LT(width, 32);  // a little under half of 64
  EXPECT_GE(width, 28);
  EXPECT_LE(Chart->FullWidth(), Chart->ClientWidth());
  // Growing the window lets the chart grow back; a chart that fits is drawn
  // at its natural size.
  Chart->SetBounds(0, 0, 700, 480);
  Settle();
  EXPECT_FALSE(Chart->IsZoomed());
  EXPECT_EQ(Chart->RootNodes(0)->Width(), 64);
}

// The layout pass places each box where the geometry queries find it: the
// painter hands OnDrawNode the boxes the pass placed, here for siblings of
// different widths under each child alignment, around a collapsed node, at
// zoom 1 and zoomed to fit.
TEST_F(LayoutWindowTest, PaintedBoxesAreWhereTheGeometryPutsThem) {
  Chart->SetBounds(0, 0, 640, 480);
  Build("A(B(E,F,G(K)),C,D(H(I,J)))");
  N("B")->SetChildAlign(caLeft);
  N("D")->SetChildAlign(caRight);
  N("G")->SetExpanded(false);
  N("E")->SetWidth(120);
  N("H")->SetWidth(150);
  N("J")->SetWidth(90);
  std::vector<std::pair<TqvOcNode*, TRect>> drawn;
  Chart->OnDrawNode = [&](TObject*, TqvOcNode* Node, TCanvas*, const TRect& Rect) { drawn.push_back({Node, Rect}); };
  for (uint16_t widthOfC : {30, 900}) {
    SCOPED_TRACE(widthOfC);
    N("C")->SetWidth(widthOfC);
    Chart->SetZoom(widthOfC > 640);
    Settle();
    ASSERT_EQ(Chart->IsZoomed(), widthOfC > 640);
    drawn.clear();
    Chart->Invalidate();
    Settle();
    EXPECT_EQ(drawn.size(), 10u);
    for (auto& [node, rect] : drawn) EXPECT_EQ(rect, Chart->GetTextRect(node)) << node->Text();
  }
}

// A scroll right after a change of the tree ends where it was asked to,
// within the new extent, though the scroll bars still had the old range.
TEST_F(LayoutWindowTest, ScrollToWhileALayoutIsPendingReachesTheNewExtent) {
  for (int i = 0; i < 10; ++i) Chart->AddChild(nullptr, 0);
  Build("L1(L2(L3(L4(L5(L6(L7(L8(L9(L10))))))))))");
  struct Case {
    bool Rotated;
    int Added;
    TPoint Asked;
  } cases[] = {{false, 20, {1500, 100}}, {false, 20, {99999, 99999}}, {true, 20, {300, 1400}}, {true, 0, {-5, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotated " << c.Rotated << " to " << c.Asked.X << "," << c.Asked.Y);
    Chart->SetRotated(c.Rotated);
    Settle();
    for (int i = 0; i < c.Added; ++i) Chart->AddChild(nullptr, 0);
    Chart->ScrollTo(c.Asked.X, c.Asked.Y);
    Settle();
    TPoint expected{std::clamp(c.Asked.X, 0, Chart->FullWidth() - Chart->ClientWidth()),
                    std::clamp(c.Asked.Y, 0, Chart->FullHeight() - Chart->ClientHeight())};
    EXPECT_EQ(Point(Chart->ScrollX(), Chart->ScrollY()), expected);
    EXPECT_EQ(Point(GetScrollPos(Chart->Handle(), SB_HORZ), GetScrollPos(Chart->Handle(), SB_VERT)), expected);
  }
}

TEST_F(LayoutWindowTest, MakeVisibleScrollsJustFarEnoughEitherWay) {
  for (int i = 0; i < 20; ++i) Chart->AddChild(nullptr, 0)->SetText("N" + std::to_string(i));
  Settle();
  int client = Chart->ClientWidth();
  N("N9")->MakeVisible();  // box 737..802
  EXPECT_EQ(Chart->ScrollX(), 802 - client);
  EXPECT_EQ(Chart->GetDisplayRect(N("N9")).Right, client);
  N("N0")->MakeVisible();  // its box's left edge meets the window's
  EXPECT_EQ(Chart->ScrollX(), 8);
  EXPECT_EQ(Chart->GetDisplayRect(N("N0")).Left, 0);
  N("N1")->MakeVisible();  // already in view: nothing moves
  EXPECT_EQ(Chart->ScrollX(), 8);

  // Wider than the window: the content area's left edge goes to the left edge.
  N("N12")->SetWidth(1000);
  Settle();
  N("N12")->MakeVisible();
  EXPECT_EQ(Chart->GetTextRect(N("N12")).Left, 0);
}

TEST_F(LayoutWindowTest, MakeVisibleExpandsAncestorsWithoutAnimation) {
  Build("A(B(C)),D");
  N("B")->SetExpanded(false);
  N("A")->SetExpanded(false);
  Chart->SetOptions(Chart->Options() + ocAnimate);
  Settle();
  N("C")->MakeVisible();
  EXPECT_TRUE(N("A")->Expanded());
  EXPECT_TRUE(N("B")->Expanded());
  EXPECT_TRUE(N("C")->IsVisible());
  EXPECT_TRUE(Chart->PaintAreas.empty());  // no immediate animated paint
}

}  // namespace
