// The chart node: navigation, moving, size caches, expanding and collapsing,
// setters, the stream record and automatic sizing.
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "platform/core/streams.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"

namespace {

// Follows the given member function from From until it returns null and joins the node texts. For
// example, GetNext from A gives the pre-order string.
std::string Walk(TqvOcNode* From, TqvOcNode* (TqvOcNode::*Step)() const) {
  std::string result;
  for (TqvOcNode* node = From; node; node = (node->*Step)()) result += node->Text();
  return result;
}

// --- navigation ------------------------------------------------------------

TEST_F(ChartTest, PreOrderAndVisibleOrderWalks) {
  // A and H are both top-level nodes, so GetNext crosses from G to H.
  BuildTree(Chart, "A(B(D,E),C(F(G))),H");
  EXPECT_EQ(Walk(N("A"), &TqvOcNode::GetNext), "ABDECFGH");
  EXPECT_EQ(Walk(N("H"), &TqvOcNode::GetPrev), "HGFCEDBA");

  // Collapse(false) folds only that node. The events test below shows that Collapse(true) also
  // folds every descendant.
  N("B")->Collapse(false);
  N("F")->Collapse(false);
  EXPECT_EQ(Walk(N("A"), &TqvOcNode::GetNextVisible), "ABCFH");
  EXPECT_EQ(Walk(N("H"), &TqvOcNode::GetPrevVisible), "HFCBA");
  // A hidden node climbs to its visible ancestor first.
  EXPECT_EQ(NameOf(N("E")->GetNextVisible()), "C");
  EXPECT_EQ(NameOf(N("G")->GetPrevVisible()), "F");
}

TEST_F(ChartTest, TreeQueries) {
  BuildTree(Chart, "A(B(D,E),C),H");
  N("B")->Collapse(false);
  struct Case {
    const char* Node;
    const char* Parent;
    const char* Next;
    const char* Prev;
    int Index;
    bool Visible;
  } cases[] = {
      {"A", "nil", "H", "nil", 0, true},   {"B", "A", "C", "nil", 0, true},
      {"C", "A", "nil", "B", 1, true},     {"D", "B", "E", "nil", 0, false},
      {"E", "B", "nil", "D", 1, false},    {"H", "nil", "nil", "A", 1, true},
  };
  for (const Case& c : cases) {
    TqvOcNode* node = N(c.Node);
    SCOPED_TRACE(c.Node);
    EXPECT_EQ(NameOf(node->Parent()), c.Parent);
    EXPECT_EQ(NameOf(node->GetNextSibling()), c.Next);
    EXPECT_EQ(NameOf(node->GetPrevSibling()), c.Prev);
    EXPECT_EQ(node->Index(), c.Index);
    EXPECT_EQ(node->IsVisible(), c.Visible);
  }
  // Any ancestor counts, and so does nullptr, which every node here passes. A node is not its own
  // parent, and a descendant is not an ancestor.
  EXPECT_TRUE(N("D")->HasAsParent(N("A")));
  EXPECT_TRUE(N("D")->HasAsParent(nullptr));
  EXPECT_FALSE(N("D")->HasAsParent(N("D")));
  EXPECT_FALSE(N("A")->HasAsParent(N("D")));
}

// --- moving ----------------------------------------------------------------

TEST_F(ChartTest, MoveToAttachModesAndRefusals) {
  // Modes are relative to Destination. naAdd makes the node the last sibling and naAddFirst the
  // first sibling. naAddChild makes it the last child and naAddChildFirst the first child.
  // naInsert puts it just before Destination. A null destination means the top level, where
  // naInsert is refused. Moves into the node itself or its subtree are refused, and so are moves
  // to where it already is.
  struct Case {
    const char* Node;
    const char* Destination;  // "" is nil
    TqvOcNodeAttachMode Mode;
    const char* Tree;
    bool Moves;
  } cases[] = {
      {"D", "C", naAdd, "A(B(E),C(F),D),H", true},
      {"D", "C", naAddFirst, "A(D,B(E),C(F)),H", true},
      {"D", "C", naAddChild, "A(B(E),C(F,D)),H", true},
      {"D", "C", naAddChildFirst, "A(B(E),C(D,F)),H", true},
      {"D", "C", naInsert, "A(B(E),D,C(F)),H", true},
      {"E", "D", naInsert, "A(B(E,D),C(F)),H", true},
      {"D", "", naAdd, "A(B(E),C(F)),H,D", true},
      {"D", "", naAddFirst, "D,A(B(E),C(F)),H", true},
      {"D", "", naAddChild, "A(B(E),C(F)),H,D", true},
      {"A", "H", naAdd, "H,A(B(D,E),C(F))", true},
      // Refused or nothing to do: the tree stays and MoveNode is not asked.
      {"D", "", naInsert, "A(B(D,E),C(F)),H", false},
      {"B", "B", naAddChild, "A(B(D,E),C(F)),H", false},
      {"A", "D", naAddChild, "A(B(D,E),C(F)),H", false},
      {"A", "B", naAdd, "A(B(D,E),C(F)),H", false},
      {"D", "E", naInsert, "A(B(D,E),C(F)),H", false},
      {"E", "D", naAdd, "A(B(D,E),C(F)),H", false},
      {"D", "E", naAddFirst, "A(B(D,E),C(F)),H", false},
      {"H", "", naAdd, "A(B(D,E),C(F)),H", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Node) + " to " + c.Destination + " mode " + std::to_string(c.Mode));
    Chart->Clear();
    BuildTree(Chart, "A(B(D,E),C(F)),H");
    // Reset for each case, so the count shows whether this one MoveTo asked the chart to move a
    // node.
    Chart->MoveCalls = 0;
    N(c.Node)->MoveTo(*c.Destination ? N(c.Destination) : nullptr, c.Mode);
    EXPECT_EQ(Describe(Chart), c.Tree);
    EXPECT_EQ(Chart->MoveCalls, c.Moves ? 1 : 0);
  }
}

TEST_F(ChartTest, MoveToAnotherChartIsRefused) {
  TOwned<TLoggingChart> other(new TLoggingChart(nullptr));
  BuildTree(Chart, "A,B");
  BuildTree(other.get(), "X");
  // Moving under a node of another chart is refused, and both trees stay as they were.
  N("A")->MoveTo(other->RootNodes(0), naAddChild);
  EXPECT_EQ(Describe(Chart), "A,B");
  EXPECT_EQ(Describe(other.get()), "X");
}

TEST_F(ChartTest, MovingTheLastChildAwayCollapsesItsParent) {
  // A loses its only child, so it ends up collapsed rather than expanded with no children.
  BuildTree(Chart, "A(B),C");
  N("B")->MoveTo(N("C"), naAdd);
  EXPECT_FALSE(N("A")->Expanded());
  EXPECT_EQ(Describe(Chart), "A,C,B");
}

// --- size caches -----------------------------------------------------------

// Leaf cell: 64 + 1 + 16 wide, 40 + 1 + 16 high with the defaults.
TEST_F(ChartTest, CellSizesFromDefaults) {
  BuildTree(Chart, "A(B,C,D),E");
  // Three 81-wide leaves give A's 243. A's cell height of 114 is two 57-pixel levels. The full
  // width adds root E's 81, and the full height adds 6, the height of an empty chart. After the
  // collapse, the width is 81 + 81 = 162 and the height is 57 + 6 = 63.
  EXPECT_EQ(N("B")->CellWidth(), 81);
  EXPECT_EQ(N("A")->ChildrenWidth(), 243);
  EXPECT_EQ(N("A")->CellWidth(), 243);
  EXPECT_EQ(N("A")->CellHeight(), 114);
  EXPECT_EQ(Chart->FullWidth(), 243 + 81);
  EXPECT_EQ(Chart->FullHeight(), 114 + 6);
  N("A")->Collapse(false);
  EXPECT_EQ(N("A")->ChildrenWidth(), 0);
  EXPECT_EQ(Chart->FullWidth(), 162);
  EXPECT_EQ(Chart->FullHeight(), 63);
}

TEST_F(ChartTest, EmptyChartSize) {
  EXPECT_EQ(Chart->FullWidth(), 0);
  EXPECT_EQ(Chart->FullHeight(), 6);
}

// After a change deep in the tree the sizes from warm caches equal those of
// a chart that makes the same change before any size is computed.
TEST_F(ChartTest, SizeCachesFollowChangesDeepInTheTree) {
  const char* tree = "A(B(C(D,E),F),G(H)),I(J)";
  struct Case {
    const char* Name;
    void (*Change)(TqvCustomOrgChart*);
  } cases[] = {
      {"leaf width", [](TqvCustomOrgChart* c) { Find(c, "D")->SetWidth(300); }},
      {"leaf height", [](TqvCustomOrgChart* c) { Find(c, "E")->SetHeight(200); }},
      {"collapse", [](TqvCustomOrgChart* c) { Find(c, "C")->Collapse(false); }},
      {"delete", [](TqvCustomOrgChart* c) { c->Delete(Find(c, "E")); }},
      {"insert", [](TqvCustomOrgChart* c) { c->AddChild(Find(c, "H"), 0)->SetText("K"); }},
      {"move", [](TqvCustomOrgChart* c) { Find(c, "C")->MoveTo(Find(c, "J"), naAddChild); }},
      {"line width", [](TqvCustomOrgChart* c) { c->SetLineWidth(5); }},
      {"indent x", [](TqvCustomOrgChart* c) { c->SetIndentX(40); }},
      {"indent y", [](TqvCustomOrgChart* c) { c->SetIndentY(3); }},
      {"default width", [](TqvCustomOrgChart* c) { c->SetDefaultNodeWidth(100); }},
      {"rotated", [](TqvCustomOrgChart* c) { c->SetRotated(true); }},
      {"rotated leaf width", [](TqvCustomOrgChart* c) {
         // Sizes are computed after the rotation, so the width change meets rotated caches that
         // are already warm.
         c->SetRotated(true);
         c->FullWidth();
         Find(c, "D")->SetWidth(300);
       }},
  };
  // Chart-wide settings go back to the values a fresh chart starts with, since a previous case may
  // have changed them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Chart->Clear();
    Chart->SetLineWidth(1);
    Chart->SetIndentX(16);
    Chart->SetIndentY(16);
    Chart->SetDefaultNodeWidth(64);
    Chart->SetRotated(false);
    BuildTree(Chart, tree);
    Chart->FullWidth();
    Chart->FullHeight();  // warm caches
    c.Change(Chart);

    // The fresh chart applies the change before any size has been computed, which gives the
    // reference sizes.
    TOwned<TLoggingChart> fresh(new TLoggingChart(nullptr));
    BuildTree(fresh.get(), tree);
    c.Change(fresh.get());
    EXPECT_EQ(Chart->FullWidth(), fresh->FullWidth());
    EXPECT_EQ(Chart->FullHeight(), fresh->FullHeight());
  }
}

// --- expanding and collapsing --------------------------------------------------

TEST_F(ChartTest, ExpandAndCollapseEventsInOrder) {
  BuildTree(Chart, "A(B(D),C(E)),F");
  // Starts with every node collapsed, so the first Expand(false) has something to do.
  N("A")->Collapse(true);
  LogEvents();
  struct Case {
    void (*Act)(TqvCustomOrgChart*);
    const char* Events;
  } cases[] = {
      {[](TqvCustomOrgChart* c) { Find(c, "A")->Expand(false); }, "Expansion:A Expanded:A"},
      {[](TqvCustomOrgChart* c) { Find(c, "A")->Expand(false); }, ""},
      {[](TqvCustomOrgChart* c) { Find(c, "F")->Expand(true); }, ""},
      {[](TqvCustomOrgChart* c) { Find(c, "A")->Collapse(false); }, "Collapsing:A Collapsed:A"},
      {[](TqvCustomOrgChart* c) { Find(c, "A")->Expand(true); },
       "Expansion:B Expanded:B Expansion:C Expanded:C Expansion:A Expanded:A"},
      {[](TqvCustomOrgChart* c) { Find(c, "A")->Collapse(true); },
       "Collapsing:A Collapsed:A Collapsing:B Collapsed:B Collapsing:C Collapsed:C"},
      {[](TqvCustomOrgChart* c) { c->FullExpand(); },
       "Expansion:B Expanded:B Expansion:C Expanded:C Expansion:A Expanded:A"},
  };
  for (const Case& c : cases) {
    Chart->Log.clear();
    c.Act(Chart);
    std::string events;
    for (const std::string& e : Chart->Log) events += (events.empty() ? "" : " ") + e;
    EXPECT_EQ(events, c.Events);
  }
}

TEST_F(ChartTest, RefusedExpansionAndCollapseChangeNothing) {
  BuildTree(Chart, "A(B)");
  // A handler that clears Allow keeps the node as it was. The same check is then done with
  // OnExpansion.
  Chart->OnCollapsing = [](TObject*, TqvOcNode*, bool& Allow) { Allow = false; };
  N("A")->Collapse(false);
  EXPECT_TRUE(N("A")->Expanded());
  Chart->OnCollapsing = nullptr;
  N("A")->Collapse(false);
  Chart->OnExpansion = [](TObject*, TqvOcNode*, bool& Allow) { Allow = false; };
  N("A")->SetExpanded(true);
  EXPECT_FALSE(N("A")->Expanded());
}

TEST_F(ChartTest, FullCollapseKeepsTheTopLevel) {
  // Every node is collapsed, but the top-level nodes stay visible.
  BuildTree(Chart, "A(B(C)),D(E)");
  Chart->FullCollapse();
  EXPECT_FALSE(N("A")->Expanded());
  EXPECT_FALSE(N("B")->Expanded());
  EXPECT_TRUE(N("A")->IsVisible());
  EXPECT_TRUE(N("D")->IsVisible());
  EXPECT_FALSE(N("E")->IsVisible());
}

// Del deletes the selection without asking: a collapse that hides it moves it
// to the collapsed node, and one that does not hide it leaves it alone.
TEST_F(ChartTest, CollapseOverTheSelectionSelectsTheCollapsedNode) {
  // Events show where the selection moves. Change comes between Collapsing and Collapsed, and only
  // when the collapse hides the selected node.
  struct Case {
    const char* Selected;
    void (*Act)(TqvCustomOrgChart*);
    const char* SelectedAfter;
    const char* Events;
  } cases[] = {
      {"C", [](TqvCustomOrgChart* c) { c->FullCollapse(); }, "A",
       "Collapsing:A Change:A Collapsed:A Collapsing:B Collapsed:B Collapsing:D Collapsed:D"},
      {"C", [](TqvCustomOrgChart* c) { Find(c, "B")->Collapse(false); }, "B", "Collapsing:B Change:B Collapsed:B"},
      {"C", [](TqvCustomOrgChart* c) { Find(c, "D")->Collapse(false); }, "C", "Collapsing:D Collapsed:D"},
      {"A", [](TqvCustomOrgChart* c) { Find(c, "A")->Collapse(true); }, "A",
       "Collapsing:A Collapsed:A Collapsing:B Collapsed:B"},
      {"E", [](TqvCustomOrgChart* c) { Find(c, "D")->SetExpanded(false); }, "D", "Collapsing:D Change:D Collapsed:D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Events);
    // OnChange is cleared before the rebuild and the selection, so those steps do not reach a
    // handler from the previous case. LogEvents runs after them.
    Chart->OnChange = nullptr;
    Chart->Clear();
    BuildTree(Chart, "A(B(C)),D(E)");
    N(c.Selected)->SetSelected(true);
    LogEvents();
    c.Act(Chart);
    EXPECT_EQ(NameOf(Chart->Selected()), c.SelectedAfter);
    std::string events;
    for (const std::string& e : Chart->Log) events += (events.empty() ? "" : " ") + e;
    EXPECT_EQ(events, c.Events);
  }
}

TEST_F(ChartTest, RefusedCollapseKeepsTheSelection) {
  BuildTree(Chart, "A(B)");
  N("B")->SetSelected(true);
  // A refused collapse must not move the selection to the node that stayed expanded.
  Chart->OnCollapsing = [](TObject*, TqvOcNode*, bool& Allow) { Allow = false; };
  Chart->FullCollapse();
  EXPECT_EQ(NameOf(Chart->Selected()), "B");
  EXPECT_TRUE(N("B")->IsVisible());
}

// --- setters -------------------------------------------------------------------

TEST_F(ChartTest, SizeSettersRaiseToTheMinimumAndKeepZero) {
  BuildTree(Chart, "A");
  TqvOcNode* a = N("A");
  // A width of 5 is raised to the minimum of 16. A width of 0 is kept as 0, and Width then reports
  // the default of 64.
  a->SetWidth(5);
  EXPECT_EQ(a->StoredWidth(), 16);
  a->SetWidth(0);
  EXPECT_EQ(a->StoredWidth(), 0);
  EXPECT_EQ(a->Width(), 64);
  a->SetHeight(100);
  EXPECT_EQ(a->Height(), 100);
  EXPECT_EQ(a->CornerSize(), 32);
}

TEST_F(ChartTest, SettersReportStoredChangesOnceAndOnlyInTheTree) {
  BuildTree(Chart, "A");
  TqvOcNode* a = N("A");
  Chart->Log.clear();
  // Eleven setter calls log eight entries. Setting A's text to A, the repeated Z and the repeated
  // red change nothing stored, so nothing is reported for them.
  a->SetText("A");
  a->SetText("Z");
  a->SetText("Z");
  a->SetColor(clRed);
  a->SetColor(clRed);
  a->SetShape(shEllipse);
  a->SetChildAlign(caLeft);
  a->SetImageIndex(3);
  a->SetImageAlign(iaTC);
  a->SetWidth(100);
  a->SetHeight(100);
  EXPECT_EQ(Chart->Log.size(), 8u);
  for (const std::string& entry : Chart->Log) EXPECT_EQ(entry, "NodeChanged:Z");

  // A node not yet attached (inside OnCreateNode) reports nothing.
  Chart->Log.clear();
  // OnCreateNode runs before the node is attached. Changes made there are kept but not reported,
  // and Data takes the value passed to AddChild, here 7.
  Chart->OnCreateNode = [](TObject*, TqvOcNode* Node) {
    EXPECT_FALSE(Node->IsVisible());
    Node->SetText("new");
    Node->SetWidth(80);
  };
  TqvOcNode* created = Chart->AddChild(nullptr, 7);
  EXPECT_TRUE(Chart->Log.empty());
  EXPECT_EQ(created->StoredWidth(), 80);
  EXPECT_EQ(created->Data(), 7u);
}

TEST_F(ChartTest, TextThroughGetAndSetTextEvents) {
  BuildTree(Chart, "A");
  std::string stored;
  // OnSetText takes the text, so the node stores nothing of it. OnGetText decides what Text
  // returns.
  Chart->OnSetText = [&stored](TObject*, TqvOcNode*, const std::string& Text) { stored = Text; };
  Chart->OnGetText = [&stored](TObject*, TqvOcNode*, std::string& Text) { Text = "<" + stored + ">"; };
  TqvOcNode* a = Chart->RootNodes(0);
  a->SetText("x");
  EXPECT_EQ(stored, "x");
  EXPECT_EQ(a->Text(), "<x>");
  Chart->OnGetText = nullptr;
  EXPECT_EQ(a->Text(), "A");  // the node stored nothing
}

TEST_F(ChartTest, EffectiveColorAndRect3D) {
  BuildTree(Chart, "A");
  TqvOcNode* a = N("A");
  // With no color of its own, the node falls back to clWindow. The 3D look needs ocRect3D and is
  // dropped for a diamond.
  EXPECT_EQ(a->EffectiveColor(), clWindow);
  a->SetColor(clRed);
  EXPECT_EQ(a->EffectiveColor(), clRed);
  EXPECT_FALSE(a->IsRect3D());
  Chart->SetOptions(Chart->Options() + ocRect3D);
  EXPECT_TRUE(a->IsRect3D());
  a->SetShape(shDiamond);
  EXPECT_FALSE(a->IsRect3D());
}

// --- the stream record -----------------------------------------------------------

TEST_F(ChartTest, WriteDataReadDataRoundTrip) {
  BuildTree(Chart, "A,B");
  TqvOcNode* a = N("A");
  a->SetHeight(77);
  // Each field gets a distinct value, so both the byte comparison and the read back into B would
  // catch a field out of place.
  a->SetColor(0x00123456);
  a->SetChildAlign(caRight);
  a->SetShape(shDiamond);
  a->SetImageIndex(-1234);
  a->SetImageAlign(iaBR);
  TMemoryStream stream;
  a->WriteData(&stream);
  ASSERT_EQ(stream.Size(), 13);
  const uint8_t expected[13] = {0, 0, 77, 0, 0x56, 0x34, 0x12, 0, 2, 3, 0x2E, 0xFB, 12};
  EXPECT_EQ(std::memcmp(stream.Memory(), expected, 13), 0);

  TqvOcNode* b = N("B");
  // B's width of 99 is overwritten by the stored 0, which shows that ReadData applies a zero width
  // as it is.
  b->SetWidth(99);
  stream.SetPosition(0);
  b->ReadData(&stream);
  TqvOcNodeInfo info;
  b->GetNodeInfo(info);
  EXPECT_EQ(info.Width, 0);  // a stored 0 stays 0
  EXPECT_EQ(info.Height, 77);
  EXPECT_EQ(info.Color, 0x00123456);
  EXPECT_EQ(info.ChildAlign, caRight);
  EXPECT_EQ(info.Shape, shDiamond);
  EXPECT_EQ(info.ImageIndex, -1234);
  EXPECT_EQ(info.ImageAlign, iaBR);
}

TEST_F(ChartTest, ReadDataOnAShortStreamRaisesBeforeApplying) {
  BuildTree(Chart, "A");
  // Twelve bytes is one short of the 13-byte record. ReadData throws before changing anything, so
  // A keeps width 0 and color clNone.
  TStringStream stream(std::string(12, '\x40'));
  EXPECT_THROW(N("A")->ReadData(&stream), EReadError);
  EXPECT_EQ(N("A")->StoredWidth(), 0);
  EXPECT_EQ(N("A")->Color(), clNone);
}

TEST_F(ChartTest, ReadDataMapsUnknownEnumerationsToDefaults) {
  BuildTree(Chart, "A");
  // The record holds enumeration values outside each type's range. They map to caCenter,
  // shRectangle and iaNone. The shape is set to an ellipse first, so the reset is visible.
  const char bytes[13] = {0, 0, 0, 0, 0, 0, 0, 0, 9, 8, 0, 0, 77};
  TStringStream stream(std::string(bytes, 13));
  N("A")->SetShape(shEllipse);
  N("A")->ReadData(&stream);
  EXPECT_EQ(N("A")->ChildAlign(), caCenter);
  EXPECT_EQ(N("A")->Shape(), shRectangle);
  EXPECT_EQ(N("A")->ImageAlign(), iaNone);
}

// --- automatic sizing ------------------------------------------------------------

class FitToTextTest : public ChartTest {
protected:
  // Deterministic fonts stay on while these tests measure text. TearDown turns them off only after
  // the base teardown.
  void SetUp() override { SetDeterministicFonts(true); }
  void TearDown() override {
    ChartTest::TearDown();
    SetDeterministicFonts(false);
  }
};

TEST_F(FitToTextTest, GrowthUnderEachEditMode) {
  const std::string longText = "a rather long text that cannot fit in one small box at all";
  struct Case {
    TqvOcEditMode Mode;
    bool Wider;
    bool Taller;
  } cases[] = {
      {{emWrap}, false, false},
      {{emWrap, emGrow}, false, true},
      {{}, true, false},
      {{emGrow}, true, false},  // one unwrapped line fits the height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode.Bits());
    Chart->Clear();
    Chart->SetEditMode(c.Mode);
    BuildTree(Chart, "A");
    TqvOcNode* a = N("A");
    a->SetText(longText);
    EXPECT_EQ(a->Width() > 64, c.Wider);
    EXPECT_EQ(a->Height() > 40, c.Taller);
  }
}

// The measuring DC must carry the chart's font, as the painter's does.
TEST_F(FitToTextTest, MeasuresWithTheChartsFont) {
  Chart->SetEditMode({});
  auto widthFor = [this](int FontHeight) {
    Chart->Clear();
    Chart->Font()->SetHeight(FontHeight);
    BuildTree(Chart, "A");
    TqvOcNode* a = N("A");
    a->SetText("a text wider than the box");
    return a->Width();
  };
  // A font twice as tall must give a box more than half again as wide, which shows that measuring
  // uses the chart's font.
  int small = widthFor(-11);
  EXPECT_GT(widthFor(-22), small * 3 / 2);
}

// The text is measured in the font OnSetFont leaves, starting from the
// chart's: a handler that doubles it for one node widens that node only.
TEST_F(FitToTextTest, MeasuresInTheFontOnSetFontLeaves) {
  Chart->SetEditMode({});
  Chart->Font()->SetHeight(-11);
  std::vector<int> given;
  Chart->OnSetFont = [&given](TObject*, TqvOcNode* Node, TFont* Font) {
    given.push_back(Font->Height());
    if (Node->Index() == 0) Font->SetHeight(-22);
  };
  BuildTree(Chart, "A,B");
  given.clear();
  for (const char* name : {"A", "B"}) N(name)->SetText("a text wider than the box");
  // Each call starts from the chart's -11, even after the handler set A's font to -22, so only A
  // is measured larger.
  EXPECT_EQ(given, (std::vector<int>{-11, -11}));
  EXPECT_GT(Chart->RootNodes(0)->Width(), Chart->RootNodes(1)->Width() * 3 / 2);
  Chart->OnSetFont = nullptr;
}

TEST_F(FitToTextTest, NeverShrinks) {
  Chart->SetEditMode({});
  BuildTree(Chart, "A");
  TqvOcNode* a = N("A");
  // A short text after an explicit width of 300 leaves the width at 300, since automatic sizing
  // only grows.
  a->SetWidth(300);
  a->SetText("x");
  EXPECT_EQ(a->Width(), 300);
}

}  // namespace
