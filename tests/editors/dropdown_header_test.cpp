// The header pieces of a sizeable drop-down window.

#include <gtest/gtest.h>

#include "editors/framework/dropdown_header.h"
#include "paint_fixture.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"

// The metrics come from the window system.
class DropDownHeader : public ::testing::Test {
protected:
  // Installs the headless backend so the metrics below come from it. TearDown shuts the window
  // system down after each test.
  void SetUp() override { THeadlessBackend::Install(); }
  void TearDown() override { DoneWindowSystem(); }
};

TEST_F(DropDownHeader, CornersHitTestAsTheirSizingCodes) {
  EXPECT_EQ(CornerHitTest(0), HTTOPLEFT);
  EXPECT_EQ(CornerHitTest(1), HTTOPRIGHT);
  EXPECT_EQ(CornerHitTest(2), HTBOTTOMLEFT);
  EXPECT_EQ(CornerHitTest(3), HTBOTTOMRIGHT);
  // The header is the taller of a horizontal scroll bar plus 2 and a caption button, plus 1. For
  // heights 17 and 18 that is max(19, 18) + 1 = 20.
  EXPECT_EQ(DropDownHeaderHeight(),
            std::max(GetSystemMetrics(SM_CYHSCROLL) + 2, GetSystemMetrics(SM_CYSIZE)) + 1);
}

TEST_F(DropDownHeader, TheCloseButtonStandsAtTheEndAwayFromTheGrip) {
  TPaintSurface s(200, 40);
  int size = GetSystemMetrics(SM_CXSIZE);
  for (int corner : {0, 1, 2, 3}) {
    TRect r = Rect(10, 0, 190, 30);
    // PaintCloseButton narrows r in place to the button it drew. Corners 1 and 3, the right-hand
    // ones by the codes above, put it at the left end; the others put it at the right end.
    PaintCloseButton(s.DC(), r, false, corner, 0);
    bool atLeft = corner == 1 || corner == 3;
    EXPECT_EQ(atLeft ? r.Left : r.Right, atLeft ? 11 : 189) << corner << ": one pixel in from the end";
    // The close button is two pixels narrower than a caption button.
    EXPECT_EQ(r.Width(), size - 2) << corner;
  }
}

// The grip drawn for the top-left corner is the bottom-right one turned
// half round.
TEST_F(DropDownHeader, TheSizeGripIsMirroredIntoItsCorner) {
  TPaintSurface bottomRight(40, 40), topLeft(40, 40);
  TRect a = Rect(0, 0, 40, 40), b = a;
  // PaintSizeGrip also shrinks its rectangle to the grip, anchored in the given corner, as the
  // next two checks show.
  PaintSizeGrip(bottomRight.DC(), a, 3);
  PaintSizeGrip(topLeft.DC(), b, 0);
  EXPECT_EQ(a.BottomRight(), (TPoint{40, 40}));
  EXPECT_EQ(b.TopLeft(), (TPoint{0, 0}));
  // Pixel (x, y) counted from the top-left of one grip must equal pixel (w-1-x, h-1-y) counted
  // from the top-left of the other.
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      differing += bottomRight.At(a.Left + x, a.Top + y) != topLeft.At(b.Right - 1 - x, b.Bottom - 1 - y);
  EXPECT_EQ(differing, 0);
  // An all-white pair would pass the mirror check trivially, so at least one drawn pixel is
  // required.
  int drawn = 0;
  for (int y = a.Top; y < a.Bottom; ++y)
    for (int x = a.Left; x < a.Right; ++x) drawn += bottomRight.At(x, y) != 0xFFFFFFu;
  EXPECT_GT(drawn, 0);
}
