// Painting on the headless window system: pixels of shapes, connectors,
// buttons and the selection; the animation's frames on the virtual clock;
// repainting after a scroll; screenshots for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "orgchart/chart_helpers.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/scroll_bar.h"
#include "window_fixture.h"

namespace {

constexpr TColor Yellow = 0x00FFFF;
constexpr uint32_t Black = 0;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t YellowRgb = 0x00FFFF;  // colour references are 0xBBGGRR

// "A(B,C(D))" with C collapsed, every node yellow on white. A's box is
// (48, 16)-(113, 57), B's (8, 73)-(73, 114), C's (89, 73)-(154, 114); the
// bus runs at y 65 from B's join (x 40) to C's (x 121), A's line comes down
// at x 80, and C's button is the square (116, 108)-(127, 119).
class PaintTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    BuildTree(Chart, "A(B,C(D))");
    N("C")->SetExpanded(false);
    for (const char* name : {"A", "B", "C", "D"}) N(name)->SetColor(Yellow);
    Chart->SetSelected(nullptr);
    Settle();
  }
};

TEST_F(PaintTest, ConnectorsButtonsAndBackground) {
  struct Probe {
    const char* What;
    int X, Y;
    uint32_t Rgb;
  } probes[] = {
      {"background", 300, 150, White},  {"A's fill", 80, 36, YellowRgb},  {"A's border", 48, 36, Black},
      {"no stub over a lone top-level node", 80, 10, White},
      {"bus", 60, 65, Black},           {"line down from A", 80, 63, Black}, {"B's stub", 40, 70, Black},
      {"bus ends at the last join", 125, 65, White},
      {"button's border", 116, 117, Black}, {"plus's stroke", 121, 115, Black},
      {"button's face", 118, 117, White}, {"no button on a leaf", 40, 116, White},
  };
  for (const Probe& p : probes) EXPECT_EQ(PixelAt(p.X, p.Y), p.Rgb) << p.What;
}

// Rotated, C's box is (97, 65)-(162, 106) and its button straddles the right
// edge, one pixel up and left of the swapped point: (156, 80)-(167, 91).
TEST_F(PaintTest, RotatedButtonStraddlesTheRightEdge) {
  Chart->SetRotated(true);
  Settle();
  struct Probe {
    const char* What;
    int X, Y;
    uint32_t Rgb;
  } probes[] = {
      {"C's fill", 130, 85, YellowRgb}, {"button's left edge inside the box", 156, 89, Black},
      {"button's face", 158, 89, White}, {"plus's stroke", 161, 84, Black}, {"bus", 89, 50, Black},
  };
  for (const Probe& p : probes) EXPECT_EQ(PixelAt(p.X, p.Y), p.Rgb) << p.What;
}

// The button's square is drawn where the hit test finds it: its top row is
// hit and bordered, the row above is neither; a shadowed rectangle's button
// sits on the drawn edge, the shadow's width higher.
TEST_F(PaintTest, ButtonIsDrawnWhereItIsHit) {
  struct Case {
    int LineWidth;
    bool Rect3D, Rotated;
  } cases[] = {{1, false, false}, {1, true, false}, {3, true, false}, {3, false, false},
               {1, true, true},   {3, true, true},  {2, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.LineWidth << " 3D " << c.Rect3D << " rotated " << c.Rotated);
    Chart->SetLineWidth(uint16_t(c.LineWidth));
    Chart->SetOptions(c.Rect3D ? Chart->Options() + ocRect3D : Chart->Options() - ocRect3D);
    Chart->SetRotated(c.Rotated);
    Settle();
    TRect box = LogicalBox(N("C"));
    int x = box.Left + N("C")->LogicalWidth() / 2 - 3;
    int top = box.Bottom - (c.Rect3D ? c.LineWidth : 0) - 6;
    struct Probe {
      const char* What;
      int Y;  // logical, at x
      uint32_t Rgb;
      bool Hit;
    } probes[] = {{"top row", top, Black, true}, {"above", top - 1, YellowRgb, false}, {"bottom row", top + 10, Black, true}};
    for (const Probe& p : probes) {
      TPoint at = Chart->SwapIfRotated({x, p.Y});
      EXPECT_EQ(PixelAt(at.X, at.Y), p.Rgb) << p.What;
      EXPECT_EQ(Chart->GetHitTestInfoAt(at.X, at.Y).Contains(htOnButton), p.Hit) << p.What;
    }
  }
}

// Zoomed, expanded nodes lose their buttons, collapsed ones keep them, and
// the text is drawn in the font scaled by the zoom.
TEST_F(PaintTest, ZoomedPaintShowsButtonsOnCollapsedNodesOnlyInAShrunkenFont) {
  std::vector<int> heights;
  Chart->OnSetFont = [&](TObject*, TqvOcNode*, TFont* Font) { heights.push_back(Font->Height()); };
  Chart->SetZoom(true);
  Chart->SetBounds(0, 0, 100, 200);
  Settle();
  ASSERT_TRUE(Chart->IsZoomed());
  auto buttonTop = [this](const char* Name) {
    TRect box = LogicalBox(N(Name));
    return TPoint{box.Left + N(Name)->LogicalWidth() / 2 - 3, box.Bottom - 6};
  };
  EXPECT_EQ(PixelAt(buttonTop("C").X, buttonTop("C").Y), Black);
  EXPECT_EQ(PixelAt(buttonTop("A").X, buttonTop("A").Y), YellowRgb);
  EXPECT_FALSE(Chart->GetHitTestInfoAt(buttonTop("A").X, buttonTop("A").Y).Contains(htOnButton));
  ASSERT_FALSE(heights.empty());
  int zoomed = Chart->ScaleValue(Chart->Font()->Height());
  EXPECT_NE(zoomed, Chart->Font()->Height());
  for (int height : heights) EXPECT_EQ(height, zoomed);
  Chart->OnSetFont = nullptr;
}

// The handler's font draws the text of the node it was called for only.
TEST_F(PaintTest, OnSetFontChangesTheTextOfItsNode) {
  SetDeterministicFonts(true);
  TqvOcNode* b = N("B");
  TqvOcNode* c = N("C");
  b->SetText("WWW");
  c->SetText("WWW");
  Chart->OnSetFont = [b](TObject*, TqvOcNode* Node, TFont* Font) {
    if (Node == b) Font->SetColor(0x0000FF);
  };
  Chart->Invalidate();
  Settle();
  TSurface shot = Headless->Snapshot(Host);
  auto count = [&shot](const TRect& Area, uint32_t Colour) {
    int n = 0;
    for (int y = Area.Top; y < Area.Bottom; ++y)
      for (int x = Area.Left; x < Area.Right; ++x) n += RgbAt(shot, x, y) == Colour;
    return n;
  };
  EXPECT_GT(count(Chart->GetTextRect(b), 0x0000FF), 0);
  EXPECT_EQ(count(Chart->GetTextRect(c), 0x0000FF), 0);
  EXPECT_GT(count(Chart->GetTextRect(c), Black), 0);
  Chart->OnSetFont = nullptr;
  SetDeterministicFonts(false);
}

// The program's edit mode centres one line in the content area; text taller
// than the area starts at its top.
TEST_F(PaintTest, VerticalCentringOfNodeText) {
  SetDeterministicFonts(true);
  Chart->SetEditMode({emCenter, emVCenter, emWrap});
  TqvOcNode* b = N("B");
  b->SetText("W");
  Chart->Invalidate();
  Settle();
  TRect content = Chart->GetTextRect(b);
  TSurface shot = Headless->Snapshot(Host);
  int first = content.Bottom, last = content.Top - 1;
  for (int y = content.Top; y < content.Bottom; ++y)
    for (int x = content.Left; x < content.Right; ++x)
      if (RgbAt(shot, x, y) == Black) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
  ASSERT_LE(first, last) << "no text drawn";
  EXPECT_LE(std::abs((first - content.Top) - (content.Bottom - 1 - last)), 4);

  struct Case {
    const char* Text;
    bool Centred;
  } cases[] = {{"W", true}, {"W W W W W W W W W W W W W W W W", false}};
  TBitmap bitmap;
  bitmap.SetSize(1, 1);
  TCanvas* canvas = bitmap.Canvas();
  canvas->SetFont(Chart->Font());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TRect area{0, 0, 40, 30};
    TRect measured = area;
    Chart->DrawNodeText(QvOcDrawingDC(canvas), c.Text, DT_CALCRECT, measured);
    int height = measured.Height();
    if (c.Centred) {
      ASSERT_LT(height, area.Height());
      EXPECT_EQ(measured.Top, (area.Height() - height) / 2);
    } else {
      EXPECT_GT(height, area.Height());
      EXPECT_EQ(measured.Top, 0);
    }
  }
  SetDeterministicFonts(false);
}

// Centre filled, left vertex bordered, the top-left corner inside only for a
// rectangle.
TEST_F(PaintTest, EachShapeFillsAndBorders) {
  struct Case {
    TqvOcShape Shape;
    uint32_t Corner;
  } cases[] = {{shRectangle, YellowRgb}, {shRoundRect, White}, {shEllipse, White}, {shDiamond, White}};
  for (const Case& c : cases) {
    N("A")->SetShape(c.Shape);
    Settle();
    SCOPED_TRACE(int(c.Shape));
    EXPECT_EQ(PixelAt(80, 36), YellowRgb);
    EXPECT_EQ(PixelAt(48, 36), Black);
    EXPECT_EQ(PixelAt(50, 18), c.Corner);
  }
}

TEST_F(PaintTest, Rect3DShadowAndClNoneFill) {
  EXPECT_EQ(PixelAt(111, 36), YellowRgb);
  Chart->SetOptions(Chart->Options() + ocRect3D);
  Settle();
  EXPECT_EQ(PixelAt(111, 36), Black);   // the box's right edge moved in
  EXPECT_EQ(PixelAt(112, 36), Black);   // the shadow
  EXPECT_EQ(PixelAt(100, 56), Black);
  N("A")->SetColor(clNone);
  Chart->SetColor(0xC0C0C0);
  Settle();
  EXPECT_EQ(PixelAt(80, 36), 0xC0C0C0u);
}

// Highlighted only while the chart has the focus; the focus rectangle shows
// either way.
TEST_F(PaintTest, SelectedNodeLooks) {
  auto focusDots = [this] {
    int dots = 0;
    for (int x = 49; x < 60; ++x) dots += PixelAt(x, 17) != PixelAt(80, 36);
    return dots;
  };
  N("A")->SetSelected(true);
  Settle();
  EXPECT_EQ(PixelAt(80, 36), YellowRgb);
  EXPECT_GT(focusDots(), 0);

  Chart->SetFocus();
  Chart->Invalidate();  // repaint here whatever the focus handlers do
  Settle();
  ASSERT_TRUE(Chart->Focused());
  EXPECT_EQ(PixelAt(80, 36), Rgb(clHighlight));
  EXPECT_GT(focusDots(), 0);

  Chart->SetOptions(Chart->Options() - ocFocus);
  Chart->Invalidate();
  Settle();
  EXPECT_EQ(focusDots(), 0);
}

// A handler replaces image and text but not the shape, lines or button.
TEST_F(PaintTest, OnDrawNodeReplacesTheContentOnly) {
  std::vector<std::string> drawn;
  Chart->OnDrawNode = [&](TObject*, TqvOcNode* Node, TCanvas* ACanvas, const TRect& Rect) {
    drawn.push_back(Node->Text());
    EXPECT_EQ(ACanvas->Brush()->Color(), Yellow);
    EXPECT_EQ(Rect, Chart->GetTextRect(Node));
  };
  Chart->Invalidate();
  Settle();
  EXPECT_EQ(drawn, (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(PixelAt(48, 36), Black);
  EXPECT_EQ(PixelAt(116, 117), Black);
}

TEST_F(PaintTest, ImagesAreDrawnOverTheFillThroughTheirMask) {
  TOwned<TImageList> images(new TImageList(nullptr));
  images->SetWidth(8);
  images->SetHeight(8);
  TBitmap picture;
  picture.SetSize(8, 8);
  picture.Canvas()->Brush()->SetColor(0xFF00FF);  // the mask colour
  picture.Canvas()->FillRect({0, 0, 8, 8});
  picture.Canvas()->Brush()->SetColor(0x0000FF);
  picture.Canvas()->FillRect({0, 0, 4, 8});
  images->AddMasked(&picture, 0xFF00FF);
  Chart->SetImages(images.get());
  N("A")->SetImageIndex(0);
  N("A")->SetImageAlign(iaLT);
  Settle();
  // A's content starts at (49, 17).
  EXPECT_EQ(PixelAt(50, 20), 0x0000FFu);  // the image's red half
  EXPECT_EQ(PixelAt(55, 20), YellowRgb);    // transparent: the node's fill
  Chart->SetImages(nullptr);
}

// --- animation ------------------------------------------------------------------

// Records, for every content drawn, the clock and the node's content rectangle.
class AnimationTest : public ChartWindowTest {
protected:
  struct Frame {
    DWORD Tick;
    std::string Node;
    TRect Rect;
  };
  void Record() {
    Chart->OnDrawNode = [this](TObject*, TqvOcNode* Node, TCanvas*, const TRect& Rect) {
      Frames.push_back({GetTickCount(), Node->Text(), Rect});
    };
  }
  std::vector<Frame> FramesOf(const std::string& Name) {
    std::vector<Frame> result;
    for (const Frame& f : Frames)
      if (f.Node == Name) result.push_back(f);
    return result;
  }
  std::vector<Frame> Frames;
};

// A (alone: its box at 8) expands over B and C: A moves to 48 and B drops
// from A's box (y 4) to its row (y 57), one sixteenth at a time.
TEST_F(AnimationTest, ExpandPlaysSixteenFramesTenMillisecondsApart) {
  BuildTree(Chart, "A(B,C)");
  N("A")->SetExpanded(false);
  Chart->SetOptions(Chart->Options() + ocAnimate);
  Settle();
  Record();
  DWORD start = GetTickCount();
  N("A")->Expand(false);
  EXPECT_EQ(Chart->PaintAreas.size(), 1u);  // played inside the expanding call

  std::vector<Frame> a = FramesOf("A"), b = FramesOf("B");
  ASSERT_EQ(a.size(), 16u);
  ASSERT_EQ(b.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    int step = 15 - i;
    SCOPED_TRACE(step);
    EXPECT_EQ(a[i].Tick - start, DWORD(10 * i));
    EXPECT_EQ(a[i].Rect.Left, 48 + step * (8 - 48) / 16 + 1);
    EXPECT_EQ(b[i].Rect.Top, 57 + step * (4 - 57) / 16 + 17);
    EXPECT_EQ(b[i].Rect.Left, 8 + 1);
  }
  EXPECT_EQ(PixelAt(8, 90), Black);  // the last frame reached the window: B's left edge
  Frames.clear();
  Settle();
  EXPECT_EQ(FramesOf("A").size(), 0u);  // nothing left to repaint
}

// Collapsing slides the children into the parent; after the last frame they
// are gone.
TEST_F(AnimationTest, CollapseSlidesChildrenIntoTheParent) {
  BuildTree(Chart, "A(B,C)");
  Chart->SetOptions(Chart->Options() + ocAnimate);
  Settle();
  Record();
  N("A")->Collapse(false);
  std::vector<Frame> c = FramesOf("C");
  ASSERT_EQ(c.size(), 15u);
  EXPECT_EQ(c.front().Rect.Left, 8 + 15 * (89 - 8) / 16 + 1);
  EXPECT_EQ(c.back().Rect.Left, 8 + 1 * (89 - 8) / 16 + 1);
  EXPECT_EQ(FramesOf("A").size(), 16u);
}

TEST_F(AnimationTest, WithoutAnimateOnePaintAndNoWait) {
  BuildTree(Chart, "A(B,C)");
  N("A")->SetExpanded(false);
  Settle();
  Record();
  DWORD start = GetTickCount();
  N("A")->Expand(false);
  EXPECT_TRUE(Chart->PaintAreas.empty());
  Settle();
  EXPECT_EQ(FramesOf("A").size(), 1u);
  EXPECT_EQ(GetTickCount(), start);
}

// --- scrolling ------------------------------------------------------------------------

TEST_F(ChartWindowTest, ScrollRepaintsOnlyTheUncoveredStrip) {
  for (int i = 0; i < 20; ++i) Chart->AddChild(nullptr, 0)->SetColor(Yellow);
  Settle();
  int width = Chart->ClientWidth(), height = Chart->ClientHeight();
  Scroll(WM_HSCROLL, SB_LINEDOWN);
  Headless->RunUntilIdle();
  ASSERT_EQ(Chart->PaintAreas.size(), 1u);
  EXPECT_EQ(Chart->PaintAreas[0], (TRect{width - 16, 0, width, height}));
  // The moved pixels: the second node's box now starts at 89 - 16.
  EXPECT_EQ(PixelAt(89 - 16, 40), Black);
  EXPECT_EQ(PixelAt(89 - 15, 40), YellowRgb);
}

// --- screenshots ------------------------------------------------------------------------

// Written only when ORGCHART_SCREENSHOTS names a folder, for review by eye.
TEST_F(ChartWindowTest, Screenshots) {
  const char* folder = std::getenv("ORGCHART_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "ORGCHART_SCREENSHOTS not set";
  SetDeterministicFonts(true);
  Chart->SetBounds(0, 0, 640, 480);
  Chart->SetColor(clWindow);
  TOwned<TImageList> images(new TImageList(nullptr));
  images->SetWidth(16);
  images->SetHeight(16);
  for (TColor colour : {TColor(0x0000C0), TColor(0x008000), TColor(0xC00000)}) {
    TBitmap picture;
    picture.SetSize(16, 16);
    picture.Canvas()->Brush()->SetColor(0xFF00FF);
    picture.Canvas()->FillRect({0, 0, 16, 16});
    picture.Canvas()->Brush()->SetColor(colour);
    picture.Canvas()->Ellipse(1, 1, 15, 15);
    images->AddMasked(&picture, 0xFF00FF);
  }
  Chart->SetEditMode({emCenter, emVCenter, emWrap});
  Chart->SetOptions(Chart->Options() + ocRect3D);
  BuildTree(Chart, "Board(Sales(North,South,Export),Research(Lab,Patents),Finance(Audit,Payroll,Tax,Treasury))");
  N("Research")->SetExpanded(false);
  const TColor colours[] = {0xFFE0C0, 0xC0FFC0, 0xC0E0FF, 0xE0C0FF};
  int i = 0;
  for (TqvOcNode* node = Chart->RootNodes(0); node; node = node->GetNext(), ++i) {
    node->SetShape(TqvOcShape(i % 4));
    node->SetColor(colours[i % 4]);
  }
  N("Sales")->SetSelected(true);
  Chart->SetFocus();
  auto shoot = [&](const std::string& Name) {
    Chart->Invalidate();
    Headless->RunUntilIdle();
    Headless->SavePng(Headless->Snapshot(Chart->Handle()), std::string(folder) + "/chart-" + Name + ".png");
  };
  shoot("normal");
  Chart->SetRotated(true);
  shoot("rotated");
  Chart->SetRotated(false);
  Chart->SetZoom(true);
  Chart->SetBounds(0, 0, 400, 200);
  shoot("zoomed");
  Chart->SetZoom(false);
  Chart->SetBounds(0, 0, 640, 480);
  const char* shapeNames[] = {"rectangle", "roundrect", "ellipse", "diamond"};
  for (int shape = 0; shape < 4; ++shape) {
    for (TqvOcNode* node = Chart->RootNodes(0); node; node = node->GetNext()) node->SetShape(TqvOcShape(shape));
    shoot(shapeNames[shape]);
  }
  Chart->SetImages(images.get());
  i = 0;
  for (TqvOcNode* node = Chart->RootNodes(0); node; node = node->GetNext(), ++i) {
    node->SetShape(TqvOcShape(i % 2));
    node->SetImageIndex(int16_t(i % 3));
    node->SetImageAlign(TqvOcImageAlign(1 + i % 12));
  }
  shoot("images");
  Chart->SetImages(nullptr);
  SetDeterministicFonts(false);
}

}  // namespace
