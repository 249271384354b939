// The date row: its settings reach its date editor, a required value takes
// the Clear button away, and the editor's date check reaches the row's
// handler with the row as Sender and its answers back in the editor.

#include "inspector/rows/date_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// A date row that always reports a required value.
class TRequiredDateRow : public TqvInspectorTextValue<TqvInspectorDateRow> {
  DECLARE_CLASS(TRequiredDateRow, TqvInspectorDateRow)
public:
  using TqvInspectorTextValue::TqvInspectorTextValue;
  // A required date cannot be cleared, so the editor shows only Today while the row still holds
  // Today and Clear.
  bool IsValueRequired() override { return true; }
};

}  // namespace

IMPLEMENT_INSPECTOR_TEXT_TWIN(TRequiredDateRow, TqvInspectorDateRow);

namespace {

// Records the Sender and text it was called with, and answers with the date 45000, the message
// "no" and an error, so the test can see every answer reach the editor's out parameters.
struct TValidateLog : TObject {
  TObject* Sender = nullptr;
  std::string Text;
  void Validate(TObject* S, const std::string& AText, TDateTime& ADate, std::string& AMessage, bool& AError) {
    Sender = S;
    Text = AText;
    ADate = 45000;
    AMessage = "no";
    AError = true;
  }
};

TEST_F(TypedRowTest, DateSettingsReachTheDateEditor) {
  auto* row = Add<TqvInspectorTextDateRow>("Born");
  // Every setting differs from its default, so each copy into the editor shows.
  row->SetDateButtons({btnToday});
  row->SetDateOnError(deNull);
  row->SetDateValidation(true);
  row->SetSaveTime(false);
  row->SetUseEditMask(true);
  row->SetPopupBorder(pbSingle);
  // The settings are read when the row opens its editor; the class name shows the row's own date
  // editor class is used.
  auto* editor = Edit<TqvInplaceDateEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassName(), "TqvInspectorDateEdit");
  EXPECT_EQ(editor->DateButtons(), TDateButtons{btnToday});
  EXPECT_EQ(editor->DateOnError(), deNull);
  EXPECT_TRUE(editor->DateValidation());
  EXPECT_FALSE(editor->SaveTime());
  EXPECT_TRUE(editor->UseEditMask());
  EXPECT_EQ(editor->PopupBorder(), pbSingle);
}

TEST_F(TypedRowTest, ARequiredDateOffersOnlyToday) {
  auto* row = Add<TRequiredDateRow>("Born");
  EXPECT_EQ(row->DateButtons(), (TDateButtons{btnToday, btnClear}));
  auto* editor = Edit<TqvInplaceDateEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->DateButtons(), TDateButtons{btnToday});
}

TEST_F(TypedRowTest, TheDateCheckReachesTheRowAndItsAnswersTheEditor) {
  auto* row = Add<TqvInspectorTextDateRow>("Born");
  TValidateLog log;
  // The handler is bound as an object and method pair.
  row->OnDateValidateInput = {&log, &TValidateLog::Validate};
  auto* editor = Edit<TqvInplaceDateEdit>(row);
  ASSERT_NE(editor, nullptr);
  TDateTime date = 0;
  std::string message;
  bool error = false;
  // The editor's event is called as the editor would call it. The row's handler must get the row,
  // not the editor, as Sender.
  editor->OnDateValidateInput(editor, "soon", date, message, error);
  EXPECT_EQ(log.Sender, row);
  EXPECT_EQ(log.Text, "soon");
  EXPECT_EQ(date, 45000);
  EXPECT_EQ(message, "no");
  EXPECT_TRUE(error);
}

TEST_F(TypedRowTest, DateAssignCopiesEverySettingAndRestoreDefaultsResetsThem) {
  auto* source = Add<TqvInspectorTextDateRow>("Source");
  // An empty button set is a setting of its own and must survive Assign as empty.
  source->SetDateButtons({});
  source->SetDateOnError(deNull);
  source->SetDateValidation(true);
  source->SetSaveTime(false);
  source->SetUseEditMask(true);
  source->SetDropDownRows(2);
  auto* copy = Add<TqvInspectorTextDateRow>("Copy");
  copy->Assign(source);
  EXPECT_EQ(copy->DateButtons(), TDateButtons{});
  EXPECT_EQ(copy->DateOnError(), deNull);
  EXPECT_TRUE(copy->DateValidation());
  EXPECT_FALSE(copy->SaveTime());
  EXPECT_TRUE(copy->UseEditMask());
  EXPECT_EQ(copy->DropDownRows(), 2) << "the drop-down row's part is copied too";

  copy->RestoreDefaults();
  // The defaults are Today and Clear, deToday, validation off, time saved, no edit mask and 7
  // drop-down rows.
  EXPECT_EQ(copy->DateButtons(), (TDateButtons{btnToday, btnClear}));
  EXPECT_EQ(copy->DateOnError(), deToday);
  EXPECT_FALSE(copy->DateValidation());
  EXPECT_TRUE(copy->SaveTime());
  EXPECT_FALSE(copy->UseEditMask());
  EXPECT_EQ(copy->DropDownRows(), 7);
}

}  // namespace
