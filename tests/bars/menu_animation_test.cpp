// The submenu opening animation: the frame geometry of unfolding and
// sliding, and the frames run by a 10 ms timer on the virtual clock, each
// showing its part of the image painted beforehand, one animation at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bars/menus/menu_animation.h"
#include "bars/menus/submenu_window.h"
#include "platform/gfx/dc.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"
#include "platform/services/scoped_services.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/docks_fixture.h"
#include "tests/support/headless_app.h"

namespace {

// One row of the frame-geometry table. Size, Place and Part give, for frame k from 1 to Frames,
// the client size, the window's top-left corner and the image part's top-left corner. They may be
// null when Frames is 0, because the loop then never calls them.
struct TFrameCase {
  const char* Name;
  TqvBarMenuAnimations Kind;
  TSize Client;
  bool FromRight, FromBottom;
  int Frames;
  // Frame k: the client's size, and where the window's top-left corner and
  // the image part's top-left corner stand.
  TSize (*Size)(int k);
  TPoint (*Place)(int k);
  TPoint (*Part)(int k);
};

// The final window stands at (300, 200) with a 2 x 2 frame.
constexpr TPoint Final{300, 200};
constexpr TSize Frame{2, 2};

// Worked example, the first case at k = 3: the client is 90 x 51, so the window is 92 x 53 at
// (300, 200), and the image part starts at row 170 - 51 = 119. The bottom rows show first. In the
// unfold cases the twelfth frame is 96 wide, not the full 100.
TEST(MenuAnimationPlanTest, FramesOfSlidingAndUnfoldingFromEachEdge) {
  const TFrameCase cases[] = {
      {"slide, 170 high: 10 frames of 17 pixels, the bottom rows slide out first", maSlide, {90, 170}, false, false, 10,
       [](int k) { return TSize{90, 17 * k}; }, [](int) { return Final; },
       [](int k) { return TPoint{0, 170 - 17 * k}; }},
      {"unfold 100 x 160: 8k wide and 60 + 8k high for 12 frames", maUnfold, {100, 160}, false, false, 12,
       [](int k) { return TSize{8 * k, 60 + 8 * k}; }, [](int) { return Final; },
       [](int k) { return TPoint{0, 100 - 8 * k}; }},
      {"unfold a wide menu: starts as wide as it is wider than high", maUnfold, {160, 100}, false, false, 12,
       [](int k) { return TSize{60 + 8 * k, 8 * k}; }, [](int) { return Final; },
       [](int k) { return TPoint{0, 100 - 8 * k}; }},
      {"unfold a square menu", maUnfold, {40, 40}, false, false, 5,
       [](int k) { return TSize{8 * k, 8 * k}; }, [](int) { return Final; },
       [](int k) { return TPoint{0, 40 - 8 * k}; }},
      {"growing from the right: the right edge stays, the bottom-right part shows", maUnfold, {100, 160}, true,
       false, 12, [](int k) { return TSize{8 * k, 60 + 8 * k}; },
       [](int k) { return TPoint{Final.X + 100 - 8 * k, Final.Y}; },
       [](int k) { return TPoint{100 - 8 * k, 100 - 8 * k}; }},
      {"growing from the bottom: the bottom edge stays, the top-left part shows", maSlide, {90, 170}, false, true,
       10, [](int k) { return TSize{90, 17 * k}; }, [](int k) { return TPoint{Final.X, Final.Y + 170 - 17 * k}; },
       [](int) { return TPoint{0, 0}; }},
      {"growing from both: the bottom rule goes first", maUnfold, {100, 160}, true, true, 12,
       [](int k) { return TSize{8 * k, 60 + 8 * k}; },
       [](int k) { return TPoint{Final.X + 100 - 8 * k, Final.Y + 100 - 8 * k}; },
       [](int) { return TPoint{0, 0}; }},
      {"a slide shorter than a step has no frame", maSlide, {90, 16}, false, false, 0, nullptr, nullptr, nullptr},
  };
  for (const TFrameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The plan alone fixes the frame count and every frame's rectangles; no window is involved.
    TqvMenuAnimationPlan plan = PlanMenuAnimation(Final, c.Client, Frame, c.FromRight, c.FromBottom, c.Kind);
    ASSERT_EQ(MenuAnimationFrameCount(plan), c.Frames);
    for (int k = 1; k <= c.Frames; ++k) {
      SCOPED_TRACE(k);
      TqvMenuAnimationFrame frame = MenuAnimationFrame(plan, k);
      const TSize size = c.Size(k);
      // The window rectangle is the place plus the client size plus the 2 x 2 frame.
      EXPECT_EQ(frame.Window, Bounds(c.Place(k).X, c.Place(k).Y, size.cx + Frame.cx, size.cy + Frame.cy));
      // The image part has the client's size only, since the image holds client pixels.
      EXPECT_EQ(frame.ImagePart, Bounds(c.Part(k).X, c.Part(k).Y, size.cx, size.cy));
    }
  }
}

// For maRandom the value picks the kind: below 50 gives unfold, 50 and above gives slide. Any
// other kind is returned whatever the value.
TEST(MenuAnimationPlanTest, RandomPicksByHalvesAndTheFlipDecidesTheEdge) {
  EXPECT_EQ(ChooseMenuAnimation(maRandom, 49), maUnfold);
  EXPECT_EQ(ChooseMenuAnimation(maRandom, 50), maSlide);
  EXPECT_EQ(ChooseMenuAnimation(maRandom, 99), maSlide);
  EXPECT_EQ(ChooseMenuAnimation(maUnfold, 99), maUnfold);
  EXPECT_EQ(ChooseMenuAnimation(maSlide, 0), maSlide);
  // Opened to the right of its opener it grows rightwards from its left edge.
  EXPECT_FALSE(GrowsFromFarEdge(false, true));
  // GrowsFromFarEdge is true exactly when both arguments are equal, as the four cases show.
  EXPECT_TRUE(GrowsFromFarEdge(true, true));
  EXPECT_TRUE(GrowsFromFarEdge(false, false));
  EXPECT_FALSE(GrowsFromFarEdge(true, false));
}

// A bordered popup whose client pixel (x, y) is RGB(x, y, 77); while it
// animates it paints nothing, as a submenu does.
COLORREF PatternAt(int X, int Y) { return RGB(X % 256, Y % 256, 77); }

// Paints the test pattern pixel by pixel. Coordinates wrap at 256 in PatternAt, which the sizes
// used in these tests never reach.
void PaintPattern(HDC DC, int Width, int Height) {
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) SetPixelV(DC, x, y, PatternAt(x, y));
}

// Only WM_PAINT is handled here. Skipping the paint while this window is the animated one means
// whatever shows during frames comes from the animation's image.
LRESULT PatternWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message != WM_PAINT) return DefWindowProc(Window, Message, WParam, LParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Window, &ps);
  TRect client;
  GetClientRect(Window, &client);
  if (AnimatedMenuWindow() != Window) PaintPattern(dc, client.Width(), client.Height());
  EndPaint(Window, &ps);
  return 0;
}

class MenuAnimationTest : public HeadlessAppTest {
protected:
  // Creates a topmost, non-activating popup with a 1-pixel border at Final, two pixels larger each
  // way than the client, so its client matches the planned size.
  HWND PatternWindow(TSize Client) {
    WNDCLASS cls;
    cls.lpfnWndProc = PatternWindowProc;
    cls.lpszClassName = "AnimationPattern";
    RegisterClass(cls);
    HWND window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, "AnimationPattern", "", WS_POPUP | WS_BORDER,
                                 Final.X, Final.Y, Client.cx + 2, Client.cy + 2, nullptr);
    TRect client;
    GetClientRect(window, &client);
    EXPECT_EQ((TSize{client.Width(), client.Height()}), Client) << "a 1-pixel border";
    return window;
  }

  // Paints the same pattern into a bitmap the size of the client. The former object is selected
  // back before DeleteDC, so the bitmap is no longer selected into any DC when it is returned.
  HBITMAP PatternImage(TSize Client) {
    HDC screen = CreateScreenDC();
    HBITMAP image = CreateCompatibleBitmap(screen, Client.cx, Client.cy);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ former = SelectObject(dc, image);
    PaintPattern(dc, Client.cx, Client.cy);
    SelectObject(dc, former);
    DeleteDC(dc);
    DeleteDC(screen);
    return image;
  }

  // Plans with the fixture's Final and Frame, so the window must already stand at Final. The end
  // callback appends the window to Ended.
  void Start(HWND Window, TSize Client, TqvBarMenuAnimations Kind, bool FromRight = false, bool FromBottom = false) {
    TqvMenuAnimationPlan plan = PlanMenuAnimation(Final, Client, Frame, FromRight, FromBottom, Kind);
    StartMenuAnimation(Window, plan, PatternImage(Client), [this, Window] { Ended.push_back(Window); });
  }

  void Tick() {
    // Advancing the virtual clock by one frame interval and running the pending work shows exactly
    // one frame per Tick.
    Headless->AdvanceClock(MenuAnimationFrameInterval);
    Headless->RunUntilIdle();
  }

  static TRect WindowRect(HWND Window) {
    TRect r;
    GetWindowRect(Window, &r);
    return r;
  }

  // The client pixel as the screen shows it (the window's surface).
  COLORREF ClientPixel(HWND Window, int X, int Y) {
    // The snapshot covers the whole window, so the 1-pixel border is skipped by adding 1 to each
    // coordinate.
    TSurface shot = Headless->Snapshot(Window);
    return ColorRefFromPixel(shot.Pixel(X + 1, Y + 1));
  }

  // Windows whose animation ended, in the order the end callbacks ran.
  std::vector<HWND> Ended;
};

TEST_F(MenuAnimationTest, EachTickShowsTheNextFrameFromTheImageThenTheFullWindowRepaints) {
  const TSize client{100, 160};
  HWND window = PatternWindow(client);
  Start(window, client, maUnfold);
  EXPECT_EQ(AnimatedMenuWindow(), window);
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    Tick();
    // Frame k of the 100 x 160 unfold. For k = 5 this is a 42 x 102 window whose client shows the
    // image from row 60.
    ASSERT_EQ(WindowRect(window), Bounds(Final.X, Final.Y, 8 * k + 2, 60 + 8 * k + 2));
    EXPECT_TRUE(IsWindowVisible(window));
    // The bottom-left part of the image: the menu slides down out of its top.
    const int shownFrom = 100 - 8 * k;
    EXPECT_EQ(ClientPixel(window, 0, 0), PatternAt(0, shownFrom));
    // The client's bottom-right pixel is the image's last row: (60 + 8k - 1) + (100 - 8k) = 159.
    EXPECT_EQ(ClientPixel(window, 8 * k - 1, 60 + 8 * k - 1), PatternAt(8 * k - 1, 159));
  }
  EXPECT_TRUE(Ended.empty());
  // The thirteenth tick ends the animation: the callback runs, the window gets its full 102 x 162
  // size and paints the pattern itself.
  Tick();
  EXPECT_EQ(Ended, std::vector<HWND>{window});
  EXPECT_EQ(AnimatedMenuWindow(), nullptr);
  EXPECT_EQ(WindowRect(window), Bounds(Final.X, Final.Y, 102, 162));
  EXPECT_EQ(ClientPixel(window, 0, 0), PatternAt(0, 0));
  EXPECT_EQ(ClientPixel(window, 99, 159), PatternAt(99, 159));
  DestroyWindow(window);
}

TEST_F(MenuAnimationTest, FinishingNowGivesTheFullSizeAndOnlyTheAnimatedWindowFinishes) {
  const TSize client{90, 170};
  HWND window = PatternWindow(client);
  HWND other = PatternWindow(client);
  Start(window, client, maSlide, false, true);
  Tick();
  Tick();
  // Two slide frames from the bottom: 34 client rows, so the window's top stands 170 - 34 = 136
  // below Final.
  ASSERT_EQ(WindowRect(window), Bounds(Final.X, Final.Y + 170 - 34, 92, 36));
  EXPECT_EQ(ClientPixel(window, 5, 0), PatternAt(5, 0)) << "growing from the bottom: the image's top";
  // Finishing a window that is not the animated one changes nothing.
  FinishMenuAnimation(other);
  EXPECT_EQ(AnimatedMenuWindow(), window);
  // Finishing the animated window jumps it to the full 92 x 172 size and runs its callback once.
  FinishMenuAnimation(window);
  EXPECT_EQ(AnimatedMenuWindow(), nullptr);
  EXPECT_EQ(WindowRect(window), Bounds(Final.X, Final.Y, 92, 172));
  EXPECT_EQ(ClientPixel(window, 10, 150), PatternAt(10, 150));
  const TRect full = WindowRect(window);
  // The timer stops with the animation, so a later tick moves nothing and runs no second callback.
  Tick();
  EXPECT_EQ(WindowRect(window), full) << "no frame after the end";
  EXPECT_EQ(Ended.size(), 1u);
  DestroyWindow(window);
  DestroyWindow(other);
}

TEST_F(MenuAnimationTest, ASecondAnimationFinishesTheFirstAndAClosingWindowKeepsItsFrame) {
  const TSize client{100, 160};
  HWND first = PatternWindow(client);
  HWND second = PatternWindow(client);
  Start(first, client, maUnfold);
  Tick();
  // Starting a second animation first ends the one running: first's callback runs and first gets
  // its full size.
  Start(second, client, maUnfold);
  EXPECT_EQ(Ended, std::vector<HWND>{first});
  EXPECT_EQ(WindowRect(first), Bounds(Final.X, Final.Y, 102, 162));
  EXPECT_EQ(AnimatedMenuWindow(), second);

  Tick();
  const TRect frame = WindowRect(second);
  // The second argument ends the animation but keeps the window at its current frame; the callback
  // still runs.
  FinishMenuAnimation(second, true);
  EXPECT_EQ(Ended, (std::vector<HWND>{first, second}));
  EXPECT_EQ(AnimatedMenuWindow(), nullptr);
  EXPECT_EQ(WindowRect(second), frame) << "a closing window is not moved";
  DestroyWindow(first);
  DestroyWindow(second);
}

// A flat docked bar of the program opens sliding submenus of eight buttons.
class SubMenuAnimationTest : public DocksTest {
protected:
  // Flat style and the slide animation are set on the manager before the opener bar is made, so
  // submenus from it slide.
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
    Manager->SetStyle(bmsFlat);
    Manager->SetMenuAnimations(maSlide);
    Opener = ToolBar("Opener", 1, dsTop);
    Headless->RunUntilIdle();
  }

  // A sub item linked to eight buttons named Name followed by 0 to 7, for example "File0".
  TqvBarSubItem* Menu(const std::string& Name) {
    TqvBarSubItem* item = SubItem(Name);
    for (int i = 0; i < 8; ++i) Link(item->ItemLinks(), Button(Name + std::to_string(i)));
    return item;
  }

  TqvBarSubMenuControl* Open(TqvBarSubItem* Item, bool Animate, TPoint At = {200, 100}) {
    TqvBarSubMenuRequest request;
    request.Links = Item->ItemLinks();
    request.Position = At;
    request.Animate = Animate;
    // The opener's bar control shows the submenu at At; the dynamic_cast checks it is a submenu
    // control.
    auto* window = dynamic_cast<TqvBarSubMenuControl*>(OpenerWindow()->ShowSubMenu(request));
    EXPECT_NE(window, nullptr);
    // Recorded as a weak reference, so TearDown can tell menus already freed by the test.
    Opened.emplace_back(window);
    return window;
  }

  // Menus have no owner component: they go before the manager does.
  void TearDown() override {
    // A freed menu's reference is null, so only the menus still open are freed, and all of that
    // happens before the manager goes in DocksTest::TearDown.
    for (const TWeakRef<TqvBarSubMenuControl>& window : Opened)
      if (window) OpenerWindow()->FreeSubMenu(window.Get());
    DocksTest::TearDown();
  }

  void Tick() {
    Headless->AdvanceClock(MenuAnimationFrameInterval);
    Headless->RunUntilIdle();
  }

  static TRect WindowRect(TqvBarSubMenuControl* Window) {
    TRect r;
    GetWindowRect(Window->Handle(), &r);
    return r;
  }

  // True only if the shadow has at least one part and each part has a window that is visible; an
  // empty list counts as not shown.
  static bool ShadowShown(TqvBarSubMenuControl* Window) {
    std::vector<TqvBarShadowPart*> parts = Window->Shadow()->Parts();
    return !parts.empty() && std::all_of(parts.begin(), parts.end(), [](TqvBarShadowPart* p) {
      return p->HandleAllocated() && IsWindowVisible(p->Handle());
    });
  }

  TCustomqvBarControl* OpenerWindow() const { return dynamic_cast<TCustomqvBarControl*>(Opener->Control()); }

  TqvBar* Opener = nullptr;
  std::vector<TWeakRef<TqvBarSubMenuControl>> Opened;
};

TEST_F(SubMenuAnimationTest, TheMenuSlidesOpenWithoutAShadowThenStandsWholeWithIt) {
  TqvBarSubMenuControl* window = Open(Menu("File"), true);
  ASSERT_TRUE(window);
  const TRect final = WindowRect(window);
  const int clientHeight = window->ClientRect().Height();
  // An animated menu stays hidden until the first tick shows its first frame.
  EXPECT_FALSE(IsWindowVisible(window->Handle())) << "the first frame shows it";
  EXPECT_TRUE(window->IsAnimating());
  Tick();
  ASSERT_TRUE(IsWindowVisible(window->Handle()));
  // The first slide frame shows 17 client rows, with the frame's non-client height kept.
  EXPECT_EQ(WindowRect(window), Bounds(final.Left, final.Top, final.Width(), final.Height() - clientHeight + 17));
  EXPECT_FALSE(window->ShadowVisible());
  EXPECT_FALSE(ShadowShown(window));
  // The 40-tick cap keeps the loop finite should the animation never end.
  for (int tick = 0; tick < 40 && window->IsAnimating(); ++tick) Tick();
  EXPECT_FALSE(window->IsAnimating());
  // The Animate flag is cleared once the animation has run.
  EXPECT_FALSE(window->Animate());
  EXPECT_EQ(WindowRect(window), final);
  EXPECT_TRUE(ShadowShown(window));
}

// The frames show the menu's picture painted before it opened: a sliding
// menu's client rows are the whole menu's lowest rows.
TEST_F(SubMenuAnimationTest, TheFramesShowTheLinesOfTheMenu) {
  TqvBarSubMenuControl* window = Open(Menu("File"), true);
  ASSERT_TRUE(window);
  // Reads the client pixels from a snapshot of the whole window, offset by the client origin's
  // distance from the window's top-left corner.
  auto client = [&] {
    const TSurface shot = Headless->Snapshot(window->Handle());
    const TPoint origin = window->ClientToScreen(TPoint{0, 0});
    const TRect frame = WindowRect(window);
    const TRect area = window->ClientRect();
    std::vector<std::vector<uint32_t>> rows;
    for (int y = 0; y < area.Height(); ++y) {
      rows.emplace_back();
      for (int x = 0; x < area.Width(); ++x) rows.back().push_back(shot.Pixel(origin.X - frame.Left + x, origin.Y - frame.Top + y));
    }
    return rows;
  };
  // Three ticks leave the menu in the middle of its slide.
  for (int tick = 0; tick < 3; ++tick) Tick();
  ASSERT_TRUE(window->IsAnimating());
  const auto sliding = client();
  for (int tick = 0; tick < 40 && window->IsAnimating(); ++tick) Tick();
  const auto open = client();
  ASSERT_LT(sliding.size(), open.size());
  // Rows not yet shown: each visible row y of the sliding menu matches row y + hidden of the open
  // one.
  const std::size_t hidden = open.size() - sliding.size();
  for (std::size_t y = 0; y < sliding.size(); ++y) EXPECT_EQ(sliding[y], open[y + hidden]) << "row " << y;
}

// A key, a press or a move of the pointer in the menu ends its animation
// at once: the whole menu, painted as it shows when opened at once.
TEST_F(SubMenuAnimationTest, AKeyAPressOrAMoveShowsTheWholeMenuAtOnce) {
  TqvBarSubItem* item = Menu("Edit");
  // Opened without animation to get the final rectangle and the picture of a menu opened at once;
  // it is freed before the inputs are tried.
  TqvBarSubMenuControl* still = Open(item, false);
  ASSERT_TRUE(still);
  Headless->RunUntilIdle();
  const TRect final = WindowRect(still);
  const TSurface whole = Headless->Snapshot(still->Handle());
  OpenerWindow()->FreeSubMenu(still);
  Headless->RunUntilIdle();

  struct TInput {
    const char* Name;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
  };
  const TInput inputs[] = {
      {"a key", WM_KEYDOWN, VK_SHIFT, 0},
      {"a press", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)},
      {"a move", WM_MOUSEMOVE, 0, MAKELPARAM(7, 9)},
  };
  for (const TInput& input : inputs) {
    SCOPED_TRACE(input.Name);
    TqvBarSubMenuControl* window = Open(item, true);
    ASSERT_TRUE(window);
    Tick();
    Tick();
    ASSERT_TRUE(window->IsAnimating());
    ASSERT_NE(WindowRect(window), final);
    TWeakRef watch(window);
    // Each input is sent straight to the menu's window while it is two frames into its slide.
    SendMessage(window->Handle(), input.Message, input.WParam, input.LParam);
    // The weak reference shows the input did not destroy the menu.
    ASSERT_TRUE(watch);
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_EQ(AnimatedMenuWindow(), nullptr);
    EXPECT_EQ(WindowRect(window), final);
    EXPECT_TRUE(ShadowShown(window));
    // Only for the key is the whole picture compared with the one opened at once.
    if (input.Message == WM_KEYDOWN) {
      EXPECT_EQ(Headless->Snapshot(window->Handle()), whole);
    }
    Tick();
    EXPECT_EQ(WindowRect(window), final) << "no frame after the end";
    // Each menu is freed before the next input opens a new one.
    OpenerWindow()->FreeSubMenu(window);
    Headless->RunUntilIdle();
  }
}

TEST_F(SubMenuAnimationTest, ASecondMenuOpeningFinishesTheFirstAndAClosingMenuStopsItsOwn) {
  TqvBarSubMenuControl* first = Open(Menu("First"), true, {100, 100});
  ASSERT_TRUE(first);
  const TRect firstFinal = WindowRect(first);
  Tick();
  // Opening a second animated menu ends the first at its full size and leaves it shown.
  TqvBarSubMenuControl* second = Open(Menu("Second"), true, {400, 100});
  ASSERT_TRUE(second);
  EXPECT_FALSE(first->IsAnimating());
  EXPECT_EQ(WindowRect(first), firstFinal);
  EXPECT_TRUE(IsWindowVisible(first->Handle()));
  EXPECT_TRUE(second->IsAnimating());

  Tick();
  const TRect frame = WindowRect(second);
  TWeakRef watchSecond(second);
  // Freeing the animating menu destroys it and clears the animated window, so no frame is left
  // running.
  OpenerWindow()->FreeSubMenu(second);
  EXPECT_FALSE(watchSecond);
  EXPECT_EQ(AnimatedMenuWindow(), nullptr);
  for (int tick = 0; tick < 15; ++tick) Tick();
  EXPECT_EQ(WindowRect(first), firstFinal);
  EXPECT_NE(frame, firstFinal);
}

// Opening a menu plays "MenuPopup"; a button clicked in it "MenuCommand",
// one clicked on a bar nothing.
TEST_F(SubMenuAnimationTest, MenuSoundsOnOpeningAndOnAClickInTheMenu) {
  std::vector<std::string> played;
  // For this scope the sound player records each sound's name instead of playing it.
  TScopedServices player([&](TServices& Record) {
    Record.SoundPlayer = [&](const std::string& Sound, unsigned) {
      played.push_back(Sound);
      return true;
    };
  });
  // A press and a release at the centre of R, in the window's client coordinates.
  auto click = [](HWND Window, const TRect& R) {
    const LPARAM at = MAKELPARAM((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    SendMessage(Window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(Window, WM_LBUTTONUP, 0, at);
  };
  TqvBarSubItem* item = Menu("View");
  TqvBarSubMenuControl* window = Open(item, false);
  ASSERT_TRUE(window);
  // Opening plays MenuPopup even without animation.
  EXPECT_EQ(played, std::vector<std::string>{"MenuPopup"});
  click(window->Handle(), item->ItemLinks()->Items(0)->ItemRect());
  Headless->RunUntilIdle();
  EXPECT_EQ(played, (std::vector<std::string>{"MenuPopup", "MenuCommand"}));

  played.clear();
  // A click on the opener bar's own item plays no sound.
  click(OpenerWindow()->Handle(), Opener->ItemLinks()->Items(0)->ItemRect());
  Headless->RunUntilIdle();
  EXPECT_TRUE(played.empty());
}

}  // namespace
