// A font's copy of another: its handle is made again only when the face
// changes, and its listeners hear of every copy.
#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/text.h"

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

// Switching to the tests' fixed faces reaches fonts whose handles were made
// before the switch, so a kept handle draws like a new one.
TEST(Font, AHandleMadeBeforeTheFixedFacesAreSwitchedOnDrawsWithThem) {
  SetDeterministicFonts(false);  // whatever the tests before left on
  TFont courier;
  courier.SetName("Courier New");
  TBitmap kept, fresh;
  kept.SetSize(1, 1);
  fresh.SetSize(1, 1);
  kept.Canvas()->SetFont(&courier);
  int before = kept.Canvas()->TextWidth("iiiiWWWW");

  SetDeterministicFonts(true);
  kept.Canvas()->SetFont(&courier);
  fresh.Canvas()->SetFont(&courier);
  int after = kept.Canvas()->TextWidth("iiiiWWWW");
  int expected = fresh.Canvas()->TextWidth("iiiiWWWW");
  SetDeterministicFonts(false);

  EXPECT_NE(before, expected) << "the fixed face is the installed one; the test shows nothing";
  EXPECT_EQ(after, expected);
}
