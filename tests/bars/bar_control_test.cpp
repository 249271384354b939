// The bar window's sizes for a requested length, on its own and in the
// chain of active windows; its links carry controls of fixed sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/window_helpers.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/bars_fixture.h"

namespace {

// A control with a fixed size that may run a handler when clicked.
class TSizedControl : public TFakeItemControl {
public:
  // Width and Height are fixed here and reported as the control's default size, so every layout
  // sum below can be worked out by hand.
  TSizedControl(TqvBarItemLink* Link, int Width, int Height) : TFakeItemControl(Link), FWidth(Width), FHeight(Height) {}
  int GetDefaultWidth() const override { return FWidth; }
  int GetDefaultHeight() const override { return FHeight; }
  bool TracksPress() const override { return true; }
  bool OpensSubMenu() const override { return SubMenu; }
  // Opened builds a space-separated log of each open in call order: "drop " or "hover " for
  // DropDown, "press " or "activate " for ControlActivate.
  void DropDown(bool Immediately) override { Opened += Immediately ? "drop " : "hover "; }
  void ControlActivate(bool ByMouse) override { Opened += ByMouse ? "press " : "activate "; }
  // Counts the click before the handler runs, since the handler may free the control or its
  // window.
  void ControlClick(bool) override {
    ++Clicks;
    if (OnClick) OnClick();
  }

  int Clicks = 0;
  bool SubMenu = false;
  std::string Opened;
  std::function<void()> OnClick;

private:
  int FWidth;
  int FHeight;
};

class BarControlTest : public BarsTest {
protected:
  void TearDown() override {
    Window.reset();
    BarsTest::TearDown();
  }

  // A bar whose links measure Widths by 22; a negative width starts a group.
  TqvBar* SizedBar(const std::vector<int>& Widths) {
    TqvBar* bar = Bar("Sized");
    for (size_t i = 0; i < Widths.size(); ++i) {
      std::string name = "Button" + std::to_string(FMadeButtons++);
      Link(bar->ItemLinks(), Button(name), Widths[i] < 0);
    }
    // The window is built before the controls are set, and each link then gets a TSizedControl of
    // abs(width) by 22.
    Window.reset(new TqvBarControl(Manager, bar));
    for (size_t i = 0; i < Widths.size(); ++i) {
      TqvBarItemLink* link = bar->ItemLinks()->Items(int(i));
      link->SetControl(new TSizedControl(link, std::abs(Widths[i]), 22));
    }
    return bar;
  }

  TSizedControl* ControlOf(int Index) const {
    return static_cast<TSizedControl*>(Window->Bar()->ItemLinks()->Items(Index)->Control());
  }

  std::vector<std::string> ShownCaptions() const {
    std::vector<std::string> captions;
    TqvBarItemLinks* links = Window->Bar()->ItemLinks();
    // Reads the links currently shown, which a personalised bar can reduce to a subset of its
    // links.
    for (int i = 0; i < links->ShownItemCount(); ++i) captions.push_back(links->ShownItems(i)->Caption());
    return captions;
  }

  TOwned<TqvBarControl> Window;

private:
  int FMadeButtons = 0;
};

struct TSizeCase {
  std::string Name;
  TqvBarDockingStyle Style;
  bool MultiLine;
  std::vector<int> Widths;
  int Width;
  TSize Expected;
};

}  // namespace

TEST_F(BarControlTest, CalcSizeForWidthGivesTheClientSizeForARequestedWidth) {
  const std::vector<TSizeCase> cases = {
      {"floating: a group that does not fit moves to the next row whole", dsNone, false,
       {23, 23, 23, -23, 23, 23}, 120, {69, 50}},
      {"floating: a width below the widest link gives the widest link", dsNone, false, {23, 40, 23}, 10, {40, 66}},
      {"floating: everything on one row when there is room", dsNone, false, {23, 23, 23}, 200, {69, 22}},
      {"left dock, one line: the widest link by all links' heights", dsLeft, false, {23, 23, 23}, 5, {23, 66 + 11}},
      {"multi-line left dock narrows until its columns reach the width", dsLeft, true, {23, 23, 23, 23}, 44,
       {46, 66}},
  };
  for (const TSizeCase& c : cases) {
    TqvBar* bar = SizedBar(c.Widths);
    bar->SetMultiLine(c.MultiLine);
    Window->SetDockingStyle(c.Style);
    EXPECT_EQ(Window->CalcSizeForWidth(c.Style, c.Width), c.Expected) << c.Name;
    // The window is freed before its bar is deleted, and each case then builds a new bar and
    // window.
    Window.reset();
    Manager->Bars()->Delete(bar->Index());
  }
}

// A wrapping bar's line holds every link end to end on any dock; a one-line
// bar's line across the dock is its thickest link.
TEST_F(BarControlTest, AWrappingBarsLineIsTheSumOfItsLinksOnEveryDock) {
  struct Case {
    TqvBarDockingStyle Style;
    bool MultiLine;
    int LineWidth, LineHeight;
  };
  // Links 23 x 22 each, the second starting a group (a gap of 6); the
  // mark adds 11 along a docked bar.
  const Case cases[] = {
      {dsTop, false, 23 + 6 + 23 + 23 + 11, 22},
      {dsTop, true, 23 + 6 + 23 + 23 + 11, 22 + 6 + 22 + 22},
      {dsLeft, false, 23, 22 + 6 + 22 + 22 + 11},
      {dsLeft, true, 23 + 6 + 23 + 23, 22 + 6 + 22 + 22 + 11},
      {dsNone, false, 23 + 6 + 23 + 23, 22 + 6 + 22 + 22},
  };
  for (const Case& c : cases) {
    TqvBar* bar = SizedBar({23, -23, 23});
    bar->SetMultiLine(c.MultiLine);
    Window->SetDockingStyle(c.Style);
    EXPECT_EQ(Window->CalcLineWidth(c.Style), c.LineWidth) << c.Style << c.MultiLine;
    EXPECT_EQ(Window->CalcLineHeight(c.Style), c.LineHeight) << c.Style << c.MultiLine;
    Window.reset();
    Manager->Bars()->Delete(bar->Index());
  }
}

TEST_F(BarControlTest, APersonalizedOneLineBarShowsTheMostRecentLinksThatFit) {
  SizedBar({23, 23, 23, 23, 23});
  TqvBarItemLinks* links = Window->Bar()->ItemLinks();
  // Marks links 2, 0 and 4 as used, in that order, so they count as the recent links the
  // personalised bar keeps first.
  for (int used : {2, 0, 4}) links->Items(used)->RegisterUse(true);
  Window->SetDockingStyle(dsTop);
  ASSERT_TRUE(Window->MarkExists());

  // At 80 the bar shows three links and the mark: 3 × 23 + 11 = 80, in link order rather than use
  // order.
  EXPECT_EQ(Window->CalcSizeForWidth(dsTop, 80), (TSize{80, 22}));
  EXPECT_EQ(ShownCaptions(), (std::vector<std::string>{"Button0", "Button2", "Button4"}));
  EXPECT_EQ(Window->CalcLineWidth(dsTop), 5 * 23 + 11) << "the full length still counts every link";

  // 126 is 5 × 23 + 11, every link plus the mark, which is why no recent count is needed any more.
  EXPECT_EQ(Window->CalcSizeForWidth(dsTop, 500), (TSize{126, 22}));
  EXPECT_EQ(links->RecentItemCount(), -1) << "every count fits: all links";
}

class BarClickTest : public BarControlTest {
protected:
  // Shows a floating bar of two buttons and clicks the first.
  void ShowAndClickFirst(const std::function<void()>& Handler) {
    SizedBar({23, 23});
    Form->Show();
    // The window is put under the shown form and made visible, and fresh controls are set on its
    // links before laying it out.
    Window->SetParentWindow(Form->Handle());
    Window->SetVisible(true);
    for (int i = 0; i < 2; ++i) {
      TqvBarItemLink* link = Window->Bar()->ItemLinks()->Items(i);
      link->SetControl(new TSizedControl(link, 23, 22));
    }
    Window->SetBounds(200, 200, 80, 60);
    Window->CalcItemRects();
    ControlOf(0)->OnClick = Handler;
    TRect first = Window->Bar()->ItemLinks()->Items(0)->ItemRect();
    // Clicks five pixels inside the first link's rectangle, converted from the bar's client
    // coordinates to the screen.
    Headless->Click(Window->ClientToScreen(TPoint{first.Left + 5, first.Top + 5}));
    Application->ProcessMessages();
  }
};

TEST_F(BarClickTest, AClickHandlerMayFreeTheBarOrTakeItsItemAway) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"frees the window", [this] { Window.reset(); }},
      {"hides the item", [this] { ControlOf(0)->ItemLink()->Item()->SetVisible(ivNever); }},
      {"frees the item", [this] { ControlOf(0)->ItemLink()->Item()->Free(); }},
  };
  // Each case may free the window, hide the item or free the item from inside the click handler.
  // Only the window's state after the click is then checked, and only if the window still exists.
  for (const auto& [name, handler] : cases) {
    bool ran = false;
    ShowAndClickFirst([&] {
      ran = true;
      handler();
    });
    EXPECT_TRUE(ran) << name;
    // A surviving window must have left menu mode, dropped its selection and stopped being the
    // active bar control.
    if (Window) {
      EXPECT_FALSE(Window->IsActiveMode()) << name;
      EXPECT_EQ(Window->SelectedControl(), nullptr) << name;
      EXPECT_EQ(ActiveBarControl(), nullptr) << name;
    }
    // Frees the window, if it survived, before the next case builds a new one.
    Window.reset();
  }
}

namespace {
struct TKeyCase {
  std::string Name;
  TqvBarDockingStyle Style;
  int Selected;
  std::vector<WORD> Keys;
  int Expected;  // selected link afterwards, -1 for none
  int Executed;  // runs of the expected link's control
  bool Active;
};
}  // namespace

TEST_F(BarControlTest, TheKeyboardWalksAndRunsTheLinksOfAnActiveBar) {
  const std::vector<TKeyCase> cases = {
      {"Right selects the next link", dsTop, 0, {VK_RIGHT}, 1, 0, true},
      {"Tab acts as Right", dsTop, 1, {VK_TAB}, 2, 0, true},
      {"End and Home select the last and the first", dsTop, 1, {VK_END}, 3, 0, true},
      {"Home selects the first", dsTop, 2, {VK_HOME}, 0, 0, true},
      {"on a vertical bar Down is the next link", dsLeft, 0, {VK_DOWN}, 1, 0, true},
      {"on a vertical bar Left is the previous link", dsLeft, 2, {VK_UP}, 1, 0, true},
      {"a shared accelerator selects the next match without running it", dsTop, 0, {'B'}, 1, 0, true},
      {"pressed again it walks on to the other match", dsTop, 0, {'B', 'B'}, 2, 0, true},
      {"a unique accelerator runs its link at once", dsTop, 0, {'D'}, 3, 1, true},
      {"Enter runs the selected link", dsTop, 2, {VK_RETURN}, 2, 1, true},
      {"Esc closes the menu", dsTop, 1, {VK_ESCAPE}, -1, 0, false},
      {"Alt closes the menu", dsTop, 1, {VK_MENU}, -1, 0, false},
  };
  for (const TKeyCase& c : cases) {
    TqvBar* bar = SizedBar({23, 23, 23, 23});
    // Beta and Bravo share the accelerator B, while D belongs to Delta alone. This is what the
    // accelerator cases below rely on.
    const char* captions[] = {"&Alpha", "&Beta", "&Bravo", "&Delta"};
    for (int i = 0; i < 4; ++i) {
      auto* button = static_cast<TqvBarButton*>(bar->ItemLinks()->Items(i)->Item());
      button->SetCaption(captions[i]);
      button->SetPaintStyle(psCaption);
    }
    Window->SetDockingStyle(c.Style);
    // A left-docked bar is 30 wide by 200 high and the others 200 by 30, so the four links lie in
    // a single column or a single row.
    Window->SetBounds(0, 0, c.Style == dsLeft ? 30 : 200, c.Style == dsLeft ? 200 : 30);
    Window->CalcItemRects();
    Window->EnterMenuMode(ControlOf(c.Selected));
    // Keys go straight to the window procedure as WM_KEYDOWN, without passing through the headless
    // keyboard.
    for (WORD key : c.Keys) Window->Perform(WM_KEYDOWN, key, 0);
    TqvBarItemControl* expected = c.Expected < 0 ? nullptr : ControlOf(c.Expected);
    EXPECT_EQ(Window->SelectedControl(), expected) << c.Name;
    if (expected) {
      EXPECT_EQ(ControlOf(c.Expected)->Executed, c.Executed) << c.Name;
    }
    EXPECT_EQ(Window->IsActiveMode(), c.Active) << c.Name;
    Window.reset();
    Manager->Bars()->Delete(bar->Index());
  }
}

TEST_F(BarControlTest, WhileAMenuIsOpenAClickOnAnotherBarDoesNothing) {
  TqvBar* other = Bar("Other");
  Link(other->ItemLinks(), Button("Elsewhere"));
  TOwned<TqvBarControl> otherWindow(new TqvBarControl(Manager, other));
  TqvBarItemLink* link = other->ItemLinks()->Items(0);
  auto* otherControl = new TSizedControl(link, 23, 22);
  link->SetControl(otherControl);
  otherWindow->CalcItemRects();
  SizedBar({23, 23});
  Window->EnterMenuMode(ControlOf(0));
  ASSERT_EQ(ActiveBarControl(), Window.get());
  EXPECT_EQ(RootBarControl(Window.get()), Window.get());

  // The other bar was never put into menu mode. A press and release over its first link must
  // neither click it nor select it.
  otherWindow->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  otherWindow->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(otherControl->Clicks, 0);
  EXPECT_EQ(otherWindow->SelectedControl(), nullptr);
  EXPECT_EQ(Window->SelectedControl(), ControlOf(0)) << "the open menu keeps its selection";

  // Hiding the menu bar ends menu mode, which is why no bar control is active afterwards.
  Window->HideAll();
  EXPECT_EQ(ActiveBarControl(), nullptr);
  otherWindow.reset();
}

TEST_F(BarControlTest, SizingAFloatingBarSnapsToWholeRowsOfLinks) {
  SizedBar({23, 23, 23, -23, 23, 23});
  Window->SetBounds(100, 100, 200, 100);
  // The frame sizes turn the client size that CalcSizeForWidth-style layout gives into the window
  // sizes that WM_SIZING rectangles hold.
  int frameWidth = Window->Width() - Window->ClientWidth();
  int frameHeight = Window->Height() - Window->ClientHeight();
  struct TSizingCase {
    std::string Name;
    int Edge;
    TRect Proposed;
    TRect Expected;
  };
  // 69 × 50 is the two-row client size from the first CalcSizeForWidth case, plus the frame.
  const TRect twoRows = Bounds(0, 0, 69 + frameWidth, 50 + frameHeight);
  const std::vector<TSizingCase> cases = {
      {"the right edge keeps the left one", WMSZ_RIGHT, Bounds(100, 100, 120 + frameWidth, 30),
       Bounds(100, 100, twoRows.Right, twoRows.Bottom)},
      {"the left edge keeps the right one", WMSZ_LEFT, TRect{180 - frameWidth, 100, 300, 130},
       TRect{300 - twoRows.Right, 100, 300, 100 + twoRows.Bottom}},
      {"the top edge narrows the bar until it is that high", WMSZ_TOP, TRect{100, 150, 300, 200 + frameHeight},
       TRect{100, 200 + frameHeight - twoRows.Bottom, 100 + twoRows.Right, 200 + frameHeight}},
      {"a corner changes nothing", WMSZ_BOTTOMRIGHT, TRect{0, 0, 500, 500}, Window->BoundsRect()},
      {"the top never goes above -15", WMSZ_RIGHT, Bounds(100, -40, 120 + frameWidth, 30),
       Bounds(100, -15, twoRows.Right, twoRows.Bottom)},
  };
  for (const TSizingCase& c : cases) {
    TRect rect = c.Proposed;
    Window->Perform(WM_SIZING, WPARAM(c.Edge), PackRecord<WM_SIZING>(&rect));
    EXPECT_EQ(rect, c.Expected) << c.Name;
  }
  MINMAXINFO info;
  Window->Perform(WM_GETMINMAXINFO, 0, PackRecord<WM_GETMINMAXINFO>(&info));
  EXPECT_EQ(info.ptMinTrackSize, (TPoint{10, 10}));
  EXPECT_EQ(info.ptMaxTrackSize, (TPoint{30000, 30000}));
}

TEST_F(BarControlTest, AFloatingBarWhollyOutsideTheWorkAreaComesBackToItsEdge) {
  SizedBar({23});
  // The expected positions below assume the work area starts at the screen origin, which this
  // assertion checks.
  const TRect work = GetWorkArea(TPoint{0, 0});
  ASSERT_EQ((TPoint{work.Left, work.Top}), (TPoint{0, 0}));
  struct TClampCase {
    std::string Name;
    TPoint Asked;
    TPoint Expected;
  };
  const std::vector<TClampCase> cases = {
      {"wholly left", {-500, 100}, {0, 100}},
      {"wholly above", {100, -300}, {100, 0}},
      {"wholly right", {2000, 100}, {work.Right - 80, 100}},
      {"wholly below", {100, 900}, {100, work.Bottom - 60}},
      {"partly outside stays", {-40, -20}, {-40, -20}},
  };
  for (const TClampCase& c : cases) {
    WINDOWPOS pos;
    pos.x = c.Asked.X;
    pos.y = c.Asked.Y;
    pos.cx = 80;
    pos.cy = 60;
    Window->Perform(WM_WINDOWPOSCHANGING, 0, PackRecord<WM_WINDOWPOSCHANGING>(&pos));
    EXPECT_EQ((TPoint{pos.x, pos.y}), c.Expected) << c.Name;
  }
}

TEST_F(BarClickTest, AFloatingBarsHotMarkCoolsDownOnceThePointerLeavesIt) {
  SizedBar({23, 23});
  Form->Show();
  Window->SetParentWindow(Form->Handle());
  Window->SetBounds(200, 200, 120, 60);
  Window->SetVisible(true);
  ASSERT_TRUE(Window->MarkExists());
  // The pointer is moved onto the mark, and the window also gets a WM_MOUSEMOVE there, so the hot
  // state and the real pointer position agree.
  TRect mark = Window->MarkScreenRect();
  TPoint overMark{(mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2};
  Headless->MoveMouse(overMark);
  TPoint client = Window->ScreenToClient(overMark);
  Window->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(client.X, client.Y));
  EXPECT_EQ(Window->MarkState(), 1);

  // Advancing the clock by 60 and processing messages lets any pending timer check run. The mark
  // stays hot while the pointer rests on it.
  Headless->AdvanceClock(60);
  Application->ProcessMessages();
  EXPECT_EQ(Window->MarkState(), 1) << "the pointer still rests on the mark";

  // Once the pointer is away from the bar, the next check cools the mark back to state 0.
  Headless->MoveMouse(TPoint{600, 600});
  Headless->AdvanceClock(60);
  Application->ProcessMessages();
  EXPECT_EQ(Window->MarkState(), 0);
}

TEST_F(BarControlTest, MovingAlongAnActiveBarOpensEachControlItSelects) {
  SizedBar({23, 23, 23});
  Window->SetDockingStyle(dsTop);
  Window->SetBounds(0, 0, 200, 30);
  Window->CalcItemRects();
  ControlOf(1)->SubMenu = true;
  // Entering menu mode on link 0 and pressing Right twice selects each of the three links in turn.
  // Each plain control opens by DropDown(true), and the submenu control opens by
  // ControlActivate(false).
  Window->EnterMenuMode(ControlOf(0));
  Window->Perform(WM_KEYDOWN, VK_RIGHT, 0);
  Window->Perform(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(ControlOf(0)->Opened, "drop ");
  EXPECT_EQ(ControlOf(1)->Opened, "activate ") << "a submenu item opens through its activation";
  EXPECT_EQ(ControlOf(2)->Opened, "drop ");
}
