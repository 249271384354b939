// Font faces: descriptions remembered without reopening, a bounded number
// kept alive.
#include <gtest/gtest.h>

#include "platform/gfx/font_face.h"
#include "platform/gfx/text.h"

namespace {

LOGFONT Description(const std::string& Name, int Height) {
  LOGFONT log;
  log.lfFaceName = Name;
  log.lfHeight = Height;
  return log;
}

class FontFaceTest : public ::testing::Test {
protected:
  void SetUp() override { SetDeterministicFonts(true); }
  void TearDown() override { SetDeterministicFonts(true); }
};

TEST_F(FontFaceTest, AKnownDescriptionAnswersTheSameFaceAfterItsFontsAreGone) {
  std::weak_ptr<TFontFace> first = TFontFace::ForDescription(Description("Tahoma", -13));
  ASSERT_FALSE(first.expired()) << "kept alive with no font holding it";
  EXPECT_EQ(TFontFace::ForDescription(Description("Tahoma", -13)), first.lock());
}

TEST_F(FontFaceTest, OnlyTheRecentFacesAreKeptAlive) {
  std::weak_ptr<TFontFace> oldest = TFontFace::ForDescription(Description("Verdana", -201));
  for (int height = -202; height > -302; --height) TFontFace::ForDescription(Description("Verdana", height));
  EXPECT_TRUE(oldest.expired());
}

TEST_F(FontFaceTest, SwitchingTheDeterministicModeForgetsTheFacesOfTheOtherMode) {
  EXPECT_EQ(TFontFace::ForDescription(Description("Arial", -11))->FamilyName(), "DejaVu Sans");
  SetDeterministicFonts(false);
  EXPECT_EQ(TFontFace::ForDescription(Description("Arial", -11))->FamilyName(), "Liberation Sans");
}

}  // namespace
