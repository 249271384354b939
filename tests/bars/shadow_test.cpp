// The drop shadow: the parts' shape for a window alone and hanging from or
// beside its opener, the alpha ramps and faded corners, the solid fallback,
// the shadow following a flat floating bar, and clicks passing through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "bars/menus/submenu_window.h"
#include "bars/windows/bar_window.h"
#include "bars/items/item_link.h"
#include "bars/shadow.h"
#include "bars/unit.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/color.h"
#include "platform/win/coordinates.h"
#include "platform/win/layered_window.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/settings_change.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/docks_fixture.h"
#include "tests/support/screen_shot.h"

// gtest calls this overload to print a plan when a comparison of plan vectors fails. It shows the
// bounds, the direction and the fade flags.
void PrintTo(const TqvBarShadowPlan& Plan, std::ostream* Out) {
  const TRect& r = Plan.Bounds;
  *Out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ") "
       << (Plan.Vertical ? "vertical" : "horizontal") << " corners " << Plan.Corners;
}

namespace {

constexpr int FadeBoth = sfFadeLeft | sfFadeRight;

// Excluded is the opener's rectangle, which is empty for a floating bar. Window is the window that
// casts the shadow, and Size is the shadow's width. Parts lists the expected plans in order.
struct TPlanCase {
  const char* Name;
  TRect Excluded;
  TRect Window;
  int Size;
  std::vector<TqvBarShadowPlan> Parts;
};

TEST(ShadowPlanTest, PartsForAWindowAloneBelowAboveAndBesideItsOpener) {
  // A traced case, "wider item": the item is (0,0,100,20) and the submenu is (20,20,80,60). The
  // item casts a strip on its right. The submenu's bottom strip is shifted 4 to the right. The
  // part of the item's bottom that the submenu does not cover splits into a left piece fading left
  // and a right piece fading right. The submenu's right strip starts at the item's bottom edge and
  // has no fade, since it joins that strip.
  const TPlanCase cases[] = {
      {"a floating bar: below it from S right of its left edge, right of it from S below its top",
       {}, Rect(100, 100, 200, 150), 4,
       {{Rect(104, 150, 204, 154), false, FadeBoth}, {Rect(200, 104, 204, 150), true, sfFadeTop}}},
      {"the solid fallback is 2 pixels", {}, Rect(100, 100, 200, 150), 2,
       {{Rect(102, 150, 202, 152), false, FadeBoth}, {Rect(200, 102, 202, 150), true, sfFadeTop}}},
      {"a submenu below a narrower item: right of the item, the submenu's bottom and right, none between",
       Rect(10, 0, 60, 20), Rect(10, 20, 150, 120), 4,
       {{Rect(60, 4, 64, 20), true, sfFadeTop},
        {Rect(14, 120, 154, 124), false, FadeBoth},
        {Rect(150, 24, 154, 120), true, sfFadeTop}}},
      {"a submenu below a wider item: the item's bottom beyond the submenu, the submenu's right joined",
       Rect(0, 0, 100, 20), Rect(20, 20, 80, 60), 4,
       {{Rect(100, 4, 104, 20), true, sfFadeTop},
        {Rect(24, 60, 84, 64), false, FadeBoth},
        {Rect(4, 20, 20, 24), false, sfFadeLeft},
        {Rect(80, 20, 104, 24), false, sfFadeRight},
        {Rect(80, 20, 84, 60), true, 0}}},
      {"a submenu above its item: the item is the lower rectangle", Rect(10, 120, 60, 140),
       Rect(10, 20, 150, 120), 4,
       {{Rect(150, 24, 154, 120), true, sfFadeTop},
        {Rect(14, 140, 64, 144), false, FadeBoth},
        {Rect(60, 120, 154, 124), false, sfFadeRight},
        {Rect(60, 120, 64, 140), true, 0}}},
      {"a submenu beside a shorter item, reaching below it", Rect(0, 40, 100, 60), Rect(100, 36, 180, 200), 4,
       {{Rect(180, 40, 184, 200), true, sfFadeTop},
        {Rect(4, 60, 100, 64), false, sfFadeLeft},
        {Rect(104, 200, 184, 204), false, FadeBoth}}},
      {"a submenu beside a taller item, which stands out above and below", Rect(0, 0, 100, 80),
       Rect(100, 20, 180, 60), 4,
       {{Rect(180, 24, 184, 60), true, sfFadeTop},
        {Rect(100, 4, 104, 20), true, sfFadeTop},
        {Rect(4, 80, 104, 84), false, FadeBoth},
        {Rect(100, 60, 104, 80), true, 0},
        {Rect(100, 60, 184, 64), false, sfFadeRight}}},
      {"a submenu left of its item: the submenu is the left rectangle", Rect(100, 40, 200, 60),
       Rect(20, 40, 100, 100), 4,
       {{Rect(200, 44, 204, 60), true, sfFadeTop},
        {Rect(24, 100, 104, 104), false, FadeBoth},
        {Rect(100, 60, 104, 100), true, 0},
        {Rect(100, 60, 204, 64), false, sfFadeRight}}},
  };
  for (const TPlanCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Whole vectors are compared, so both the number of parts and their order are checked.
    EXPECT_EQ(PlanShadowParts(c.Excluded, c.Window, c.Size), c.Parts);
  }
}

// Reads alpha as the top byte of each 32-bit pixel.
std::vector<int> AlphaRow(const TSurface& Image, int Y) {
  std::vector<int> row;
  for (int x = 0; x < Image.Width(); ++x) row.push_back(int(Image.Pixel(x, Y) >> 24));
  return row;
}

std::vector<int> AlphaColumn(const TSurface& Image, int X) {
  std::vector<int> column;
  for (int y = 0; y < Image.Height(); ++y) column.push_back(int(Image.Pixel(X, y) >> 24));
  return column;
}

TEST(ShadowImageTest, AlphaFallsByFifteenOutwardAndFadesTowardTheCorners) {
  TSurface bottom = ShadowPartImage({10, 4}, false, FadeBoth, 4);
  // Moving away from the window, alpha drops by 15 per pixel: 60, 45, 30, 15.
  EXPECT_EQ(AlphaColumn(bottom, 5), (std::vector<int>{60, 45, 30, 15}));
  // Each faded end ramps over five pixels as k/5 of the row's alpha. In row 0 that gives 12..60,
  // and in row 3 (alpha 15) it gives 3..15.
  EXPECT_EQ(AlphaRow(bottom, 0), (std::vector<int>{12, 24, 36, 48, 60, 60, 48, 36, 24, 12}));
  EXPECT_EQ(AlphaRow(bottom, 3), (std::vector<int>{3, 6, 9, 12, 15, 15, 12, 9, 6, 3}));
  // Only alpha varies. The colour channels are all zero.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(bottom.Pixel(x, y) & 0xFFFFFFu, 0u) << "colour at " << x << ", " << y;

  TSurface right = ShadowPartImage({4, 6}, true, sfFadeTop, 4);
  EXPECT_EQ(AlphaRow(right, 5), (std::vector<int>{60, 45, 30, 15}));
  EXPECT_EQ(AlphaColumn(right, 0), (std::vector<int>{12, 24, 36, 48, 60, 60}));

  // Flags of 0 mean no fade, so the column one pixel out stays at 45 all the way along.
  TSurface joined = ShadowPartImage({4, 3}, true, 0, 4);
  EXPECT_EQ(AlphaColumn(joined, 1), (std::vector<int>{45, 45, 45}));
  // A part 3 long with a fade and size 4 comes out as an empty surface.
  EXPECT_TRUE(ShadowPartImage({3, 4}, false, sfFadeLeft, 4).Empty()) << "a faded part shorter than the shadow";
}

// A white form with a flat floating bar of the program over its middle.
class ShadowWindowTest : public DocksTest {
protected:
  // A white form lets shadow pixels be read as drops from 255. The flat style is set because the
  // enhanced style casts no shadow (see the test at 441).
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
    Form->SetColor(clWhite);
    Manager->SetStyle(bmsFlat);
  }

  // UseDisplay changes the global colour depth, so the depth saved at construction is put back.
  void TearDown() override {
    SetScreenColorDepth(FormerDepth);
    DocksTest::TearDown();
  }

  // Switches the headless host's support for layered windows and the colour depth.
  // UpdateScreenBitsPerPixel is called so that code reading the cached depth sees the change.
  void UseDisplay(bool Layered, int Depth) {
    Headless->SetLayeredWindowsSupported(Layered);
    SetScreenColorDepth(Depth);
    UpdateScreenBitsPerPixel();
  }

  // Floats a three-button bar at (200,150) and runs until idle so its window exists and shows. It
  // returns null, after a failed expectation, if the bar's control is not a TqvBarControl.
  TqvBarControl* FloatingBar(const std::string& Caption = "Floating") {
    TqvBar* bar = Bar(Caption);
    for (int i = 0; i < 3; ++i) Link(bar->ItemLinks(), Button(Caption + std::to_string(i)));
    bar->SetFloatLeft(200);
    bar->SetFloatTop(150);
    bar->SetDockingStyle(dsNone);
    bar->SetVisible(true);
    Headless->RunUntilIdle();
    auto* window = dynamic_cast<TqvBarControl*>(bar->Control());
    EXPECT_NE(window, nullptr);
    if (window) {
      EXPECT_EQ(WindowRectOf(window).TopLeft(), Point(200, 150));
    }
    return window;
  }

  static TRect WindowRectOf(TWinControl* Control) {
    TRect r;
    GetWindowRect(Control->Handle(), &r);
    return r;
  }

  // Keeps only parts that have a handle and are visible, in the order of Parts().
  static std::vector<TRect> ShownParts(TqvBarShadow* Shadow) {
    std::vector<TRect> shown;
    for (TqvBarShadowPart* part : Shadow->Parts())
      if (part->HandleAllocated() && IsWindowVisible(part->Handle())) shown.push_back(WindowRectOf(part));
    return shown;
  }

  // No window was made under Window's handle while the log ran.
  bool MadeNoWindow(HWND Window) const {
    for (const TLoggedMessage& m : Headless->MessageLog())
      if (m.Window == Window && m.Message == WM_NCCREATE) return false;
    return true;
  }

  // Initialised when the fixture is constructed, before SetUp changes the depth.
  const int FormerDepth = ScreenColorDepth();
};

TEST_F(ShadowWindowTest, AFlatFloatingBarCastsTwoPartsThatFollowItAndGoWhenItHides) {
  UseDisplay(true, 32);
  TqvBarControl* window = FloatingBar();
  ASSERT_TRUE(window);
  TRect r = WindowRectOf(window);
  // With layered windows at 32 bits the shadow is 4 pixels. The bottom part comes first, shifted 4
  // right; the right part comes second, shifted 4 down.
  EXPECT_EQ(ShownParts(window->Shadow()), (std::vector<TRect>{Rect(r.Left + 4, r.Bottom, r.Right + 4, r.Bottom + 4),
                                                               Rect(r.Right, r.Top + 4, r.Right + 4, r.Bottom)}));
  for (TqvBarShadowPart* part : window->Shadow()->Parts()) {
    EXPECT_EQ(GetParent(part->Handle()), window->Handle()) << "owned by the bar window";
    EXPECT_TRUE(GetWindowLongPtr(part->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  }
  const std::vector<HWND>& stacking = Headless->Stacking();
  auto at = [&](HWND w) { return std::find(stacking.begin(), stacking.end(), w) - stacking.begin(); };
  std::vector<long> below;
  // Offsets of 1 and 2 from the bar in the stacking order put both parts directly under it.
  for (TqvBarShadowPart* part : window->Shadow()->Parts()) below.push_back(at(part->Handle()) - at(window->Handle()));
  std::sort(below.begin(), below.end());
  EXPECT_EQ(below, (std::vector<long>{1, 2})) << "directly below the bar";

  // Moving to (300,250) and widening by 20 makes the bottom part run from 304 to 300+width+20+4.
  SetWindowPos(window->Handle(), nullptr, 300, 250, r.Width() + 20, r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(ShownParts(window->Shadow()),
            (std::vector<TRect>{Rect(304, 250 + r.Height(), 324 + r.Width(), 254 + r.Height()),
                                Rect(320 + r.Width(), 254, 324 + r.Width(), 250 + r.Height())}));

  std::vector<TqvBarShadowPart*> parts = window->Shadow()->Parts();
  // Hiding clears the shadow's part list. The part windows themselves survive, hidden and without
  // a parent.
  ShowWindow(window->Handle(), SW_HIDE);
  EXPECT_FALSE(window->Shadow()->Visible());
  EXPECT_TRUE(window->Shadow()->Parts().empty());
  for (TqvBarShadowPart* part : parts) {
    EXPECT_FALSE(IsWindowVisible(part->Handle()));
    EXPECT_EQ(GetParent(part->Handle()), nullptr) << "kept for the next shadow, owned by no window";
  }

  // The log runs only around the show, so MadeNoWindow tests only whether the parts were reused.
  Headless->StartMessageLog();
  ShowWindow(window->Handle(), SW_SHOWNOACTIVATE);
  Headless->StopMessageLog();
  EXPECT_EQ(window->Shadow()->Parts().size(), 2u);
  for (TqvBarShadowPart* part : window->Shadow()->Parts()) {
    EXPECT_TRUE(std::find(parts.begin(), parts.end(), part) != parts.end()) << "the kept parts serve again";
    EXPECT_TRUE(MadeNoWindow(part->Handle()));
    EXPECT_EQ(GetParent(part->Handle()), window->Handle());
  }
}

// A floating bar in the enhanced style and a docked bar in the flat style both show no parts.
TEST_F(ShadowWindowTest, OnlyTheFlatStyleAndOnlyFloatingWindowsCastShadows) {
  UseDisplay(true, 32);
  Manager->SetStyle(bmsEnhanced);
  TqvBarControl* floating = FloatingBar();
  ASSERT_TRUE(floating);
  EXPECT_FALSE(floating->ShadowVisible());
  EXPECT_TRUE(ShownParts(floating->Shadow()).empty());

  Manager->SetStyle(bmsFlat);
  TqvBar* docked = ToolBar("Docked", 2, dsTop);
  Headless->RunUntilIdle();
  auto* window = dynamic_cast<TqvBarControl*>(docked->Control());
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->ShadowVisible());
  EXPECT_TRUE(ShownParts(window->Shadow()).empty());
}

// With 256 colours or without layered windows the parts are two-pixel
// strips of the button-shadow colour.
TEST_F(ShadowWindowTest, WithoutPerPixelAlphaTheShadowIsTwoSolidPixels) {
  // A flag of true means the 8-bit case. The loop covers two displays: no layered windows at 32
  // bits, and layered windows at 8 bits.
  for (auto [layered, depth] : {std::pair{false, 32}, std::pair{true, 8}}) {
    SCOPED_TRACE(layered ? "8 bits per pixel" : "no layered windows");
    UseDisplay(layered, depth);
    TqvBarControl* window = FloatingBar(layered ? "Deep8" : "Unlayered");
    ASSERT_TRUE(window);
    TRect r = WindowRectOf(window);
    // The fallback offsets and sizes are 2 instead of 4.
    EXPECT_EQ(ShownParts(window->Shadow()), (std::vector<TRect>{Rect(r.Left + 2, r.Bottom, r.Right + 2, r.Bottom + 2),
                                                                 Rect(r.Right, r.Top + 2, r.Right + 2, r.Bottom)}));
    Headless->RunUntilIdle();
    TSurface screen = Headless->ScreenSnapshot();
    const uint32_t shadow = PixelFromColorRef(GetSysColor(COLOR_BTNSHADOW));
    const uint32_t white = PixelFromColorRef(RGB(255, 255, 255));
    // Samples are taken at Left+10 and Top+5, clear of the strips' offset ends.
    for (int y : {r.Bottom, r.Bottom + 1}) EXPECT_EQ(screen.Pixel(r.Left + 10, y), shadow);
    EXPECT_EQ(screen.Pixel(r.Left + 10, r.Bottom + 2), white);
    EXPECT_EQ(screen.Pixel(r.Left + 1, r.Bottom), white) << "the bottom strip starts 2 pixels in";
    for (int x : {r.Right, r.Right + 1}) EXPECT_EQ(screen.Pixel(x, r.Top + 5), shadow);
    EXPECT_EQ(screen.Pixel(r.Right + 2, r.Top + 5), white);
    std::vector<TqvBarShadowPart*> parts = window->Shadow()->Parts();
    // The parts are invalidated with erasing asked for. Exactly one brush fill per part shows that
    // the erase adds no second fill.
    for (TqvBarShadowPart* part : parts) InvalidateRect(part->Handle(), nullptr, true);
    std::size_t fills = BrushFillCount();
    Headless->RunUntilIdle();
    EXPECT_EQ(BrushFillCount() - fills, parts.size()) << "a part painted again is filled once, not erased first";
    // The bar is hidden so that only the next iteration's bar is shown.
    window->Bar()->SetVisible(false);
    Headless->RunUntilIdle();
  }
}

TEST_F(ShadowWindowTest, AClickOnTheShadowReachesTheWindowBelow) {
  UseDisplay(true, 32);
  TqvBarControl* window = FloatingBar();
  ASSERT_TRUE(window);
  TRect r = WindowRectOf(window);
  // This point is one pixel below the bar, inside the bottom part.
  const TPoint onShadow{r.Left + 10, r.Bottom + 1};
  ASSERT_FALSE(ShownParts(window->Shadow()).empty());
  // Hit-testing already skips the parts, so the point resolves to the form.
  EXPECT_EQ(WindowFromPoint(onShadow), Form->Handle());
  Headless->StartMessageLog();
  Headless->Click(onShadow);
  Headless->RunUntilIdle();
  std::vector<UINT> formMessages = Headless->MessagesOf(Form->Handle());
  EXPECT_NE(std::find(formMessages.begin(), formMessages.end(), UINT(WM_LBUTTONDOWN)), formMessages.end());
  for (TqvBarShadowPart* part : window->Shadow()->Parts()) {
    std::vector<UINT> partMessages = Headless->MessagesOf(part->Handle());
    EXPECT_EQ(std::find(partMessages.begin(), partMessages.end(), UINT(WM_LBUTTONDOWN)), partMessages.end());
  }
  Headless->StopMessageLog();
}

// The bottom-right corner over white, as the alpha each pixel took off the
// white (W: the bar window itself).
std::vector<std::string> CornerAlphas(const TSurface& Screen, const TRect& Window) {
  std::vector<std::string> rows;
  for (int y = Window.Bottom - 3; y < Window.Bottom + 5; ++y) {
    std::string row;
    for (int x = Window.Right - 3; x < Window.Right + 5; ++x) {
      char cell[8];
      if (PtInRect(Window, {x, y}))
        std::snprintf(cell, sizeof cell, "%3s", "W");
      else
        std::snprintf(cell, sizeof cell, "%3d", 255 - int(Screen.Pixel(x, y) & 0xFF));
      row += cell;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(ShadowWindowTest, TheCornerFadesOut) {
  UseDisplay(true, 32);
  TqvBarControl* window = FloatingBar();
  ASSERT_TRUE(window);
  Headless->RunUntilIdle();
  // The corner belongs to the bottom part. Its right end fades over the last five pixels, which
  // run from Right-1 to Right+3. Each row's alpha gets scaled, so 45 gives 45, 36, 27, 18, 9.
  // Column Right+4 and row Bottom+4 lie outside the shadow.
  const std::vector<std::string> expected = {
      "  W  W  W 60 45 30 15  0",
      "  W  W  W 60 45 30 15  0",
      "  W  W  W 60 45 30 15  0",
      " 60 60 60 48 36 24 12  0",
      " 45 45 45 36 27 18  9  0",
      " 30 30 30 24 18 12  6  0",
      " 15 15 15 12  9  6  3  0",
      "  0  0  0  0  0  0  0  0",
  };
  EXPECT_EQ(CornerAlphas(Headless->ScreenSnapshot(), WindowRectOf(window)), expected);
  // Saves an image of the screen over the form as shadow.png.
  SaveScreenOver(*Headless, Form->Handle(), "shadow.png");
}

// A flat main menu whose File submenu of three commands opens from the
// keyboard, as the menu's Down key opens it.
class SubMenuShadowTest : public ShadowWindowTest {
protected:
  // The menu is docked on top. EnterMenuMode on the File link makes VK_DOWN open File's submenu.
  void SetUp() override {
    ShadowWindowTest::SetUp();
    UseDisplay(true, 32);
    TqvBar* menu = Bar("Menu");
    menu->SetIsMainMenu(true);
    File = SubItem("File");
    Link(menu->ItemLinks(), File);
    for (const char* name : {"Open", "Save", "Exit"}) Link(File->ItemLinks(), Button(name));
    menu->SetDockingStyle(dsTop);
    menu->SetVisible(true);
    Headless->RunUntilIdle();
    MenuWindow = dynamic_cast<TqvBarControl*>(menu->Control());
    ASSERT_TRUE(MenuWindow);
    MenuWindow->EnterMenuMode(menu->ItemLinks()->Items(0)->Control());
  }

  // Returns null if the key opened no submenu control for File.
  TqvBarSubMenuControl* Open() {
    SendMessage(MenuWindow->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    Headless->RunUntilIdle();
    return dynamic_cast<TqvBarSubMenuControl*>(File->ItemLinks()->BarControl());
  }

  void Close(TqvBarSubMenuControl* SubMenu) {
    SendMessage(SubMenu->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    Headless->RunUntilIdle();
  }

  // The screen right of and below the submenu, where its shadow falls.
  std::vector<uint32_t> ShadowPixels(TqvBarSubMenuControl* SubMenu) const {
    TSurface screen = Headless->ScreenSnapshot();
    TRect r = WindowRectOf(SubMenu);
    std::vector<uint32_t> pixels;
    for (int y = r.Top; y < r.Bottom + 4; ++y)
      for (int x = r.Left; x < r.Right + 4; ++x)
        if (!PtInRect(r, {x, y})) pixels.push_back(screen.Pixel(x, y));
    return pixels;
  }

  TqvBarSubItem* File = nullptr;
  TqvBarControl* MenuWindow = nullptr;
};

TEST_F(SubMenuShadowTest, ASubmenuOpenedAgainCastsItsShadowThroughTheWindowsOfTheLastOpen) {
  TqvBarSubMenuControl* subMenu = Open();
  ASSERT_TRUE(subMenu);
  // These are the three parts planned for a submenu below a narrower item.
  ASSERT_EQ(subMenu->Shadow()->Parts().size(), 3u) << "right of the item, the submenu's bottom and right";
  const std::vector<uint32_t> firstPixels = ShadowPixels(subMenu);
  Close(subMenu);

  Headless->StartMessageLog();
  subMenu = Open();
  Headless->StopMessageLog();
  ASSERT_TRUE(subMenu);
  ASSERT_EQ(subMenu->Shadow()->Parts().size(), 3u);
  for (TqvBarShadowPart* part : subMenu->Shadow()->Parts()) {
    EXPECT_TRUE(MadeNoWindow(part->Handle()));
    EXPECT_EQ(GetParent(part->Handle()), subMenu->Handle());
  }
  // Matching pixels show that the reused parts sit and blend as they did before.
  EXPECT_EQ(ShadowPixels(subMenu), firstPixels);
  Close(subMenu);
}

// Without per-pixel alpha the parts are painted strips: a part shown again
// at its size shows the strip it kept, until the shadow colour changes.
TEST_F(SubMenuShadowTest, SolidPartsOpenedAgainShowTheStripsTheyPaintedUntilTheColourChanges) {
  // With no layered windows, the parts are solid 2-pixel strips.
  UseDisplay(false, 32);
  TqvBarSubMenuControl* subMenu = Open();
  ASSERT_TRUE(subMenu);
  const std::vector<uint32_t> firstPixels = ShadowPixels(subMenu);
  Close(subMenu);
  // Counts frame and client paints of the current parts in the log.
  auto partPaints = [&](TqvBarSubMenuControl* Menu) {
    int paints = 0;
    for (TqvBarShadowPart* part : Menu->Shadow()->Parts())
      for (const TLoggedMessage& m : Headless->MessageLog())
        paints += m.Window == part->Handle() && (m.Message == WM_PAINT || m.Message == WM_NCPAINT);
    return paints;
  };

  Headless->StartMessageLog();
  subMenu = Open();
  Headless->StopMessageLog();
  ASSERT_TRUE(subMenu);
  ASSERT_EQ(subMenu->Shadow()->Parts().size(), 3u);
  // No paints means the strips kept from the first open show as they were.
  EXPECT_EQ(partPaints(subMenu), 0);
  EXPECT_EQ(ShadowPixels(subMenu), firstPixels);
  Close(subMenu);

  SetSysColor(COLOR_BTNSHADOW, RGB(0, 0, 255));
  BroadcastSysColorChange();
  Headless->RunUntilIdle();
  // The log is cleared so that messages from the colour change are not counted.
  Headless->ClearMessageLog();
  Headless->StartMessageLog();
  subMenu = Open();
  Headless->StopMessageLog();
  ASSERT_TRUE(subMenu);
  // Each of the three parts is painted twice.
  EXPECT_EQ(partPaints(subMenu), 6) << "each part's frame and client painted again";
  TRect r = WindowRectOf(subMenu);
  // This pixel lies in the right part and now has the new colour.
  EXPECT_EQ(Headless->ScreenSnapshot().Pixel(r.Right, r.Bottom - 2), PixelFromColorRef(RGB(0, 0, 255)));
  Close(subMenu);
  ResetSysColors();
  BroadcastSysColorChange();
}

// The parts blend over whatever lies below at the time they show.
TEST_F(SubMenuShadowTest, AShadowOpenedAgainShowsWhatLiesBelowItNow) {
  // Opening and closing once creates parts for the next open to reuse, before the background
  // changes.
  Close(Open());
  const COLORREF below = RGB(200, 100, 40);
  Form->SetColor(TColor(below));
  Headless->RunUntilIdle();
  TqvBarSubMenuControl* subMenu = Open();
  ASSERT_TRUE(subMenu);
  TRect r = WindowRectOf(subMenu);
  // Alpha 60 leaves 195/255 of each channel, so red is about 152. The tolerance of 1 absorbs
  // rounding.
  const uint32_t shaded = Headless->ScreenSnapshot().Pixel(r.Right, r.Bottom - 2);
  // 60 of 255 taken off each channel of what lies below.
  EXPECT_NEAR(GetRValue(ColorRefFromPixel(shaded)), 200 * 195 / 255, 1);
  EXPECT_NEAR(GetGValue(ColorRefFromPixel(shaded)), 100 * 195 / 255, 1);
  EXPECT_NEAR(GetBValue(ColorRefFromPixel(shaded)), 40 * 195 / 255, 1);
  Close(subMenu);
}

// Showing a part is one placement, with no message the part does not need:
// at the place of the last open, nothing but the placement; at another
// place, the move it tells the part's control. The shadow looks the same.
TEST_F(SubMenuShadowTest, EachPartShowsByOnePlacement) {
  TqvBarSubItem* edit = SubItem("Edit");
  Link(MenuWindow->Bar()->ItemLinks(), edit);
  // Edit lists the same three buttons, so its submenu and parts match File's in size but open at
  // another place.
  for (int i = 0; i < 3; ++i) Link(edit->ItemLinks(), File->ItemLinks()->Items(i)->Item());
  Headless->RunUntilIdle();
  TqvBarSubMenuControl* subMenu = Open();
  ASSERT_TRUE(subMenu);
  const std::vector<uint32_t> firstPixels = ShadowPixels(subMenu);
  Close(subMenu);
  struct TCase {
    const char* Name;
    TqvBarSubItem* Item;
    std::vector<UINT> PartMessages;
  };
  const TCase cases[] = {
      {"opened again in place", File, {WM_WINDOWPOSCHANGED}},
      {"opened elsewhere, the parts of the same size", edit, {WM_WINDOWPOSCHANGED, WM_MOVE}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Menu mode moves to the case's item, so VK_DOWN opens that item's submenu.
    MenuWindow->EnterMenuMode(c.Item->Links(0)->Control());
    Headless->ClearMessageLog();
    Headless->StartMessageLog();
    SendMessage(MenuWindow->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    Headless->RunUntilIdle();
    Headless->StopMessageLog();
    subMenu = dynamic_cast<TqvBarSubMenuControl*>(c.Item->ItemLinks()->BarControl());
    ASSERT_TRUE(subMenu);
    ASSERT_EQ(subMenu->Shadow()->Parts().size(), 3u);
    for (TqvBarShadowPart* part : subMenu->Shadow()->Parts())
      EXPECT_EQ(Headless->MessagesOf(part->Handle()), c.PartMessages);
    // Over white, the band around Edit's submenu matches File's.
    EXPECT_EQ(ShadowPixels(subMenu), firstPixels);
    Close(subMenu);
  }
}

}  // namespace
