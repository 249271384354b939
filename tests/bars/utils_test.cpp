// The bar unit's helpers: ampersands, arrows, gradients, sounds and the
// deepest window under a point.
#include <gtest/gtest.h>

#include "bars/window_helpers.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/os/sound.h"
#include "platform/services/scoped_services.h"
#include "platform/win/coordinates.h"
#include "tests/bars/bars_fixture.h"

namespace {

// Each case runs through StripAmpersands: a doubled && collapses to one &, an & before a letter is
// dropped, and an & with nothing after it, trailing or alone, is kept; the empty string stays
// empty.
TEST(BarUtils, StripAmpersandsKeepsDoubledAndTrailingOnes) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  for (Case c : {Case{"a&&b&", "a&b&"}, Case{"&File", "File"}, Case{"Save && &Quit", "Save & Quit"}, Case{"&", "&"},
                 Case{"", ""}})
    EXPECT_EQ(StripAmpersands(c.Text), c.Expected) << c.Text;
}

// Each case changes one side from its neighbour, the width when Down is true and the height when
// it is false, and odd and even lengths give different sizes; the failure message prints the
// rectangle so a broken case is easy to spot.
TEST(BarUtils, ArrowSizesFollowTheRectangle) {
  struct Case {
    TRect R;
    bool Down;
    int Size;
  };
  for (Case c : {Case{Rect(0, 0, 17, 20), true, 5}, Case{Rect(0, 0, 18, 20), true, 4}, Case{Rect(0, 0, 11, 20), true, 3},
                 Case{Rect(0, 0, 20, 16), false, 4}, Case{Rect(0, 0, 20, 17), false, 6}})
    EXPECT_EQ(ArrowSizeFor(c.R, c.Down), c.Size) << c.R.Width() << "x" << c.R.Height();
}

using BarPaintTest = BarsTest;

TEST_F(BarPaintTest, ADownArrowIsATriangleCentredInItsRectangle) {
  TOwned<TBitmap> bitmap(new TBitmap);
  bitmap->SetSize(17, 16);
  bitmap->Canvas()->Brush()->SetColor(clWhite);
  // The white fill makes every pixel the arrow leaves untouched read as clWhite.
  bitmap->Canvas()->FillRect(Rect(0, 0, 17, 16));
  DrawArrow(bitmap->Canvas()->Handle(), Rect(0, 0, 17, 16), true, true, false, true);
  // Size 5: the top edge is 9 pixels from x 4 at y 5, the point at (8, 9).
  TColor arrow = TColor(GetSysColor(COLOR_BTNTEXT));
  for (int x = 4; x <= 12; ++x) EXPECT_EQ(bitmap->Canvas()->Pixels(x, 5), arrow) << x;
  // These probe one pixel past each end of the top edge and one below the point, so a size off by
  // one fails here.
  EXPECT_EQ(bitmap->Canvas()->Pixels(3, 5), clWhite);
  EXPECT_EQ(bitmap->Canvas()->Pixels(13, 5), clWhite);
  EXPECT_EQ(bitmap->Canvas()->Pixels(8, 9), arrow);
  EXPECT_EQ(bitmap->Canvas()->Pixels(8, 10), clWhite);
}

TEST_F(BarPaintTest, AGradientRunsInBandsFromTopToBottom) {
  TOwned<TBitmap> bitmap(new TBitmap);
  bitmap->SetSize(4, 512);
  // The expected pixels show red running 0 to 255, green held at 100 and blue 255 to 0; 256 steps
  // over 512 rows make each band 2 rows tall, so row 2 opens the second band at red 1 and blue
  // 254.
  FillGradient(bitmap->Canvas(), Rect(0, 0, 4, 512), 0, 255, 100, 100, 255, 0);
  EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), TColor(RGB(0, 100, 255)));
  EXPECT_EQ(bitmap->Canvas()->Pixels(3, 2), TColor(RGB(1, 100, 254)));
  EXPECT_EQ(bitmap->Canvas()->Pixels(0, 511), TColor(RGB(255, 100, 0)));
}

TEST_F(BarPaintTest, SoundsArePlayedByAliasWithoutWaiting) {
  std::vector<std::pair<std::string, unsigned>> played;
  {
    // The recording player replaces the sound service only until this block ends, so the checks
    // below run after it is restored.
    TScopedServices player([&](TServices& Record) {
      Record.SoundPlayer = [&](const std::string& Sound, unsigned Flags) {
        played.emplace_back(Sound, Flags);
        return true;
      };
    });
    PlayBarSound(bsMenuPopup);
    PlayBarSound(bsMenuCommand);
  }
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].first, "MenuPopup");
  EXPECT_EQ(played[1].first, "MenuCommand");
  // The mask lets other flag bits be set as well.
  EXPECT_EQ(played[0].second & (SND_ASYNC | SND_ALIAS | SND_NODEFAULT), SND_ASYNC | SND_ALIAS | SND_NODEFAULT);
}

TEST_F(BarPaintTest, TheDeepestVisibleWindowIsFound) {
  Form->SetBounds(0, 0, 300, 200);
  auto* outer = new TPanel(Form.get());
  outer->SetParent(Form.get());
  outer->SetBounds(10, 10, 200, 150);
  auto* inner = new TPanel(Form.get());
  inner->SetParent(outer);
  inner->SetBounds(20, 20, 50, 50);
  Form->Show();
  TPoint point{40, 40};
  ClientToScreen(inner->Handle(), &point);
  point = {point.X - 30, point.Y - 30};  // inside inner: 10, 10 of it
  EXPECT_EQ(DeepWindowFromPoint(point), inner->Handle());
  // inner sits at (20, 20) in outer, so the same point is (30, 30) of outer; with inner hidden the
  // search must stop there.
  inner->SetVisible(false);
  EXPECT_EQ(DeepWindowFromPoint(point), outer->Handle());
}

}  // namespace
