// Moving bars with the mouse on the virtual clock: a floating bar docks
// only after resting over a dock, Ctrl keeps it floating, Esc leaves it
// where it was last put, and a docked bar is dragged out and back.
#include "tests/bars/docks_fixture.h"

#include "bars/windows/bar_window.h"
#include "bars/docking/bar_dock_control.h"
#include "bars/customization/open_dialog.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

class BarDragTest : public DocksTest {
protected:
  // Presses at From, runs the scripted steps inside the drag, then
  // releases unless a step ended it.
  void Drag(TqvBar* Bar, TPoint From, std::vector<std::function<void()>> Steps) {
    Headless->MoveMouse(From);
    Headless->ButtonDown();
    Headless->RunUntilIdle();
    // The steps and the release are queued with OnWait before TrackBarDrag is entered, because
    // they have to run while it tracks the drag. The release is queued last so it follows every
    // step.
    for (auto& step : Steps) Headless->OnWait(std::move(step));
    Headless->OnWait([this] { Headless->ButtonUp(); });
    Manager->Bars()->Drag()->TrackBarDrag(Bar->Control());
    Headless->RunUntilIdle();
  }

  // Turns a point given from a window's top-left into screen coordinates through the parent's
  // client area. For a window with no parent, Left and Top are used as screen coordinates as they
  // stand.
  static TPoint ScreenTopLeftOf(TWinControl* Window, TPoint Inside) {
    TPoint topLeft{Window->Left() + Inside.X, Window->Top() + Inside.Y};
    return Window->Parent() ? Window->Parent()->ClientToScreen(topLeft) : topLeft;
  }
  // Form client point (200, 5) is taken as lying over the top dock, and (300, 200) as clear of
  // every dock.
  TPoint OverTopDock() const { return Form->ClientToScreen({200, 5}); }
  TPoint FarFromDocks() const { return Form->ClientToScreen({300, 200}); }

private:
  // Counts buttons across calls, so every bar that Floating makes in one test gets button names
  // not used before.
  int FButtons = 0;

protected:

  TqvBar* Floating() {
    TqvBar* bar = Bar("Tools");
    for (int i = 0; i < 3; ++i) Link(bar->ItemLinks(), Button("Tool" + std::to_string(FButtons++)));
    // Floats the bar at the point away from the docks.
    bar->SetFloatLeft(FarFromDocks().X);
    bar->SetFloatTop(FarFromDocks().Y);
    bar->SetVisible(true);
    return bar;
  }
};

TEST_F(BarDragTest, AFloatingBarDocksOnlyAfterRestingOverADock) {
  struct Case {
    const char* Name;
    int RestMs;
    bool Docks;
  };
  // The rests bracket the wait: resting 20 ms over the dock does not dock the bar, resting 21 ms
  // does.
  const Case cases[] = {{"a quick pass", 0, false}, {"a short rest", 20, false}, {"the docking wait", 21, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TqvBar* bar = Floating();
    TPoint start = FarFromDocks();
    // The second move to the same point comes after the clock step, so the dock is checked again
    // once the rest has passed.
    Drag(bar, {start.X + 5, start.Y + 5},
         {[&] { Headless->MoveMouse(OverTopDock()); }, [&] { Headless->AdvanceClock(DWORD(c.RestMs)); },
          [&] { Headless->MoveMouse(OverTopDock()); }});
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_EQ(bar->Control()->DockControl() == Dock(dsTop), c.Docks);
    EXPECT_EQ(bar->DockingStyle(), c.Docks ? dsTop : dsNone);
    EXPECT_FALSE(Manager->Bars()->Drag()->Active());
    // Freed so the next case starts with a new floating bar.
    bar->Free();
  }
}

TEST_F(BarDragTest, CtrlKeepsTheBarFloatingAndIsSeenWithoutAMove) {
  TqvBar* bar = Floating();
  // Ctrl is held before the bar reaches the dock, and the 50 ms rest is well past 21 ms, yet the
  // bar stays floating.
  Drag(bar, FarFromDocks(),
       {[&] { Headless->KeyDown(VK_CONTROL); }, [&] { Headless->MoveMouse(OverTopDock()); },
        [&] { Headless->AdvanceClock(50); }});
  EXPECT_EQ(bar->DockingStyle(), dsNone);
  Headless->KeyUp(VK_CONTROL);
  Headless->RunUntilIdle();

  // This time Ctrl is released after the last move and the rest follows with no move, so the key
  // change alone must be noticed.
  Drag(bar, OverTopDock(),
       {[&] { Headless->KeyDown(VK_CONTROL); }, [&] { Headless->MoveMouse(OverTopDock()); },
        [&] { Headless->KeyUp(VK_CONTROL); }, [&] { Headless->AdvanceClock(50); }});
  EXPECT_EQ(bar->DockingStyle(), dsTop) << "releasing Ctrl over the dock docks the bar";
}

TEST_F(BarDragTest, EscLeavesTheBarWhereItWasLastPut) {
  TqvBar* bar = Floating();
  TPoint start = FarFromDocks();
  TPoint moved{start.X + 40, start.Y + 30};
  // Esc ends the drag, and the bar stays at the moved position instead of going back to the start.
  Drag(bar, start, {[&] { Headless->MoveMouse(moved); }, [&] { Headless->PressKey(VK_ESCAPE); }});
  EXPECT_EQ(bar->DockingStyle(), dsNone);
  EXPECT_EQ(bar->Control()->Window()->Left(), start.X + 40);
  EXPECT_EQ(bar->FloatLeft(), start.X + 40) << "the bar records where it ended";
  EXPECT_EQ(bar->FloatTop(), start.Y + 30);
}

TEST_F(BarDragTest, ADockedBarIsDraggedOutToFloatAndIntoAnotherDock) {
  TqvBar* bar = ToolBar("Tools", 3, dsTop);
  TPoint grip = Form->ClientToScreen({3, 10});
  TPoint left = Form->ClientToScreen({5, 200});
  // The bar is pulled out of the top dock to float first, then rested over the left edge long
  // enough to dock there.
  Drag(bar, grip,
       {[&] { Headless->MoveMouse(FarFromDocks()); }, [&] { Headless->MoveMouse(left); },
        [&] { Headless->AdvanceClock(21); }});
  EXPECT_EQ(bar->DockingStyle(), dsLeft);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 0);
  EXPECT_EQ(Dock(dsLeft)->RowCount(), 1);
  EXPECT_EQ(bar->Row(), 0);
  EXPECT_GT(Dock(dsLeft)->Width(), 0);
  EXPECT_EQ(Dock(dsTop)->Height(), 0);
}

TEST_F(BarDragTest, ADraggedBarDocksInADockPlacedOnTheForm) {
  auto* placed = new TqvBarDockControl(Form.get());
  placed->SetParent(Form.get());
  placed->SetDockAlign(dalNone);
  // An unaligned dock of zero height at y 150. The drop point at y 152 is expected to count as
  // over it.
  placed->SetBounds(100, 150, 300, 0);
  placed->SetBarManager(Manager);
  TqvBar* bar = Floating();
  Drag(bar, ScreenTopLeftOf(WindowOf(bar), {10, 10}),
       {[&] { Headless->MoveMouse(Form->ClientToScreen({200, 152})); }, [&] { Headless->AdvanceClock(21); },
        [&] { Headless->MoveMouse(Form->ClientToScreen({200, 152})); }});
  EXPECT_EQ(bar->DockControl(), placed);
  EXPECT_EQ(WindowOf(bar)->DockControl(), placed);
  EXPECT_EQ(placed->RowCount(), 1);
  // A dock with no alignment gives the bar dsTop.
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 0);
}

TEST_F(BarDragTest, TheProgramsBarWindowIsSizedByItsLinksFloatsAndDocksBack) {
  UseProgramWindows();
  TqvBar* bar = ToolBar("Tools", 3, dsTop);
  auto* window = dynamic_cast<TqvBarControl*>(bar->Control());
  ASSERT_NE(window, nullptr);
  auto expectDockedInTop = [&] {
    EXPECT_EQ(window->Parent(), Dock(dsTop));
    EXPECT_EQ(window->DockingStyle(), dsTop);
    // Docked width and height are the links' line plus the frame for that style.
    EXPECT_EQ(window->Width(), window->CalcLineWidth(dsTop) + bar->FrameSizeHorz(dsTop));
    EXPECT_EQ(window->Height(), window->MaxItemHeight(dsTop) + bar->FrameSizeVert(dsTop));
    EXPECT_EQ(Dock(dsTop)->Height(), window->Height());
    int right = 0;
    // Links must run left to right without overlap, each with some width, and must end within the
    // client area.
    for (int i = 0; i < 3; ++i) {
      TRect link = bar->ItemLinks()->Items(i)->ItemRect();
      EXPECT_GE(link.Left, right) << "link " << i;
      EXPECT_GT(link.Width(), 0) << "link " << i;
      right = link.Right;
    }
    EXPECT_LE(right, window->ClientWidth());
  };
  expectDockedInTop();
  const int dockedWidth = window->Width();

  TPoint grip = ScreenTopLeftOf(window, {3, 10});
  Drag(bar, grip, {[&] { Headless->MoveMouse(FarFromDocks()); }});
  // The drag moves the same window object, so the pointer held in window stays valid for the rest
  // of the test.
  ASSERT_EQ(bar->Control(), window) << "a drag moves the same window";
  EXPECT_EQ(bar->DockingStyle(), dsNone);
  EXPECT_EQ(window->Parent(), nullptr);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 0);
  TSize floating = window->FloatingSize();
  EXPECT_GT(floating.cx, 0);
  EXPECT_EQ(window->Width(), floating.cx + bar->FrameSizeHorz(dsNone));
  EXPECT_EQ(window->Height(), floating.cy + bar->FrameSizeVert(dsNone));
  EXPECT_TRUE(window->HandleAllocated()) << "a floating window shows over the form";

  // Grabbed at half the floating width, away from the left end.
  Drag(bar, ScreenTopLeftOf(window, {window->Width() / 2, 10}),
       {[&] { Headless->MoveMouse(OverTopDock()); }, [&] { Headless->AdvanceClock(21); },
        [&] { Headless->MoveMouse(OverTopDock()); }});
  ASSERT_EQ(bar->Control(), window);
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 1);
  expectDockedInTop();
  // Back in the top dock, the bar returns to its earlier width.
  EXPECT_EQ(window->Width(), dockedWidth);
}

// The dialog disables the form: the drag holds the capture on the dialog,
// and the presses come through the hook as a user's would.
TEST_F(BarDragTest, WhileTheCustomizationDialogIsOpenABarIsDraggedOutToFloatAndDocksAgain) {
  UseProgramWindows();
  TqvBar* bar = ToolBar("Tools", 3, dsTop);
  auto* window = dynamic_cast<TqvBarControl*>(bar->Control());
  ASSERT_NE(window, nullptr);
  Manager->SetCustomizing(true);
  Headless->RunUntilIdle();
  ASSERT_NE(CustomizingForm(), nullptr);
  ASSERT_FALSE(IsWindowEnabled(Form->Handle()));

  // PressAndRun is used because the presses must reach the bar while the form is disabled. After
  // each drag the capture has to be released.
  PressAndRun(ScreenTopLeftOf(window, {3, 10}), {[&] { Headless->MoveMouse(FarFromDocks()); }});
  EXPECT_EQ(bar->DockingStyle(), dsNone);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 0);
  EXPECT_EQ(GetCapture(), nullptr);

  PressAndRun(ScreenTopLeftOf(window, {window->Width() / 2, 10}),
              {[&] { Headless->MoveMouse(OverTopDock()); }, [&] { Headless->AdvanceClock(21); },
               [&] { Headless->MoveMouse(OverTopDock()); }});
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 1);
  EXPECT_EQ(GetCapture(), nullptr);
  // The drags leave customizing on, so it is switched off here.
  EXPECT_TRUE(Manager->IsCustomizing());
  Manager->SetCustomizing(false);
}

TEST_F(BarDragTest, ABarThatMayNeitherDockNorFloatDoesNotMove) {
  TqvBar* bar = ToolBar("Tools", 3, dsTop);
  // With every style forbidden, floating included, tracking starts no drag and the pointer is
  // never grabbed.
  bar->SetNotDocking(TqvBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom});
  Manager->Bars()->Drag()->TrackBarDrag(bar->Control());
  EXPECT_FALSE(Headless->PointerGrabbed());
  EXPECT_EQ(bar->DockingStyle(), dsTop);

  // With the left dock forbidden, a drag that ends over it leaves the bar floating at that point.
  bar->SetNotDocking(TqvBarDockingStyles{dsLeft, dsRight, dsBottom});
  Drag(bar, Form->ClientToScreen({3, 10}),
       {[&] { Headless->MoveMouse(Form->ClientToScreen({5, 200})); }, [&] { Headless->AdvanceClock(21); }});
  EXPECT_EQ(bar->DockingStyle(), dsNone) << "a bar kept from the left dock floats there";
}

}  // namespace
