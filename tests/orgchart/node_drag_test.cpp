/*
 * Drives node dragging through a headless mouse and clock, then checks the resulting tree, the
 * cursor, the auto-scroll timing and the drawn feedback. The fixture swaps in its own
 * TApplication. Its helpers take client coordinates, turn them into screen moves and run pending
 * messages after each step. A test builds a tree, selects the node and calls StartDragging, which
 * asserts that a drag began. It then calls DropAt or PressEscape; after PressEscape the button is
 * still down, so tests release it with ButtonUp or DropAt. Feedback checks compare snapshots of
 * the chart's client area taken before and during a drag.
 */
#include "window_fixture.h"

#include "platform/controls/application.h"
#include "platform/controls/screen.h"
#include "platform/win/cursor.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

class ChartDragTest : public ChartWindowTest {
protected:
  // Saves the global Application and installs a new one, so the ProcessMessages call in
  // PressEscape runs through an application this fixture owns. TearDown frees it and puts the
  // saved one back.
  void SetUp() override {
    ChartWindowTest::SetUp();
    FFormerApplication = Application;
    Application = new TApplication(nullptr);
  }
  void TearDown() override {
    // Other is freed first, before the application and before the base teardown, which reverses
    // the order of SetUp and AddOtherChart.
    FreeAndNil(Other);
    Application->Free();
    Application = FFormerApplication;
    ChartWindowTest::TearDown();
  }

  void MoveTo(TControl* In, TPoint Client) {
    Headless->MoveMouse(In->ClientToScreen(Client));
    // Running until idle lets the chart handle the move before the caller looks at the cursor, the
    // scroll position or the pixels.
    Headless->RunUntilIdle();
  }
  void MoveTo(TPoint Client) { MoveTo(Chart, Client); }
  // Presses on the node's shape and moves past the drag threshold; the
  // press comes too late to make a double click with the one before.
  void StartDragging(TqvCustomOrgChart* From, TqvOcNode* Node) {
    // The press lands at the middle of the node's box, which lies on the shape for every shape
    // these drag tests use.
    TPoint at = Middle(Box(From, Node));
    MoveTo(From, at);
    Headless->AdvanceClock(1000);
    Headless->ButtonDown();
    Headless->RunUntilIdle();
    MoveTo(From, {at.X + 10, at.Y + 2});
    ASSERT_TRUE(From->Dragging());
  }
  void StartDragging(TqvOcNode* Node) { StartDragging(Chart, Node); }
  void DropAt(TPoint Client) {
    // Moving first makes the drop point the last position seen while dragging, so the release
    // drops there.
    MoveTo(Client);
    Headless->ButtonUp();
    Headless->RunUntilIdle();
  }
  // Through the application's loop, which hands keys to the drag; the
  // button is still down.
  void PressEscape() {
    Headless->PressKey(VK_ESCAPE);
    Application->ProcessMessages();
  }
  // A second chart beside the first, in the same host.
  void AddOtherChart(std::string_view Spec) {
    // Other sits at x 330, beside the first chart and outside the area ChartPixels copies. Its
    // window is created at once so it can take part in drags.
    Other = new TRecordingChart(nullptr);
    Other->SetBorderStyle(bsNone);
    Other->SetColor(0xFFFFFF);
    Other->SetBounds(330, 0, 300, 200);
    Other->SetParentWindow(Host);
    Other->HandleNeeded();
    BuildTree(Other, Spec);
    Settle();
  }
  // Copies the host snapshot from its origin over the chart's client size. Pixel comparisons
  // therefore cover the first chart only.
  TSurface ChartPixels() {
    TSurface all = Headless->Snapshot(Host);
    TSurface chart(Chart->ClientWidth(), Chart->ClientHeight());
    for (int y = 0; y < chart.Height(); ++y)
      for (int x = 0; x < chart.Width(); ++x) chart.SetPixel(x, y, all.Pixel(x, y));
    return chart;
  }

  // Does not select the node; callers call SetSelected first.
  void Drag(const char* Name, TPoint To) {
    StartDragging(N(Name));
    DropAt(To);
  }

  TRecordingChart* Other = nullptr;

private:
  TApplication* FFormerApplication = nullptr;
};

TEST_F(ChartDragTest, DropPlacesTheNodeByWhereItLands) {
  struct Case {
    const char* What;
    const char* Dragged;
    const char* Onto;
    int Dx, Dy;  // from the middle of the target's box; 99: beyond its bottom, 98: just below it
    const char* Tree;
  } cases[] = {
      {"on the last box of a row", "B", "D", 0, 0, "A(C,D,B)"},
      {"on a box: after it", "D", "B", 0, 0, "A(B,D,C)"},
      {"left of a box: before it", "D", "C", -36, 0, "A(B,D,C)"},
      {"above a box: before it", "B", "D", 0, -28, "A(C,B,D)"},
      {"below a leaf: its child", "D", "C", 0, 99, "A(B,C(D))"},
      {"on itself: stays", "C", "C", 0, 0, "A(B,C,D)"},
      {"below itself: stays", "C", "C", 0, 99, "A(B,C,D)"},
      {"just below a leaf, beside its box: its child", "D", "C", -36, 98, "A(B,C(D))"},
      {"just below an expanded box, beside it: in the children's row", "D", "A", -60, 98, "A(D,B,C)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.What);
    // Each case rebuilds A(B,C,D), so earlier drops do not carry over.
    Chart->Clear();
    Build("A(B,C,D)");
    TRect onto = Box(N(test.Onto));
    TPoint at = Middle(onto);
    at.X += test.Dx;
    // The code 99 puts the pointer 10 pixels below the target's box and 98 only 2 pixels below it.
    // Any other Dy is an offset from the box's middle. A Dx of -36 is more than half a default
    // 64-pixel box, so it lands in the gap before the box.
    at.Y = test.Dy == 99 ? onto.Bottom + 10 : test.Dy == 98 ? onto.Bottom + 2 : at.Y + test.Dy;
    Chart->SetSelected(N(test.Dragged));
    Drag(test.Dragged, at);
    EXPECT_EQ(Describe(Chart), test.Tree);
    EXPECT_FALSE(Chart->Dragging());
  }
}

TEST_F(ChartDragTest, DropIntoItsOwnSubtreeIsRefused) {
  Build("A(B(D),C)");
  Chart->SetSelected(N("B"));
  StartDragging(N("B"));
  MoveTo(Middle(Box(N("D"))));
  // Over its own descendant D the cursor shows no-drop, and over C it shows that a drop would be
  // taken. The final drop on D leaves the tree as it was.
  EXPECT_EQ(GetCursor(), Screen->Cursors(crNoDrop));
  MoveTo(Middle(Box(N("C"))));
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDrag));
  DropAt(Middle(Box(N("D"))));
  EXPECT_EQ(Describe(Chart), "A(B(D),C)");
}

TEST_F(ChartDragTest, PressOutsideTheShapeStartsNoDrag) {
  Build("A(B,C)");
  N("C")->SetShape(shEllipse);
  Chart->SetSelected(N("C"));
  TRect c = Box(N("C"));
  // The box's corner lies outside an ellipse drawn in the box. Moving 7 pixels down passes the
  // threshold while staying off the shape.
  MoveTo({c.Left + 1, c.Top + 1});
  Headless->ButtonDown();
  Headless->RunUntilIdle();
  MoveTo({c.Left + 1, c.Top + 8});  // past the threshold, still off the ellipse
  EXPECT_FALSE(Chart->Dragging());
  Headless->ButtonUp();
  Headless->RunUntilIdle();
}

TEST_F(ChartDragTest, EscapeCancelsTheDrag) {
  Build("A(B,C)");
  Chart->SetSelected(N("B"));
  StartDragging(N("B"));
  MoveTo(Middle(Box(N("C"))));
  PressEscape();
  EXPECT_FALSE(Chart->Dragging());
  // The button is still down after Escape. Releasing it over C shows that a cancelled drag drops
  // nothing.
  DropAt(Middle(Box(N("C"))));
  EXPECT_EQ(Describe(Chart), "A(B,C)");
}

TEST_F(ChartDragTest, RestingNearTheBottomScrollsEvery220MsUntilTheEnd) {
  Build("A(B(C(D(E(F(G))))))");
  int maxY = Chart->FullHeight() - Chart->ClientHeight();
  ASSERT_GT(maxY, 16);
  Chart->SetSelected(N("A"));
  StartDragging(N("A"));
  // The pointer rests 5 pixels above the client's bottom edge. The first scroll comes at 220 ms,
  // not at 219, and moves 16 pixels.
  MoveTo({Middle(Box(N("A"))).X, Chart->ClientHeight() - 5});
  EXPECT_EQ(Chart->ScrollY(), 0);
  Headless->AdvanceClock(219);
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->ScrollY(), 0);
  Headless->AdvanceClock(1);
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->ScrollY(), 16);
  // Two ticks beyond maxY / 16 check that scrolling stops at maxY instead of passing it.
  for (int tick = 0; tick < maxY / 16 + 2; ++tick) {
    Headless->AdvanceClock(220);
    Headless->RunUntilIdle();
  }
  EXPECT_EQ(Chart->ScrollY(), maxY);
  // KillTimer returns false when no timer with id 1 exists, which shows that the scrolling stopped
  // its own timer.
  EXPECT_FALSE(KillTimer(Chart->Handle(), 1)) << "the timer outlived the end of the chart";

  // Moving up to the middle then back scrolls nothing; the top edge scrolls up.
  MoveTo({Middle(Box(N("A"))).X, Chart->ClientHeight() / 2});
  MoveTo({Middle(Box(N("A"))).X, 3});
  Headless->AdvanceClock(220);
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->ScrollY(), maxY - 16);
  PressEscape();
  EXPECT_FALSE(KillTimer(Chart->Handle(), 1)) << "a cancel leaves the timer running";
}

// Pixels the feedback turned to their inverse, and any it changed otherwise.
struct TFeedbackPixels {
  int Inverted = 0;
  int Other = 0;
};

// Looks only at the low 24 bits of each pixel. A pixel counts as inverted when it is the bitwise
// complement of the idle one, for example white 0xFFFFFF shown as 0x000000. Area is half-open:
// Right and Bottom are excluded.
static TFeedbackPixels Compare(const TSurface& Idle, const TSurface& Shown, const TRect& Area) {
  TFeedbackPixels result;
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) {
      uint32_t idle = Idle.Pixel(x, y) & 0xFFFFFF, shown = Shown.Pixel(x, y) & 0xFFFFFF;
      if (shown == (~idle & 0xFFFFFF))
        ++result.Inverted;
      else if (shown != idle)
        ++result.Other;
    }
  return result;
}

TEST_F(ChartDragTest, FeedbackIsADottedOutlineWithAnElbowThatEachMoveErasesAndDrawsAgain) {
  Build("A(B,C)");
  Chart->SetSelected(N("B"));
  Chart->SetFocus();
  Settle();
  TSurface idle = ChartPixels();
  int w = N("B")->Width(), h = N("B")->Height();
  TRect c = Chart->GetDisplayRect(N("C"));
  StartDragging(N("B"));

  // Below the leaf C: B's outline at the pointer, an elbow up to C's bottom.
  TPoint at{c.Left + 4, c.Bottom + 14};
  MoveTo(at);
  TSurface shown = ChartPixels();
  EXPECT_EQ(Compare(idle, shown, idle.BoundsRect()).Other, 0) << "feedback not drawn by inverting";
  // One-pixel column at the outline's left edge. Between a quarter and three quarters of its h
  // pixels inverted means a dotted line, neither missing nor solid.
  TFeedbackPixels left = Compare(idle, shown, {at.X, at.Y, at.X + 1, at.Y + h});
  EXPECT_GT(left.Inverted, h / 4);
  EXPECT_LT(left.Inverted, h * 3 / 4) << "the outline is not dotted";
  EXPECT_GT(Compare(idle, shown, {at.X + w - 1, at.Y, at.X + w, at.Y + h}).Inverted, 0);
  // Insetting by 2 pixels keeps the outline's edges out of this area, so any inverted pixel here
  // would mean a filled box.
  EXPECT_EQ(Compare(idle, shown, {at.X + 2, at.Y + 2, at.X + w - 2, at.Y + h - 2}).Inverted, 0) << "filled";
  // The rows between C's bottom and the pointer hold the elbow line up to C.
  EXPECT_GT(Compare(idle, shown, {0, c.Bottom, Chart->ClientWidth(), at.Y}).Inverted, 0) << "no elbow";

  // A move erases the old outline and draws the new one.
  MoveTo({at.X + 9, at.Y + 5});
  TSurface moved = ChartPixels();
  // The old left column is back to idle after the move, and the column 9 pixels right and 5 down
  // is now dotted.
  EXPECT_EQ(Compare(idle, moved, {at.X, at.Y, at.X + 1, at.Y + h}).Inverted, 0);
  EXPECT_GT(Compare(idle, moved, {at.X + 9, at.Y + 5, at.X + 10, at.Y + 5 + h}).Inverted, h / 4);

  // Leaving the chart erases it; a cancel leaves nothing behind.
  MoveTo({Chart->Width() + 20, 50});
  // Outside the chart no feedback remains. The pointer then comes back before Escape, so the
  // cancel has an outline to erase.
  EXPECT_EQ(ChartPixels(), idle);
  MoveTo(at);
  PressEscape();
  EXPECT_FALSE(Chart->Dragging());
  EXPECT_EQ(ChartPixels(), idle);
  Headless->ButtonUp();

  // Without ocShowDrag nothing is drawn.
  Chart->SetOptions(Chart->Options() - TqvOcOptions{ocShowDrag});
  StartDragging(N("B"));
  MoveTo(at);
  EXPECT_EQ(ChartPixels(), idle);
  PressEscape();
}

// Just below a leaf, beside its box, the outline's elbow leads to that
// leaf, where the drop puts the node, not up to the leaf's parent.
TEST_F(ChartDragTest, FeedbackBesideALeafLeadsToTheLeaf) {
  Build("A(B,C)");
  Chart->SetSelected(N("B"));
  Chart->SetFocus();
  Settle();
  TSurface idle = ChartPixels();
  TRect c = Chart->GetDisplayRect(N("C"));
  StartDragging(N("B"));
  // The pointer is 4 pixels left of C's box and 4 below it. No inversion above C's bottom means
  // there is no line up to A. Inversion under C's box means the elbow reaches C.
  TPoint at{c.Left - 4, c.Bottom + 4};
  MoveTo(at);
  TSurface shown = ChartPixels();
  EXPECT_EQ(Compare(idle, shown, {0, 0, Chart->ClientWidth(), c.Bottom}).Inverted, 0) << "elbow to the parent";
  EXPECT_GT(Compare(idle, shown, {c.Left, c.Bottom, c.Right, at.Y}).Inverted, 0) << "no elbow to the leaf";
  PressEscape();
  Headless->ButtonUp();
}

TEST_F(ChartDragTest, ANodeFromAnotherChartDropsOnlyWhereOnDragDropTakesIt) {
  Build("A(B,C)");
  AddOtherChart("X(Y)");
  TqvOcNode* y = Find(Other, "Y");
  y->SetWidth(100);
  Other->SetSelected(y);
  TRect c = Chart->GetDisplayRect(N("C"));
  TPoint below{c.Left + 4, c.Bottom + 14};

  // Without a handler the chart takes only its own nodes.
  StartDragging(Other, y);
  MoveTo(below);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crNoDrop));
  DropAt(below);
  EXPECT_EQ(Describe(Chart), "A(B,C)");
  EXPECT_EQ(Describe(Other), "X(Y)");

  struct TDrop {
    TObject* Sender;
    TObject* Source;
    TPoint At;
  };
  std::vector<TDrop> drops;
  // The handler only records what it is given. Both trees staying unchanged afterwards shows that
  // the chart moves no foreign node by itself.
  Chart->OnDragDrop = [&drops](TObject* Sender, TObject* Source, int X, int Y) {
    drops.push_back({Sender, Source, {X, Y}});
  };
  TSurface idle = ChartPixels();
  StartDragging(Other, y);
  MoveTo(below);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDrag));
  // The outline has the size of the other chart's node.
  int right = below.X + y->Width() - 1;
  EXPECT_GT(Compare(idle, ChartPixels(), {right, below.Y, right + 1, below.Y + y->Height()}).Inverted, 0);
  DropAt(below);
  EXPECT_EQ(ChartPixels(), idle) << "feedback left behind";
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].Sender, Chart);
  EXPECT_EQ(drops[0].Source, Other);
  EXPECT_EQ(drops[0].At, below);
  EXPECT_EQ(Describe(Chart), "A(B,C)");
  EXPECT_EQ(Describe(Other), "X(Y)");
  // Cleared so that no handler capturing the local drops vector outlives this test.
  Chart->OnDragDrop = nullptr;
}
