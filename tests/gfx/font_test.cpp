// A font's copy of another: its handle is made again only when the face
// changes, and its listeners hear of every copy.
#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"

TEST(Font, ACopyOfTheSameFaceKeepsItsHandleAndAnotherFaceMakesANewOne) {
  TFont font, same, taller;
  same.SetColor(clRed);
  taller.SetHeight(font.Height() - 4);
  int changes = 0;
  font.OnChange = [&](TObject*) { ++changes; };
  HFONT handle = font.Handle();

  font.Assign(&same);
  LOGFONT kept;
  EXPECT_TRUE(GetObject(handle, kept)) << "the handle was let go";
  EXPECT_EQ(font.Handle(), handle);
  EXPECT_EQ(font.Color(), clRed);
  EXPECT_EQ(changes, 1);

  font.Assign(&taller);
  EXPECT_FALSE(GetObject(handle, kept));
  LOGFONT made;
  ASSERT_TRUE(GetObject(font.Handle(), made));
  EXPECT_EQ(made.lfHeight, taller.Height());
  EXPECT_EQ(changes, 2);
}
