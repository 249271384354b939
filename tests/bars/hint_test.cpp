// Hints on the virtual clock: the show delay, the quick reshow, the hide
// delay, placement in the work area and the text rules.
#include <gtest/gtest.h>

#include "bars/hint.h"
#include "platform/core/actions.h"
#include "platform/controls/screen.h"
#include "platform/gfx/font.h"
#include "platform/win/cursor.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/bars_fixture.h"

namespace {

// Two toolbar buttons, Open and Save, whose hints have a short part before the bar and a long part
// after it; the hint window shows only the short part.
class HintTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    Toolbar = Bar("Toolbar");
    for (const char* name : {"Open", "Save"}) {
      TqvBarButton* button = Button(name);
      button->SetHint(std::string(name) + " a chart|Long text");
      TqvBarItemLink* link = Link(Toolbar->ItemLinks(), button);
      // Each link gets a fake control so that Hover has something to select and report as under
      // the pointer.
      link->SetControl(new TFakeItemControl(link));
    }
    Window.reset(new TFakeBarControl(Form->Handle(), Toolbar->ItemLinks(), true));
    Toolbar->ItemLinks()->SetBarControl(Window.get());
    // The placement test's first case expects this pointer position, with the hint appearing at
    // (100, 120).
    SetCursorPos(100, 100);
  }

  void TearDown() override {
    // TheLastManagerTakesTheHintWindowAlong resets Form itself, and the manager cannot be reached
    // once the form is gone.
    if (Form) {
      Manager->SelectItemControl(nullptr);
      Toolbar->ItemLinks()->SetBarControl(nullptr);
    }
    BarsTest::TearDown();
  }

  // Points the pointer at the link's control and selects it.
  void Hover(int Index) {
    TqvBarItemControl* control = Toolbar->ItemLinks()->Items(Index)->Control();
    Window->ControlUnderPointer = control;
    Manager->SelectItemControl(control);
    // An empty text makes the hint come from the selected control's item, while a non-empty text
    // is shown as given (see AnOpenMenuShowsNoHintsButAFixedTextStillShows).
    Manager->UpdateHint(true, "");
  }

  void Wait(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    // Advancing the virtual clock alone fires nothing; processing messages lets any timer now due
    // run.
    Application->ProcessMessages();
  }

  bool Shown() const {
    TqvBarHintWindow* window = TqvBarHints::Window();
    return window->HandleAllocated() && IsWindowVisible(window->Handle());
  }

  std::string Text() const { return TqvBarHints::Window()->Caption(); }

  TqvBar* Toolbar = nullptr;
  TOwned<TFakeBarControl> Window;
};

// The hint appears exactly at 1000 ms and hides 10000 ms after it appeared: it is still shown
// after 9999 ms and gone after one more.
TEST_F(HintTest, AHintWaitsASecondAndGoesAfterTen) {
  Hover(0);
  Wait(999);
  EXPECT_FALSE(Shown());
  Wait(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "Open a chart");
  Wait(9999);
  EXPECT_TRUE(Shown());
  Wait(1);
  EXPECT_FALSE(Shown());
}

TEST_F(HintTest, TheNextHintWithinFourHundredMillisecondsShowsAtOnce) {
  Hover(0);
  Wait(1000);
  ASSERT_TRUE(Shown());
  Manager->SelectItemControl(nullptr);
  Manager->UpdateHint(true, "");
  EXPECT_FALSE(Shown()) << "a move to nothing hides the hint";
  // 399 ms is inside the quick-reshow span, so the next hover shows without the delay, while the
  // later 400 ms wait is already outside it.
  Wait(399);
  Hover(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "Save a chart");
  Manager->SelectItemControl(nullptr);
  Manager->UpdateHint(true, "");
  Wait(400);
  Hover(0);
  EXPECT_FALSE(Shown()) << "after the quick span the delay is back";
}

TEST_F(HintTest, AHintIsPlacedInsideTheWorkArea) {
  struct Case {
    TPoint Cursor;
    TPoint Expected;  // the window's top-left corner; X -1 for "against the right edge"
  };
  // A pointer near the bottom puts the hint above the row it would take below (730 rather than
  // 780). A pointer near the right edge pushes it left until its right side is at 1024.
  for (Case c : {Case{{100, 100}, {100, 120}}, Case{{100, 760}, {100, 730}}, Case{{1020, 100}, {-1, 120}}}) {
    SetCursorPos(c.Cursor.X, c.Cursor.Y);
    Hover(0);
    Wait(1000);
    ASSERT_TRUE(Shown());
    TRect bounds;
    GetWindowRect(TqvBarHints::Window()->Handle(), &bounds);
    if (c.Expected.X >= 0) {
      EXPECT_EQ(bounds.Left, c.Expected.X);
    } else {
      EXPECT_EQ(bounds.Right, 1024);
    }
    EXPECT_EQ(bounds.Top, c.Expected.Y) << c.Cursor.Y;
    // Hides the hint so the next case starts with the full delay again.
    Manager->UpdateHint(false, "");
  }
}

TEST_F(HintTest, TheTextFollowsTheItemAndTheManagersSwitches) {
  auto* open = static_cast<TqvBarButton*>(Toolbar->ItemLinks()->Items(0)->Item());
  // The expected texts show that this shortcut is written as Ctrl+O in the hint.
  open->SetShortCut(0x4000 | 'O');
  struct Case {
    bool Enabled, ForDisabled, ShortCut;
    const char* Text;  // null: no hint
  };
  const Case cases[] = {
      {true, true, false, "Open a chart"},
      {true, true, true, "Open a chart (Ctrl+O)"},
      {false, true, false, "Open a chart"},
      {false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    open->SetEnabled(c.Enabled);
    Manager->SetShowHintForDisabledItems(c.ForDisabled);
    Manager->SetShowShortCutInHint(c.ShortCut);
    Hover(0);
    Wait(1000);
    EXPECT_EQ(Shown(), c.Text != nullptr);
    if (c.Text) {
      EXPECT_EQ(Text(), c.Text);
    }
    Manager->UpdateHint(false, "");
    // Waiting 400 ms passes the quick-reshow span, so no case inherits a quick show from the one
    // before it.
    Wait(400);
  }
}

TEST_F(HintTest, ACustomActionsHintHandlerMayChangeOrRefuseTheText) {
  auto* action = new TAction(Form.get());
  action->SetHint("Open a chart|Long text");
  Toolbar->ItemLinks()->Items(0)->Item()->SetAction(action);
  struct Case {
    const char* Name;
    const char* Replacement;  // null: the handler refuses
    bool Shows;
  };
  const Case cases[] = {
      {"a changed text", "Open the chart from disk", true},
      {"a refusal", nullptr, false},
  };
  for (const Case& c : cases) {
    // c is captured by reference; the handler is replaced on each iteration while c still refers
    // to that iteration's element.
    action->OnHint = [&c](std::string& Hint, bool& CanShow) {
      if (c.Replacement)
        Hint = c.Replacement;
      else
        CanShow = false;
    };
    Hover(0);
    Wait(1000);
    EXPECT_EQ(Shown(), c.Shows) << c.Name;
    if (c.Shows) {
      EXPECT_EQ(Text(), c.Replacement) << c.Name;
    }
    Manager->SelectItemControl(nullptr);
    Manager->UpdateHint(false, "");
    Wait(400);
  }
}

TEST_F(HintTest, TheHintTakesTheThemesStatusFontOrTheManagersFont) {
  // With the system font the hint takes the screen's hint font, and without it the manager's own
  // font, which is renamed below.
  Manager->SetUseSystemFont(true);
  Hover(0);
  Wait(1000);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TqvBarHints::Window()->Font()->Name(), Screen->HintFont()->Name());
  EXPECT_EQ(TqvBarHints::Window()->Font()->Size(), Screen->HintFont()->Size());
  Manager->UpdateHint(false, "");
  Wait(400);
  Manager->SetUseSystemFont(false);
  Manager->Font()->SetName("Serif");
  Hover(0);
  Wait(1000);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TqvBarHints::Window()->Font()->Name(), "Serif");
}

TEST_F(HintTest, AnOpenMenuShowsNoHintsButAFixedTextStillShows) {
  // With the bar in active mode the item's hint is held back, but a text passed to UpdateHint
  // directly is still shown.
  Window->ActiveMode = true;
  Hover(0);
  Wait(1000);
  EXPECT_FALSE(Shown());
  Manager->UpdateHint(true, "Expand (Ctrl-Down)");
  Wait(1000);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "Expand (Ctrl-Down)");
}

TEST_F(HintTest, TheLastManagerTakesTheHintWindowAlong) {
  Hover(0);
  Wait(1000);
  ASSERT_TRUE(Shown());
  Manager->SelectItemControl(nullptr);
  Toolbar->ItemLinks()->SetBarControl(nullptr);
  // Destroying the form frees the last manager, and the hint window goes with it.
  Form.reset();
  EXPECT_EQ(TqvBarHints::Window(), nullptr);
  // Runs the clock past the hide delay after the window is gone, so a timer still pending would
  // fire here.
  Wait(10000);
}

}  // namespace
