/*
 * Tests the chart's in-place text editor through the ChartEditTest fixture: what opens it, what
 * accepts or discards its text, and how it takes its size, colour and font from the node. Each
 * test builds a tree from a spec such as "A(B,C)", where parentheses hold children and commas
 * separate siblings. It then opens the editor with a key or EditNode, types through the fixture,
 * and checks Open(), Editor() and the node texts. Several tests clear the chart handlers they set
 * before returning.
 */
#include "edit_fixture.h"

#include <algorithm>
#include <functional>

#include "platform/controls/edit.h"
#include "platform/controls/screen.h"
#include "platform/gfx/font.h"

namespace {
// Halves with integer division, so a rect at Left 10 with Width 31 gives X 25. The tests therefore
// compare centres with a tolerance of 1.
TPoint Centre(const TRect& R) { return {R.Left + R.Width() / 2, R.Top + R.Height() / 2}; }
}  // namespace

TEST_F(ChartEditTest, F2AndEnterOpenTheEditorOverTheNodeInItsColourWithItsText) {
  // Both keys run the same checks. Each pass clears and rebuilds the tree, and Escape at the end
  // closes the editor without writing, so the next pass starts from a closed editor and an
  // unedited node.
  for (UINT key : {UINT(VK_F2), UINT(VK_RETURN)}) {
    SCOPED_TRACE(key == VK_F2 ? "F2" : "Enter");
    Chart->Clear();
    Build("A(B,C)");
    // The editor must show this node's colour, not the chart's, so C is given a colour of its own
    // before opening.
    N("C")->SetColor(0x80FFFF);
    Chart->SetSelected(N("C"));
    Key(key);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Editor()->Focused());
    EXPECT_EQ(Editor()->Text(), "C");
    EXPECT_EQ(Editor()->Color(), TColor(0x80FFFF));
    // The caret sits at the start with nothing selected, which is why text typed in other tests
    // lands in front of the node's text, as in "xB".
    EXPECT_EQ(Editor()->SelStart(), 0);
    EXPECT_EQ(Editor()->SelLength(), 0);
    // Sized to its text around the middle of the node's content area.
    TPoint content = Centre(Chart->GetTextRect(N("C"))), editor = Centre(EditorClient());
    EXPECT_NEAR(editor.X, content.X, 1);
    EXPECT_NEAR(editor.Y, content.Y, 1);
    Key(VK_ESCAPE);
  }
}

// The editor opens in the chart's font as OnSetFont adjusts it for the node.
TEST_F(ChartEditTest, EditorTakesTheFontOnSetFontLeaves) {
  Build("A(B,C)");
  // The handler records the height it is handed. Finding "C:-13" shows it got the chart's font,
  // and the later checks show that the editor uses the handler's changes.
  Chart->Font()->SetHeight(-13);
  std::vector<std::string> asked;
  Chart->OnSetFont = [&asked](TObject*, TqvOcNode* Node, TFont* Font) {
    asked.push_back(Node->Text() + ":" + std::to_string(Font->Height()));
    Font->SetHeight(-20);
    Font->SetStyle({fsBold});
  };
  EditNode("C");
  ASSERT_TRUE(Open());
  // The test searches instead of comparing the whole list because OnSetFont may also run for A and
  // B.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "C:-13"), asked.end());
  EXPECT_EQ(Editor()->Font()->Height(), -20);
  EXPECT_TRUE(Editor()->Font()->Style().Contains(fsBold));
  Key(VK_ESCAPE);
  Chart->OnSetFont = nullptr;
}

TEST_F(ChartEditTest, ClosingKeysAcceptTheTextOrKeepTheNodes) {
  // Typed keys go between "x" and the closing key, and Modifiers are held with the closing key.
  // Text is what the selected node holds afterwards. In the Enter case, x, Enter and F2 give
  // "x\r\nB": Enter inserts a line break and only F2 accepts.
  struct Case {
    const char* What;
    std::vector<UINT> Typed;  // keys pressed after "x"
    UINT Closing;
    std::vector<UINT> Modifiers;
    const char* Text;
  } cases[] = {
      {"F2 accepts", {}, VK_F2, {}, "xB"},
      {"Alt+Enter accepts", {}, VK_RETURN, {VK_MENU}, "xB"},
      {"Esc keeps the node's text", {}, VK_ESCAPE, {}, "B"},
      {"plain Enter breaks the line", {VK_RETURN}, VK_F2, {}, "x\r\nB"},
      {"Tab stays in the editor", {VK_TAB}, VK_F2, {}, "x\tB"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.What);
    Chart->Clear();
    Build("A(B,C)");
    EditNode("B");
    Type("x");
    for (UINT key : test.Typed) Key(key);
    Key(test.Closing, test.Modifiers);
    // Whatever the closing key, the editor must end closed with the focus back on the chart.
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Chart->Focused());
    EXPECT_EQ(Chart->Selected()->Text(), test.Text);
  }
}

TEST_F(ChartEditTest, LeavingTheEditorAcceptsItsTextAndLetsTheFocusGo) {
  // A second control on the form gives the focus somewhere to go away from the editor.
  auto* other = new TEdit(Form);
  other->SetBounds(650, 10, 40, 20);
  other->SetParent(Form);
  Build("A");
  EditNode("A");
  Type("x");
  other->SetFocus();
  // Runs the queued focus messages, so the editor's exit handling has happened before the checks.
  Process();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Chart->RootNodes(0)->Text(), "xA");
  // Losing the focus accepts like F2, but the focus stays on the control that took it instead of
  // returning to the chart.
  EXPECT_TRUE(other->Focused());
}

TEST_F(ChartEditTest, EditorStaysClosedWhenEditingIsNotPossible) {
  // Captured once so that each case can start from the same options after an earlier case removed
  // ocEdit.
  TqvOcOptions defaults = Chart->Options();
  struct Case {
    const char* What;
    std::function<void()> Arrange;
  } cases[] = {
      {"editing switched off", [&] { Chart->SetOptions(defaults - TqvOcOptions{ocEdit}); }},
      {"OnEditing refuses", [&] { Chart->OnEditing = [](TObject*, TqvOcNode*, bool& Allow) { Allow = false; }; }},
      {"zoomed to fit a chart wider than the window",
       [&] {
         Chart->SetZoom(true);
         ASSERT_TRUE(Chart->IsZoomed());
       }},
      {"nothing selected", [&] { Chart->SetSelected(nullptr); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.What);
    // Each case changes options, zoom or OnEditing, so all three are put back before the next case
    // arranges its own condition.
    Chart->Clear();
    Chart->SetOptions(defaults);
    Chart->SetZoom(false);
    Chart->OnEditing = nullptr;
    // Eleven children make the chart wider than the window, which the zoom case needs for zooming
    // to take effect.
    Build("A(B,C,D,E,F,G,H,I,J,K,L)");
    Chart->SetSelected(N("B"));
    test.Arrange();
    // Both opening keys are tried, and neither may open the editor.
    Key(VK_RETURN);
    Key(VK_F2);
    EXPECT_FALSE(Open());
  }
}

TEST_F(ChartEditTest, AWrappingEditorKeepsItsWidthWhileItsHeightFollowsTheLinesUpToHalfTheScreen) {
  ASSERT_TRUE(Chart->EditMode().Contains(emWrap));
  Build("A");
  EditNode("A");
  int width = Editor()->Width(), height = Editor()->Height();
  Type("one two three four five six");
  EXPECT_EQ(Editor()->Width(), width);
  EXPECT_GT(Editor()->Height(), height);
  // Sixty line breaks are more than half the screen can hold, so the client height stops exactly
  // at the cap, for example 384 on a screen 768 high.
  for (int line = 0; line < 60; ++line) Key(VK_RETURN);
  EXPECT_EQ(Editor()->Width(), width);
  EXPECT_EQ(Editor()->ClientHeight(), Screen->Height() / 2);
}

TEST_F(ChartEditTest, ANonWrappingEditorGrowsAndShrinksAroundItsCentreAsTextIsTyped) {
  Chart->SetEditMode({emCenter});
  Build("A");
  EditNode("A");
  TRect start = Editor()->BoundsRect();
  // Twelve wide letters are typed so that the growth clearly exceeds 40 pixels.
  Type("WWWWWWWWWWWW");
  TRect grown = Editor()->BoundsRect();
  EXPECT_GT(grown.Width(), start.Width() + 40);
  EXPECT_NEAR(Centre(grown).X, Centre(start).X, 1);
  EXPECT_NEAR(Centre(grown).Y, Centre(start).Y, 1);
  // Deleting the twelve typed letters leaves "A", so the editor must shrink back while keeping its
  // centre.
  for (int i = 0; i < 12; ++i) Key(VK_BACK);
  TRect shrunk = Editor()->BoundsRect();
  EXPECT_LT(shrunk.Width(), grown.Width() - 40);
  EXPECT_NEAR(Centre(shrunk).X, Centre(start).X, 1);
}

TEST_F(ChartEditTest, ClickingAnotherNodeAcceptsTheEditAndOpensTheEditorThere) {
  Build("A(B,C)");
  // The target rect is read before editing starts and is reused to check where the editor reopens.
  TRect c = Chart->GetTextRect(N("C"));
  EditNode("B");
  Type("x");
  Click(Centre(c));
  // Describe gives the tree in the same spec notation as Build, so "A(xB,C)" shows B was accepted
  // with the typed "x".
  EXPECT_EQ(Describe(Chart), "A(xB,C)");
  EXPECT_EQ(Chart->Selected(), N("C"));
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Editor()->Focused());
  EXPECT_EQ(Editor()->Text(), "C");
  EXPECT_NEAR(Centre(EditorClient()).X, Centre(c).X, 1);

  // A click beside the nodes accepts and closes.
  Type("y");
  // A point away from every node.
  Click({600, 400});
  EXPECT_FALSE(Open());
  EXPECT_EQ(Describe(Chart), "A(xB,yC)");
  EXPECT_TRUE(Chart->Focused());
}

TEST_F(ChartEditTest, AltWithAnArrowMovesTheSelectionAndTheEditorWithIt) {
  Build("A(B,C)");
  EditNode("B");
  Type("x");
  // Alt is VK_MENU: Alt+Right accepts B's text, then moves the selection and the editor to the
  // sibling C.
  Key(VK_RIGHT, {VK_MENU});
  EXPECT_EQ(Describe(Chart), "A(xB,C)");
  EXPECT_EQ(Chart->Selected(), N("C"));
  ASSERT_TRUE(Open());
  EXPECT_EQ(Editor()->Text(), "C");
  EXPECT_NEAR(Centre(EditorClient()).X, Centre(Chart->GetTextRect(N("C"))).X, 1);
  Key(VK_UP, {VK_MENU});
  // B is found by its new text "xB", since the accepted edit renamed it.
  EXPECT_EQ(Chart->Selected(), N("xB"));
  EXPECT_TRUE(Open());
}

TEST_F(ChartEditTest, ResizingTheChartDiscardsTheEdit) {
  Build("A");
  EditNode("A");
  Type("x");
  // Resizing with text pending must discard it: the node keeps "A" and the focus returns to the
  // chart.
  Chart->SetBounds(0, 0, 600, 400);
  Process();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Chart->RootNodes(0)->Text(), "A");
  EXPECT_TRUE(Chart->Focused());
}

TEST_F(ChartEditTest, OnEditedDecidesTheTextAndRunsOnlyForAChangedText) {
  // The handler rewrites the accepted text, so the stored text shows both that it ran and that its
  // result was used.
  Chart->OnEdited = [](TObject*, TqvOcNode*, std::string& Text) { Text = "<" + Text + ">"; };
  Build("A");
  EditNode("A");
  Type("x");
  Key(VK_F2);
  EXPECT_EQ(Chart->RootNodes(0)->Text(), "<xA>");
  EditNode("<xA>");
  // F2 on an unchanged text must not call the handler; otherwise the text would become "<<xA>>".
  Key(VK_F2);
  EXPECT_EQ(Chart->RootNodes(0)->Text(), "<xA>");
}

// OnEdited may delete the edited node: its text goes nowhere, not to the
// node the selection moved to.
TEST_F(ChartEditTest, AnOnEditedThatDeletesTheNodeWritesItsTextNowhere) {
  // With roots A and B, deleting A moves the selection to B. B keeping its own text shows that the
  // typed "x" was written nowhere.
  Chart->OnEdited = [this](TObject*, TqvOcNode* Node, std::string&) { Chart->Delete(Node); };
  Build("A,B");
  EditNode("A");
  Type("x");
  Key(VK_F2);
  EXPECT_FALSE(Open());
  ASSERT_EQ(Chart->RootNodeCount(), 1);
  EXPECT_EQ(Chart->RootNodes(0)->Text(), "B");
  Chart->OnEdited = nullptr;
}

TEST_F(ChartEditTest, AnAcceptedTextThatWidensTheNodeIsWrittenOnce) {
  int edits = 0;
  Chart->OnEdited = [&edits](TObject*, TqvOcNode*, std::string&) { ++edits; };
  Chart->SetEditMode({emCenter});
  Build("A");
  EditNode("A");
  Type("WWWWWWWWWWWW");
  Key(VK_F2);
  // Accepting a text that widens the node must call OnEdited exactly once, even though the node's
  // size changes.
  EXPECT_EQ(edits, 1);
  EXPECT_FALSE(Open());
  EXPECT_GT(Chart->RootNodes(0)->Width(), Chart->DefaultNodeWidth());
  Chart->OnEdited = nullptr;
}

TEST_F(ChartEditTest, ARefusedEditStaysOpenWithItsTextForTheNextTry) {
  int tries = 0;
  Chart->OnEdited = [&tries](TObject*, TqvOcNode*, std::string&) {
    // Only the first call throws; the second attempt goes through.
    if (++tries == 1) throw Exception("not now");
  };
  Build("A");
  EditNode("A");
  Type("x");
  Key(VK_F2);
  // Boxes collects the messages shown; the exception text is shown with a full stop added.
  EXPECT_EQ(Boxes, std::vector<std::string>{"not now."});
  ASSERT_TRUE(Open());
  // The refused text stays in the open editor, and the node is unchanged until a later accept
  // succeeds.
  EXPECT_EQ(Chart->RootNodes(0)->Text(), "A");
  Key(VK_F2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Chart->RootNodes(0)->Text(), "xA");
  Chart->OnEdited = nullptr;
}

TEST_F(ChartEditTest, TheChartSeesTheEditorsCharactersFirstAndItsKeyReleases) {
  std::vector<WORD> released;
  // The chart's handler sees each character before the editor does: 'q' is dropped, 'a' becomes
  // 'b', and '+' passes through unchanged.
  Chart->OnKeyPress = [](TObject*, char32_t& Key) {
    if (Key == U'q') Key = 0;
    if (Key == U'a') Key = U'b';
  };
  Chart->OnKeyUp = [&released](TObject*, WORD& Key, TShiftState) { released.push_back(Key); };
  Build("A(B)");
  N("A")->SetExpanded(false);
  EditNode("A");
  released.clear();
  Type("qa+");
  EXPECT_EQ(Editor()->Text(), "b+A");
  // On the chart, '+' would expand the collapsed node; while editing, it must only be typed.
  EXPECT_FALSE(N("A")->Expanded()) << "+ expanded the node being edited";
  // The releases reach the chart's OnKeyUp. The list shows '+' typed with Shift, and Shift
  // released after the plus key.
  EXPECT_EQ(released, (std::vector<WORD>{'Q', 'A', VK_OEM_PLUS, VK_SHIFT}));
  Key(VK_ESCAPE);
  Chart->OnKeyPress = nullptr;
  Chart->OnKeyUp = nullptr;
}

TEST_F(ChartEditTest, EditModeChangesReachAnEditorAlreadyMade) {
  Build("A");
  EditNode("A");
  // Opening and closing once creates the editor, so the mode change that follows has to reach an
  // editor that already exists.
  Key(VK_ESCAPE);
  Chart->SetEditMode({emUpper});
  EditNode("A");
  Type("xy");
  // With emUpper, the typed letters arrive in upper case, while the node's existing text is
  // untouched.
  EXPECT_EQ(Editor()->Text(), "XYA");
  Key(VK_ESCAPE);
}

TEST_F(ChartEditTest, FreeingTheChartWhileEditingDiscardsTheEdit) {
  bool edited = false;
  Build("A");
  EditNode("A");
  Type("x");
  // The handler is set only after typing, so it records only a call made while the chart is freed.
  Chart->OnEdited = [&edited](TObject*, TqvOcNode*, std::string&) { edited = true; };
  Chart->Free();
  // Cleared so that the fixture keeps no pointer to the freed chart.
  Chart = nullptr;
  Process();
  EXPECT_FALSE(edited);
}
