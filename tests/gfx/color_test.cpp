// Colours as form descriptions write and read them.
#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"

namespace {

// Names are matched without regard to case, clLtGray is taken as clSilver, and numbers may be
// written with $, 0x or in decimal.
TEST(Color, StringToColorTakesIdentifiersAndNumbers) {
  struct TCase {
    const char* Text;
    TColor Expected;
  } cases[] = {
      {"clRed", clRed},           {"CLRED", clRed},           {"clLtGray", clSilver},
      {"clBtnFace", clBtnFace},   {"$FF", 0xFF},              {"0xFF", 0xFF},
      {"255", 0xFF},              {"$80000005", clWindow},    {"2147483653", clWindow},
      {"$FFFFFFFF", TColor(-1)},  {"-1", TColor(-1)},
  };
  for (const TCase& c : cases) EXPECT_EQ(StringToColor(c.Text), c.Expected) << c.Text;
  // These are refused: an empty text, an unknown name, a prefix with no digits, a trailing letter,
  // and values that do not fit in 32 bits (0x100000000 = 4294967296).
  for (const char* bad : {"", "clNoSuchColour", "$", "0x", "12a", "$100000000", "4294967296"})
    EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
}

TEST(Color, ColorToStringRoundTrips) {
  for (TColor c : {clRed, clBtnFace, clNone, clDefault, TColor(0x123456), TColor(0x80000020)})
    EXPECT_EQ(StringToColor(ColorToString(c)), c) << ColorToString(c);
  // System colours are written by name; other values are written as $ followed by eight hex
  // digits.
  EXPECT_EQ(ColorToString(clWindowText), "clWindowText");
  EXPECT_EQ(ColorToString(TColor(0x123456)), "$00123456");
}

// A brush named by a system colour paints the colour the name has now, not
// the one it had when its handle was made.
TEST(Color, ABrushOfASystemColourFollowsTheColour) {
  TBrush brush;
  brush.SetColor(clBtnShadow);
  auto colourOf = [](HBRUSH Brush) {
    LOGBRUSH log{};
    GetObject(Brush, log);
    return log.lbColor;
  };
  HBRUSH first = brush.Handle();
  // With the colour unchanged, the handle is kept rather than made again.
  EXPECT_EQ(brush.Handle(), first) << "made again with the colour unchanged";
  SetSysColor(COLOR_BTNSHADOW, RGB(0, 0, 255));
  EXPECT_EQ(colourOf(brush.Handle()), RGB(0, 0, 255));
  // This puts back the default system colours, so the brush and the later tests see the usual
  // table.
  ResetSysColors();
  EXPECT_EQ(colourOf(brush.Handle()), GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
