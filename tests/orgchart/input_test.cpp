/*
 * Tests of the chart's mouse and keyboard handling in a real window from ChartWindowTest. They
 * cover hit testing in and around boxes in plain, rotated and zoomed layouts, click and
 * double-click selection and expansion, repaint on focus changes, keyboard navigation, scroll
 * keys, and the Insert and Delete keys. The helpers drive Headless input and run until idle, so
 * each message is handled before the checks.
 */
#include "window_fixture.h"

#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"

// Input helpers; each one finishes by running the message loop until idle.
class ChartInputTest : public ChartWindowTest {
protected:
  void Press(TPoint Client) {
    Headless->MoveMouse(Chart->ClientToScreen(Client));
    Headless->ButtonDown();
    Headless->RunUntilIdle();
  }
  void Release() {
    Headless->ButtonUp();
    Headless->RunUntilIdle();
  }
  void Click(TPoint Client) {
    Press(Client);
    Release();
  }
  // Gives the chart's window the focus so the next keystrokes reach it, even after a test moved
  // the focus to the host.
  void Focus() {
    SetFocus(Chart->Handle());
    Headless->RunUntilIdle();
  }
  // Modifiers are pressed before the key and released after it, so the key arrives with them held.
  void Key(UINT VirtualKey, std::vector<UINT> Modifiers = {}) {
    Focus();
    for (UINT modifier : Modifiers) Headless->KeyDown(modifier);
    Headless->PressKey(VirtualKey);
    for (UINT modifier : Modifiers) Headless->KeyUp(modifier);
    Headless->RunUntilIdle();
  }
};

// --- hit testing -------------------------------------------------------------------

TEST_F(ChartInputTest, HitTestTellsWhereInAndAroundEachBoxThePointLies) {
  // B is collapsed, so the points below its box test the button and the empty place where its
  // children would go.
  Build("A(B(D),C)");
  N("B")->SetExpanded(false);
  Settle();
  TRect a = Box(N("A")), b = Box(N("B")), c = Box(N("C"));
  // The expand button sits half of B's logical width from the box's left edge.
  int bButton = b.Left + N("B")->LogicalWidth() / 2;
  struct Case {
    const char* What;
    TPoint At;
    const char* Node;
    TqvOcHitTest Flags;
  } cases[] = {
      {"inside", Middle(a), "A", {htOnRect, htOnShape}},
      {"indent band", {Middle(a).X, a.Top - 4}, "A", {htAbove}},
      {"left in row", {a.Left - 3, Middle(a).Y}, "A", {htLeft}},
      {"right in row", {a.Right, Middle(a).Y}, "A", {htRight}},
      {"above and left", {a.Left - 3, a.Top - 4}, "A", {htAbove, htLeft}},
      {"just below an expanded box: the child's band", {a.Left + 2, a.Bottom + 2}, "B", {htAbove}},
      {"button on the box's bottom", {bButton, b.Bottom - 2}, "B", {htOnRect, htOnShape, htOnButton}},
      {"button below the box", {bButton, b.Bottom + 3}, "B", {htOnButton}},
      {"below a collapsed node", {b.Left + 2, b.Bottom + 10}, "B", {htBelow}},
      {"below a leaf", {Middle(c).X, c.Bottom + 3}, "C", {htBelow}},
      {"far below a leaf", {Middle(c).X, c.Bottom + N("C")->LogicalHeight() + 1}, "nil", {htNowhere}},
      {"right of the chart", {c.Right + 40, Middle(c).Y}, "nil", {htNowhere}},
  };
  // Each point is checked for both the node found and the full set of hit flags; "nil" means no
  // node.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.What);
    EXPECT_EQ(NameOf(Chart->GetNodeAt(test.At.X, test.At.Y)), test.Node);
    EXPECT_EQ(Chart->GetHitTestInfoAt(test.At.X, test.At.Y), test.Flags);
  }
}

// The strip below a box counts only for its button, beside the box as under
// it: below a leaf (or a collapsed node) it is where children would go,
// below an expanded node it is the children's indent band.
TEST_F(ChartInputTest, StripBelowABoxIsTheChildrensPlace) {
  Build("A(B,C),D,E(F)");
  // E is collapsed, so its strip shows the button and below-node cases.
  N("E")->SetExpanded(false);
  struct Zoom {
    bool Rotated;
    int Width, Height;  // the chart's; smaller than the chart zooms it
  } zooms[] = {{false, 640, 480}, {false, 200, 300}, {false, 150, 300},
               {true, 640, 480},  {true, 300, 200},  {true, 300, 130}};
  for (const Zoom& z : zooms) {
    Chart->SetRotated(z.Rotated);
    Chart->SetZoom(z.Width < 640);
    Chart->SetBounds(0, 0, z.Width, z.Height);
    Settle();
    ASSERT_EQ(Chart->IsZoomed(), z.Width < 640);
    // Logical cell and box of a node; points are taken below the box.
    auto cell = [this](const char* Name) { return Chart->GetCellRect(N(Name)); };
    auto box = [this](const char* Name) { return LogicalBox(N(Name)); };
    // Points are taken 2 logical pixels below the bottom of a box.
    int strip = 2;
    struct Case {
      const char* What;
      TPoint At;  // logical
      const char* Node;
      TqvOcHitTest Flags;
    } cases[] = {
        {"beside an expanded box: the child's band", {(box("B").Left + box("B").Right) / 2, box("A").Bottom + strip}, "B",
         {htAbove}},
        {"left of a leaf's box", {cell("D").Left + 1, box("D").Bottom + strip}, "D", {htBelow}},
        {"right of a leaf's box", {box("D").Right + 1, box("D").Bottom + strip}, "D", {htBelow}},
        {"beside a collapsed box", {cell("E").Left + 1, box("E").Bottom + strip}, "E", {htBelow}},
        {"under a collapsed box, on its button", {box("E").Left + N("E")->LogicalWidth() / 2, box("E").Bottom + strip},
         "E", {htOnButton}},
        {"in a leaf's row, left of its box", {cell("D").Left + 1, box("D").Bottom - 3}, "D", {htLeft}},
    };
    for (const Case& test : cases) {
      SCOPED_TRACE(testing::Message() << test.What << ", rotated " << z.Rotated << ", zoomed " << Chart->IsZoomed());
      // The cases are written for the upright layout; SwapIfRotated maps them into the rotated
      // chart's coordinates.
      TPoint at = Chart->SwapIfRotated(test.At);
      EXPECT_EQ(NameOf(Chart->GetNodeAt(at.X, at.Y)), test.Node);
      EXPECT_EQ(Chart->GetHitTestInfoAt(at.X, at.Y), test.Flags);
    }
  }
}

TEST_F(ChartInputTest, ShapesLeaveTheCornersOfTheirBoxesUnhit) {
  Build("A");
  TqvOcNode* a = N("A");
  struct Case {
    TqvOcShape Shape;
    bool CornerOnShape;
  } cases[] = {{shRectangle, true}, {shRoundRect, false}, {shEllipse, false}, {shDiamond, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(int(test.Shape));
    a->SetShape(test.Shape);
    TRect box = Box(a);
    TqvOcHitTest corner = Chart->GetHitTestInfoAt(box.Left + 1, box.Top + 1);
    EXPECT_TRUE(corner.Contains(htOnRect));
    EXPECT_EQ(corner.Contains(htOnShape), test.CornerOnShape);
    EXPECT_TRUE(Chart->GetHitTestInfoAt(Middle(box).X, Middle(box).Y).Contains(htOnShape));
    // Halfway along the top edge every shape is drawn.
    EXPECT_TRUE(Chart->GetHitTestInfoAt(Middle(box).X, box.Top + 1).Contains(htOnShape));
  }
}

TEST_F(ChartInputTest, RotatedChartHitsTheBoxWhereItIsDrawn) {
  Build("A(B,C)");
  Chart->SetRotated(true);
  Settle();
  TRect c = Chart->GetDisplayRect(N("C"));
  // In the rotated layout the display rect starts with the indent band on the left, so IndentY is
  // skipped to reach the box. A point 3 left of the box falls in that band.
  c.Left += Chart->IndentY();
  EXPECT_EQ(NameOf(Chart->GetNodeAt(Middle(c).X, Middle(c).Y)), "C");
  EXPECT_EQ(Chart->GetHitTestInfoAt(c.Left - 3, Middle(c).Y), TqvOcHitTest{htAbove});
}

// A zoomed-out ellipse one pixel high once divided by its half height.
TEST_F(ChartInputTest, FlatZoomedEllipseIsHitAsItsBox) {
  std::string wide = "E";
  // A hundred top-level nodes and a 2000-pixel-wide E make the zoomed layout shrink E's box to 1
  // pixel high.
  for (int i = 0; i < 99; ++i) wide += ",N";
  Build(wide);
  N("E")->SetShape(shEllipse);
  N("E")->SetWidth(2000);
  Chart->SetZoom(true);
  Settle();
  TRect box = Box(N("E"));
  ASSERT_EQ(box.Height(), 1) << "the zoom no longer flattens the box";
  ASSERT_GT(box.Width(), 1);
  // The flat box still gives both flags at its corner.
  EXPECT_EQ(Chart->GetHitTestInfoAt(box.Left, box.Top), (TqvOcHitTest{htOnRect, htOnShape}));
}

// --- mouse -------------------------------------------------------------------------

TEST_F(ChartInputTest, ClickSelectsOnTheShapeOnlyAndTakesTheFocus) {
  Build("A(B,C)");
  N("C")->SetShape(shEllipse);
  Chart->SetSelected(nullptr);
  // The point is inside C's box but outside its ellipse, so nothing is selected.
  Click({Box(N("C")).Left + 1, Box(N("C")).Top + 1});
  EXPECT_EQ(Chart->Selected(), nullptr);
  Click(Middle(Box(N("C"))));
  EXPECT_EQ(NameOf(Chart->Selected()), "C");
  EXPECT_TRUE(Chart->Focused());

  // Refusing every change keeps C selected when B is clicked.
  Chart->OnChanging = [](TObject*, TqvOcNode*, bool& Allow) { Allow = false; };
  Click(Middle(Box(N("B"))));
  EXPECT_EQ(NameOf(Chart->Selected()), "C");
}

TEST_F(ChartInputTest, ButtonOverTheSelectionSelectsTheNodeAndCollapsesIt) {
  Build("A(B(D),C)");
  Chart->SetSelected(N("D"));
  TRect b = Box(N("B"));
  // The button lies 2 pixels below B's box. Clicking it while B's child D is selected selects B
  // and collapses it.
  Click({b.Left + N("B")->LogicalWidth() / 2, b.Bottom + 2});
  EXPECT_EQ(NameOf(Chart->Selected()), "B");
  EXPECT_FALSE(N("B")->Expanded());
  // Moving the clock 1000 ms on makes the next click a single click rather than a double click.
  Headless->AdvanceClock(1000);  // not a double click
  Click({b.Left + N("B")->LogicalWidth() / 2, b.Bottom + 2});
  EXPECT_TRUE(N("B")->Expanded());
  EXPECT_EQ(NameOf(Chart->Selected()), "B");
}

TEST_F(ChartInputTest, DoubleClickOnTheShapeTogglesExpanded) {
  Build("A(B(D),C)");
  TPoint b = Middle(Box(N("B")));
  // Two clicks at one point in quick succession form a double click, which collapses B.
  Click(b);
  Click(b);
  EXPECT_FALSE(N("B")->Expanded());
  // With ocDblClick removed the next double click leaves B collapsed.
  Chart->SetOptions(Chart->Options() - TqvOcOptions{ocDblClick});
  Headless->AdvanceClock(1000);
  Click(b);
  Click(b);
  EXPECT_FALSE(N("B")->Expanded());
}

TEST_F(ChartInputTest, FocusChangesRepaintTheSelectedNode) {
  Build("A(B,C)");
  Chart->SetSelected(N("C"));
  Settle();
  TRect c = Chart->GetDisplayRect(N("C"));
  // Gaining the focus must repaint an area that covers the selected C, and so must losing it to
  // the host.
  Focus();
  ASSERT_FALSE(Chart->PaintAreas.empty());
  EXPECT_TRUE(PtInRect(Chart->PaintAreas.back(), Middle(c)));
  Chart->PaintAreas.clear();
  SetFocus(Host);
  Headless->RunUntilIdle();
  ASSERT_FALSE(Chart->PaintAreas.empty());
  EXPECT_TRUE(PtInRect(Chart->PaintAreas.back(), Middle(c)));
}

// --- keyboard ------------------------------------------------------------------------

TEST_F(ChartInputTest, NavigationKeysFollowTheTree) {
  Build("A(B(D,E),C)");
  struct Case {
    const char* From;
    UINT Key;
    std::vector<UINT> Modifiers;
    const char* To;
  } cases[] = {
      {"D", VK_RIGHT, {}, "E"},
      {"E", VK_RIGHT, {}, "C"},  // last child: the next visible node
      {"E", VK_LEFT, {}, "D"},
      {"D", VK_LEFT, {}, "B"},  // first child: the previous visible node
      {"B", VK_DOWN, {}, "D"},
      {"C", VK_UP, {}, "E"},
      {"A", VK_UP, {}, "A"},
      {"C", VK_DOWN, {}, "C"},
      {"D", VK_RIGHT, {VK_SHIFT}, "D"},
      {"D", VK_RIGHT, {VK_CONTROL, VK_SHIFT}, "D"},
      {"D", VK_RIGHT, {VK_CONTROL}, "D"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.From) + " key " + std::to_string(test.Key));
    Chart->SetSelected(N(test.From));
    Key(test.Key, test.Modifiers);
    EXPECT_EQ(NameOf(Chart->Selected()), test.To);
  }
}

TEST_F(ChartInputTest, NavigationSkipsNodesTheChartRefuses) {
  Build("A(B(D,E),C)");
  Chart->SetSelected(N("D"));
  // E is refused, so Right from D skips past it to C.
  Chart->OnChanging = [](TObject*, TqvOcNode* Node, bool& Allow) { Allow = Node->Text() != "E"; };
  Key(VK_RIGHT);
  EXPECT_EQ(NameOf(Chart->Selected()), "C");
}

TEST_F(ChartInputTest, PlusAndMinusExpandAndCollapseTheSelection) {
  Build("A(B(D),C)");
  Chart->SetSelected(N("B"));
  Focus();
  // The plus and minus characters are typed as text, not sent as virtual keys.
  Headless->TypeText("-");
  Headless->RunUntilIdle();
  EXPECT_FALSE(N("B")->Expanded());
  Headless->TypeText("+");
  Headless->RunUntilIdle();
  EXPECT_TRUE(N("B")->Expanded());
}

TEST_F(ChartInputTest, ScrollKeysMoveByPagesAndToTheEnds) {
  // A ten-level chain plus 20 siblings makes the chart both wider and taller than its client area.
  std::string tree = "A(B(C(D(E(F(G(H(I(J)))))))))";
  for (int i = 0; i < 20; ++i) tree += ",N";
  Build(tree);
  int maxX = Chart->FullWidth() - Chart->ClientWidth(), maxY = Chart->FullHeight() - Chart->ClientHeight();
  // A page is the client size less 16 pixels. maxX must exceed it so Ctrl+Right moves a full page
  // without reaching the end.
  int pageX = Chart->ClientWidth() - 16, pageY = Chart->ClientHeight() - 16;
  ASSERT_GT(maxX, pageX);
  ASSERT_GT(maxY, 0);
  struct Case {
    UINT Key;
    std::vector<UINT> Modifiers;
    TPoint Start, End;
  } cases[] = {
      {VK_NEXT, {}, {0, 0}, {0, std::min(pageY, maxY)}},
      {VK_PRIOR, {}, {0, maxY}, {0, std::max(maxY - pageY, 0)}},
      {VK_END, {}, {0, 0}, {maxX, 0}},
      {VK_HOME, {}, {maxX, maxY}, {0, maxY}},
      {VK_NEXT, {VK_CONTROL}, {0, 0}, {0, maxY}},
      {VK_PRIOR, {VK_CONTROL}, {5, maxY}, {5, 0}},
      {VK_END, {VK_CONTROL}, {0, 0}, {maxX, maxY}},
      {VK_HOME, {VK_CONTROL}, {maxX, maxY}, {0, 0}},
      {VK_RIGHT, {VK_CONTROL}, {0, 0}, {pageX, 0}},
      {VK_LEFT, {VK_CONTROL}, {pageX + 3, 0}, {3, 0}},
      {VK_END, {VK_SHIFT}, {0, 0}, {0, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE("key " + std::to_string(test.Key));
    Chart->ScrollTo(test.Start.X, test.Start.Y);
    Key(test.Key, test.Modifiers);
    EXPECT_EQ(Point(Chart->ScrollX(), Chart->ScrollY()), test.End);
  }
}

TEST_F(ChartInputTest, InsertAndDeleteKeysNeedTheOption) {
  Build("A(B,C)");
  Chart->SetSelected(N("B"));
  // Without ocInsDel the Insert key adds nothing.
  Key(VK_INSERT);
  EXPECT_EQ(Chart->Count(), 3);
  Chart->SetOptions(Chart->Options() + TqvOcOptions{ocInsDel});

  // Insert adds an empty sibling right after the selection and selects it.
  Key(VK_INSERT);  // after B, before C
  EXPECT_EQ(Describe(Chart), "A(B,,C)");
  EXPECT_EQ(Chart->Selected(), N("A")->Items(1));
  Chart->Selected()->SetText("X");
  Chart->SetSelected(N("C"));
  Key(VK_INSERT);  // last sibling: added at the end
  Chart->Selected()->SetText("Y");
  EXPECT_EQ(Describe(Chart), "A(B,X,C,Y)");
  // Ctrl+Insert adds an empty child of the selection, Y, and selects it.
  Key(VK_INSERT, {VK_CONTROL});
  EXPECT_EQ(Describe(Chart), "A(B,X,C,Y())");
  EXPECT_EQ(Chart->Selected(), N("Y")->GetFirstChild());
  Key(VK_INSERT, {VK_SHIFT});
  Key(VK_DELETE);
  // After Shift+Insert and Delete, Y's empty child is gone and no other node was added.
  EXPECT_EQ(Describe(Chart), "A(B,X,C,Y)");
}

TEST_F(ChartInputTest, InsertWithoutSelectionOnlyStartsAnEmptyChart) {
  Chart->SetOptions(Chart->Options() + TqvOcOptions{ocInsDel});
  // On an empty chart Insert makes the first root and selects it.
  Key(VK_INSERT);
  EXPECT_EQ(Chart->Count(), 1);
  EXPECT_EQ(Chart->Selected(), Chart->RootNodes(0));
  Chart->SetSelected(nullptr);
  // With nodes present but no selection, Insert adds nothing.
  Key(VK_INSERT);
  EXPECT_EQ(Chart->Count(), 1);
}
