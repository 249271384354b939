// Sizing a line and the bands with the mouse, and the timer that scrolls
// while a line is pressed outside the lines, on the headless system's
// input and its virtual clock.

#include "platform/win/virtual_keys.h"
#include "tests/inspector/inspector_fixture.h"

namespace {

class SizingTest : public InspectorTest {
public:
  void SetUp() override {
    InspectorTest::SetUp();
    AddRoots(30);
    Insp->SetFocus();
    Process();
  }
  // Presses at a client point, moves to another and, unless told to keep
  // the button down, releases there.
  void Drag(TPoint From, TPoint To, bool Release = true) {
    Headless->MoveMouse(Insp->ClientToScreen(From));
    Headless->ButtonDown();
    Process();
    Headless->MoveMouse(Insp->ClientToScreen(To));
    Process();
    if (!Release) return;
    Headless->ButtonUp();
    Process();
  }
  void Tick(int Count) {
    for (int i = 0; i < Count; ++i) {
      Headless->AdvanceClock(60);
      Process();
    }
  }
  TTestNode* Line(int Index) { return TTestInspector::Test(Insp->GetVisibleNode(Index)); }
  // The bottom pixel row of a line in one column.
  int LineBottom(int Index) { return (Index + 1) * Insp->RowHeight() - 1; }
};

TEST_F(SizingTest, DraggingALineBottomGivesTheLineItsNewHeight) {
  Insp->SetOptions(Insp->Options() + ioRowSizing);
  const int height = Insp->RowHeight();
  Drag({20, LineBottom(1)}, {20, LineBottom(1) + 15});
  EXPECT_EQ(Insp->State(), imsNone);
  EXPECT_EQ(Line(1)->Height, height + 15);
  EXPECT_EQ(Line(0)->Height, 0);
}

TEST_F(SizingTest, ALineSizedUpwardStopsAtTheMinimalHeight) {
  Insp->SetOptions(Insp->Options() + ioRowSizing);
  Drag({20, LineBottom(2)}, {20, 0});
  EXPECT_EQ(Line(2)->Height, Insp->Metrics().MinRowHeight);
}

TEST_F(SizingTest, EscapeWhileSizingALineKeepsItsHeight) {
  Insp->SetOptions(Insp->Options() + ioRowSizing);
  Drag({20, LineBottom(1)}, {20, LineBottom(1) + 15}, false);
  EXPECT_EQ(Insp->State(), imsRowSizing);
  Headless->PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(Insp->State(), imsNone);
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Line(1)->Height, 0);
}

class BandSizingTest : public SizingTest {
public:
  void SetUp() override {
    SizingTest::SetUp();
    Insp->SetOptions(Insp->Options() + ioAutoBandCount);
    Insp->SetBandWidth(90);
    Process();
    Y = 3 * Insp->RowHeight() + 4;
  }
  // A point of a band's edge, below the focused line's editor.
  TPoint EdgeOf(int Band) {
    const TRect edge = Insp->BuildViewInfo().Bands.at(size_t(Band)).Edge;
    return {edge.Left + 1, Y};
  }
  int Y = 0;
};

// The band width follows the mouse as it moves; from the second band's edge
// the distance is shared by both bands.
TEST_F(BandSizingTest, DraggingABandEdgeSetsTheBandWidthAsTheMouseMoves) {
  const TPoint edge = EdgeOf(0);
  Drag(edge, {edge.X + 30, Y}, false);
  EXPECT_EQ(Insp->State(), imsBandSizing);
  EXPECT_EQ(Insp->BandWidth(), edge.X + 30);
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Insp->BandWidth(), edge.X + 30);
  EXPECT_EQ(Insp->State(), imsNone);
}

TEST_F(BandSizingTest, ABandIsNeverNarrowerThanTheMinimum) {
  Drag(EdgeOf(0), {5, Y});
  EXPECT_EQ(Insp->BandWidth(), Insp->MinBandWidth());
}

TEST_F(BandSizingTest, EscapePutsTheBandWidthBack) {
  const TPoint edge = EdgeOf(0);
  Drag(edge, {edge.X + 30, Y}, false);
  Headless->PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(Insp->BandWidth(), 90);
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Insp->BandWidth(), 90);
}

TEST_F(SizingTest, ThePressedMouseBelowTheLinesScrollsALineEveryTick) {
  const int page = Insp->PageSize();
  Drag({20, LineBottom(0) - 3}, {20, Insp->ClientHeight() + 20}, false);
  EXPECT_EQ(Insp->State(), imsPressed);
  // The first tick jumps to the page's last line, then one line a tick.
  Tick(1);
  EXPECT_EQ(Insp->FocusedIndex(), page);
  Tick(3);
  EXPECT_EQ(Insp->FocusedIndex(), page + 3);
  EXPECT_EQ(Insp->TopIndex() + Insp->PageSize() - 1, Insp->FocusedIndex());
  // Released, the timer is gone.
  Headless->ButtonUp();
  Process();
  const int focused = Insp->FocusedIndex();
  Tick(3);
  EXPECT_EQ(Insp->FocusedIndex(), focused);
}

TEST_F(SizingTest, ThePressedMouseAboveTheLinesScrollsUpAndStopsAtTheFirst) {
  Insp->SetTopIndex(3);
  Process();
  Drag({20, 4}, {20, -20}, false);
  Tick(2);
  EXPECT_EQ(Insp->FocusedIndex(), 1);
  EXPECT_EQ(Insp->TopIndex(), 1);
  Tick(5);
  EXPECT_EQ(Insp->FocusedIndex(), 0);
  Headless->ButtonUp();
  Process();
}

}  // namespace
