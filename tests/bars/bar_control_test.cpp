// The bar window's sizes for a requested length, on its own and in the
// chain of active windows; its links carry controls of fixed sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bars/qvbar_bar_control.h"
#include "tests/bars/bars_fixture.h"

namespace {

// A control with a fixed size that may run a handler when clicked.
class TSizedControl : public TFakeItemControl {
public:
  TSizedControl(TqvBarItemLink* Link, int Width, int Height) : TFakeItemControl(Link), FWidth(Width), FHeight(Height) {}
  int GetDefaultWidth() const override { return FWidth; }
  int GetDefaultHeight() const override { return FHeight; }
  bool TracksPress() const override { return true; }
  void ControlClick(bool) override {
    ++Clicks;
    if (OnClick) OnClick();
  }

  int Clicks = 0;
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
    Window.reset();
    Manager->Bars()->Delete(bar->Index());
  }
}

TEST_F(BarControlTest, APersonalizedOneLineBarShowsTheMostRecentLinksThatFit) {
  SizedBar({23, 23, 23, 23, 23});
  TqvBarItemLinks* links = Window->Bar()->ItemLinks();
  for (int used : {2, 0, 4}) links->Items(used)->RegisterUse(true);
  Window->SetDockingStyle(dsTop);
  ASSERT_TRUE(Window->MarkExists());

  EXPECT_EQ(Window->CalcSizeForWidth(dsTop, 80), (TSize{80, 22}));
  EXPECT_EQ(ShownCaptions(), (std::vector<std::string>{"Button0", "Button2", "Button4"}));
  EXPECT_EQ(Window->CalcLineWidth(dsTop), 5 * 23 + 11) << "the full length still counts every link";

  EXPECT_EQ(Window->CalcSizeForWidth(dsTop, 500), (TSize{126, 22}));
  EXPECT_EQ(links->RecentItemCount(), -1) << "every count fits: all links";
}

class BarClickTest : public BarControlTest {
protected:
  // Shows a floating bar of two buttons and clicks the first.
  void ShowAndClickFirst(const std::function<void()>& Handler) {
    SizedBar({23, 23});
    Form->Show();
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
  for (const auto& [name, handler] : cases) {
    bool ran = false;
    ShowAndClickFirst([&] {
      ran = true;
      handler();
    });
    EXPECT_TRUE(ran) << name;
    if (Window) {
      EXPECT_FALSE(Window->IsActiveMode()) << name;
      EXPECT_EQ(Window->SelectedControl(), nullptr) << name;
      EXPECT_EQ(ActiveBarControl(), nullptr) << name;
    }
    Window.reset();
  }
}
