// The manager's drawing resources: metrics by style and size, the flat
// style's colour maths, the font rule and the image lists.
#include <gtest/gtest.h>

#include "bars/flat_colors.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "tests/bars/bars_fixture.h"

namespace {

using ResourcesTest = BarsTest;

// Metrics per style and icon size. ButtonHeight is always GlyphSize plus 6 (16 gives 22, 32 gives
// 38). An even arrow width is raised to the next odd one.
TEST_F(ResourcesTest, MetricsFollowStyleAndIconSize) {
  struct Case {
    TqvBarManagerStyle Style;
    bool Large;
    int ArrowWidth, GlyphSize, ButtonWidth, SeparatorIndent;
  };
  const Case cases[] = {
      {bmsEnhanced, false, 11, 16, 23, 12},
      {bmsFlat, false, 10, 16, 23, 8},
      {bmsEnhanced, true, 23, 32, 39, 12},
      {bmsFlat, true, 22, 32, 39, 8},
      {bmsStandard, false, 11, 16, 23, 2},
  };
  for (const Case& c : cases) {
    Manager->SetStyle(c.Style);
    Manager->SetLargeIcons(c.Large);
    EXPECT_EQ(Manager->ArrowWidth(), c.ArrowWidth) << c.Style << c.Large;
    EXPECT_EQ(Manager->GlyphSize(), c.GlyphSize);
    EXPECT_EQ(Manager->ButtonWidth(), c.ButtonWidth);
    EXPECT_EQ(Manager->ButtonHeight(), c.GlyphSize + 6);
    EXPECT_EQ(Manager->SeparatorIndent(), c.SeparatorIndent);
  }
  // Returned to the small enhanced style, so the arrow width check starts from 11.
  Manager->SetLargeIcons(false);
  Manager->SetStyle(bmsEnhanced);
  Manager->SetButtonArrowWidth(12);
  EXPECT_EQ(Manager->ArrowWidth(), 13) << "an even width is made odd";
}

// FlatColors derives five colours from the face, shadow, highlight and window colours.
// BlendSysColors weights its three colours by the three numbers and clamps each channel into 0 to
// 255.
TEST(FlatColors, BlendsClampAndFallBackToTheHighlight) {
  struct Case {
    COLORREF Face, Shadow, Highlight, Window;
    TqvBarFlatColors Expected;
  };
  const Case cases[] = {
      // The classic scheme; each term is rounded on its own: -2% of 212 is -4.
      {RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106), RGB(255, 255, 255),
       {RGB(102, 102, 102), RGB(219, 216, 209), RGB(210, 212, 218), RGB(136, 147, 177), RGB(183, 191, 212)}},
      // A black face: every blend takes the highlight.
      {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 120, 215), RGB(30, 30, 30),
       {RGB(204, 204, 204), RGB(41, 41, 41), RGB(0, 120, 215), RGB(0, 120, 215), RGB(0, 120, 215)}},
      {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 128), RGB(255, 255, 255),
       {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 128), RGB(0, 0, 128), RGB(0, 0, 128)}},
  };
  for (const Case& c : cases) {
    TqvBarFlatColors colors = FlatColors(c.Face, c.Shadow, c.Highlight, c.Window);
    EXPECT_EQ(colors.Frame, c.Expected.Frame);
    EXPECT_EQ(colors.Background, c.Expected.Background);
    EXPECT_EQ(colors.Checked, c.Expected.Checked);
    EXPECT_EQ(colors.Pressed, c.Expected.Pressed);
    EXPECT_EQ(colors.Selected, c.Expected.Selected);
  }
  // 250 plus half of 255 twice would pass 255, so each channel reads 255.
  EXPECT_EQ(BlendSysColors(RGB(250, 250, 250), RGB(255, 255, 255), RGB(255, 255, 255), 50, 50, 50),
            RGB(255, 255, 255))
      << "a sum above 255 is clamped";
  // A negative weight gives 200 times -50% = -100 in red, clamped to 0.
  EXPECT_EQ(BlendSysColors(RGB(200, 10, 10), RGB(0, 0, 0), RGB(0, 0, 0), -50, 0, 0), RGB(0, 0, 0))
      << "a negative sum is clamped";
}

// UseSystemFont starts on. SetFont turns it off and keeps the given height. Switching it back on
// takes the menu font. With Scaled set, the assigned name stays but the height comes from the menu
// font.
TEST_F(ResourcesTest, AssigningAFontEndsTheSystemFont) {
  EXPECT_TRUE(Manager->UseSystemFont());
  EXPECT_EQ(Manager->Font()->Name(), MenuFont()->Name());
  TOwned<TFont> font(new TFont);
  font->SetName("Serif");
  font->SetHeight(-20);
  // Scaled is turned off first so the height -20 is kept as given.
  Manager->SetScaled(false);
  Manager->SetFont(font.get());
  EXPECT_FALSE(Manager->UseSystemFont());
  EXPECT_EQ(Manager->Font()->Height(), -20);
  Manager->SetUseSystemFont(true);
  EXPECT_TRUE(Manager->UseSystemFont()) << "taking the menu font does not clear the switch again";
  EXPECT_EQ(Manager->Font()->Name(), MenuFont()->Name());
  Manager->SetFont(font.get());
  Manager->SetScaled(true);
  EXPECT_EQ(Manager->Font()->Name(), "Serif");
  EXPECT_EQ(Manager->Font()->Height(), MenuFont()->Height()) << "Scaled takes the menu font's height only";
}

// Setting or freeing the manager's image list calls GlyphChanged on the item once each time, and
// freeing the list also clears Images.
TEST_F(ResourcesTest, ImageListsRedrawTheItemsAndAreForgottenWhenFreed) {
  struct TCountingButton : TqvBarButton {
    using TqvBarButton::TqvBarButton;
    void GlyphChanged() override { ++Changes; }
    int Changes = 0;
  };
  auto* button = new TCountingButton(Form.get());
  button->SetImageIndex(0);
  // Zeroed after SetImageIndex, so only the calls caused by the image list are counted.
  button->Changes = 0;
  auto* images = new TImageList(Form.get());
  Manager->SetImages(images);
  EXPECT_EQ(button->Changes, 1);
  images->Free();
  EXPECT_EQ(Manager->Images(), nullptr);
  EXPECT_EQ(button->Changes, 2);
  EXPECT_NE(Manager->FlatBrush(TqvBarManager::fbSelected), nullptr);
}

}  // namespace
