// DrawEdge lines, corners, flags and BF_ADJUST, and the button face.
#include <gtest/gtest.h>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/button_face.h"
#include "platform/gfx/draw_edge.h"

namespace {

// Distinct colours for every line kind (the classic table has 3DLight equal
// to BtnFace, which would hide mistakes).
constexpr COLORREF kLight = RGB(1, 1, 1), kHighlight = RGB(2, 2, 2), kDark = RGB(3, 3, 3),
                   kShadow = RGB(4, 4, 4), kFace = RGB(5, 5, 5), kFrame = RGB(6, 6, 6), kWindow = RGB(7, 7, 7),
                   kPaper = RGB(200, 100, 50);

// Sets each system colour that an edge may use to its own value and fills the bitmap with kPaper,
// so every pixel shows which line kind drew it or that it was left alone; TearDown puts the system
// colours back.
class EdgeTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto [index, color] : {std::pair{COLOR_3DLIGHT, kLight}, {COLOR_BTNHIGHLIGHT, kHighlight},
                                {COLOR_3DDKSHADOW, kDark}, {COLOR_BTNSHADOW, kShadow}, {COLOR_BTNFACE, kFace},
                                {COLOR_WINDOWFRAME, kFrame}, {COLOR_WINDOW, kWindow}})
      SetSysColor(index, color);
    Bitmap.SetSize(10, 10);
    Bitmap.Canvas()->Brush()->SetColor(TColor(kPaper));
    Bitmap.Canvas()->FillRect(Rect(0, 0, 10, 10));
  }
  void TearDown() override { ResetSysColors(); }
  // Returns R as DrawEdge leaves it; with BF_ADJUST the rectangle shrinks by the lines drawn on
  // the chosen sides.
  TRect Draw(unsigned Edge, unsigned Flags, TRect R = Rect(0, 0, 10, 10)) {
    DrawEdge(Bitmap.Canvas()->Handle(), R, Edge, Flags);
    return R;
  }
  COLORREF At(int X, int Y) { return COLORREF(Bitmap.Canvas()->Pixels(X, Y)); }

  TBitmap Bitmap;
};

TEST_F(EdgeTest, RaisedAndSunkenTwoPixelEdges) {
  struct TCase {
    unsigned Edge;
    COLORREF OuterTopLeft, InnerTopLeft, InnerBottomRight, OuterBottomRight;
  } cases[] = {
      {EDGE_RAISED, kLight, kHighlight, kShadow, kDark},
      {EDGE_SUNKEN, kShadow, kDark, kLight, kHighlight},
      {EDGE_ETCHED, kShadow, kHighlight, kShadow, kHighlight},
      {EDGE_BUMP, kLight, kDark, kLight, kDark},
  };
  for (const TCase& c : cases) {
    // Calling SetUp again repaints the paper, so no case sees pixels left by the one before.
    SetUp();
    Draw(c.Edge, BF_RECT);
    EXPECT_EQ(At(0, 0), c.OuterTopLeft) << c.Edge;
    EXPECT_EQ(At(5, 0), c.OuterTopLeft) << c.Edge;
    EXPECT_EQ(At(1, 1), c.InnerTopLeft) << c.Edge;
    EXPECT_EQ(At(1, 5), c.InnerTopLeft) << c.Edge;
    EXPECT_EQ(At(8, 8), c.InnerBottomRight) << c.Edge;
    EXPECT_EQ(At(9, 9), c.OuterBottomRight) << c.Edge;
    // The bottom and right lines own the corners they share with the others.
    EXPECT_EQ(At(9, 0), c.OuterBottomRight) << c.Edge;
    EXPECT_EQ(At(0, 9), c.OuterBottomRight) << c.Edge;
    EXPECT_EQ(At(8, 1), c.InnerBottomRight) << c.Edge;
    EXPECT_EQ(At(5, 5), kPaper) << "the middle stays without BF_MIDDLE";
  }
}

// The draws land on top of each other without repainting; each check reads only pixels that the
// latest draw covers.
TEST_F(EdgeTest, SingleLinesSoftFlatMonoAndMiddle) {
  Draw(BDR_RAISEDINNER, BF_RECT);
  EXPECT_EQ(At(0, 0), kHighlight);
  EXPECT_EQ(At(9, 9), kShadow);
  Draw(BDR_SUNKENOUTER, BF_RECT);
  EXPECT_EQ(At(0, 0), kShadow);
  EXPECT_EQ(At(9, 9), kHighlight);
  // With BF_SOFT the top-left lines swap colours: highlight outside, light inside.
  Draw(EDGE_RAISED, BF_RECT | BF_SOFT);
  EXPECT_EQ(At(0, 0), kHighlight);
  EXPECT_EQ(At(1, 1), kLight);
  // BF_FLAT draws both sides of the outer line in shadow and the inner line in face, which
  // BF_MIDDLE also fills across the middle.
  Draw(EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_MIDDLE);
  EXPECT_EQ(At(0, 0), kShadow);
  EXPECT_EQ(At(9, 9), kShadow);
  EXPECT_EQ(At(1, 1), kFace);
  EXPECT_EQ(At(5, 5), kFace);
  // BF_MONO draws in the window frame colour, and the middle is filled with the window colour.
  Draw(BDR_RAISEDOUTER, BF_RECT | BF_MONO | BF_MIDDLE);
  EXPECT_EQ(At(0, 0), kFrame);
  EXPECT_EQ(At(9, 9), kFrame);
  EXPECT_EQ(At(5, 5), kWindow);
}

TEST_F(EdgeTest, OnlyTheChosenSidesAreDrawnAndAdjusted) {
  struct TCase {
    unsigned Edge, Flags;
    TRect Expected;
  } cases[] = {
      {EDGE_RAISED, BF_RECT | BF_ADJUST, Rect(2, 2, 8, 8)},
      {EDGE_SUNKEN, BF_RECT, Rect(0, 0, 10, 10)},
      {BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, Rect(1, 1, 9, 9)},
      {EDGE_ETCHED, BF_TOPLEFT | BF_ADJUST, Rect(2, 2, 10, 10)},
      {BDR_RAISEDINNER, BF_BOTTOM | BF_ADJUST, Rect(0, 0, 10, 9)},
      {BDR_OUTER, BF_RECT | BF_ADJUST, Rect(0, 0, 10, 10)},  // raised and sunken at once: nothing
  };
  // Only the returned rectangles are compared here, so the cases are drawn over one another
  // without repainting.
  for (const TCase& c : cases) EXPECT_EQ(Draw(c.Edge, c.Flags), c.Expected) << c.Edge << " " << c.Flags;
  SetUp();
  Draw(EDGE_RAISED, BF_LEFT);
  EXPECT_EQ(At(0, 5), kLight);
  EXPECT_EQ(At(5, 0), kPaper);
  EXPECT_EQ(At(9, 5), kPaper);
}

TEST_F(EdgeTest, ButtonFaceRaisedPressedAndFlat) {
  // The raised face leaves the rectangle inside its two-pixel bevel, from (0, 0, 10, 10) to (2, 2,
  // 8, 8), and fills the middle with kFace.
  TRect raised = DrawButtonFace(Bitmap.Canvas(), Rect(0, 0, 10, 10), 2, false, false);
  EXPECT_EQ(raised, Rect(2, 2, 8, 8));
  EXPECT_EQ(At(0, 0), kHighlight);
  EXPECT_EQ(At(9, 9), kDark);
  EXPECT_EQ(At(5, 5), kFace);
  TRect pressed = DrawButtonFace(Bitmap.Canvas(), Rect(0, 0, 10, 10), 2, true, true);
  EXPECT_EQ(pressed, Rect(3, 3, 9, 9)) << "inside the focus frame and the shadow, moved by one";
  // The pressed face puts the frame colour on the outer ring and shadow just inside it, at both
  // (1, 1) and (8, 8).
  EXPECT_EQ(At(0, 0), kFrame);
  EXPECT_EQ(At(1, 1), kShadow);
  EXPECT_EQ(At(8, 8), kShadow);
  // The extra true argument gives a one-pixel edge, highlight at the top left and shadow at the
  // bottom right, so the rectangle shrinks by only 1.
  TRect flat = DrawButtonFace(Bitmap.Canvas(), Rect(0, 0, 10, 10), 2, false, false, true);
  EXPECT_EQ(flat, Rect(1, 1, 9, 9));
  EXPECT_EQ(At(0, 0), kHighlight);
  EXPECT_EQ(At(9, 9), kShadow);
}

}  // namespace
