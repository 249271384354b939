// The desktop's font description read into the font the menus take.

#include <gtest/gtest.h>

#include "platform/win/desktop_font.h"

namespace {

// One description with the dots per inch it is read at. When Valid is false the fields after it go
// unused.
struct TDescriptionCase {
  const char* Description;
  int PixelsPerInch;
  bool Valid;
  const char* Face;
  int Height;
  int Weight;
  bool Italic;
};

// Heights are negative pixel sizes, points times PixelsPerInch/72 rounded. 11 at 96 gives 14.67,
// so -15; 10.5 at 120 gives 17.5, so -18. A px size is taken as pixels (13 at 144 stays -13). With
// no size the font is 8 points (10.67, so -11), and 800 points at 96 is 1066.7 pixels, over the
// limit.
TEST(DesktopFont, DescriptionsGiveFamilySizeAndStyle) {
  const TDescriptionCase cases[] = {
      {"Cantarell 11", 96, true, "Cantarell", -15, FW_NORMAL, false},
      {"Noto Sans,  10", 96, true, "Noto Sans", -13, FW_NORMAL, false},
      {"DejaVu Sans Bold Italic 9", 96, true, "DejaVu Sans", -12, FW_BOLD, true},
      {"Ubuntu semi-bold oblique 10.5", 120, true, "Ubuntu", -18, FW_SEMIBOLD, true},
      {"Sans 13px", 144, true, "Sans", -13, FW_NORMAL, false},
      {"Liberation Sans, Sans, 12", 72, true, "Liberation Sans", -12, FW_NORMAL, false},
      {"Arial Black, 10", 96, true, "Arial Black", -13, FW_NORMAL, false},
      {"Sans Condensed Light", 96, true, "Sans", -11, FW_LIGHT, false},  // no size: 8 points
      {"  Tahoma\t8  ", 96, true, "Tahoma", -11, FW_NORMAL, false},
      {"", 96, false},
      {"12", 96, false},
      {"Bold Italic 12", 96, false},
      {", 10", 96, false},
      {"Sans 0", 96, false},
      {"Sans 0.5px", 96, false},
      {"Sans 1001", 96, false},
      {"Sans 800", 96, false},  // over 1000 pixels at 96 dots per inch
      {"Sans 10pt", 96, true, "Sans 10pt", -11, FW_NORMAL, false},  // no size word: part of the family
      {"Sans nan", 96, true, "Sans nan", -11, FW_NORMAL, false},
  };
  // Only the first family of a comma list is kept. Words that are not a known style stay in the
  // family, as in Sans 10pt.
  for (const TDescriptionCase& c : cases) {
    std::optional<LOGFONT> font = DesktopFontOf(c.Description, c.PixelsPerInch);
    // ASSERT stops the test at the first wrong validity, since the expected fields are then
    // meaningless.
    ASSERT_EQ(font.has_value(), c.Valid) << c.Description;
    if (!font) continue;
    EXPECT_EQ(font->lfFaceName, c.Face) << c.Description;
    EXPECT_EQ(font->lfHeight, c.Height) << c.Description;
    EXPECT_EQ(font->lfWeight, c.Weight) << c.Description;
    EXPECT_EQ(font->lfItalic != 0, c.Italic) << c.Description;
  }
}

}  // namespace
