// The calculator row: its settings reach its own editor, and the number
// edited there comes back as the row's text.

#include "inspector/rows/calc_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

TEST_F(TypedRowTest, CalculatorSettingsReachTheRowsOwnEditorAndTheNumberComesBack) {
  auto* row = Add<TqvInspectorTextCalcRow>("Sum");
  row->SetText("12");
  row->SetBeepOnError(false);
  row->SetButtonStyle(bsFlat);
  row->SetPrecision(6);
  row->SetQuickClose(true);
  row->SetShowButtonFrame(true);
  row->SetPopupBorder(pbFlat);
  auto* editor = Edit<TqvInplaceCalcEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(&editor->EditorClass(), &TqvInspectorCalcEdit::StaticEditorClass());
  EXPECT_FALSE(editor->BeepOnError());
  EXPECT_EQ(editor->ButtonStyle(), bsFlat);
  EXPECT_EQ(editor->Precision(), 6);
  EXPECT_TRUE(editor->QuickClose());
  EXPECT_TRUE(editor->ShowButtonFrame());
  EXPECT_EQ(editor->PopupBorder(), pbFlat);
  EXPECT_EQ(editor->Text(), "12");
  Insp->SetEditingText("13");
  Insp->PostEditor();
  EXPECT_EQ(row->Text(), "13");
}

}  // namespace
