// The submenu opening animation: the frame geometry of unfolding and
// sliding, and the frames run by a 10 ms timer on the virtual clock, each
// showing its part of the image painted beforehand, one animation at a time.
#include <gtest/gtest.h>

#include <vector>

#include "bars/qvbar_menu_animation.h"
#include "platform/gfx/dc.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"
#include "tests/support/headless_app.h"

namespace {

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
    TqvMenuAnimationPlan plan = PlanMenuAnimation(Final, c.Client, Frame, c.FromRight, c.FromBottom, c.Kind);
    ASSERT_EQ(MenuAnimationFrameCount(plan), c.Frames);
    for (int k = 1; k <= c.Frames; ++k) {
      SCOPED_TRACE(k);
      TqvMenuAnimationFrame frame = MenuAnimationFrame(plan, k);
      const TSize size = c.Size(k);
      EXPECT_EQ(frame.Window, Bounds(c.Place(k).X, c.Place(k).Y, size.cx + Frame.cx, size.cy + Frame.cy));
      EXPECT_EQ(frame.ImagePart, Bounds(c.Part(k).X, c.Part(k).Y, size.cx, size.cy));
    }
  }
}

TEST(MenuAnimationPlanTest, RandomPicksByHalvesAndTheFlipDecidesTheEdge) {
  EXPECT_EQ(ChooseMenuAnimation(maRandom, 49), maUnfold);
  EXPECT_EQ(ChooseMenuAnimation(maRandom, 50), maSlide);
  EXPECT_EQ(ChooseMenuAnimation(maRandom, 99), maSlide);
  EXPECT_EQ(ChooseMenuAnimation(maUnfold, 99), maUnfold);
  EXPECT_EQ(ChooseMenuAnimation(maSlide, 0), maSlide);
  // Opened to the right of its opener it grows rightwards from its left edge.
  EXPECT_FALSE(GrowsFromFarEdge(false, true));
  EXPECT_TRUE(GrowsFromFarEdge(true, true));
  EXPECT_TRUE(GrowsFromFarEdge(false, false));
  EXPECT_FALSE(GrowsFromFarEdge(true, false));
}

// A bordered popup whose client pixel (x, y) is RGB(x, y, 77) when painted
// normally; while it animates it paints the current frame.
COLORREF PatternAt(int X, int Y) { return RGB(X % 256, Y % 256, 77); }

void PaintPattern(HDC DC, int Width, int Height) {
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) SetPixelV(DC, x, y, PatternAt(x, y));
}

LRESULT PatternWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message != WM_PAINT) return DefWindowProc(Window, Message, WParam, LParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Window, &ps);
  TRect client;
  GetClientRect(Window, &client);
  if (AnimatedMenuWindow() == Window)
    PaintMenuAnimationFrame(Window, dc);
  else
    PaintPattern(dc, client.Width(), client.Height());
  EndPaint(Window, &ps);
  return 0;
}

class MenuAnimationTest : public HeadlessAppTest {
protected:
  HWND PatternWindow(TSize Client) {
    WNDCLASS cls;
    cls.lpfnWndProc = PatternWindowProc;
    cls.lpszClassName = "AnimationPattern";
    RegisterClass(cls);
    HWND window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, "AnimationPattern", "", WS_POPUP | WS_BORDER,
                                 Final.X, Final.Y, Client.cx + 2, Client.cy + 2, nullptr);
    TRect client;
    GetClientRect(window, &client);
    EXPECT_EQ(TSize(client.Width(), client.Height()), Client) << "a 1-pixel border";
    return window;
  }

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

  void Start(HWND Window, TSize Client, TqvBarMenuAnimations Kind, bool FromRight = false, bool FromBottom = false) {
    TqvMenuAnimationPlan plan = PlanMenuAnimation(Final, Client, Frame, FromRight, FromBottom, Kind);
    StartMenuAnimation(Window, plan, PatternImage(Client), [this, Window] { Ended.push_back(Window); });
  }

  void Tick() {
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
    TSurface shot = Headless->Snapshot(Window);
    return ColorRefFromPixel(shot.Pixel(X + 1, Y + 1));
  }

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
    ASSERT_EQ(WindowRect(window), Bounds(Final.X, Final.Y, 8 * k + 2, 60 + 8 * k + 2));
    EXPECT_TRUE(IsWindowVisible(window));
    // The bottom-left part of the image: the menu slides down out of its top.
    const int shownFrom = 100 - 8 * k;
    EXPECT_EQ(ClientPixel(window, 0, 0), PatternAt(0, shownFrom));
    EXPECT_EQ(ClientPixel(window, 8 * k - 1, 60 + 8 * k - 1), PatternAt(8 * k - 1, 159));
  }
  EXPECT_TRUE(Ended.empty());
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
  ASSERT_EQ(WindowRect(window), Bounds(Final.X, Final.Y + 170 - 34, 92, 36));
  EXPECT_EQ(ClientPixel(window, 5, 0), PatternAt(5, 0)) << "growing from the bottom: the image's top";
  FinishMenuAnimation(other);
  EXPECT_EQ(AnimatedMenuWindow(), window);
  FinishMenuAnimation(window);
  EXPECT_EQ(AnimatedMenuWindow(), nullptr);
  EXPECT_EQ(WindowRect(window), Bounds(Final.X, Final.Y, 92, 172));
  EXPECT_EQ(ClientPixel(window, 10, 150), PatternAt(10, 150));
  const TRect full = WindowRect(window);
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
  Start(second, client, maUnfold);
  EXPECT_EQ(Ended, std::vector<HWND>{first});
  EXPECT_EQ(WindowRect(first), Bounds(Final.X, Final.Y, 102, 162));
  EXPECT_EQ(AnimatedMenuWindow(), second);

  Tick();
  const TRect frame = WindowRect(second);
  FinishMenuAnimation(second, true);
  EXPECT_EQ(Ended, (std::vector<HWND>{first, second}));
  EXPECT_EQ(AnimatedMenuWindow(), nullptr);
  EXPECT_EQ(WindowRect(second), frame) << "a closing window is not moved";
  DestroyWindow(first);
  DestroyWindow(second);
}

}  // namespace
