// The inspector's node tree: display order, moves, deletes, collapse and
// the focused and top lines.

#include "tests/inspector/inspector_fixture.h"

#include <functional>
#include <random>

namespace {

// The fixture builds a small fixed tree, so that each test can name its nodes directly.
class TreeTest : public InspectorTest {
public:
  // A (A1 (A11), A2), B, C
  void BuildTree() {
    // The roots are added first and the children after them, which gives the display order A, B, C
    // at the top level.
    A = Add("A");
    B = Add("B");
    C = Add("C");
    A1 = Add("A1", A);
    A2 = Add("A2", A);
    A11 = Add("A11", A1);
    // Expand(true) on A also opens A1, as the line A11 in the first test's expected order shows.
    A->Expand(true);
  }
  // The inspector owns these nodes, and a test that deletes one must not use its pointer again.
  TTestNode *A, *B, *C, *A1, *A2, *A11;
};

// Only expanded nodes are descended into, so once A1 is collapsed A11 has no line index (-1),
// index 5 gives no node, and A11's level is 2 below the roots.
TEST_F(TreeTest, DisplayOrderDescendsOnlyIntoExpandedNodes) {
  BuildTree();
  EXPECT_EQ(Lines(), "A A1 A11 A2 B C");
  A1->Collapse(false);
  EXPECT_EQ(Lines(), "A A1 A2 B C");
  EXPECT_EQ(Insp->VisibleCount(), 5);
  EXPECT_EQ(Insp->GetVisibleIndex(A11), -1);
  EXPECT_EQ(Insp->GetVisibleIndex(A2), 2);
  EXPECT_EQ(Insp->GetVisibleNode(5), nullptr);
  EXPECT_EQ(Insp->GetVisibleNode(4), C);
  EXPECT_EQ(A11->Level(), 2);
  EXPECT_EQ(A2->GetPrevVisible(), A1);
  EXPECT_EQ(Insp->LastVisibleNode(), C);
}

// Mode 0 places a node last among the target's siblings, mode 1 makes it the target's last child,
// and mode 2 puts it just before the target; a move onto its own subtree or onto no target does
// nothing.
TEST_F(TreeTest, MoveToFollowsItsModesAndRefusesCycles) {
  struct Case {
    const char* Name;
    std::function<void(TreeTest&)> Move;
    const char* Expected;
  };
  const Case cases[] = {
      {"mode 0 onto itself goes last on its level", [](TreeTest& t) { t.A1->MoveTo(t.A1, 0); }, "A A2 A1 A11 B C"},
      {"mode 1 onto itself does nothing", [](TreeTest& t) { t.A1->MoveTo(t.A1, 1); }, "A A1 A11 A2 B C"},
      {"mode 2 onto itself does nothing", [](TreeTest& t) { t.A1->MoveTo(t.A1, 2); }, "A A1 A11 A2 B C"},
      {"into its own subtree does nothing", [](TreeTest& t) { t.A->MoveTo(t.A11, 1); }, "A A1 A11 A2 B C"},
      {"mode 0 joins the target's level", [](TreeTest& t) { t.C->MoveTo(t.A2, 0); }, "A A1 A11 A2 C B"},
      {"mode 1 becomes the last child", [](TreeTest& t) { t.B->MoveTo(t.A1, 1); }, "A A1 A11 B A2 C"},
      {"mode 2 goes just before the target", [](TreeTest& t) { t.C->MoveTo(t.A, 2); }, "C A A1 A11 A2 B"},
      {"none as target does nothing", [](TreeTest& t) { t.C->MoveTo(nullptr, 0); }, "A A1 A11 A2 B C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The nodes are cleared and the tree rebuilt for every case, so no move carries over into the
    // next case.
    Insp->ClearNodes();
    BuildTree();
    c.Move(*this);
    EXPECT_EQ(Lines(), c.Expected);
  }
}

// Moving A11 to C's level makes it the last root, after C: C keeps index 2 and A11 gets index 3.
// A1 then has no children, and SetExpanded(true) can no longer open it.
TEST_F(TreeTest, MovingAwayTheOnlyChildCollapsesTheParentForGood) {
  BuildTree();
  A11->MoveTo(C, 0);
  EXPECT_FALSE(A1->Expanded());
  EXPECT_FALSE(A1->HasChildren());
  A1->SetExpanded(true);
  EXPECT_FALSE(A1->Expanded());
  EXPECT_EQ(A11->Index(), 3);
  EXPECT_EQ(C->Index(), 2);
}

// Deleting A2 focuses its previous sibling A1. Deleting A11, which has no sibling, falls back to
// its parent A1. Deleting A, which has neither, moves on to the next line B, and deleting every
// line leaves no focus and no top line.
TEST_F(TreeTest, DeletingTheFocusedLineFocusesThePreviousSiblingElseParentElseNext) {
  BuildTree();
  A2->SetFocused(true);
  delete A2;
  EXPECT_EQ(Insp->FocusedNode(), A1);
  A11->SetFocused(true);
  delete A11;
  EXPECT_EQ(Insp->FocusedNode(), A1);
  Insp->SetFocusedNode(A);
  delete A;
  EXPECT_EQ(Insp->FocusedNode(), B);
  EXPECT_EQ(Insp->TopNode(), B);
  delete B;
  delete C;
  EXPECT_EQ(Insp->FocusedNode(), nullptr);
  EXPECT_EQ(Insp->TopNode(), nullptr);
}

TEST_F(TreeTest, CollapsingAnAncestorMovesTheFocusAndTheTopLineToIt) {
  BuildTree();
  // A height of three lines plus 4 pixels is short enough that six lines must scroll.
  Insp->SetHeight(Insp->RowHeight() * 3 + 4);
  Process();
  Insp->SetFocusedNode(A11);
  // With A11 at index 2 as the top line, collapsing A hides both the focused line and the top
  // line.
  Insp->SetTopIndex(2);
  ASSERT_EQ(Insp->TopNode(), A11) << "the view must be short enough to scroll";
  A->Collapse(false);
  EXPECT_EQ(Insp->FocusedNode(), A);
  EXPECT_EQ(Insp->TopNode(), A);
  EXPECT_EQ(Insp->TopIndex(), 0);
}

// SetFocusedIndex(99) is clamped to the last index, 5 (C), records one change "A>C" and counts a
// click; repeating 99 clicks again, while an unclamped 5 on the already focused line adds neither
// a click nor a change.
TEST_F(TreeTest, SetFocusedIndexClampsAndClicksButNotForTheFocusedLine) {
  BuildTree();
  Insp->SetFocusedIndex(0);
  Insp->Clicks = 0;
  Insp->Changes.clear();
  Insp->SetFocusedIndex(99);
  EXPECT_EQ(Insp->FocusedNode(), C);
  EXPECT_EQ(Insp->Clicks, 1);
  EXPECT_EQ(Insp->Changes, std::vector<std::string>{"A>C"});
  Insp->SetFocusedIndex(99);
  EXPECT_EQ(Insp->Clicks, 2) << "a clamped index that is already focused still clicks";
  Insp->SetFocusedIndex(5);
  EXPECT_EQ(Insp->Clicks, 2);
  EXPECT_EQ(Insp->Changes.size(), 1u);
}

// A->Collapse(true) closes A1 as well, so focusing A11 has to open both ancestors before it gets
// line index 2.
TEST_F(TreeTest, FocusingAHiddenLineExpandsItsAncestors) {
  BuildTree();
  A->Collapse(true);
  Insp->SetFocusedNode(A11);
  EXPECT_TRUE(A->Expanded());
  EXPECT_TRUE(A1->Expanded());
  EXPECT_EQ(Insp->FocusedIndex(), 2);
}

// The press at x 5 lands on B's line; after B is deleted, the inspector no longer holds it as
// pressed, and the button-up that follows must not reach the freed node.
TEST_F(TreeTest, APressedLineThatIsDeletedIsForgotten) {
  BuildTree();
  const TRect line = Insp->GetEditRect(B);
  Insp->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, line.Top + 2));
  ASSERT_EQ(Insp->PressedNode(), B);
  delete B;
  EXPECT_EQ(Insp->PressedNode(), nullptr);
  EXPECT_EQ(Insp->State(), imsNone);
  Insp->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, line.Top + 2));
  Process();
}

// The line indexes are kept as the tree changes: after each expand,
// collapse, move, delete and page of a large tree, every line's index, the
// line at every index, the line count and the top index agree with a walk
// down the shown lines.
TEST_F(TreeTest, LineIndexesFollowEveryChangeOfALargeTree) {
  // A fixed seed makes the same tree and the same 60 steps on every run, so a failure can be
  // repeated.
  std::mt19937 random(53);
  std::vector<TTestNode*> nodes;
  Insp->BeginUpdate();
  // Each node whose number is divisible by 3 is a root; every other node hangs under a node picked
  // at random from those already built, and the updates are batched between BeginUpdate and
  // EndUpdate.
  for (int i = 0; i < 600; ++i) {
    TTestNode* parent = nodes.empty() || i % 3 == 0 ? nullptr : nodes[random() % nodes.size()];
    nodes.push_back(Add(std::to_string(i), parent));
  }
  Insp->EndUpdate();
  // An ASSERT inside the lambda leaves only the lambda, so a step that fails still goes on to the
  // steps after it.
  auto expectIndexesOfAWalk = [&](const std::string& step) {
    SCOPED_TRACE(step);
    int index = 0;
    for (TqvInspectorNode* node = Insp->Items(0); node; node = Insp->GetNextVisible(node), ++index) {
      ASSERT_EQ(Insp->GetVisibleIndex(node), index);
      ASSERT_EQ(Insp->GetVisibleNode(index), node);
    }
    EXPECT_EQ(Insp->VisibleCount(), index);
    EXPECT_EQ(Insp->GetVisibleNode(index), nullptr);
    EXPECT_EQ(Insp->GetVisibleNode(-1), nullptr);
    // A node hidden under a collapsed ancestor must report index -1 instead of keeping a stale
    // index.
    for (TTestNode* node : nodes) {
      if (!node->IsVisible()) {
        ASSERT_EQ(Insp->GetVisibleIndex(node), -1);
      }
    }
    EXPECT_EQ(Insp->GetVisibleNode(Insp->TopIndex()), Insp->TopNode());
  };
  expectIndexesOfAWalk("built");
  for (int step = 0; step < 60; ++step) {
    TTestNode* node = nodes[random() % nodes.size()];
    // The five kinds of step take turns; a move may pick its own node or a node in its own
    // subtree, which MoveTo refuses.
    switch (step % 5) {
      case 0: node->Expand(step % 2 == 0); break;
      case 1: node->Collapse(false); break;
      case 2: node->MoveTo(nodes[random() % nodes.size()], int(random() % 3)); break;
      case 3:
        // Only leaves are deleted, and each is removed from the list first so that no later step
        // picks a freed node.
        if (node->HasChildren()) break;
        nodes.erase(std::find(nodes.begin(), nodes.end(), node));
        delete node;
        break;
      case 4: Insp->SetTopIndex(Insp->TopIndex() + Insp->PageSize()); break;
    }
    expectIndexesOfAWalk("step " + std::to_string(step));
  }
  // Scrolling past the end clamps the top index so that the last page is full: VisibleCount minus
  // PageSize, or 0 when all lines fit on one page.
  Insp->SetTopIndex(Insp->VisibleCount());
  EXPECT_EQ(Insp->TopIndex(), std::max(Insp->VisibleCount() - Insp->PageSize(), 0)) << "the last page is full";
  expectIndexesOfAWalk("scrolled to the end");
}

}  // namespace
