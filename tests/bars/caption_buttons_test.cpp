// The main-menu bar's caption buttons: their block at the end of the line
// (one line, a wrapping bar's last row or a row of their own, stacked on a
// vertical bar), the lone close button's room, painting and press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/windows/bar_layout.h"
#include "bars/windows/caption_buttons.h"
#include "platform/win/metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/client_picture.h"
#include "tests/bars/docks_fixture.h"

namespace {

// Count links for PlaceBarLinks, each 23 long and 22 thick unless given. For example, three links
// take 69 pixels along the line.
std::vector<TqvBarLayoutLink> Links(int Count, int Length = 23, int Thickness = 22) {
  std::vector<TqvBarLayoutLink> links(static_cast<size_t>(Count));
  for (auto& link : links) {
    link.Length = Length;
    link.Thickness = Thickness;
  }
  return links;
}

class CaptionButtonLayout : public HeadlessAppTest {};

TEST_F(CaptionButtonLayout, TheBlockStandsAtTheEndOfTheLine) {
  // One button is 16 by 14. Three buttons across make 16 + 16 + 2 + 16 = 50, and stacked they make
  // 14 + 14 + 2 + 14 = 44.
  ASSERT_EQ(CaptionButtonSize(), (TSize{16, 14}));
  ASSERT_EQ(CaptionButtonsBlock(true, false), (TSize{50, 14}));
  ASSERT_EQ(CaptionButtonsBlock(true, true), (TSize{16, 44}));
  struct Case {
    const char* Name;
    TSize Client;
    bool CanWrap;
    bool Vertical;
    int Links;
    TSize Buttons;
    TRect Expected;
  };
  // On one 22-high line the block sits at 100 − 16 = 84, with top 4 = (22 − 14) / 2. Three
  // wrapping links end at 69, and 69 + 16 fits in 100, so the block keeps the last row. Four links
  // end at 92, and 92 + 16 = 108 does not fit, so the block drops to the next row at top 22.
  // Stacked, it ends at the bottom: 100 − 44 = 56.
  const Case cases[] = {
      {"one line, centred across", {100, 22}, false, false, 3, {16, 14}, Bounds(84, 4, 16, 14)},
      {"a wrapped last row with room takes them", {100, 60}, true, false, 3, {16, 14}, Bounds(84, 4, 16, 14)},
      {"a full last row leaves them a row of their own", {100, 60}, true, false, 4, {16, 14}, Bounds(84, 22, 16, 14)},
      {"no links: the first row", {100, 60}, true, false, 0, {16, 14}, Bounds(84, 0, 16, 14)},
      {"stacked at the bottom of a vertical bar's last column", {60, 100}, true, true, 2, {16, 44},
       Bounds(41, 56, 16, 44)},
  };
  for (const Case& c : cases) {
    std::vector<TqvBarLayoutLink> links = Links(c.Links);
    TqvBarLine line;
    line.Client = c.Client;
    line.CanWrap = c.CanWrap;
    line.Vertical = c.Vertical;
    line.CaptionButtons = c.Buttons;
    EXPECT_EQ(PlaceBarLinks(links, line), c.Expected) << c.Name;
  }
}

TEST_F(CaptionButtonLayout, LinksLeaveTheButtonsTheirRoom) {
  TqvBarLine oneLine;
  oneLine.Client = {100, 22};
  oneLine.CaptionButtons = {16, 14};
  std::vector<TqvBarLayoutLink> links = Links(4);
  PlaceBarLinks(links, oneLine);
  EXPECT_FALSE(IsRectEmpty(links[2].Rect));
  // Wrapping bar: the right-aligned second link ends at 100 − 16 = 84, so it starts at 84 − 23 =
  // 61.
  EXPECT_TRUE(IsRectEmpty(links[3].Rect)) << "69 + 23 passes the 84 pixels the buttons leave";

  TqvBarLine wrapping;
  wrapping.Client = {100, 60};
  wrapping.CanWrap = true;
  wrapping.CaptionButtons = {16, 14};
  links = Links(2);
  links[1].Align = iaRight;
  PlaceBarLinks(links, wrapping);
  EXPECT_EQ(links[1].Rect, Bounds(61, 0, 23, 22)) << "a right-aligned last link stops before the buttons";
}

TEST_F(CaptionButtonLayout, ThreeButtonsTheCloseTwoPixelsApart) {
  auto rects = [](bool Vertical) {
    std::vector<TRect> placed;
    for (const TqvCaptionButton& b : PlaceCaptionButtons(Bounds(0, 0, 50, 44), true, Vertical)) placed.push_back(b.Rect);
    return placed;
  };
  // Across, the buttons start at 0, 16 and 34: the close button is 2 pixels after 32. Stacked,
  // they start at 0, 14 and 30. With false as the second argument only the close button is placed.
  EXPECT_EQ(rects(false), (std::vector<TRect>{Bounds(0, 0, 16, 14), Bounds(16, 0, 16, 14), Bounds(34, 0, 16, 14)}));
  EXPECT_EQ(rects(true), (std::vector<TRect>{Bounds(0, 0, 16, 14), Bounds(0, 14, 16, 14), Bounds(0, 30, 16, 14)}));
  std::vector<TqvCaptionButton> lone = PlaceCaptionButtons(Bounds(5, 5, 16, 14), false, false);
  ASSERT_EQ(lone.size(), 1u);
  EXPECT_EQ(lone[0].Kind, TqvCaptionButtonKind::Close);
  EXPECT_EQ(CaptionButtonCommand(TqvCaptionButtonKind::Minimize), UINT(SC_MINIMIZE));
  EXPECT_EQ(CaptionButtonCommand(TqvCaptionButtonKind::Restore), UINT(SC_RESTORE));
  EXPECT_EQ(CaptionButtonCommand(TqvCaptionButtonKind::Close), UINT(SC_CLOSE));
}

class CaptionButtonsTest : public DocksTest {
protected:
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
  }

  // Builds the main menu with Links submenu links, docks it on top and shows it, then runs until
  // idle so its window is laid out.
  TqvBar* MainMenu(int Links) {
    TqvBar* bar = Bar("Menu");
    bar->SetIsMainMenu(true);
    for (int i = 0; i < Links; ++i) Link(bar->ItemLinks(), SubItem("Menu" + std::to_string(i)));
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    Headless->RunUntilIdle();
    return bar;
  }

  // Gives null if the bar's control is not a TqvBarControl.
  static TqvBarControl* WindowOf(const TqvBar* Bar) { return dynamic_cast<TqvBarControl*>(Bar->Control()); }

  static TPoint OnScreen(TqvBarControl* Window, TPoint Client) { return Window->ClientToScreen(Client); }

  std::vector<std::string> Pictured(TqvBarControl* Window, const TRect& R) {
    return ClientPicture(*Headless, Window, R);
  }
};

TEST_F(CaptionButtonsTest, TheLoneCloseButtonTakesTheEndOfTheMenuLine) {
  TqvBar* menu = MainMenu(3);
  TqvBarControl* window = WindowOf(menu);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->CaptionButtons().empty());
  EXPECT_EQ(window->CaptionButtonWidth(), 0);

  Manager->SetShowCloseButton(true);
  Headless->RunUntilIdle();
  // The window is fetched anew after the setting rather than trusting the earlier pointer.
  window = WindowOf(menu);
  EXPECT_TRUE(window->ShowsCloseButton());
  EXPECT_FALSE(window->ShowsMDIButtons());
  std::vector<TqvCaptionButton> buttons = window->CaptionButtons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].Kind, TqvCaptionButtonKind::Close);
  EXPECT_TRUE(buttons[0].Enabled);
  // The block ends at the client width, less the mark's size when the bar shows a mark. Its width
  // is the one 16-pixel button.
  EXPECT_EQ(buttons[0].Rect.Right, window->ClientWidth() - (window->MarkExists() ? BarMarkSize : 0))
      << "at the end of the line, before the mark";
  EXPECT_GE(window->ClientHeight(), buttons[0].Rect.Bottom);
  EXPECT_EQ(window->CaptionButtonWidth(), 16);

  Manager->SetShowCloseButton(false);
  Headless->RunUntilIdle();
  EXPECT_TRUE(WindowOf(menu)->CaptionButtons().empty());
}

TEST_F(CaptionButtonsTest, ItRunsOnlyWhenReleasedOverItAndHoldsTheKeysMeanwhile) {
  Manager->SetShowCloseButton(true);
  TqvBar* menu = MainMenu(2);
  TqvBarControl* window = WindowOf(menu);
  int clicks = 0;
  // The handler captures clicks by reference, so it is cleared at the end of the test.
  Manager->OnCloseButtonClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Manager);
    ++clicks;
  };
  TRect close = window->CaptionButtons()[0].Rect;
  TPoint over = OnScreen(window, {close.Left + 4, close.Top + 4});
  bool pressed = false;
  int pushedOver = -2, pushedOff = -2;
  // The steps run in order while the press is held. The first sees the press taken and button 0
  // pushed. The second moves 30 pixels left of the button, and the third finds no button pushed.
  // The release then falls beside the button, so it must not click.
  PressAndRun(over, {[&] {
                       pressed = CaptionButtonPressed();
                       pushedOver = PushedCaptionButton(window);
                     },
                     [&] { Headless->MoveMouse(OnScreen(window, {close.Left - 30, close.Top})); },
                     [&] { pushedOff = PushedCaptionButton(window); }});
  EXPECT_TRUE(pressed);
  EXPECT_EQ(pushedOver, 0);
  EXPECT_EQ(pushedOff, -1) << "moved off, it is drawn up again";
  EXPECT_EQ(clicks, 0) << "released beside it";
  EXPECT_FALSE(CaptionButtonPressed());

  // A plain press and release over the button clicks once, and the bar keeps the same window.
  PressAndRun(over, {});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(WindowOf(menu), window) << "the press dragged nothing";
  Manager->OnCloseButtonClick = nullptr;
}

TEST_F(CaptionButtonsTest, TheCloseButtonPaintedRaisedFlatAndPushed) {
  Manager->SetShowCloseButton(true);
  TqvBar* menu = MainMenu(1);
  TqvBarControl* window = WindowOf(menu);
  Application->ProcessMessages();
  TRect close = window->CaptionButtons()[0].Rect;
  // The 16 by 14 raised picture, read through ClientPicture's letters.
  EXPECT_EQ(Pictured(window, close),
            (std::vector<std::string>{"wwwwwwwwwwwwwwwk", "w.............dk", "w.............dk", "w...##....##..dk",
                                      "w....##..##...dk", "w.....####....dk", "w......##.....dk", "w.....####....dk",
                                      "w....##..##...dk", "w...##....##..dk", "w.............dk", "w.............dk",
                                      "wddddddddddddddk", "kkkkkkkkkkkkkkkk"}))
      << "the platform's caption close picture";

  Manager->SetFlatCloseButton(true);
  Headless->RunUntilIdle();
  Application->ProcessMessages();
  // The window and the button rectangle are read again after the flat setting.
  window = WindowOf(menu);
  close = window->CaptionButtons()[0].Rect;
  EXPECT_EQ(Pictured(window, close),
            (std::vector<std::string>{"wwwwwwwwwwwwwwwd", "wddddddddddddddd", "wd............dd", "wd..##....##..dd",
                                      "wd...##..##...dd", "wd....####....dd", "wd.....##.....dd", "wd....####....dd",
                                      "wd...##..##...dd", "wd..##....##..dd", "wd............dd", "wd............dd",
                                      "wddddddddddddddd", "dddddddddddddddd"}))
      << "flat inside a raised one-pixel frame";

  std::vector<std::string> pushed;
  // The picture is taken while the button is held. Its cross sits one column right and one row
  // down from the unpressed pictures.
  PressAndRun(OnScreen(window, {close.Left + 4, close.Top + 4}), {[&] {
                Application->ProcessMessages();
                pushed = Pictured(window, close);
              }});
  EXPECT_EQ(pushed,
            (std::vector<std::string>{"dddddddddddddddw", "dddddddddddddddw", "dd............dw", "dd............dw",
                                      "dd...##....##.dw", "dd....##..##..dw", "dd.....####...dw", "dd......##....dw",
                                      "dd.....####...dw", "dd....##..##..dw", "dd...##....##.dw", "dd............dw",
                                      "dddddddddddddddw", "wwwwwwwwwwwwwwww"}))
      << "pushed: the frame sunken, the picture one pixel in";
}

}  // namespace
