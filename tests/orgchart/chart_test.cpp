// The chart control core: inserting, deleting and the selection, update
// batching, properties with their defaults, zoom and forms.
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "platform/core/filer.h"
#include "platform/core/properties.h"

namespace {

// Space-separated entries, so a whole log compares as one string.
std::string Joined(const std::vector<std::string>& Log) {
  std::string result;
  for (const std::string& entry : Log) result += (result.empty() ? "" : " ") + entry;
  return result;
}

// --- inserting -----------------------------------------------------------------

TEST_F(ChartTest, InsertingIntoAnEmptyChartSelectsTheNode) {
  LogEvents();
  TqvOcNode* first = Chart->AddChild(nullptr, 1);
  EXPECT_EQ(Chart->Selected(), first);
  // The new node has no text yet, so the single Change entry ends in an empty name.
  EXPECT_EQ(Joined(Chart->Log), "Change:");
  Chart->Log.clear();
  // Adding to a chart that already has a selection keeps it and fires no Change.
  Chart->Add(first, 2);
  EXPECT_EQ(Chart->Selected(), first);
  EXPECT_TRUE(Chart->Log.empty());
  EXPECT_EQ(Chart->Count(), 2);
}

TEST_F(ChartTest, InsertOperationsPlaceTheNewNode) {
  // Each case starts from "A(B,C),D" and names the inserted node N. Insert goes before the given
  // node, Add goes after that node's last sibling, AddFirst goes before its first sibling, and
  // AddChild and AddChildFirst go under it; a nil node means the top level.
  struct Case {
    TqvOcNode* (*Insert)(TqvCustomOrgChart*);
    const char* Tree;
  } cases[] = {
      {[](TqvCustomOrgChart* c) { return c->Insert(Find(c, "C"), 0); }, "A(B,N,C),D"},
      {[](TqvCustomOrgChart* c) { return c->Add(Find(c, "B"), 0); }, "A(B,C,N),D"},
      {[](TqvCustomOrgChart* c) { return c->AddFirst(Find(c, "C"), 0); }, "A(N,B,C),D"},
      {[](TqvCustomOrgChart* c) { return c->AddChild(Find(c, "A"), 0); }, "A(B,C,N),D"},
      {[](TqvCustomOrgChart* c) { return c->AddChildFirst(Find(c, "A"), 0); }, "A(N,B,C),D"},
      {[](TqvCustomOrgChart* c) { return c->Add(nullptr, 0); }, "A(B,C),D,N"},
      {[](TqvCustomOrgChart* c) { return c->AddFirst(nullptr, 0); }, "N,A(B,C),D"},
      {[](TqvCustomOrgChart* c) { return c->AddChild(nullptr, 0); }, "A(B,C),D,N"},
      {[](TqvCustomOrgChart* c) { return c->Insert(Find(c, "A"), 0); }, "N,A(B,C),D"},
  };
  for (const Case& c : cases) {
    Chart->Clear();
    BuildTree(Chart, "A(B,C),D");
    c.Insert(Chart)->SetText("N");
    EXPECT_EQ(Describe(Chart), c.Tree);
    // Top-level indexes must be renumbered after every insertion.
    for (int i = 0; i < Chart->RootNodeCount(); ++i) EXPECT_EQ(Chart->RootNodes(i)->Index(), i);
  }
  // Unlike Add, Insert with no node to go before creates nothing.
  EXPECT_EQ(Chart->Insert(nullptr, 0), nullptr);
}

TEST_F(ChartTest, InsertUnderANodeOfAnotherChartGivesNil) {
  TOwned<TLoggingChart> other(new TLoggingChart(nullptr));
  BuildTree(other.get(), "X");
  int created = 0;
  Chart->OnCreateNode = [&created](TObject*, TqvOcNode*) { ++created; };
  // A parent owned by another chart is refused before OnCreateNode fires, so nothing is created.
  EXPECT_EQ(Chart->AddChild(other->RootNodes(0), 0), nullptr);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(Chart->Count(), 0);
}

TEST_F(ChartTest, NewNodesTakeTheDefaultImageAlign) {
  Chart->SetDefaultImageAlign(iaBC);
  TqvOcNode* node = Chart->AddChild(nullptr, 0);
  EXPECT_EQ(node->ImageAlign(), iaBC);
  // The other attributes of a new node keep their own defaults whatever the default image align.
  EXPECT_EQ(node->ChildAlign(), caCenter);
  EXPECT_EQ(node->Color(), clNone);
  EXPECT_EQ(node->ImageIndex(), -1);
  EXPECT_EQ(node->Shape(), shRectangle);
}

// --- deleting and the selection ---------------------------------------------------

TEST_F(ChartTest, DeletingMovesTheSelectionFirst) {
  // Tree "A(B(C(G),D),E(F))". The selection moves to the next sibling, else to the previous
  // sibling, else to the parent, or to nil for a lone top-level node. This happens before the
  // first deletion event.
  struct Case {
    const char* Selected;
    const char* Deleted;
    const char* Then;
  } cases[] = {
      {"C", "C", "D"},     // next sibling
      {"D", "D", "C"},     // last child: previous sibling
      {"F", "F", "E"},     // only child: parent
      {"G", "B", "E"},     // selection inside the subtree
      {"A", "A", "nil"},   // the only top-level node
      {"C", "D", "C"},     // another node: the selection stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Deleted);
    Chart->Clear();
    BuildTree(Chart, "A(B(C(G),D),E(F))");
    N(c.Selected)->SetSelected(true);
    std::string selectedAtDeletion;
    Chart->OnDeletion = [&](TObject*, TqvOcNode* Node) {
      // Deleting a subtree fires once per node, so only the first event shows where the selection
      // stood when deletion began.
      if (selectedAtDeletion.empty()) selectedAtDeletion = NameOf(Chart->Selected());
    };
    Chart->Delete(N(c.Deleted));
    EXPECT_EQ(selectedAtDeletion, c.Then);
    EXPECT_EQ(NameOf(Chart->Selected()), c.Then);
    Chart->OnDeletion = nullptr;
  }
}

TEST_F(ChartTest, DeleteFiresDeletionForTheNodeThenItsSubtreeDepthFirst) {
  BuildTree(Chart, "A(B(D,E),C(F)),H");
  N("H")->SetSelected(true);
  LogEvents();
  Chart->Delete(N("A"));
  // Pre-order: the node first, then each child's subtree in turn. H holds the selection so it does
  // not move during the deletions.
  EXPECT_EQ(Joined(Chart->Log), "Deletion:A Deletion:B Deletion:D Deletion:E Deletion:C Deletion:F");
  EXPECT_EQ(Chart->Count(), 1);
  EXPECT_EQ(Describe(Chart), "H");
  // The remaining top-level node is renumbered from 1 to 0.
  EXPECT_EQ(Chart->RootNodes(0)->Index(), 0);
}

TEST_F(ChartTest, DeletingTheLastChildCollapsesTheParent) {
  BuildTree(Chart, "A(B),C");
  Chart->Delete(N("B"));
  EXPECT_FALSE(N("A")->Expanded());
  // A null node deletes nothing; A and C remain.
  Chart->Delete(nullptr);
  EXPECT_EQ(Chart->Count(), 2);
}

TEST_F(ChartTest, FreeingANodeDeletesItThroughItsChart) {
  BuildTree(Chart, "A(B(D),C)");
  LogEvents();
  // Freeing a node fires the same events as Chart->Delete.
  N("B")->Free();
  EXPECT_EQ(Joined(Chart->Log), "Deletion:B Deletion:D");
  EXPECT_EQ(Describe(Chart), "A(C)");
  EXPECT_EQ(Chart->Count(), 2);
}

TEST_F(ChartTest, DeleteOfANodeOfAnotherChartDoesNothing) {
  TOwned<TLoggingChart> other(new TLoggingChart(nullptr));
  BuildTree(other.get(), "X");
  BuildTree(Chart, "A");
  Chart->Delete(other->RootNodes(0));
  EXPECT_EQ(other->Count(), 1);
  EXPECT_EQ(Chart->Count(), 1);
}

// The selection C lies inside the removed children, so it moves to A. HasChildren stays true after
// the children are gone until it is cleared explicitly.
TEST_F(ChartTest, DeleteChildrenSelectsTheNodeAndCollapsesIt) {
  BuildTree(Chart, "A(B(C),D)");
  N("C")->SetSelected(true);
  N("A")->DeleteChildren();
  EXPECT_EQ(NameOf(Chart->Selected()), "A");
  EXPECT_FALSE(N("A")->Expanded());
  EXPECT_EQ(N("A")->Count(), 0);
  EXPECT_TRUE(N("A")->HasChildren());
  N("A")->SetHasChildren(false);
  EXPECT_FALSE(N("A")->HasChildren());
  EXPECT_EQ(Chart->Count(), 1);
}

// An exception from a deletion handler leaves a consistent tree behind.
TEST_F(ChartTest, RaisingDeletionHandlerLeavesTheTreeWhole) {
  BuildTree(Chart, "A(B,C,D)");
  Chart->OnDeletion = [](TObject*, TqvOcNode* Node) {
    if (Node->Text() == "C") throw EAbort("stop");
  };
  // Each leaf spans DefaultNodeWidth 64 + LineWidth 1 + IndentX 16 = 81, so three leaves give 243.
  EXPECT_EQ(Chart->FullWidth(), 3 * 81);
  EXPECT_THROW(N("A")->DeleteChildren(), EAbort);
  // B is gone before the handler throws on C; C and D stay, are reindexed and count toward the
  // width (2 × 81).
  EXPECT_EQ(Describe(Chart), "A(C,D)");
  EXPECT_EQ(N("C")->Index(), 0);
  EXPECT_EQ(Chart->Count(), 3);
  EXPECT_EQ(Chart->FullWidth(), 2 * 81);
}

TEST_F(ChartTest, ClearDeletesEverythingWithoutSelection) {
  BuildTree(Chart, "A(B),C");
  LogEvents();
  Chart->Clear();
  // The selection is cleared first (Change:nil), then every node is deleted in pre-order, with no
  // collapse events.
  EXPECT_EQ(Joined(Chart->Log), "Change:nil Deletion:A Deletion:B Deletion:C");
  EXPECT_EQ(Chart->Count(), 0);
  EXPECT_EQ(Chart->Selected(), nullptr);
  EXPECT_EQ(Chart->FullWidth(), 0);
}

TEST_F(ChartTest, DestroyingTheChartDeletesEveryNode) {
  BuildTree(Chart, "A(B),C");
  int deletions = 0;
  Chart->OnDeletion = [&deletions](TObject*, TqvOcNode*) { ++deletions; };
  // FreeAndNil sets Chart to null, so TearDown has nothing left to free.
  FreeAndNil(Chart);
  EXPECT_EQ(deletions, 3);
}

// --- selection -------------------------------------------------------------------

TEST_F(ChartTest, SelectionThroughChartAndNode) {
  BuildTree(Chart, "A,B");
  LogEvents();
  N("B")->SetSelected(true);
  // Selecting the already selected node fires no second Change.
  N("B")->SetSelected(true);
  N("A")->SetSelected(false);  // not the selected one: nothing
  EXPECT_TRUE(N("B")->Selected());
  N("B")->SetSelected(false);
  EXPECT_EQ(Chart->Selected(), nullptr);
  EXPECT_EQ(Joined(Chart->Log), "Change:B Change:nil");
  EXPECT_FALSE(N("A")->HasFocus());

  TOwned<TLoggingChart> other(new TLoggingChart(nullptr));
  BuildTree(other.get(), "X");
  // A node from another chart is not taken as the selection.
  Chart->SetSelected(other->RootNodes(0));
  EXPECT_EQ(Chart->Selected(), nullptr);
}

TEST_F(ChartTest, CanChangeStartsAllowedThenAsksTheHandler) {
  BuildTree(Chart, "A");
  bool allow = false;
  // The flag is set to true before the handler is asked, so a false going in does not survive
  // without a handler.
  Chart->CanChange(N("A"), allow);
  EXPECT_TRUE(allow);
  Chart->OnChanging = [](TObject*, TqvOcNode*, bool& Allow) { Allow = false; };
  Chart->CanChange(N("A"), allow);
  EXPECT_FALSE(allow);
}

// --- properties ------------------------------------------------------------------

TEST_F(ChartTest, PropertyDefaults) {
  EXPECT_EQ(Chart->LineWidth(), 1);
  EXPECT_EQ(Chart->DefaultNodeWidth(), 64);
  EXPECT_EQ(Chart->DefaultNodeHeight(), 40);
  EXPECT_EQ(Chart->IndentX(), 16);
  EXPECT_EQ(Chart->IndentY(), 16);
  EXPECT_EQ(Chart->Options(),
            (TqvOcOptions{ocSelect, ocFocus, ocButtons, ocDblClick, ocEdit, ocCanDrag, ocShowDrag}));
  EXPECT_EQ(Chart->EditMode(), TqvOcEditMode{emWrap});
  EXPECT_EQ(Chart->Images(), nullptr);
  EXPECT_EQ(Chart->DefaultImageAlign(), iaNone);
  EXPECT_EQ(Chart->BorderStyle(), bsSingle);
  EXPECT_FALSE(Chart->Rotated());
  EXPECT_FALSE(Chart->Zoom());
  EXPECT_EQ(Chart->Color(), clWindow);
  EXPECT_EQ(Chart->Width(), 320);
  EXPECT_EQ(Chart->Height(), 200);
  EXPECT_FALSE(Chart->ParentColor());
  EXPECT_FALSE(Chart->ParentFont());
  EXPECT_TRUE(Chart->TabStop());
}

TEST_F(ChartTest, SizeSettersApplyTheirRules) {
  // LineWidth is at least 1 and node sizes are at least 16, while an indent may be 0.
  Chart->SetLineWidth(0);
  EXPECT_EQ(Chart->LineWidth(), 1);
  Chart->SetDefaultNodeWidth(3);
  EXPECT_EQ(Chart->DefaultNodeWidth(), 16);
  Chart->SetDefaultNodeHeight(0);
  EXPECT_EQ(Chart->DefaultNodeHeight(), 16);
  Chart->SetIndentX(0);
  EXPECT_EQ(Chart->IndentX(), 0);
}

TEST_F(ChartTest, RotationSwapsTheEffectiveIndents) {
  Chart->SetIndentX(10);
  Chart->SetIndentY(30);
  BuildTree(Chart, "A(B)");
  N("A")->SetWidth(100);
  Chart->SetRotated(true);
  // Rotated, the getters swap X and Y while StoredIndentX keeps the value that was set; node sizes
  // swap the same way (A is 100 by 40).
  EXPECT_EQ(Chart->IndentX(), 30);
  EXPECT_EQ(Chart->IndentY(), 10);
  EXPECT_EQ(Chart->StoredIndentX(), 10);
  EXPECT_EQ(N("A")->LogicalWidth(), 40);
  EXPECT_EQ(N("A")->LogicalHeight(), 100);
  EXPECT_EQ(Chart->ScrollX(), 0);
  // Rotated: levels run along x, so the full width is the height of the levels.
  EXPECT_EQ(Chart->FullWidth(), (100 + 1 + 10) + (64 + 1 + 10) + 6);
  EXPECT_EQ(Chart->FullHeight(), 40 + 1 + 30);
}

TEST_F(ChartTest, ZoomScalesSizesWhenTheChartDoesNotFit) {
  // Ten leaves: 10 × 81 = 810 wide, and 40 + 1 + 16 + 6 = 63 high.
  BuildTree(Chart, "A,B,C,D,E,F,G,H,I,J");  // 810 wide, 63 high, in 320 x 200
  Chart->SetZoom(true);
  EXPECT_TRUE(Chart->IsZoomed());
  // Sizes scale by 320/811, so a node's width is 64 × 320 / 811 = 25; turning zoom off restores
  // 64.
  EXPECT_EQ(N("A")->Width(), 64 * 320 / 811);
  EXPECT_EQ(Chart->ScaleValue(811), 320);
  EXPECT_LE(Chart->FullWidth(), Chart->ClientWidth());
  Chart->SetZoom(false);
  EXPECT_EQ(N("A")->Width(), 64);

  Chart->Clear();
  BuildTree(Chart, "A");
  Chart->SetZoom(true);
  // One node (81 wide) fits in 320, so Zoom stays set but nothing is scaled.
  EXPECT_FALSE(Chart->IsZoomed());  // a chart that fits keeps its size
}

// The room for the buttons shrinks with the rest, so a chart limited by its
// height fits its window once zoomed.
TEST_F(ChartTest, ZoomedChartLimitedByItsHeightFits) {
  // Ten levels, one node wide, so only the height exceeds the window.
  BuildTree(Chart, "A(B(C(D(E(F(G(H(I(J)))))))))");
  Chart->SetZoom(true);
  // If the zoom did not engage, the fit checks below would prove nothing.
  ASSERT_TRUE(Chart->IsZoomed());
  EXPECT_LE(Chart->FullHeight(), Chart->ClientHeight());
  EXPECT_LE(Chart->FullWidth(), Chart->ClientWidth());
}

TEST_F(ChartTest, HasButtonNeedsChildrenAndButtons) {
  // A button needs both children and ocButtons.
  BuildTree(Chart, "A(B),C");
  EXPECT_TRUE(Chart->HasButton(N("A")));
  EXPECT_FALSE(Chart->HasButton(N("C")));
  Chart->SetOptions(Chart->Options() - ocButtons);
  EXPECT_FALSE(Chart->HasButton(N("A")));
}

TEST_F(ChartTest, OwnsNode) {
  BuildTree(Chart, "A(B)");
  TOwned<TLoggingChart> other(new TLoggingChart(nullptr));
  BuildTree(other.get(), "X");
  // A null node counts as owned.
  EXPECT_TRUE(Chart->OwnsNode(nullptr));
  EXPECT_TRUE(Chart->OwnsNode(N("B")));
  EXPECT_FALSE(Chart->OwnsNode(other->RootNodes(0)));
}

// --- forms -----------------------------------------------------------------------

TEST_F(ChartTest, FormDescriptionConfiguresAChart) {
  // Reading the form text looks the class up by name, so it must be registered.
  ASSERT_NE(GetClass("TqvCustomOrgChart"), nullptr);
  ReadComponentText(Chart,
                    "object Tree: TqvCustomOrgChart\n"
                    "  LineWidth = 3\n"
                    "  IndentX = 20\n"
                    "  Options = [ocSelect, ocAnimate]\n"
                    "  EditMode = [emCenter, emGrow]\n"
                    "  DefaultImageAlign = iaTC\n"
                    "  BorderStyle = bsNone\n"
                    "  Rotated = True\n"
                    "end\n",
                    "test");
  // Rotated = True swaps the effective indents, so the stored getters are checked.
  EXPECT_EQ(Chart->StoredLineWidth(), 3);
  EXPECT_EQ(Chart->StoredIndentX(), 20);
  EXPECT_EQ(Chart->Options(), (TqvOcOptions{ocSelect, ocAnimate}));
  EXPECT_EQ(Chart->EditMode(), (TqvOcEditMode{emCenter, emGrow}));
  EXPECT_EQ(Chart->DefaultImageAlign(), iaTC);
  EXPECT_EQ(Chart->BorderStyle(), bsNone);
  EXPECT_TRUE(Chart->Rotated());

  // Written back as stored, not swapped by the rotation.
  std::string text = WriteComponentText(Chart);
  EXPECT_NE(text.find("IndentX = 20"), std::string::npos) << text;
  EXPECT_EQ(text.find("IndentY"), std::string::npos) << text;
}

TEST_F(ChartTest, OptionsAreAlwaysWrittenOtherDefaultsNot) {
  // Options is written even at its default; the listed properties are left out at their defaults.
  std::string text = WriteComponentText(Chart);
  EXPECT_NE(text.find("Options = ["), std::string::npos) << text;
  for (const char* name : {"LineWidth", "DefaultNodeWidth", "EditMode", "Rotated", "Zoom", "BorderStyle"})
    EXPECT_EQ(text.find(name), std::string::npos) << name;
}

// Loaded expands every node only while csDesigning is set.
TEST_F(ChartTest, LoadedExpandsEverythingOnlyAtDesignTime) {
  BuildTree(Chart, "A(B)");
  N("A")->Collapse(false);
  Chart->Loaded();
  EXPECT_FALSE(N("A")->Expanded());
  Chart->SetComponentStateFlag(csDesigning, true);
  Chart->Loaded();
  EXPECT_TRUE(N("A")->Expanded());
}

}  // namespace
