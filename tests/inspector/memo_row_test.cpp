// The memo row: its settings in its own editor, a multi-line text through
// the editor and back, an idle cell that draws every line, Assign and
// RestoreDefaults.

#include "inspector/rows/memo_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// Adds memo rows and reads what an idle cell would draw.
class MemoRowTest : public TypedRowFixture {
public:
  TqvInspectorTextMemoRow* AddMemo(const std::string& Text) {
    // The row count keeps each caption distinct.
    auto* row = Add<TqvInspectorTextMemoRow>("Memo" + std::to_string(Insp->RowCount()));
    row->SetText(Text);
    return row;
  }
  std::unique_ptr<TqvEditViewData> Idle(TqvInspectorRow* Row) {
    // View data of the kind the memo editor class uses, filled by the row with default cell data,
    // as for a cell not being edited.
    auto data = TqvInspectorMemoEdit::StaticEditorClass().CreateViewData();
    Row->PrepareViewData(*data, TqvInspectorCellViewData{});
    return data;
  }
};

TEST_F(MemoRowTest, TheSettingsReachTheRowsOwnEditor) {
  TqvInspectorTextMemoRow* row = AddMemo("one");
  // Each value differs from the default that RestoreDefaults brings back, so every check proves
  // that the setting reached the editor.
  row->SetHideScrollBars(false);
  row->SetScrollBars(ssVertical);
  row->SetSelectionBar(true);
  row->SetWantReturns(false);
  row->SetWantTabs(true);
  row->SetWordWrap(false);
  TqvInplaceMemoEdit* editor = Edit<TqvInplaceMemoEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassType(), TqvInspectorMemoEdit::StaticClass());
  EXPECT_FALSE(editor->HideScrollBars());
  EXPECT_EQ(editor->ScrollBars(), ssVertical);
  EXPECT_TRUE(editor->SelectionBar());
  EXPECT_FALSE(editor->WantReturns());
  EXPECT_TRUE(editor->WantTabs());
  EXPECT_FALSE(editor->WordWrap());
}

TEST_F(MemoRowTest, AMultiLineTextGoesThroughTheEditorAndBack) {
  // A lone "\r" still splits the text into two editor lines.
  TqvInspectorTextMemoRow* row = AddMemo("first\rsecond");
  TqvInplaceMemoEdit* editor = Edit<TqvInplaceMemoEdit>(row);
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->Lines()->Count(), 2);
  EXPECT_EQ(editor->Lines()->Strings(1), "second");
  editor->Lines()->Add("third");
  // Marks the change as a typed edit would before posting.
  editor->SetModified(true);
  Insp->PostEditor();
  EXPECT_EQ(row->Text(), "first\r\nsecond\r\nthird") << "the stored text's line breaks, not the window's";
}

TEST_F(MemoRowTest, TheIdleCellDrawsEveryLine) {
  TqvInspectorTextMemoRow* row = AddMemo("first\r\nsecond");
  row->SetSelectionBar(true);
  auto data = Idle(row);
  auto& text = dynamic_cast<TqvTextEditViewData&>(*data);
  // The idle cell breaks the text into lines instead of showing one line.
  EXPECT_EQ(text.LineMode, lmWordBreak);
  EXPECT_EQ(text.Value.AsString(), "first\r\nsecond");
  EXPECT_TRUE(text.SelectionBar);
}

TEST_F(MemoRowTest, AssignCopiesTheSettingsAndRestoreDefaultsForgetsThem) {
  TqvInspectorTextMemoRow* source = AddMemo("a");
  source->SetHideScrollBars(false);
  source->SetScrollBars(ssBoth);
  source->SetSelectionBar(true);
  source->SetWantReturns(false);
  source->SetWantTabs(true);
  source->SetWordWrap(false);
  TqvInspectorTextMemoRow* row = AddMemo("b");
  row->Assign(source);
  EXPECT_FALSE(row->HideScrollBars());
  EXPECT_EQ(row->ScrollBars(), ssBoth);
  EXPECT_TRUE(row->SelectionBar());
  EXPECT_FALSE(row->WantReturns());
  EXPECT_TRUE(row->WantTabs());
  EXPECT_FALSE(row->WordWrap());
  // Assign copies the settings, but the row keeps its own text "b".
  EXPECT_EQ(row->Text(), "b");
  row->RestoreDefaults();
  // These are the defaults that RestoreDefaults returns to.
  EXPECT_TRUE(row->HideScrollBars());
  EXPECT_EQ(row->ScrollBars(), ssNone);
  EXPECT_FALSE(row->SelectionBar());
  EXPECT_TRUE(row->WantReturns());
  EXPECT_FALSE(row->WantTabs());
  EXPECT_TRUE(row->WordWrap());
}

}  // namespace
