// The pick and MRU rows: their settings reach their own editors (a sorted
// row's editor never sorts the next row's items), the close-up and the
// ellipsis click reach the row, the MRU row keeps the editor's list with
// the used text on top, and its idle cell shows the ellipsis as set.

#include "inspector/rows/mru_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// A test handler that records the sender and the incoming value, replaces the value with Answer
// and refuses the close-up. Each of its effects is then visible through the editor.
struct TPickLog : TObject {
  std::vector<std::string> Values;
  TObject* Sender = nullptr;
  TVariant Answer;
  void CloseUp(TObject* S, TVariant& Value, bool& Accept) {
    Sender = S;
    Values.push_back(Value.AsString());
    Value = Answer;
    Accept = false;
  }
  void Click(TObject* S) { Sender = S; }
};

// Copies a TStrings into a vector so whole lists compare in one check.
std::vector<std::string> Lines(TStrings* Strings) {
  std::vector<std::string> lines;
  for (int i = 0; i < Strings->Count(); ++i) lines.push_back(Strings->Strings(i));
  return lines;
}

TEST_F(TypedRowTest, PickSettingsReachTheRowsOwnEditor) {
  auto* sorted = Add<TqvInspectorTextPickRow>("Sorted");
  sorted->Items()->Add("b");
  sorted->Items()->Add("a");
  // The items were added as b, a, and sorting is set only now; the editor still has to show a, b.
  sorted->SetSorted(true);
  sorted->SetDropDownListStyle(true);
  sorted->SetCanDeleteText(true);
  sorted->SetRevertable(false);
  auto* editor = Edit<TqvInplacePickEdit>(sorted);
  ASSERT_NE(editor, nullptr);
  // Compares editor classes by the address of their static class object.
  EXPECT_EQ(&editor->EditorClass(), &TqvInspectorPickEdit::StaticEditorClass());
  EXPECT_EQ(Lines(editor->Items()), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(editor->Sorted());
  EXPECT_TRUE(editor->DropDownListStyle());
  EXPECT_TRUE(editor->CanDeleteText());
  EXPECT_FALSE(editor->Revertable());
  EXPECT_TRUE(editor->ImmediateDropDown());
  // Closes the editor so the next Edit opens it for another row.
  Insp->HideEditor();

  auto* plain = Add<TqvInspectorTextPickRow>("Plain");
  plain->Items()->Add("z");
  plain->Items()->Add("y");
  EXPECT_EQ(Edit<TqvInplacePickEdit>(plain), editor) << "one editor serves every pick row";
  // z, y stay in the order they were added, so the former row's sorted setting did not stay on the
  // shared editor.
  EXPECT_EQ(Lines(editor->Items()), (std::vector<std::string>{"z", "y"})) << "the former row's sorting is gone";
  EXPECT_FALSE(editor->DropDownListStyle());
}

TEST_F(TypedRowTest, ThePickCloseUpReachesTheRowAsAVariant) {
  auto* row = Add<TqvInspectorTextPickRow>("City");
  auto* editor = Edit<TqvInplacePickEdit>(row);
  ASSERT_NE(editor, nullptr);
  std::string value = "Bonn";
  bool accept = true;
  // No handler is set yet, so the value and Accept come back as given.
  editor->OnCloseUp(editor, value, accept);
  EXPECT_EQ(value, "Bonn") << "no handler, no change";
  EXPECT_TRUE(accept);

  TPickLog log;
  log.Answer = TVariant("Köln");
  row->OnCloseUp = {&log, &TPickLog::CloseUp};
  editor->OnCloseUp(editor, value, accept);
  // The handler sees the row as sender, not the editor.
  EXPECT_EQ(log.Sender, row);
  EXPECT_EQ(log.Values, std::vector<std::string>{"Bonn"});
  EXPECT_EQ(value, "Köln");
  EXPECT_FALSE(accept);
  // A Null() answer reaches the string value as an empty text.
  log.Answer = Null();
  editor->OnCloseUp(editor, value, accept);
  EXPECT_EQ(value, "") << "a Null answer is an empty text";
}

TEST_F(TypedRowTest, MRUSettingsAndTheEllipsisClickReachTheRow) {
  auto* row = Add<TqvInspectorTextMRURow>("Recent");
  row->SetMaxItemCount(3);
  row->SetShowEllipsis(false);
  TPickLog log;
  row->OnButtonClick = {&log, &TPickLog::Click};
  auto* editor = Edit<TqvInplaceMRUEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(&editor->EditorClass(), &TqvInspectorMRUEdit::StaticEditorClass());
  EXPECT_EQ(editor->MaxItemCount(), 3);
  EXPECT_FALSE(editor->ShowEllipsis());
  // Unlike the pick editor, the MRU editor does not drop down at once.
  EXPECT_FALSE(editor->ImmediateDropDown());
  editor->OnButtonClick(editor);
  EXPECT_EQ(log.Sender, row);
}

TEST_F(TypedRowTest, TheMRURowKeepsTheEditorsListWithTheUsedTextOnTop) {
  auto* row = Add<TqvInspectorTextMRURow>("Recent");
  for (const char* item : {"a.txt", "b.txt", "c.txt"}) row->Items()->Add(item);
  row->SetMaxItemCount(3);
  row->SetText("a.txt");
  ASSERT_NE(Edit<TqvInplaceMRUEdit>(row), nullptr);
  // Posting d.txt puts it first. With MaxItemCount 3, the list d, a, b, c loses c.txt.
  Insp->SetEditingText("d.txt");
  Insp->PostEditor();
  EXPECT_EQ(row->Text(), "d.txt");
  EXPECT_EQ(Lines(row->Items()), (std::vector<std::string>{"d.txt", "a.txt", "b.txt"}));
}

TEST_F(TypedRowTest, AnIdleMRUCellShowsTheEllipsisAsSet) {
  auto* row = Add<TqvInspectorTextMRURow>("Recent");
  TqvMRUEditViewData data;
  // An empty state stands for an idle cell. By default the ellipsis is shown while the buttons are
  // hidden.
  row->PrepareViewData(data, {});
  EXPECT_TRUE(data.ShowEllipsis);
  EXPECT_TRUE(data.ButtonsHidden);
  row->SetShowEllipsis(false);
  row->PrepareViewData(data, {});
  EXPECT_FALSE(data.ShowEllipsis);
}

}  // namespace
