// Captions measured with a control's font and drawn on a canvas.
#include <gtest/gtest.h>

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/font.h"
#include "platform/gfx/screen_dc_count.h"
#include "platform/gfx/text.h"

namespace {

class CanvasTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetDeterministicFonts(true);
    Font.SetName("Tahoma");
    Font.SetHeight(-13);
  }

  TFont Font;
};

// A font's captions and line height come from the font itself: measuring a
// list's rows or a side bar's captions makes no context, and gives what
// DrawText measures with the font selected.
TEST_F(CanvasTextTest, MeasuringWithAFontMakesNoContext) {
  const TRect wide{0, 0, 0, 0}, narrow{0, 0, 40, 0};
  const unsigned single = DT_SINGLELINE, wrapped = DT_WORDBREAK;
  std::size_t before = ScreenDCCount();
  TRect line = MeasureText(&Font, "&Save as", wide, single);
  TRect empty = MeasureText(&Font, "", wide, single);
  TRect lines = MeasureText(&Font, "Three words wrapped", narrow, wrapped);
  int height = FontLineHeight(&Font);
  EXPECT_EQ(ScreenDCCount(), before);

  HDC dc = CreateScreenDC();
  HGDIOBJ old = SelectObject(dc, Font.Handle());
  auto expected = [&](std::string_view Text, TRect R, unsigned Format) {
    DrawText(dc, Text, R, Format | DT_CALCRECT);
    return R;
  };
  TEXTMETRIC metrics;
  GetTextMetrics(dc, metrics);
  EXPECT_EQ(line, expected("&Save as", wide, single));
  EXPECT_EQ(empty, expected(" ", wide, single));
  EXPECT_EQ(lines, expected("Three words wrapped", narrow, wrapped));
  EXPECT_GT(lines.Height(), height);
  EXPECT_EQ(height, metrics.tmHeight);
  SelectObject(dc, old);
  DeleteDC(dc);
}

}  // namespace
