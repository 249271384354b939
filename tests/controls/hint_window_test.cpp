/*
 * Tests the hint window: placement kept inside an area, measuring at a point, hiding versus
 * releasing the window, and the frame styles and hit testing.
 */
#include "controls_fixture.h"

#include "platform/controls/hint_window.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Reads the hint's window rectangle in screen coordinates.
TRect ShownBounds(THintWindow* Hint) {
  TRect r;
  GetWindowRect(Hint->Handle(), &r);
  return r;
}

}  // namespace

TEST_F(ControlsTest, AHintIsMovedBackInsideItsAreaButNeverPastTheTopLeft) {
  TOwned<THintWindow> hint(new THintWindow(nullptr));
  const TRect area = Rect(100, 100, 500, 400);
  struct Case {
    TRect Asked;
    TRect Shown;
  };
  // A hint past the right or bottom edge is shifted back by its overflow; for example, 450-550 in
  // an area ending at 500 moves to 400-500. One before the left or top moves to 100. One larger
  // than the area is pinned at the left or top edge and overflows on the far side.
  const Case cases[] = {
      {Rect(150, 150, 250, 170), Rect(150, 150, 250, 170)},  // inside
      {Rect(450, 150, 550, 170), Rect(400, 150, 500, 170)},  // past the right edge
      {Rect(150, 390, 250, 410), Rect(150, 380, 250, 400)},  // past the bottom
      {Rect(50, 50, 150, 70), Rect(100, 100, 200, 120)},     // before the left and top
      {Rect(150, 150, 650, 170), Rect(100, 150, 600, 170)},  // wider than the area
      {Rect(150, 150, 250, 550), Rect(150, 100, 250, 500)},  // taller than the area
  };
  for (const Case& c : cases) {
    hint->ShowHintInside(c.Asked, "Ann", area);
    EXPECT_EQ(ShownBounds(hint.get()), c.Shown) << c.Asked.Left << "," << c.Asked.Top;
    EXPECT_TRUE(hint->HintShowing());
  }
  EXPECT_EQ(hint->Caption(), "Ann");
}

TEST_F(ControlsTest, AHintMeasuredAtAPointIsItsTextAndSixPixels) {
  TOwned<THintWindow> hint(new THintWindow(nullptr));
  const TRect text = hint->CalcHintRect(1000, "Ann", nullptr);
  // The box at a point takes the measured text width and the text height plus 4.
  EXPECT_EQ(hint->HintBoundsAt({30, 40}, 1000, "Ann"), Bounds(30, 40, text.Width(), text.Height() + 4));
  EXPECT_LT(text.Width(), 100) << "a short text makes a narrow hint";
  const TRect wrapped = hint->CalcHintRect(60, "Ann Bob Cid Dan Eve", nullptr);
  // Lines wrap at the width asked, with at most 6 pixels added.
  EXPECT_LE(wrapped.Width(), 60 + 6);
  EXPECT_GT(wrapped.Height(), text.Height()) << "lines break at the width asked";
}

TEST_F(ControlsTest, HidingAHintKeepsItsWindowAndReleasingFreesIt) {
  TOwned<THintWindow> hint(new THintWindow(nullptr));
  EXPECT_FALSE(hint->HintShowing());
  hint->HideHint();
  EXPECT_FALSE(hint->HandleAllocated()) << "hiding makes no window";
  hint->ActivateHint(Rect(10, 10, 60, 30), "Ann");
  ASSERT_TRUE(hint->HintShowing());
  hint->HideHint();
  EXPECT_FALSE(hint->HintShowing());
  // Hiding keeps the window for the next showing; only ReleaseHandle destroys it.
  EXPECT_TRUE(hint->HandleAllocated());
  hint->ReleaseHandle();
  EXPECT_FALSE(hint->HandleAllocated());
}

TEST_F(ControlsTest, AHintsFrameIsABorderOrARaisedEdgeAndClicksFallThrough) {
  TOwned<THintWindow> hint(new THintWindow(nullptr));
  hint->ActivateHint(Rect(10, 10, 60, 30), "Ann");
  // The default frame is a plain border; the raised edge drops WS_BORDER once the hint is
  // activated again.
  EXPECT_TRUE(GetWindowLongPtr(hint->Handle(), GWL_STYLE) & WS_BORDER);
  hint->SetFrame(hfRaisedEdge);
  hint->ActivateHint(Rect(10, 10, 60, 30), "Ann");
  EXPECT_FALSE(GetWindowLongPtr(hint->Handle(), GWL_STYLE) & WS_BORDER);
  EXPECT_TRUE(GetWindowLongPtr(hint->Handle(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
  // HTTRANSPARENT passes clicks to the window beneath, and WS_EX_NOACTIVATE keeps the hint from
  // taking activation.
  EXPECT_EQ(hint->Perform(WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}
