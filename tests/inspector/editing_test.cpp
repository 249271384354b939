// The editing cycle with a windowless fake editor: which actions write the
// edited value back, which drop it, and what a refused write leaves.

#include "platform/controls/edit.h"
#include "platform/win/virtual_keys.h"
#include "tests/inspector/inspector_fixture.h"

#include <functional>

namespace {

// Three lines, A, B and C, hold the values "a", "b" and "c". The inspector has focus and line A is
// focused before each test.
class EditingTest : public InspectorTest {
public:
  void SetUp() override {
    InspectorTest::SetUp();
    A = Add("A", nullptr, "a");
    B = Add("B", nullptr, "b");
    C = Add("C", nullptr, "c");
    Insp->SetFocusedNode(A);
    Insp->SetFocus();
    Process();
  }
  // The line's value cell, in client coordinates.
  TPoint ValuePoint(TqvInspectorNode* Node) {
    // A point 10 pixels right of and 3 pixels below the top-left corner of the line's edit
    // rectangle, so it lies inside the value cell.
    const TRect r = Insp->GetEditRect(Node);
    return {r.Left + 10, r.Top + 3};
  }
  // A full click: button down, then button up at the same point.
  void Press(TPoint P) {
    Insp->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
    Insp->Perform(WM_LBUTTONUP, 0, MAKELPARAM(P.X, P.Y));
  }

  TTestNode *A, *B, *C;
};

// For each action, the test starts again on line A with the value "a", types into the editor, then
// acts. Keyboard navigation and mouse presses write "typed" back. Focusing by program, Escape,
// hiding the editor and adding a line drop it.
TEST_F(EditingTest, OnlyNavigationKeysAndPressesWriteTheEditedValue) {
  struct Case {
    const char* Action;
    std::function<void(EditingTest&)> Act;
    bool Writes;
  };
  const Case cases[] = {
      {"Down", [](EditingTest& t) { t.Insp->Perform(WM_KEYDOWN, VK_DOWN); }, true},
      {"Tab", [](EditingTest& t) { t.Insp->Perform(WM_KEYDOWN, VK_TAB); }, true},
      {"a press on another line", [](EditingTest& t) { t.Press(t.ValuePoint(t.B)); }, true},
      {"Up on the first line", [](EditingTest& t) { t.Insp->Perform(WM_KEYDOWN, VK_UP); }, true},
      {"focusing a line by program", [](EditingTest& t) { t.Insp->SetFocusedNode(t.C); }, false},
      {"Escape", [](EditingTest& t) { t.Insp->Perform(WM_KEYDOWN, VK_ESCAPE); }, false},
      {"hiding the editor", [](EditingTest& t) { t.Insp->HideEditor(); }, false},
      {"adding a line", [](EditingTest& t) { t.Add("D"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Action);
    Insp->SetFocusedNode(A);
    A->Value = "a";
    Insp->ShowEditor();
    ASSERT_NE(Insp->FakeEditor(), nullptr);
    ASSERT_EQ(Insp->EditedNode(), A);
    Insp->FakeEditor()->Type("typed");
    // Clearing the log ensures the write, when there is one, is checked as the action's first
    // effect.
    Insp->Log.clear();
    c.Act(*this);
    EXPECT_EQ(A->Value, c.Writes ? "typed" : "a");
    if (c.Writes) {
      EXPECT_EQ(Insp->Log.front(), "write A=typed") << "before anything else happens";
    }
  }
}

// An editor that was not typed into writes nothing: Down only loads B.
TEST_F(EditingTest, AnUnmodifiedEditorWritesNothingAndUpOnTheFirstLineReloads) {
  Insp->ShowEditor();
  Insp->Log.clear();
  Insp->Perform(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(Insp->FocusedNode(), B);
  EXPECT_EQ(Insp->Log, std::vector<std::string>{"load B"});
  Insp->SetFocusedNode(A);
  Insp->ShowEditor();
  Insp->FakeEditor()->Type("x");
  Insp->Log.clear();
  // Up on the first line keeps A focused, but it still writes the edit and then reloads A.
  Insp->Perform(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(Insp->FocusedNode(), A);
  EXPECT_EQ(Insp->Log, (std::vector<std::string>{"write A=x", "load A"}));
}

// Moving to a line of the same editor class keeps the same editor object, which now holds B and
// its value "b".
TEST_F(EditingTest, LinesOfOneEditorClassShareOneEditor) {
  Insp->ShowEditor();
  TqvInplaceEdit* first = Insp->Editor();
  Insp->Perform(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(Insp->Editor(), first);
  EXPECT_EQ(Insp->EditedNode(), B);
  EXPECT_EQ(Insp->FakeEditor()->Value, "b");
}

// With FailWrite set, the write throws. Down then leaves A focused.
TEST_F(EditingTest, ARefusedWriteKeepsTheFocusedLineAndEndsThePress) {
  Insp->ShowEditor();
  Insp->FakeEditor()->Type("bad");
  Insp->FailWrite = true;
  EXPECT_THROW(Insp->Perform(WM_KEYDOWN, VK_DOWN), Exception);
  EXPECT_EQ(Insp->FocusedNode(), A);
  const TPoint p = ValuePoint(B);
  // A refused write during a button-down leaves no press in progress: the state is imsNone and
  // there is no pressed node.
  EXPECT_THROW(Insp->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y)), Exception);
  EXPECT_EQ(Insp->State(), imsNone);
  EXPECT_EQ(Insp->PressedNode(), nullptr);
  EXPECT_EQ(Insp->FocusedNode(), A);
  // Clears the failure and sends the matching button-up, so the fixture is not left mid-click.
  Insp->FailWrite = false;
  Insp->Perform(WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
}

// Moving focus to another control on the form ends editing without writing: A keeps "a" and no
// line is being edited.
TEST_F(EditingTest, LeavingTheInspectorDropsTheEdit) {
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(300, 10, 100, 20);
  Insp->ShowEditor();
  Insp->FakeEditor()->Type("typed");
  other->SetFocus();
  Process();
  EXPECT_EQ(A->Value, "a");
  EXPECT_EQ(Insp->EditedNode(), nullptr);
}

// A category line gets no editor. Turning ioEditing off removes an editor already shown from its
// container and leaves no editing text.
TEST_F(EditingTest, NoEditorOnACategoryOrWithoutEditing) {
  B->Category = true;
  Insp->ShowEditor();
  ASSERT_NE(Insp->Editor(), nullptr);
  Insp->SetFocusedNode(B);
  Insp->ShowEditor();
  EXPECT_EQ(Insp->Editor(), nullptr);
  Insp->SetFocusedNode(A);
  Insp->ShowEditor();
  TqvInplaceEdit* editor = Insp->Editor();
  Insp->SetOptions(Insp->Options() - ioEditing);
  EXPECT_FALSE(editor->IsShownInContainer());
  EXPECT_EQ(Insp->GetEditingText(), "");
}

}  // namespace
