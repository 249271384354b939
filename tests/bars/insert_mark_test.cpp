// The insertion mark inverts the window's pixels, so drawing it again
// erases it.
#include "tests/bars/customizing_fixture.h"

#include "bars/qvbar_bar_control.h"
#include "bars/qvbar_insert_mark.h"
#include "platform/gfx/surface.h"

namespace {

class InsertMarkTest : public CustomizingTest {
protected:
  void SetUp() override {
    CustomizingTest::SetUp();
    Toolbar = Bar("Toolbar");
    for (const char* name : {"A", "B", "C"}) Link(Toolbar->ItemLinks(), Button(name));
    ShowAndCustomize({Toolbar});
  }
  TqvBarControl* Window() const { return dynamic_cast<TqvBarControl*>(Toolbar->Control()); }
  TSurface Pixels() const { return Headless->Snapshot(Window()->Handle()); }
  TqvBar* Toolbar = nullptr;
};

TEST_F(InsertMarkTest, DrawingTheMarkTwiceRestoresThePixels) {
  TqvBarItemControl* control = Toolbar->ItemLinks()->Items(1)->Control();
  for (bool inGap : {false, true}) {
    for (bool before : {false, true}) {
      SCOPED_TRACE(std::string(inGap ? "in the gap" : "on the link") + (before ? ", before" : ", after"));
      const TSurface clean = Pixels();
      DrawInsertMark(control, inGap, false, before);
      EXPECT_FALSE(Pixels() == clean) << "the mark shows";
      DrawInsertMark(control, inGap, false, before);
      EXPECT_TRUE(Pixels() == clean);
    }
  }
}

}  // namespace
