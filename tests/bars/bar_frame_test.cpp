// The bar window's frame on the headless backend: the caption's parts and
// where a point falls, the frame each docking style adds, the caption that
// drags and (double-clicked) docks a bar, the close button, and a trip of a
// toolbar through every dock with its layout stored and read back.
#include "tests/bars/docks_fixture.h"

#include <map>
#include <string>
#include <vector>

#include "bars/windows/floating_caption.h"
#include "bars/items/action_link.h"
#include "platform/core/actions.h"
#include "bars/windows/bar_window.h"
#include "bars/docking/dock_control.h"
#include "bars/items/edit_control.h"
#include "bars/items/edit_item.h"
#include "platform/controls/cursors.h"
#include "platform/controls/screen.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/window_pos.h"

namespace {

class BarCaptionLayoutTest : public HeadlessAppTest {};

TEST_F(BarCaptionLayoutTest, TheCaptionsPartsAndWhereAPointFalls) {
  // Every rectangle below follows from these two metrics: a 4-pixel frame and a 15-pixel small
  // caption.
  ASSERT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
  ASSERT_EQ(GetSystemMetrics(SM_CYSMCAPTION), 15);
  const TSize window{100, 60};
  // A 100 by 60 window laid out in both looks with both buttons; the first flag selects the flat
  // look.
  const TqvBarCaptionLayout flat = FloatingCaptionLayout(window, true, true, true);
  const TqvBarCaptionLayout standard = FloatingCaptionLayout(window, false, true, true);
  // The caption sits inside the 4-pixel frame: left 4, right 100 - 4 = 96, and 15 high from top 4
  // to 19.
  EXPECT_EQ(flat.Caption, (TRect{4, 4, 96, 19}));
  EXPECT_EQ(flat.Close, (TRect{81, 4, 96, 19})) << "a square as high as the caption at its right end";
  // 80 is one pixel short of the close button's left edge at 81, and 80 - 15 = 65 keeps the mark
  // as wide as the caption is high.
  EXPECT_EQ(flat.Mark, (TRect{65, 4, 80, 19})) << "flat: left of the close button, one pixel apart";
  // The text starts two pixels in from the caption's left end at 4.
  EXPECT_EQ(flat.Text, (TRect{6, 4, 65, 19})) << "flat: the text stops at the mark";
  EXPECT_EQ(standard.Mark, (TRect{4, 4, 17, 19})) << "other looks: 13 pixels at the left end";
  // Standard text starts three pixels after the mark's right end at 17 and stops at the close
  // button's left edge, 81.
  EXPECT_EQ(standard.Text, (TRect{20, 4, 81, 19})) << "other looks: the text follows the mark";
  // With the last two flags false, neither button gets room, so the text runs from 6 to the
  // caption's right end at 96.
  const TqvBarCaptionLayout bare = FloatingCaptionLayout(window, true, false, false);
  EXPECT_TRUE(IsRectEmpty(bare.Close));
  EXPECT_TRUE(IsRectEmpty(bare.Mark));
  EXPECT_EQ(bare.Text, (TRect{6, 4, 96, 19}));

  // The client area of this window under the enhanced floating insets {8, 21, 8, 5}: 100 - 8 = 92
  // and 60 - 5 = 55.
  const TRect client{8, 21, 92, 55};
  struct Case {
    const char* Name;
    bool Flat;
    TPoint Point;
    TqvFloatingPart Expected;
  };
  // Each corner point goes to the edge whose band it lies in. (1, 1) is in the top band, while (1,
  // 10) is below it and only in the left band. (6, 30) lies between the 4-pixel frame and the
  // client's left at 8, so it counts as caption. x 100 equals the width and so lies outside.
  const Case cases[] = {
      {"a top corner in the top frame sizes the top", true, {1, 1}, TqvFloatingPart::TopEdge},
      {"a top corner in the side frame sizes the side", true, {1, 10}, TqvFloatingPart::LeftEdge},
      {"a bottom corner in the bottom frame", true, {98, 58}, TqvFloatingPart::BottomEdge},
      {"the right frame", true, {98, 30}, TqvFloatingPart::RightEdge},
      {"the close button", true, {88, 10}, TqvFloatingPart::Close},
      {"the flat mark", true, {70, 10}, TqvFloatingPart::Mark},
      {"the standard mark", false, {10, 10}, TqvFloatingPart::Mark},
      {"the caption's free part", true, {40, 10}, TqvFloatingPart::Caption},
      {"the margin beside the client area", true, {6, 30}, TqvFloatingPart::Caption},
      {"the client area", true, {40, 30}, TqvFloatingPart::Client},
      {"beyond the window", true, {100, 10}, TqvFloatingPart::Outside},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FloatingPartAt(c.Flat ? flat : standard, window, client, c.Point), c.Expected) << c.Name;
}

class BarFrameTest : public DocksTest {
protected:
  // Every test here uses the program's bar windows.
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
  }

  // Hides the base fixture's WindowOf with a cast to the program's window class; the result is
  // null when the bar has no such window.
  static TqvBarControl* WindowOf(const TqvBar* Bar) { return dynamic_cast<TqvBarControl*>(Bar->Control()); }

  // Floats the bar at form point (250, 150) and idles so its window exists before use; buttons are
  // named after the caption.
  TqvBar* FloatingBar(const std::string& Caption, int Links) {
    TqvBar* bar = Bar(Caption);
    for (int i = 0; i < Links; ++i) Link(bar->ItemLinks(), Button(Caption + std::to_string(i)));
    TPoint at = Form->ClientToScreen({250, 150});
    bar->SetFloatLeft(at.X);
    bar->SetFloatTop(at.Y);
    bar->SetVisible(true);
    Headless->RunUntilIdle();
    return bar;
  }

  // A point of the bar's window, from its top-left corner, on the screen.
  static TPoint OnWindow(const TqvBar* Bar, TPoint Inside) {
    TRect window;
    // GetWindowRect gives the whole window including its frame, so Inside is measured from the
    // outer corner, not from the client area.
    GetWindowRect(WindowOf(Bar)->Handle(), &window);
    return {window.Left + Inside.X, window.Top + Inside.Y};
  }
  static TPoint OnCaption(const TqvBar* Bar) {
    TRect caption = WindowOf(Bar)->CaptionLayout().Caption;
    // 20 pixels in from the caption's left end clears the standard look's 13-pixel mark at that
    // end.
    return OnWindow(Bar, {caption.Left + 20, caption.Top + 5});
  }
  // The grip (docked) or the caption (floating).
  static TPoint DragPoint(const TqvBar* Bar) {
    return WindowOf(Bar)->IsDockedBar() ? OnWindow(Bar, {3, 3}) : OnCaption(Bar);
  }

  void DoubleClick(TPoint At) {
    // The first click comes from PressAndRun. A second press and release follow at the same place
    // with no move between them.
    PressAndRun(At, {});
    Headless->ButtonDown();
    Headless->ButtonUp();
    Headless->RunUntilIdle();
  }

  int HitTest(const TqvBar* Bar, TPoint Inside) {
    // WM_NCHITTEST takes screen coordinates, hence the conversion through OnWindow.
    return int(SendMessage(WindowOf(Bar)->Handle(), WM_NCHITTEST, 0, PointToLParam(OnWindow(Bar, Inside))));
  }
};

TEST_F(BarFrameTest, EachDockingStyleHasItsFrameAroundTheClientArea) {
  struct Case {
    const char* Name;
    TqvBarManagerStyle Look;
    TqvBarDockingStyle Style;
    TqvFrameInsets Expected;
  };
  // Docked insets depend on the manager's grip size, so the expected values are built from it.
  const int grip = Manager->GripSize();
  // A docked bar puts its grip across its length: a top bar widens its left inset, a left bar its
  // top inset. The flat floating top is 4 of frame plus 15 of caption, which is 19.
  const Case cases[] = {
      {"top: the grip on the left", bmsEnhanced, dsTop, {2 + grip, 2, 2, 2}},
      {"left: the grip on top", bmsEnhanced, dsLeft, {2, 2 + grip, 2, 2}},
      {"floating: frame, caption and margins", bmsEnhanced, dsNone, {8, 21, 8, 5}},
      {"floating flat: frame and caption", bmsFlat, dsNone, {4, 19, 4, 4}},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Manager->SetStyle(c.Look);
    // FloatingBar names its buttons after the caption, so each case gets a new caption.
    std::string caption = "Frame" + std::to_string(made++) + "x";
    TqvBar* bar = c.Style == dsNone ? FloatingBar(caption, 2) : ToolBar(caption, 2, c.Style);
    ASSERT_NE(WindowOf(bar), nullptr);
    EXPECT_EQ(bar->FrameInsets(c.Style), c.Expected);
    TqvBarControl* window = WindowOf(bar);
    TRect bounds;
    GetWindowRect(window->Handle(), &bounds);
    // The client origin measured against the outer rectangle gives the left and top insets. The
    // width and height differences give the totals.
    TPoint client = window->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(client.X - bounds.Left, c.Expected.Left);
    EXPECT_EQ(client.Y - bounds.Top, c.Expected.Top);
    EXPECT_EQ(bounds.Width() - window->ClientWidth(), bar->FrameSizeHorz(c.Style));
    EXPECT_EQ(bounds.Height() - window->ClientHeight(), bar->FrameSizeVert(c.Style));
    // Freed so each case measures only its own bar.
    bar->Free();
  }
}

TEST_F(BarFrameTest, TheWindowAnswersItsOwnPartsAsClientAndRemembersWhatTheyWere) {
  TqvBar* floating = FloatingBar("Float", 2);
  TqvBar* docked = ToolBar("Docked", 2, dsTop);
  TqvBarControl* window = WindowOf(floating);
  TRect link = floating->ItemLinks()->Items(0)->ItemRect();
  TPoint client = window->ClientToScreen(TPoint{0, 0});
  // Turns the first link's rectangle into a point measured from the outer corner. The client
  // origin minus the floating window's Left is its left inset, 8 in the enhanced look, and 3 more
  // pixels lands inside the link.
  TPoint onLink{client.X - window->Left() + link.Left + 3, client.Y - window->Top() + link.Top + 3};
  TRect close = window->CaptionLayout().Close;
  TRect dockedLink = docked->ItemLinks()->Items(0)->ItemRect();
  struct Case {
    const char* Name;
    TqvBar* Bar;
    TPoint Inside;
    int Answer;
    int Recorded;
  };
  // Answer is what WM_NCHITTEST returns, and Recorded is what the window keeps in LastHitTest.
  // Caption and grip answer HTCLIENT so the window handles the drag itself, while it remembers
  // HTCAPTION. A corner answers one edge only, and for a top-docked bar 2 + GripSize is the left
  // inset.
  const Case cases[] = {
      {"the caption drags", floating, {30, 8}, HTCLIENT, HTCAPTION},
      {"a link is the links'", floating, onLink, HTCLIENT, HTCLIENT},
      {"the close button", floating, {close.Left + 3, close.Top + 3}, HTCLOSE, HTCLOSE},
      {"a sizing edge", floating, {1, 30}, HTLEFT, HTLEFT},
      {"a corner sizes along one edge", floating, {window->Width() - 1, window->Height() - 1}, HTBOTTOM, HTBOTTOM},
      {"the grip drags", docked, {3, 3}, HTCLIENT, HTCAPTION},
      {"a docked link", docked, {2 + Manager->GripSize() + dockedLink.Left + 3, 5}, HTCLIENT, HTCLIENT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTest(c.Bar, c.Inside), c.Answer) << c.Name;
    EXPECT_EQ(WindowOf(c.Bar)->LastHitTest(), c.Recorded) << c.Name;
  }
  // Moving onto the grip changes the cursor even though the grip answers HTCLIENT.
  Headless->MoveMouse(OnWindow(docked, {3, 3}));
  Headless->RunUntilIdle();
  EXPECT_EQ(GetCursor(), Screen->Cursors(crSizeAll)) << "the grip shows the size-all cursor";

  Manager->SetStyle(bmsFlat);
  TqvBar* flat = FloatingBar("Flat", 2);
  close = WindowOf(flat)->CaptionLayout().Close;
  // In the flat look the close button answers HTCLIENT too, while LastHitTest still tells that it
  // was the close button.
  EXPECT_EQ(HitTest(flat, {close.Left + 3, close.Top + 3}), HTCLIENT) << "the flat close button is the bar's own";
  EXPECT_EQ(WindowOf(flat)->LastHitTest(), HTCLOSE);
}

TEST_F(BarFrameTest, TheCloseButtonClosesOnlyWhenReleasedOverIt) {
  for (TqvBarManagerStyle look : {bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(look == bmsFlat ? "flat" : "enhanced");
    Manager->SetStyle(look);
    TqvBar* bar = FloatingBar(look == bmsFlat ? "Flat" : "Enhanced", 2);
    std::vector<TqvBar*> closed;
    // The handler captures this iteration's closed vector, so it is cleared at the end, before
    // that vector goes out of scope.
    Manager->OnBarClose = [&](TqvBarManager*, TqvBar* Bar) { closed.push_back(Bar); };
    TRect close = WindowOf(bar)->CaptionLayout().Close;
    TPoint overClose = OnWindow(bar, {close.Left + 4, close.Top + 4});

    if (look == bmsFlat) {
      Headless->MoveMouse(overClose);
      Headless->RunUntilIdle();
      // Here 1 is the hot state; below, 2 is pressed and 0 plain.
      EXPECT_EQ(WindowOf(bar)->CloseButtonState(), 1) << "hot under the pointer";
    }
    int pressedState = -1;
    // The first step reads the state while the button is held. The second moves 20 pixels above
    // and left of the window before the release.
    PressAndRun(overClose, {[&] { pressedState = WindowOf(bar)->CloseButtonState(); },
                            [&] { Headless->MoveMouse(OnWindow(bar, {-20, -20})); }});
    EXPECT_EQ(pressedState, 2);
    EXPECT_TRUE(bar->Visible()) << "released beside the button";
    ASSERT_NE(WindowOf(bar), nullptr);
    EXPECT_EQ(WindowOf(bar)->CloseButtonState(), 0);
    EXPECT_TRUE(closed.empty());

    // Pressed again at once: a double click on the button presses it too.
    PressAndRun(overClose, {});
    // A release over the button hides the bar, drops its window and raises OnBarClose once with
    // that bar.
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(bar->Control(), nullptr);
    EXPECT_EQ(closed, std::vector<TqvBar*>{bar});
    Manager->OnBarClose = nullptr;
    bar->Free();
  }
}

TEST_F(BarFrameTest, AToolbarTravelsThroughEveryDockFloatsIsSizedAndDocksBackByDoubleClick) {
  TqvBar* bar = ToolBar("Tools", 6, dsTop);
  // The trip starts in the top dock, visits the other three sides and ends in the top dock again.
  const TqvBarDockingStyle trip[] = {dsLeft, dsBottom, dsRight, dsTop};
  // Each target is a form client point near the matching edge, taken as lying over that dock.
  const std::map<TqvBarDockingStyle, TPoint> target = {{dsLeft, Form->ClientToScreen({5, 200})},
                                                       {dsBottom, Form->ClientToScreen({300, 395})},
                                                       {dsRight, Form->ClientToScreen({595, 200})},
                                                       {dsTop, Form->ClientToScreen({300, 5})}};
  for (TqvBarDockingStyle style : trip) {
    SCOPED_TRACE(int(style));
    TPoint to = target.at(style);
    // DragPoint picks the grip while the bar is docked, so each leg drags the bar straight from
    // one dock to the next.
    PressAndRun(DragPoint(bar), {[&] { Headless->MoveMouse(to); }});
    EXPECT_EQ(bar->DockingStyle(), style);
    ASSERT_NE(WindowOf(bar), nullptr);
    EXPECT_EQ(WindowOf(bar)->Parent(), Dock(style));
    EXPECT_EQ(Dock(style)->RowCount(), 1);
  }

  TPoint away = Form->ClientToScreen({300, 200});
  PressAndRun(DragPoint(bar), {[&] { Headless->MoveMouse(away); }});
  ASSERT_EQ(bar->DockingStyle(), dsNone);
  TqvBarControl* window = WindowOf(bar);
  EXPECT_EQ(window->Parent(), nullptr);
  const int floatingWidth = window->Width(), floatingHeight = window->Height();
  ASSERT_GT(floatingHeight, floatingWidth) << "it left a side dock as a column";

  // The right edge dragged right: the width snaps to whole links and the
  // links need fewer rows.
  TPoint rightEdge = OnWindow(bar, {window->Width() - 2, window->Height() / 2});
  // Pressed 2 pixels inside the right edge and moved 60 pixels to the right.
  PressAndRun(rightEdge, {[&] { Headless->MoveMouse({rightEdge.X + 60, rightEdge.Y}); }});
  EXPECT_GT(window->Width(), floatingWidth);
  EXPECT_LT(window->Height(), floatingHeight);
  // CalcSizeForWidth on the current client width must give that width back, which shows the resize
  // left a whole-link width.
  TSize snapped = window->CalcSizeForWidth(dsNone, window->ClientWidth());
  EXPECT_EQ(window->ClientWidth(), snapped.cx);
  EXPECT_EQ(bar->FloatClientWidth(), window->ClientWidth()) << "the bar records its floating size";

  // The trip's last dock was the top one, so the caption's double click docks the bar there.
  DoubleClick(OnCaption(bar));
  EXPECT_EQ(bar->DockingStyle(), dsTop) << "back to the dock it left";
  ASSERT_NE(WindowOf(bar), nullptr);
  EXPECT_EQ(WindowOf(bar)->Parent(), Dock(dsTop));

  DoubleClick(DragPoint(bar));
  EXPECT_EQ(bar->DockingStyle(), dsNone) << "a docked bar's grip floats it";

  // Stored floating, changed, and read back.
  Manager->SaveToRegistry("Software\\Frame\\Bars");
  const int floatLeft = bar->FloatLeft(), floatWidth = bar->FloatClientWidth();
  DoubleClick(OnCaption(bar));
  ASSERT_EQ(bar->DockingStyle(), dsTop);
  Manager->LoadFromRegistry("Software\\Frame\\Bars");
  EXPECT_EQ(bar->DockingStyle(), dsNone);
  EXPECT_EQ(bar->FloatLeft(), floatLeft);
  EXPECT_EQ(bar->FloatClientWidth(), floatWidth);
  ASSERT_NE(WindowOf(bar), nullptr);
  EXPECT_EQ(WindowOf(bar)->Parent(), nullptr);
}

TEST_F(BarFrameTest, AFloatingBarWithoutADockOfItsOwnDocksInANewLastRowOfTheTopDock) {
  ToolBar("First", 2, dsTop);
  TqvBar* bar = FloatingBar("Floater", 2);
  // Clearing the remembered style leaves the double click with no dock of its own to return to.
  bar->SetDockedDockingStyle(dsNone);
  DoubleClick(OnCaption(bar));
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  // First keeps row 0, so the floater takes a new row 1 and sits alone on it.
  EXPECT_EQ(Dock(dsTop)->RowCount(), 2);
  EXPECT_EQ(Dock(dsTop)->RowOf(bar), 1);
  EXPECT_TRUE(bar->OneOnRow());

  TqvBar* kept = FloatingBar("Kept", 2);
  // The bar is kept from the top dock, so the double click has nowhere to dock it.
  kept->SetNotDocking(TqvBarDockingStyles{dsTop});
  DoubleClick(OnCaption(kept));
  EXPECT_EQ(kept->DockingStyle(), dsNone) << "a bar kept from its dock stays floating";
}

// Each pixel of a region of the window as a character; colours without one
// show as "?".
std::vector<std::string> RegionPicture(const TSurface& Window, const TRect& Region) {
  // A colour the frame shares with the caption takes the frame's letter.
  std::map<COLORREF, char> legend;
  // emplace leaves an existing key alone, so when two system colours are equal the letter listed
  // earlier stays.
  const std::pair<int, char> letters[] = {{COLOR_BTNFACE, '.'},   {COLOR_BTNHIGHLIGHT, 'w'},    {COLOR_BTNSHADOW, 'd'},
                                          {COLOR_3DDKSHADOW, '#'}, {COLOR_BTNTEXT, 'b'},         {COLOR_ACTIVECAPTION, 'C'},
                                          {COLOR_CAPTIONTEXT, 'T'}, {COLOR_INACTIVECAPTION, 'c'}};
  for (auto [color, letter] : letters) legend.emplace(GetSysColor(color), letter);
  std::vector<std::string> picture;
  for (int y = Region.Top; y < Region.Bottom; ++y) {
    std::string row;
    for (int x = Region.Left; x < Region.Right; ++x) {
      uint32_t pixel = Window.Pixel(x, y);
      // The snapshot pixel carries red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. RGB
      // rebuilds a COLORREF that can be looked up against the GetSysColor values.
      auto found = legend.find(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
      row += found == legend.end() ? '?' : found->second;
    }
    picture.push_back(row);
  }
  return picture;
}

std::vector<std::string> CaptionPicture(const TSurface& Window, int Rows) {
  // The top Rows rows across the full width.
  return RegionPicture(Window, TRect{0, 0, Window.Width(), Rows});
}

// The bottom-right Columns x Rows of the window.
std::vector<std::string> Corner(const TSurface& Window, int Columns, int Rows) {
  return RegionPicture(Window, TRect{Window.Width() - Columns, Window.Height() - Rows, Window.Width(), Window.Height()});
}

TEST_F(BarFrameTest, AFloatingBarsCaptionInTheEnhancedLook) {
  Form->SetFocus();
  TqvBar* bar = FloatingBar("Ab", 1);
  TqvBarControl* window = WindowOf(bar);
  // The width is fixed at 64 so that each picture row has 64 characters, whatever the caption's
  // text measures.
  window->SetBounds(window->Left(), window->Top(), 64, window->Height());
  Headless->RunUntilIdle();
  // A wParam of 1 asks for the whole frame to be repainted, so the snapshot holds a full paint.
  SendMessage(window->Handle(), WM_NCPAINT, 1, 0);
  // The raised frame, the mark's arrow at the caption's left end, the
  // name, and the close glyph in a 1-pixel border of caption colour.
  const std::vector<std::string> expected = {
      "...............................................................#",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwd#",
      ".w............................................................d#",
      ".w............................................................d#",
      ".w..CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC..d#",
      ".w..CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCwwwwwwwwwwww#C..d#",
      ".w..CCCCCCCCCCCCCCCCCCCCCCCCCwwCCCCCCCCCCCCCCCw..........d#C..d#",
      ".w..CCCCCCCCCCCCCCCCCCCwwCCCCwwCCCCCCCCCCCCCCCw..........d#C..d#",
      ".w..CCCCCCCCCCCCCCCCCCwwwwCCCwwCCCCCCCCCCCCCCCw.bb....bb.d#C..d#",
      ".w..CCCwwwwwwwCCCCCCCCwwwwCCCwwwwwCCCCCCCCCCCCw..bb..bb..d#C..d#",
      ".w..CCCCwwwwwCCCCCCCCCwCCwCCCwwCCwwCCCCCCCCCCCw...bbbb...d#C..d#",
      ".w..CCCCCwwwCCCCCCCCCwwCCwwCCwwCCwwCCCCCCCCCCCw....bb....d#C..d#",
      ".w..CCCCCCwCCCCCCCCCCwwwwwwCCwwCCwwCCCCCCCCCCCw...bbbb...d#C..d#",
      ".w..CCCCCCCCCCCCCCCCCwwCCwwCCwwCCwwCCCCCCCCCCCw..bb..bb..d#C..d#",
      ".w..CCCCCCCCCCCCCCCCwwCCCCwwCwwwwwCCCCCCCCCCCCw.bb....bb.d#C..d#",
      ".w..CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCw..........d#C..d#",
      ".w..CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCwddddddddddd#C..d#",
      ".w..CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC#############C..d#",
      ".w..CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC..d#",
      ".w............................................................d#",
      ".w............................................................d#",
      ".w............................................................d#",
  };
  // 22 rows reach past the 4-pixel frame and the 15-pixel caption into the margin below them.
  EXPECT_EQ(CaptionPicture(Headless->Snapshot(window->Handle()), 22), expected);
}

TEST_F(BarFrameTest, TheIdleUpdateReachesTheShownBarsItemsOnceThroughTheTopDock) {
  auto* action = new TAction(Form.get());
  int updates = 0;
  // The handler counts its calls and disables the action, so a disabled docked button shows that
  // the update reached it.
  action->OnUpdate = [&](TObject*) {
    ++updates;
    action->SetEnabled(false);
  };
  TqvBarButton* docked = Button("Docked");
  TqvBarButton* floating = Button("Floating");
  TqvBarButton* hidden = Button("Hidden");
  docked->SetAction(action);
  floating->SetAction(action);
  hidden->SetAction(action);
  // Each bar is made with no links and gets its single button here: one docked on the left, one
  // floating, and one on a bar that is never shown.
  Link(ToolBar("Left", 0, dsLeft)->ItemLinks(), docked);
  Link(FloatingBar("Float", 0)->ItemLinks(), floating);
  Link(Bar("Hidden")->ItemLinks(), hidden);
  Form->UpdateActions();
  EXPECT_EQ(updates, 2) << "once for each shown bar's item, none for a hidden bar";
  EXPECT_FALSE(docked->Enabled());
}

// The form that gave the activation to a bar window (an edit of the bar
// took the focus) keeps its caption active; not while customizing.
TEST_F(BarFrameTest, AnActivatedBarWindowKeepsItsFormsCaptionActive) {
  TqvBar* bar = Bar("Find");
  auto* edit = new TqvBarEdit(Form.get());
  edit->SetName("FindEdit");
  TqvBarItemLink* link = Link(bar->ItemLinks(), edit);
  bar->SetVisible(true);
  Headless->RunUntilIdle();
  auto* control = dynamic_cast<TqvBarEditControl*>(link->Control());
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->EditWindow(), nullptr) << "measured before it had a handle, the bar still gives its edit a window";
  HWND form = Form->Handle();
  std::vector<WPARAM> seen;
  // The form's procedure is kept so the recorder can pass every message on, and so it can be put
  // back later.
  WNDPROC former = GetWindowProc(form);
  // Records the wParam of each WM_NCACTIVATE the form gets: 0 deactivates, 1 activates.
  SubclassWindow(form, [&](HWND W, UINT M, WPARAM P, LPARAM L) -> LRESULT {
    if (M == WM_NCACTIVATE) seen.push_back(P);
    return CallWindowProc(former, W, M, P, L);
  });

  // Focusing the edit activates the bar window, which takes the activation from the form.
  SetFocus(control->EditWindow());
  EXPECT_EQ(GetActiveWindow(), WindowOf(bar)->Handle());
  EXPECT_EQ(seen, (std::vector<WPARAM>{0, 1})) << "deactivated, then made to look active again";

  seen.clear();
  // Sent straight to the bar window, whose deactivation is not passed on to the form.
  SendMessage(WindowOf(bar)->Handle(), WM_NCACTIVATE, 0, 0);
  EXPECT_TRUE(seen.empty()) << "a deactivation does not go on";
  Manager->SetCustomizing(true);
  seen.clear();  // the customization dialog took the activation
  SendMessage(WindowOf(bar)->Handle(), WM_NCACTIVATE, 1, 0);
  EXPECT_TRUE(seen.empty()) << "an activation while customizing does not go on";
  Manager->SetCustomizing(false);
  // Restored before the test returns, because the recorder captures seen and former by reference
  // and both end with the test.
  SubclassWindow(form, former);
}

// A status-bar-like bar in the form's bottom-right corner has a size grip
// that sizes the form from that corner.
TEST_F(BarFrameTest, ABorderlessBottomBarsSizeGripSizesTheFormFromItsCorner) {
  TqvBar* bar = ToolBar("Status", 2, dsBottom);
  bar->SetBorderStyle(bbsNone);
  TqvBarControl* window = WindowOf(bar);
  // As the dock does once it has moved or been sized.
  window->RecalcFrame();
  // The size grip takes a scroll bar's width from the right side.
  const int grip = GetSystemMetrics(SM_CXVSCROLL);
  ASSERT_TRUE(window->SizeGripShown());
  EXPECT_EQ(window->Width() - window->ClientWidth(), grip);
  EXPECT_EQ(window->Height() - window->ClientHeight(), 2);
  const int right = window->Width() - 1, bottom = window->Height() - 1;
  struct Case {
    const char* Name;
    TPoint Inside;
    int Answer;
    int Recorded;
  };
  // Points are measured from the outer corner, and right and bottom are the last pixels. right -
  // grip + 1 is the grip square's first column, and bottom - grip is the row just above it, which
  // drags the bar instead.
  const Case cases[] = {
      {"the grip's corner", {right, bottom}, HTBOTTOMRIGHT, HTBOTTOMRIGHT},
      {"the grip's far corner", {right - grip + 1, bottom - grip + 1}, HTBOTTOMRIGHT, HTBOTTOMRIGHT},
      {"above the grip the frame drags the bar", {right, bottom - grip}, HTCLIENT, HTCAPTION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTest(bar, c.Inside), c.Answer) << c.Name;
    EXPECT_EQ(window->LastHitTest(), c.Recorded) << c.Name;
  }

  SendMessage(window->Handle(), WM_NCPAINT, 1, 0);
  // The platform's size grip fills the corner; the face above and beside it.
  const std::vector<std::string> gripPicture = {
      "..................",
      "..................",
      "..................",
      "..................",
      "..................",
      "..................",
      ".................w",
      "................wd",
      "...............wdd",
      "..............wdd.",
      ".............wdd.w",
      "............wdd.wd",
      "...........wdd.wdd",
      "..........wdd.wdd.",
      ".........wdd.wdd.w",
      "........wdd.wdd.wd",
      ".......wdd.wdd.wdd",
      "......wdd.wdd.wdd.",
  };
  // grip + 2 columns and rows take in the face beside and above the grip; the 18-character rows
  // assume a grip of 16.
  EXPECT_EQ(Corner(Headless->Snapshot(window->Handle()), grip + 2, grip + 2), gripPicture);

  const int width = Form->Width(), height = Form->Height();
  // Pressed 2 pixels in from the bar's corner, inside the grip, and moved by (40, 30); the form
  // must grow by exactly that.
  TPoint corner = OnWindow(bar, {right - 2, bottom - 2});
  PressAndRun(corner, {[&] { Headless->MoveMouse({corner.X + 40, corner.Y + 30}); }});
  EXPECT_EQ(Form->Width(), width + 40);
  EXPECT_EQ(Form->Height(), height + 30);

  // Turning the grip off gives its width back to the client area, and turning it on takes that
  // width again.
  bar->SetSizeGrip(false);
  EXPECT_FALSE(window->SizeGripShown());
  EXPECT_EQ(window->Width(), window->ClientWidth());
  bar->SetSizeGrip(true);
  EXPECT_TRUE(window->SizeGripShown());
  EXPECT_EQ(window->Width() - window->ClientWidth(), grip);
}

}  // namespace
