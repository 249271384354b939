/*
 * Drives drag and drop on the chart through the headless window system's mouse, clock and message
 * pump, then checks the resulting tree, the cursor, the scroll position and the scroll timer. The
 * fixture turns a node into a client point inside its box and pumps messages after every input, so
 * the chart has handled each move before the next check. A drag is a press on the dragged node's
 * box, a short move to start it, then a move and release over the target; Escape goes straight to
 * the capture window.
 */
#include "window_fixture.h"

#include "platform/controls/screen.h"
#include "platform/controls/control_messages.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

class ChartDragTest : public ChartWindowTest {
protected:
  // The top is pushed down by the chart's IndentY, so Middle and every offset below measure from
  // this shifted rectangle.
  TRect Box(TqvOcNode* Node) {
    TRect rect = Chart->GetDisplayRect(Node);
    rect.Top += Chart->IndentY();
    return rect;
  }
  static TPoint Middle(const TRect& R) { return {R.Left + R.Width() / 2, R.Top + R.Height() / 2}; }
  // The headless mouse takes screen coordinates, hence the conversion; running until idle delivers
  // the move before the caller goes on.
  void MoveTo(TPoint Client) {
    Headless->MoveMouse(Chart->ClientToScreen(Client));
    Headless->RunUntilIdle();
  }
  // Presses on the node's shape and moves past the drag threshold.
  void StartDragging(TqvOcNode* Node) {
    TPoint at = Middle(Box(Node));
    MoveTo(at);
    Headless->ButtonDown();
    Headless->RunUntilIdle();
    MoveTo({at.X + 10, at.Y + 2});
    // An ASSERT in a helper returns from the helper only, so the calling test carries on after
    // this failure.
    ASSERT_TRUE(Chart->Dragging());
  }
  void DropAt(TPoint Client) {
    MoveTo(Client);
    Headless->ButtonUp();
    Headless->RunUntilIdle();
  }
  // While dragging, keys reach the drag manager's capture window as the
  // application's loop would hand them on.
  void PressEscape() {
    SendMessage(GetCapture(), CN_KEYDOWN, VK_ESCAPE, 0);
    Headless->RunUntilIdle();
  }
  void Drag(const char* Name, TPoint To) {
    StartDragging(N(Name));
    DropAt(To);
  }
};

TEST_F(ChartDragTest, DropPlacesTheNodeByWhereItLands) {
  struct Case {
    const char* What;
    const char* Dragged;
    const char* Onto;
    int Dx, Dy;  // from the middle of the target's box; 99: beyond its bottom
    const char* Tree;
  } cases[] = {
      {"on the last box of a row", "B", "D", 0, 0, "A(C,D,B)"},
      {"on a box: after it", "D", "B", 0, 0, "A(B,D,C)"},
      {"left of a box: before it", "D", "C", -36, 0, "A(B,D,C)"},
      {"above a box: before it", "B", "D", 0, -28, "A(C,B,D)"},
      {"below a leaf: its child", "D", "C", 0, 99, "A(B,C(D))"},
      {"on itself: stays", "C", "C", 0, 0, "A(B,C,D)"},
      {"below itself: stays", "C", "C", 0, 99, "A(B,C,D)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.What);
    // Each case rebuilds the tree, so every case starts from A(B,C,D).
    Chart->Clear();
    Build("A(B,C,D)");
    TRect onto = Box(N(test.Onto));
    TPoint at = Middle(onto);
    at.X += test.Dx;
    // The marker 99 is not an offset: the point lands 10 pixels below the target box's bottom.
    at.Y = test.Dy == 99 ? onto.Bottom + 10 : at.Y + test.Dy;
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
  // D is inside B's own subtree, so the cursor refuses it; C is a legal target and shows the drag
  // cursor.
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
  MoveTo({c.Left + 1, c.Top + 1});
  Headless->ButtonDown();
  Headless->RunUntilIdle();
  // The press at the box's corner is outside the ellipse; moving 7 pixels down passes the
  // threshold while staying off the shape.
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
  DropAt(Middle(Box(N("C"))));
  EXPECT_EQ(Describe(Chart), "A(B,C)");
}

TEST_F(ChartDragTest, RestingNearTheBottomScrollsEvery220MsUntilTheEnd) {
  Build("A(B(C(D(E(F(G))))))");
  int maxY = Chart->FullHeight() - Chart->ClientHeight();
  // More than one 16-pixel step must be available, or the loop below would prove nothing.
  ASSERT_GT(maxY, 16);
  Chart->SetSelected(N("A"));
  StartDragging(N("A"));
  MoveTo({Middle(Box(N("A"))).X, Chart->ClientHeight() - 5});
  EXPECT_EQ(Chart->ScrollY(), 0);
  // The timer fires at exactly 220 ms, not at 219, and each firing scrolls 16 pixels.
  Headless->AdvanceClock(219);
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->ScrollY(), 0);
  Headless->AdvanceClock(1);
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->ScrollY(), 16);
  // For maxY 100 this runs 8 ticks: 7 steps reach 100, and the extra ticks show scrolling stops
  // there.
  for (int tick = 0; tick < maxY / 16 + 2; ++tick) {
    Headless->AdvanceClock(220);
    Headless->RunUntilIdle();
  }
  EXPECT_EQ(Chart->ScrollY(), maxY);
  // KillTimer returning false means timer 1 is no longer set on the chart's window.
  EXPECT_FALSE(KillTimer(Chart->Handle(), 1)) << "the timer outlived the end of the chart";

  // Moving up to the middle then back scrolls nothing; the top edge scrolls up.
  MoveTo({Middle(Box(N("A"))).X, Chart->ClientHeight() / 2});
  // Three pixels from the top edge, so one 220 ms tick scrolls up by 16.
  MoveTo({Middle(Box(N("A"))).X, 3});
  Headless->AdvanceClock(220);
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->ScrollY(), maxY - 16);
  PressEscape();
  EXPECT_FALSE(KillTimer(Chart->Handle(), 1)) << "a cancel leaves the timer running";
}
