// Sizing an edit link's width with the mouse while customizing: the bands
// at the link's ends arm it and show the edit-sizing cursor, the drag
// changes the link's width (never below 20) and the stored layout keeps it.
#include "tests/bars/docks_fixture.h"

#include "bars/windows/bar_window.h"
#include "bars/items/edit_control.h"
#include "bars/items/edit_item.h"
#include "bars/unit.h"
#include "platform/controls/screen.h"
#include "platform/gfx/surface.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"

namespace {

// Fixture with a real bar window, because UseProgramWindows runs before the toolbar is shown. The
// edit is the second link, after Open, and customizing is turned on last.
class EditSizingTest : public DocksTest {
protected:
  void SetUp() override {
    DocksTest::SetUp();
    // Must come before the toolbar is shown, or it would get a fake window.
    UseProgramWindows();
    Toolbar = Bar("Toolbar");
    Link(Toolbar->ItemLinks(), Button("Open"));
    Edit = new TqvBarEdit(Form.get());
    Edit->SetName("Find");
    Edit->SetCaption("Find");
    Edit->SetShowCaption(true);
    Edit->SetWidth(60);
    // The Open button takes index 0, so the edit is link 1, which is how it is read back after
    // loading.
    EditLink = Link(Toolbar->ItemLinks(), Edit);
    Toolbar->SetDockingStyle(dsTop);
    Toolbar->SetVisible(true);
    Headless->RunUntilIdle();
    // Customizing starts only after the bar has been laid out and the queue drained.
    Manager->SetCustomizing(true);
  }

  void TearDown() override {
    // Customizing is turned off before the base fixture tears the form down.
    Manager->SetCustomizing(false);
    DocksTest::TearDown();
  }

  TqvBarControl* Window() const { return dynamic_cast<TqvBarControl*>(Toolbar->Control()); }
  TqvBarEditControl* Control() const { return dynamic_cast<TqvBarEditControl*>(EditLink->Control()); }
  // The link's rectangle in the bar window's client coordinates.
  TRect EditRect() const { return EditLink->ItemRect(); }
  // A point of the edit link's row, X pixels from the window's client left.
  TPoint AtX(int X) const { return Window()->ClientToScreen(TPoint{X, (EditRect().Top + EditRect().Bottom) / 2}); }

  void MoveTo(TPoint Point) {
    Headless->MoveMouse(Point);
    Headless->RunUntilIdle();
  }
  // Presses come apart in time, so none is a double click.
  void Click(TPoint Point) {
    Headless->AdvanceClock(1000);
    MoveTo(Point);
    Headless->ButtonDown();
    Headless->ButtonUp();
    Headless->RunUntilIdle();
  }
  // The queue is drained after the press, so the press is handled and the sizing armed before the
  // pointer moves.
  void Drag(TPoint From, TPoint To) {
    Headless->AdvanceClock(1000);
    MoveTo(From);
    Headless->ButtonDown();
    Headless->RunUntilIdle();
    MoveTo(To);
    Headless->ButtonUp();
    Headless->RunUntilIdle();
  }
  // Compares the current cursor with the screen's edit-sizing cursor.
  bool SizingCursorShown() const { return GetCursor() == Screen->Cursors(crqvBarEditSizing); }

  TqvBar* Toolbar = nullptr;
  TqvBarEdit* Edit = nullptr;
  TqvBarItemLink* EditLink = nullptr;
};

TEST_F(EditSizingTest, TheBandsAtTheEndsOfTheSelectedEditShowTheSizingCursor) {
  const TRect r = EditRect();
  // The pointer is already inside the right band, but the edit is not yet selected.
  MoveTo(AtX(r.Right - 2));
  EXPECT_FALSE(SizingCursorShown()) << "not while the edit is not selected";
  Click(AtX(r.Left + 20));
  ASSERT_EQ(Window()->SelectedControl(), Control());
  struct Case {
    const char* Name;
    int X;
    bool Sizing;
  };
  // Each band is 7 pixels wide: Right-7 through Right-1 on the right, and Left through Left+6 on
  // the left.
  const Case cases[] = {
      {"the right band's last pixel", r.Right - 1, true},  {"the right band's first pixel", r.Right - 7, true},
      {"just inside the right band", r.Right - 8, false},  {"the middle", (r.Left + r.Right) / 2, false},
      {"the left band's last pixel", r.Left + 6, true},    {"the left band's first pixel", r.Left, true},
      {"beside the link", r.Right + 3, false},
  };
  for (const Case& c : cases) {
    MoveTo(AtX(c.X));
    EXPECT_EQ(SizingCursorShown(), c.Sizing) << c.Name;
  }

  // Leaving customizing disarms the bands even for the selected edit.
  Manager->SetCustomizing(false);
  MoveTo(AtX(r.Right - 2));
  EXPECT_FALSE(SizingCursorShown()) << "only while customizing";
}

TEST_F(EditSizingTest, DraggingABandSizesTheEditFromTheOtherEnd) {
  // The caption part is not sized by the drag, so each expected width subtracts it.
  const int caption = Control()->CaptionPartWidth();
  ASSERT_GT(caption, 0);
  Click(AtX(EditRect().Left + 20));

  TRect r = EditRect();
  Drag(AtX(r.Right - 2), AtX(r.Right + 28));
  // For example, with Left 100, Right 200 and a 30-pixel caption, dropping at 228 gives 228 - 100
  // - 30 = 98.
  EXPECT_EQ(EditLink->UserWidth(), r.Right + 28 - r.Left - caption) << "the left edge stays";
  // udWidth marks the width as set by the user.
  EXPECT_TRUE(EditLink->UserDefine().Contains(udWidth));
  Headless->RunUntilIdle();
  EXPECT_EQ(EditRect().Width(), caption + EditLink->UserWidth()) << "the bar laid the link out anew";
  EXPECT_EQ(Window()->SelectedControl(), Control()) << "the edit stays selected through the rebuild";

  r = EditRect();
  // Dragging the left band moves the left edge, so the width is measured back from the right edge.
  Drag(AtX(r.Left + 3), AtX(r.Left + 23));
  EXPECT_EQ(EditLink->UserWidth(), r.Right - (r.Left + 23) - caption) << "the right edge stays";
  Headless->RunUntilIdle();

  r = EditRect();
  // Dropping the right band just right of the left edge would give a negative width, so it is held
  // at 20.
  Drag(AtX(r.Right - 2), AtX(r.Left + 1));
  EXPECT_EQ(EditLink->UserWidth(), 20) << "never below 20";
  // The drag releases the mouse capture when it ends.
  EXPECT_EQ(GetCapture(), nullptr);

  Headless->RunUntilIdle();
  Manager->SaveToRegistry("Software\\Sizing\\Bars");
  // The width is changed between saving and loading, so the test only passes if loading restores
  // 20 from the stored layout.
  EditLink->SetUserWidth(90);
  Manager->LoadFromRegistry("Software\\Sizing\\Bars");
  // The link is read again from the bar after loading instead of reusing the earlier pointer.
  EditLink = Toolbar->ItemLinks()->Items(1);
  EXPECT_EQ(EditLink->UserWidth(), 20) << "the layout keeps the width";
}

TEST_F(EditSizingTest, ACaptureLostMidwayErasesTheFrameAndKeepsTheWidth) {
  Click(AtX(EditRect().Left + 20));
  Headless->RunUntilIdle();
  const TRect r = EditRect();
  // The bar window's image before the drag, kept to check that the sizing frame is drawn and then
  // erased.
  const TSurface before = Headless->Snapshot(Window()->Handle());
  MoveTo(AtX(r.Right - 2));
  Headless->ButtonDown();
  Headless->RunUntilIdle();
  MoveTo(AtX(r.Right + 20));
  EXPECT_FALSE(Headless->Snapshot(Window()->Handle()) == before) << "the frame shows the new width";
  // Capture is taken away before the button goes up, which cancels the drag midway.
  ReleaseCapture();
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  EXPECT_FALSE(EditLink->UserDefine().Contains(udWidth));
  // The width stays at the 60 set in SetUp, and no user width is recorded.
  EXPECT_EQ(EditLink->Width(), 60);
  EXPECT_TRUE(Headless->Snapshot(Window()->Handle()) == before) << "the frame is gone";
}

}  // namespace
