// Mouse and keys through the headless system's input: capture and message
// order, presses that expand, focus and edit, and the navigation keys.

#include <algorithm>

#include "platform/controls/edit.h"
#include "platform/controls/screen.h"
#include "platform/win/focus.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "tests/inspector/inspector_fixture.h"

namespace {

class InputTest : public InspectorTest {
public:
  // Cat is a category holding Name and Rank, and Loose is a root; with Cat focused, Process
  // delivers the focus messages before any test begins.
  void SetUp() override {
    InspectorTest::SetUp();
    Cat = Add("Cat");
    Cat->Category = true;
    Name = Add("Name", Cat);
    Rank = Add("Rank", Cat);
    Loose = Add("Loose");
    Cat->Collapse(false);
    Insp->SetFocusedNode(Cat);
    Insp->SetFocus();
    Process();
  }
  // A point of a line's part, on the screen.
  TPoint At(TqvInspectorNode* Node, int X) {
    // Assumes every line has the row height: the point is 4 pixels into the line, so visible index
    // 1 at a row height of 18 gives y 22.
    const int top = Insp->GetVisibleIndex(Node) * Insp->RowHeight();
    return Insp->ClientToScreen({X, top + 4});
  }
  void ClickAt(TPoint P) {
    Headless->Click(P);
    Process();
  }

  TTestNode *Cat, *Name, *Rank, *Loose;
};

TEST_F(InputTest, TheCaptureGoesWithItsMessageBeforeMouseUp) {
  Headless->MoveMouse(At(Loose, 120));
  Headless->ButtonDown();
  Process();
  EXPECT_EQ(GetCapture(), Insp->Handle()) << "taken on the press";
  EXPECT_EQ(Insp->State(), imsPressed);
  // Events from the press are cleared, so only the release's messages are counted.
  Insp->Events.clear();
  Headless->ButtonUp();
  Process();
  // Releasing the mouse delivers the capture change before MouseUp runs.
  EXPECT_EQ(Insp->Events, (std::vector<std::string>{"WM_CAPTURECHANGED", "MouseUp"}));
  EXPECT_EQ(Insp->State(), imsNone);
}

TEST_F(InputTest, HitTestComesBeforeTheCursorAndTheDividerShowsTheSplitCursor) {
  Headless->StartMessageLog();
  // Only the messages from this one move are logged, and the mouse stops on the divider column.
  Headless->MoveMouse(At(Loose, Insp->DividerPos()));
  Process();
  const std::vector<UINT> log = Headless->MessagesOf(Insp->Handle());
  const auto hit = std::find(log.begin(), log.end(), UINT(WM_NCHITTEST));
  const auto cursor = std::find(log.begin(), log.end(), UINT(WM_SETCURSOR));
  ASSERT_NE(cursor, log.end());
  EXPECT_LT(hit, cursor);
  EXPECT_EQ(Headless->LastCursor(), Screen->Cursors(crHSplit));
}

TEST_F(InputTest, ButtonExpandsAtOnceAndADoubleClickOnTheCaptionToggles) {
  // X 5 lands on Cat's expand button, so one click expands it.
  ClickAt(At(Cat, 5));
  EXPECT_TRUE(Cat->Expanded());
  ClickAt(At(Name, 40));
  EXPECT_EQ(Insp->FocusedNode(), Name);
  EXPECT_EQ(Insp->DblClicks, 0);
  ClickAt(At(Cat, 40));
  EXPECT_TRUE(Cat->Expanded()) << "a single click on a caption does not toggle";
  // This click comes right after the one at 497 with no clock advance, so the two make a double
  // click, which collapses Cat and counts one DblClick.
  Headless->Click(At(Cat, 40));
  Process();
  EXPECT_FALSE(Cat->Expanded());
  EXPECT_EQ(Insp->DblClicks, 1);
}

TEST_F(InputTest, CategorizedCategoryTogglesOnReleaseOverItsOwnLine) {
  Insp->SetPaintStyle(ipsCategorized);
  Headless->MoveMouse(At(Cat, 60));
  Headless->ButtonDown();
  Process();
  // In the categorized style a press on a category does not toggle it; the toggle waits for the
  // release.
  EXPECT_FALSE(Cat->Expanded());
  Headless->ButtonUp();
  Process();
  EXPECT_TRUE(Cat->Expanded());
  Headless->AdvanceClock(2000);  // no double click
  Headless->MoveMouse(At(Cat, 60));
  Headless->ButtonDown();
  Process();
  // Released at y 250 this time, away from Cat's line.
  Headless->MoveMouse(Insp->ClientToScreen({60, 250}));
  Headless->ButtonUp();
  Process();
  EXPECT_TRUE(Cat->Expanded()) << "released elsewhere";
}

// Hot tracking: the categorized style follows the mouse while idle, takes
// the line under the cursor when the mouse comes back and drops it when the
// mouse leaves; the other styles track nothing.
TEST_F(InputTest, TheHotLineFollowsTheMouseOnlyWhenCategorizedAndIdle) {
  Insp->SetPaintStyle(ipsCategorized);
  Headless->MoveMouse(At(Loose, 60));
  Process();
  EXPECT_EQ(Insp->HotNode(), Loose);
  Headless->MoveMouse(At(Cat, 60));
  Process();
  EXPECT_EQ(Insp->HotNode(), Cat);
  Headless->MoveMouse(Insp->ClientToScreen({-5, 5}));
  Process();
  EXPECT_EQ(Insp->HotNode(), nullptr) << "the mouse left";
  Headless->MoveMouse(At(Loose, 60));
  // Perform sends the messages straight away, without Process, so the move to Loose has not yet
  // made it hot.
  Insp->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(Insp->HotNode(), nullptr);
  Insp->Perform(CM_MOUSEENTER);
  EXPECT_EQ(Insp->HotNode(), Loose) << "entering takes the line under the cursor";

  Headless->ButtonDown();
  Process();
  Headless->MoveMouse(At(Cat, 60));
  Process();
  // Holding the button down freezes the hot line at Loose, even while the mouse is over Cat.
  EXPECT_EQ(Insp->HotNode(), Loose) << "no tracking while pressed";
  Headless->ButtonUp();
  Process();

  Headless->MoveMouse(At(Loose, 60));
  Process();
  ASSERT_EQ(Insp->HotNode(), Loose);
  Insp->SetPaintStyle(ipsStandard);
  EXPECT_EQ(Insp->HotNode(), nullptr) << "leaving the categorized style drops the hot line";
  Headless->MoveMouse(At(Cat, 60));
  Process();
  EXPECT_EQ(Insp->HotNode(), nullptr);
}

TEST_F(InputTest, AClickBelowTheLinesFocusesTheLastLine) {
  // Y 200 is below the visible lines, Cat (collapsed) and Loose, so the click both focuses and
  // edits the last line.
  ClickAt(Insp->ClientToScreen({60, 200}));
  EXPECT_EQ(Insp->FocusedNode(), Loose);
  EXPECT_EQ(Insp->EditedNode(), Loose);
}

TEST_F(InputTest, OnlyAPressOnTheValueReachesTheEditorOnReleaseInEveryBand) {
  Cat->Expand(false);
  Insp->SetOptions(Insp->Options() + ioAutoBandCount);
  Insp->SetBandWidth(150);
  Insp->SetClientWidth(300);
  Insp->SetClientHeight(2 * Insp->RowHeight());
  Process();
  // Guards the layout: Loose must sit in the second band, which starts at x 150.
  ASSERT_EQ(Insp->BandOfNode(Loose), 1);
  const int y = Insp->RowHeight() + 4;
  // 140 pixels into the second band, right of its divider, so on Loose's value.
  const TPoint value = Insp->ClientToScreen({150 + 140, y});
  ClickAt(value);
  ASSERT_NE(Insp->FakeEditor(), nullptr);
  EXPECT_EQ(Insp->FakeEditor()->ActivationClicks, 1);
  Insp->SetFocusedNode(Cat);
  // Moves the clock on so the next press cannot pair with the earlier click as a double click.
  Headless->AdvanceClock(2000);
  // Pressed on the caption, right of the first band's divider, and
  // released on the value: not a click on the value.
  Headless->MoveMouse(Insp->ClientToScreen({150 + 20, y}));
  ASSERT_GT(150 + 20, Insp->DividerPos());
  Headless->ButtonDown();
  Headless->MoveMouse(value);
  Headless->ButtonUp();
  Process();
  // The press on Loose's caption still focuses it, but no activation click reaches the editor.
  EXPECT_EQ(Insp->FocusedNode(), Loose);
  EXPECT_EQ(Insp->FakeEditor()->ActivationClicks, 1);
}

TEST_F(InputTest, TabThroughLeavesAtTheEndButArrowsStay) {
  // An edit at x 300 lies outside the inspector, which spans x 10 to 210, and is the next tab
  // stop.
  auto* next = new TEdit(Form);
  next->SetParent(Form);
  next->SetBounds(300, 10, 100, 20);
  Insp->SetOptions(Insp->Options() + ioTabThrough);
  Insp->SetFocusedNode(Loose);
  Insp->Clicks = 0;
  // With Loose, the last line, focused, Down neither moves the focus nor produces a click.
  Insp->Perform(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(Insp->FocusedNode(), Loose);
  EXPECT_EQ(Insp->Clicks, 0);
  Insp->Perform(WM_KEYDOWN, VK_TAB);
  // Process lets the focus change reach the edit after Tab leaves the inspector.
  Process();
  EXPECT_TRUE(next->Focused());
}

TEST_F(InputTest, KeypadKeysExpandAndCollapseACategory) {
  // Cat, focused since SetUp, expands with the keypad plus, collapses with Left and expands again
  // with Right.
  Insp->Perform(WM_KEYDOWN, VK_ADD);
  EXPECT_TRUE(Cat->Expanded());
  Insp->Perform(WM_KEYDOWN, VK_LEFT);
  EXPECT_FALSE(Cat->Expanded());
  Insp->Perform(WM_KEYDOWN, VK_RIGHT);
  EXPECT_TRUE(Cat->Expanded());
}

}  // namespace
