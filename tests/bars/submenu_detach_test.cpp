// The detach strip of a submenu whose sub item is Detachable: its hot state
// and hint, the press that fires OnDetaching, and the drag that tears the
// menu off into its DetachingBar.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bars/docking/dockable_window.h"
#include "bars/hint.h"
#include "platform/controls/win_control.h"
#include "platform/gfx/surface.h"
#include "platform/win/metrics.h"
#include "platform/win/focus.h"
#include "platform/win/window_pos.h"
#include "tests/bars/submenu_fixture.h"

namespace {

// Adds Palette, a hidden toolbar that File tears off into, and counts each OnDetaching call in
// Detachings so a test can check one call per press.
class SubMenuDetachTest : public SubMenuTest {
protected:
  void SetUp() override {
    SubMenuTest::SetUp();
    // Palette starts docked at the top and hidden, so only a tear-off can make it float and show.
    Palette = ToolBar("Palette", 2, dsTop);
    Palette->SetVisible(false);
    File->SetDetachable(true);
    // The detaching bar is given by the bar's index, so a test can change it to -1 or to the main
    // menu's own index.
    File->SetDetachingBar(Palette->Index());
    File->OnDetaching = [this](TObject*) { ++Detachings; };
  }

  // The strip lies above the lines, inside the one-pixel frame.
  TRect StripOnScreen(TqvBarSubMenuControl* SubMenu) const {
    // GetWindowRect gives screen coordinates, and the strip rectangle is built from them.
    TRect window;
    GetWindowRect(SubMenu->Handle(), &window);
    // For example, a window at (100,50)-(300,200) with a strip height of 8 gives
    // (101,51)-(299,59).
    return Rect(window.Left + 1, window.Top + 1, window.Right - 1, window.Top + 1 + SubMenu->DetachStripHeight());
  }

  // Integer halves round down, so the midpoint of an odd-sized rectangle lies half a pixel toward
  // its top left.
  static TPoint Middle(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

  void MoveTo(TPoint Point) {
    Headless->MoveMouse(Point);
    // Settling after the move lets the submenu handle the mouse message before any check reads its
    // hot state.
    Settle();
  }

  // In the enhanced look the strip is a band of the caption colours.
  bool StripLooksHot(TqvBarSubMenuControl* SubMenu) {
    // Snapshot pixels are relative to the window, so the strip's centre is sampled at half its
    // width across and, after the one-pixel top frame, half its height down.
    TSurface picture = Headless->Snapshot(SubMenu->Handle());
    TRect strip = StripOnScreen(SubMenu);
    COLORREF colour = ColorRefFromPixel(picture.Pixel(strip.Width() / 2, 1 + strip.Height() / 2));
    // Any other colour fails here, so a strip drawn in neither caption colour cannot pass as cold.
    EXPECT_TRUE(colour == GetSysColor(COLOR_ACTIVECAPTION) || colour == GetSysColor(COLOR_INACTIVECAPTION));
    return colour == GetSysColor(COLOR_ACTIVECAPTION);
  }

  bool HintShows(const std::string& Text) const {
    TqvBarHintWindow* hint = TqvBarHints::Window();
    // The hint window may not exist or may have no handle yet, so each is checked before its
    // visibility and caption.
    return hint && hint->HandleAllocated() && IsWindowVisible(hint->Handle()) && hint->Caption() == Text;
  }

  // Presses on the strip and runs Steps inside the drag, one per wait for
  // input; the button stays down.
  void PressStripAndRun(TqvBarSubMenuControl* SubMenu, std::vector<std::function<void()>> Steps) {
    Headless->MoveMouse(Middle(StripOnScreen(SubMenu)));
    Settle();
    // The steps are queued before the press because the drag loop runs inside the button-down
    // handling: each step runs at one of its waits for input, and a step can end the drag by
    // releasing the button.
    for (auto& step : Steps) Headless->OnWait(std::move(step));
    Headless->ButtonDown();
    Settle();
  }

  void Release() {
    Headless->ButtonUp();
    Settle();
  }

  // Palette has no control until it has been shown, so this returns null and PaletteShows is
  // false.
  TWinControl* PaletteWindow() const { return Palette->Control() ? Palette->Control()->Window() : nullptr; }
  bool PaletteShows() const { return PaletteWindow() && IsWindowVisible(PaletteWindow()->Handle()); }

  TqvBar* Palette = nullptr;
  int Detachings = 0;
};

TEST_F(SubMenuDetachTest, TheStripTurnsHotUnderThePointerWithItsHintAndColdWhenThePointerLeavesIt) {
  TqvBarSubMenuControl* subMenu = OpenByClick(0);
  ASSERT_NE(subMenu, nullptr);
  ASSERT_TRUE(subMenu->HasDetachStrip());
  // Nothing is selected when the submenu opens by click, so the strip must start cold.
  ASSERT_EQ(subMenu->SelectedControl(), nullptr);
  EXPECT_FALSE(StripLooksHot(subMenu));

  MoveTo(Middle(StripOnScreen(subMenu)));
  EXPECT_TRUE(StripLooksHot(subMenu));
  // The hint appears only after the clock passes its delay, so 1000 ms are added before the check.
  Headless->AdvanceClock(1000);
  Settle();
  EXPECT_TRUE(HintShows("Drag to make this menu float"));
  MoveTo({500, 300});
  EXPECT_FALSE(StripLooksHot(subMenu));
  EXPECT_FALSE(HintShows("Drag to make this menu float")) << "no line is selected";

  // Down onto a line leaves the strip too.
  MoveTo(Middle(StripOnScreen(subMenu)));
  ASSERT_TRUE(StripLooksHot(subMenu));
  // ItemRect is in the submenu's client coordinates and is converted to the screen before the
  // move.
  MoveTo(subMenu->ClientToScreen(Middle(File->ItemLinks()->Items(0)->ItemRect())));
  EXPECT_FALSE(StripLooksHot(subMenu));
  EXPECT_EQ(subMenu->SelectedControl(), File->ItemLinks()->Items(0)->Control());

  // While a window holds the mouse the strip stays cold.
  SetCapture(Form->Handle());
  MoveTo(Middle(StripOnScreen(subMenu)));
  EXPECT_FALSE(StripLooksHot(subMenu));
  ReleaseCapture();
}

TEST_F(SubMenuDetachTest, APressFiresOnDetachingButDragsNoBarThatIsMissingOrTheMenusOwnRoot) {
  // -1 stands for no bar and Menu->Index() for the bar that owns the menu chain; neither may be
  // dragged off.
  for (int detachingBar : {-1, Menu->Index()}) {
    SCOPED_TRACE(detachingBar);
    File->SetDetachingBar(detachingBar);
    Detachings = 0;
    TqvBarSubMenuControl* subMenu = OpenByClick(0);
    ASSERT_NE(subMenu, nullptr);
    // With no drag the press returns at once: a drag would wait for input.
    PressStripAndRun(subMenu, {});
    // OnDetaching fires even though nothing is dragged, while no window holds the mouse, no detach
    // is running, and the submenu stays open.
    EXPECT_EQ(Detachings, 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Manager->Detaching());
    EXPECT_EQ(SubMenuOf(File), subMenu);
    // Cleanup before the next pass: the button goes up, the menus close, and the clock moves on so
    // the next click opens a fresh chain.
    Release();
    MenuWindow()->HideAll();
    Settle();
    Headless->AdvanceClock(1000);
  }
}

TEST_F(SubMenuDetachTest, DraggingPastTheReachTearsTheMenuOffIntoTheFloatingBarWhichFollowsAndStays) {
  TqvBarSubMenuControl* subMenu = OpenByClick(0);
  ASSERT_NE(subMenu, nullptr);
  const TRect strip = StripOnScreen(subMenu);
  const int y = Middle(strip).Y;
  // 14 pixels right of the strip stays inside the reach; 60 pixels goes past it.
  const TPoint withinReach{strip.Right + 14, y};
  const TPoint torn{strip.Right + 60, y};
  const TPoint further{strip.Right + 120, y + 50};
  PressStripAndRun(subMenu, {
      [&] {
        EXPECT_TRUE(Manager->Detaching());
        EXPECT_EQ(GetCapture(), MenuWindow()->Handle()) << "the window that opened the menu holds the mouse";
        Headless->MoveMouse(withinReach);
      },
      [&] {
        // A move still within reach keeps the menu open and the bar hidden.
        EXPECT_EQ(SubMenuOf(File), subMenu) << "still within 15 pixels";
        EXPECT_FALSE(Palette->Visible());
        Headless->MoveMouse(torn);
      },
      [&] {
        EXPECT_EQ(SubMenuOf(File), nullptr);
        ASSERT_TRUE(PaletteShows());
        EXPECT_EQ(Palette->DockingStyle(), dsNone);
        // At the tear-off the bar is placed 100 pixels left of the pointer and half a small
        // caption above it; for example, torn at (400,120) with a 16-pixel caption gives
        // (300,112).
        EXPECT_EQ(PaletteWindow()->BoundsRect().TopLeft(),
                  (TPoint{torn.X - 100, torn.Y - GetSystemMetrics(SM_CYSMCAPTION) / 2}));
        Headless->MoveMouse(further);
      },
      [&] {
        TRect bounds = PaletteWindow()->BoundsRect();
        // After the next move the placement changes: the bar is centred across the pointer, with
        // the pointer at the middle of the caption below the frame.
        EXPECT_EQ(bounds.Left, further.X - bounds.Width() / 2) << "centred on the pointer";
        int captionMiddle = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYSMCAPTION) / 2;
        EXPECT_EQ(bounds.Top, further.Y - captionMiddle);
        // Releasing inside the last step ends the drag loop, so PressStripAndRun returns after it.
        Headless->ButtonUp();
      },
  });
  EXPECT_TRUE(PaletteShows()) << "let go outside the reach, the bar stays";
  EXPECT_EQ(Palette->DockingStyle(), dsNone);
  EXPECT_EQ(Detachings, 1);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Manager->Detaching());
  EXPECT_EQ(ActiveBarControl(), nullptr) << "the menus close";
}

TEST_F(SubMenuDetachTest, ANestedMenuTornOffLeavesTheMenuThatOpenedItHoldingTheMouseUntilLetGo) {
  // Detachability moves from File to Recent, so the nested menu is the one torn off while File
  // stays a plain submenu.
  File->SetDetachable(false);
  Recent->SetDetachable(true);
  Recent->SetDetachingBar(Palette->Index());
  TqvBarSubMenuControl* file = OpenByClick(0);
  ASSERT_NE(file, nullptr);
  TqvBarSubMenuControl* recent = OpenRecentByKey(file);
  ASSERT_NE(recent, nullptr);
  const TRect strip = StripOnScreen(recent);
  PressStripAndRun(recent, {
      [&] {
        // The File submenu, which opened Recent, holds the mouse during the drag, not the main
        // menu window.
        EXPECT_EQ(GetCapture(), file->Handle());
        Headless->MoveMouse({strip.Right + 60, strip.Top});
      },
      [&] {
        EXPECT_EQ(SubMenuOf(Recent), nullptr);
        EXPECT_EQ(SubMenuOf(File), file) << "only the torn-off menu closes";
        EXPECT_TRUE(PaletteShows());
        Headless->ButtonUp();
      },
  });
  EXPECT_TRUE(PaletteShows());
  // The release after the tear-off closes every menu in the chain.
  EXPECT_EQ(SubMenuOf(File), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

// Esc, before or after the tear-off, and a drag back into reach put the
// menu back and the bar where it stood, docked and shown or hidden.
TEST_F(SubMenuDetachTest, EscOrADragBackReopensTheMenuAndPutsTheBarBack) {
  // BarShown starts Palette visible at the bottom, TearOff adds a first step that moves past the
  // reach, and Back ends the drag by moving onto the strip instead of pressing Esc.
  struct TCase {
    const char* Name;
    bool BarShown;
    bool TearOff;
    bool Back;
  };
  const TCase cases[] = {{"Esc before tearing off", false, false, false},
                         {"Esc after tearing off", false, true, false},
                         {"dragged back", false, true, true},
                         {"Esc with a docked bar", true, true, false},
                         {"dragged back with a docked bar", true, true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Palette is docked at the bottom and given its shown state again on each pass, so each case
    // checks that exactly that placement comes back.
    Palette->SetDockingStyle(dsBottom);
    Palette->SetVisible(c.BarShown);
    Settle();
    TqvBarSubMenuControl* subMenu = OpenByClick(0);
    ASSERT_NE(subMenu, nullptr);
    const TRect strip = StripOnScreen(subMenu);
    const TPoint torn{strip.Right + 60, Middle(strip).Y};
    std::vector<std::function<void()>> steps;
    // The lambdas capture torn, strip and c by reference; these live until PressStripAndRun
    // returns within the same pass.
    if (c.TearOff) steps.push_back([&] { Headless->MoveMouse(torn); });
    steps.push_back([&] {
      // The menu is closed exactly when the drag has gone past the reach.
      EXPECT_EQ(SubMenuOf(File) == nullptr, c.TearOff);
      if (c.Back)
        Headless->MoveMouse(Middle(strip));
      else
        Headless->PressKey(VK_ESCAPE);
    });
    PressStripAndRun(subMenu, steps);
    // Whichever way the drag ends, the menu reopens, the capture and the detach end, and Palette
    // returns to bottom docking with its earlier visibility.
    EXPECT_NE(SubMenuOf(File), nullptr) << "the menu is open again";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Manager->Detaching());
    EXPECT_EQ(Palette->Visible(), c.BarShown);
    EXPECT_EQ(Palette->DockingStyle(), dsBottom);
    if (c.BarShown) {
      EXPECT_TRUE(PaletteShows());
    }
    Release();
    MenuWindow()->HideAll();
    Settle();
    Headless->AdvanceClock(1000);
  }
}

}  // namespace
