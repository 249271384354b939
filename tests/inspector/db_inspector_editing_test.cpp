// The data-bound inspector's editing with the data set: notifications arrive
// inside the data set's own calls, and what the user typed must survive
// them. Each case starts connected, with the cursor on record "a", does its
// set-up, focuses one row's editor and acts; the result is the data set's
// state, that row's field text and the editor's text.
#include <gtest/gtest.h>

#include <functional>

#include "inspector/core/complex_row.h"
#include "tests/inspector/db_inspector_fixture.h"

namespace {

struct EditingCase {
  const char* Name;
  std::function<void(DBInspectorFixture&)> SetUp;
  const char* FieldName;
  std::function<void(DBInspectorFixture&)> Act;
  const char* Expected;  // "<state> <field text> [<editor text>]"
};

std::string StateName(TDataSetState State) {
  switch (State) {
    case dsBrowse: return "browse";
    case dsEdit: return "edit";
    case dsInsert: return "insert";
    default: return "other";
  }
}

void Nothing(DBInspectorFixture&) {}

const EditingCase Cases[] = {
    {"TypingPutsTheDataSetIntoEdit", Nothing, "NAME", [](auto& f) { f.Type("x"); }, "edit a [x]"},
    {"MovingToAnotherLineWritesButDoesNotPost", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Press(VK_DOWN);
       f.Press(VK_UP);
     },
     "edit x [x]"},
    {"EscDropsTheTypedText", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Press(VK_ESCAPE);
     },
     "edit a [a]"},
    {"ASecondEscCancels", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Press(VK_DOWN);
       f.Press(VK_UP);
       f.Press(VK_ESCAPE);
     },
     "browse a [a]"},
    {"NoCancelKeepsTheEdit", [](auto& f) { f.Insp->SetOptions(DefaultDBInspectorOptions + TqvDBInspectorOptions{dioNoCancel}); },
     "NAME",
     [](auto& f) {
       f.Type("x");
       f.Press(VK_ESCAPE);
       f.Press(VK_ESCAPE);
     },
     "edit a [a]"},
    {"AKeyHandlerCanSwallowEsc",
     [](auto& f) { f.Insp->OnKeyDown = [](TObject*, WORD& Key, TShiftState) { Key = Key == VK_ESCAPE ? 0 : Key; }; },
     "NAME",
     [](auto& f) {
       f.Type("x");
       f.Press(VK_DOWN);
       f.Press(VK_UP);
       f.Press(VK_ESCAPE);
     },
     "edit x [x]"},
    {"ScrollingPostsThePendingEditAndReloads", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Data->Next();
       EXPECT_EQ(f.EditorText(), "b");
       f.Data->Prior();
     },
     "browse x [x]"},
    {"AnotherFieldWrittenLeavesTheEditorAlone", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Field("W")->SetAsInteger(9);
     },
     "edit a [x]"},
    {"ATypedValueOutlivesAWriteOfAnotherFieldAndIsWrittenOnLeavingTheLine", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Field("W")->SetAsInteger(9);
       f.Press(VK_DOWN);
       f.Press(VK_UP);
       EXPECT_EQ(f.Field("W")->AsInteger(), 9);
     },
     "edit x [x]"},
    {"ATypedValueOutlivesAWriteOfAnotherFieldAndIsWrittenByThePost", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Field("W")->SetAsInteger(9);
       f.Data->Post();
       EXPECT_EQ(f.Field("W")->AsInteger(), 9);
     },
     "browse x [x]"},
    {"TheFieldWrittenByAnotherLinkReloads", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Field("NAME")->SetAsString("z");
     },
     "edit z [z]"},
    {"TheLastValueWrittenAgainDoesNotReload", Nothing, "NAME",
     [](auto& f) {
       f.Type("x");
       f.Field("NAME")->SetAsString("a");
     },
     "edit a [x]"},
    {"AReadOnlyTableTakesNoTyping",
     [](auto& f) {
       f.Data->Close();
       f.Data->SetReadOnly(true);
       f.Data->Open();
     },
     "NAME", [](auto& f) { f.Type("x"); }, "browse a [a]"},
    {"TypingIntoAnEmptyTableStartsANewRecord",
     [](auto& f) {
       f.Data->Close();
       f.Data->EmptyDataSet();
       f.Data->Open();
     },
     "NAME",
     [](auto& f) {
       EXPECT_EQ(f.EditorText(), "");
       f.Type("x");
       f.Press(VK_DOWN);
       f.Press(VK_UP);
     },
     "insert x [x]"},
    {"ANullValueIsEditedFromEmpty", [](auto& f) { f.Data->Last(); f.Data->Edit(); f.Field("W")->Clear(); f.Data->Post(); },
     "W",
     [](auto& f) {
       f.Press(VK_ESCAPE);
       EXPECT_EQ(f.Data->State(), dsBrowse) << "nothing typed: Esc cancels nothing but the data set's edit";
       f.Type("5");
       f.Press(VK_UP);
       f.Press(VK_DOWN);
     },
     "edit 5 [5]"},
    {"LeavingAnUntouchedNewRecordDiscardsIt", [](auto& f) { f.Data->Append(); }, "NAME",
     [](auto& f) {
       f.Elsewhere->SetFocus();
       f.Process();
       EXPECT_EQ(f.Data->RecordCount(), 3);
     },
     "browse c [<none>]"},
    {"LeavingATypedNewRecordWritesIt", [](auto& f) { f.Data->Append(); }, "NAME",
     [](auto& f) {
       f.Type("n");
       f.Elsewhere->SetFocus();
       f.Process();
     },
     "insert n [<none>]"},
};

class DBInspectorEditingTest : public DBInspectorFixture, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(DBInspectorEditingTest, FollowsTheDataSet) {
  const EditingCase& c = GetParam();
  Connect();
  c.SetUp(*this);
  TqvInspectorRow* row = RowOf(Field(c.FieldName));
  ASSERT_TRUE(row);
  Edit(row);
  c.Act(*this);
  EXPECT_EQ(StateName(Data->State()) + " " + Field(c.FieldName)->Text() + " [" + EditorText() + "]", c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DBInspectorEditingTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

using DBInspectorEditTest = DBInspectorFixture;

// Starting an edit is a question with side effects: it puts the data set
// into edit and marks the link, and the data set's own notification meanwhile
// keeps what the editor holds.
TEST_F(DBInspectorEditTest, CanEditorModifyStartsTheEditAndMarksTheLink) {
  Connect();
  Edit(RowOf(Field("NAME")));
  EXPECT_FALSE(Insp->DataLink()->IsModified());
  EXPECT_TRUE(Insp->CanEditorModify());
  EXPECT_EQ(Data->State(), dsEdit);
  EXPECT_TRUE(Insp->DataLink()->IsModified());
  EXPECT_FALSE(Insp->StartingEdit());
  Field("W")->SetReadOnly(true);
  Edit(RowOf(Field("W")));
  EXPECT_FALSE(Insp->CanEditorModify()) << "a read-only field";
}

// LastEditValue against the field: unassigned never matches; strings are
// compared with the field's text, other values with its value; a
// comparison that cannot be made counts as a change.
TEST_F(DBInspectorEditTest, ValuesAreComparedByKind) {
  Connect();
  TqvInspectorRow* w = RowOf(Field("W"));
  TqvInspectorRow* name = RowOf(Field("NAME"));
  struct Case {
    TqvInspectorRow* Row;
    TVariant Value;
    bool Unchanged;
  };
  const Case cases[] = {{w, Unassigned(), false}, {w, TVariant("1"), true},  {w, TVariant(1), true},
                        {w, TVariant(1.0), true}, {w, TVariant(2), false},    {w, Null(), false},
                        {name, TVariant("a"), true}, {name, TVariant(1), false}, {name, Null(), false}};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Insp->IsRowValueUnchanged(cases[i].Value, cases[i].Row), cases[i].Unchanged) << "case " << i;
  Data->Edit();
  Field("W")->Clear();
  EXPECT_TRUE(Insp->IsRowValueUnchanged(Null(), w));
}

// A post asks the inspector for its pending value first; a value the row
// refuses stops the post, nothing is written and the change stays pending.
TEST_F(DBInspectorEditTest, ARefusedPendingValueStopsThePost) {
  Connect();
  TqvInspectorRow* name = RowOf(Field("NAME"));
  name->OnValidate = [](TObject*, std::string&, bool& Accept) { Accept = false; };
  Edit(name);
  Type("x");
  EXPECT_THROW(Data->Post(), EqvEditInvalidInput);
  EXPECT_EQ(Data->State(), dsEdit);
  EXPECT_EQ(Field("NAME")->AsString(), "a");
  EXPECT_TRUE(Insp->DataLink()->IsModified());
  name->OnValidate = {};
  Data->Post();
  EXPECT_EQ(Field("NAME")->AsString(), "x");
}

// A complex line edits the field of its focused cell: typing starts the
// edit on that field, leaving writes it, the program's write of that field
// reloads the editor, and the edited event names the line and the cell's row.
TEST_F(DBInspectorEditTest, AComplexLineEditsTheFieldOfItsFocusedCell) {
  Insp->SetDefaultFields(false);
  auto* name = static_cast<TqvInspectorDBRow*>(Insp->AddRow(TqvInspectorDBRow::StaticClass()));
  auto* width = static_cast<TqvInspectorDBRow*>(Insp->AddRow(TqvInspectorDBRow::StaticClass()));
  name->SetFieldName("NAME");
  width->SetFieldName("W");
  auto* complex = static_cast<TqvInspectorComplexRow*>(Insp->AddRow(TqvInspectorComplexRow::StaticClass()));
  complex->Items()->Add()->SetRow(name);
  complex->Items()->Add()->SetRow(width);
  Connect();
  TqvInspectorNode* editedNode = nullptr;
  TqvInspectorRow* editedRow = nullptr;
  Insp->OnEdited = [&](TObject*, TqvInspectorNode* Node, TqvInspectorRow* Row) {
    editedNode = Node;
    editedRow = Row;
  };
  Insp->FocusField(Field("W"));
  EXPECT_EQ(Insp->FocusedNode(), complex->Node());
  EXPECT_EQ(Insp->FocusedCellIndex(), 1);
  EXPECT_EQ(Insp->FocusedField(), Field("W"));
  Insp->SetFocus();
  Insp->ShowEditor();
  Process();
  EXPECT_EQ(EditorText(), "1");
  Data->Edit();
  Field("W")->SetAsInteger(5);
  EXPECT_EQ(EditorText(), "5") << "the program's write of the cell's field reloads the editor";
  Type("7");
  EXPECT_TRUE(Insp->DataLink()->IsModified());
  Elsewhere->SetFocus();
  Process();
  EXPECT_EQ(Field("W")->AsInteger(), 57) << "typed after the reload, which put the caret at the end";
  EXPECT_EQ(Field("NAME")->AsString(), "a");
  EXPECT_EQ(editedNode, complex->Node());
  EXPECT_EQ(editedRow, width);
}

// Freeing the data source disconnects the inspector: its generated rows go.
TEST_F(DBInspectorEditTest, AFreedDataSourceDisconnects) {
  Connect();
  Edit(RowOf(Field("NAME")));
  Source->Free();
  EXPECT_EQ(Insp->DataSource(), nullptr);
  EXPECT_EQ(Insp->RowCount(), 0);
  EXPECT_EQ(Insp->Editor(), nullptr);
}

}  // namespace
