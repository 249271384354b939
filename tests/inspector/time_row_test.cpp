// The time row: its format reaches its time editor, its text loads as a
// time (a text that is no time loads midnight and stays), the editor's text
// comes back as the row's text, and midnight comes back empty.

#include "inspector/rows/time_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

TEST_F(TypedRowTest, TimeSettingsReachTheTimeEditor) {
  auto* row = Add<TqvInspectorTextTimeRow>("Start");
  row->SetTimeEditFormat(tfHourMin);
  row->SetUseCtrlIncrement(false);
  row->SetText("09:30");
  auto* editor = Edit<TqvInplaceTimeEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassName(), "TqvInspectorTimeEdit");
  EXPECT_EQ(editor->TimeEditFormat(), tfHourMin);
  EXPECT_FALSE(editor->UseCtrlIncrement());
  EXPECT_EQ(editor->GetEditText(), "09:30");
}

struct TimeTextCase {
  double Time;
  const char* Written;
};

class TimeTextTest : public TypedRowFixture, public ::testing::WithParamInterface<TimeTextCase> {};

TEST_P(TimeTextTest, TheEditorsTimeComesBackAsText) {
  auto* row = Add<TqvInspectorTextTimeRow>("Start");
  row->SetText("12:00:00");
  auto* editor = Edit<TqvInplaceTimeEdit>(row);
  ASSERT_NE(editor, nullptr);
  editor->SetTime(GetParam().Time);
  TVariant value;
  row->ReadEditorValue(editor, value);
  EXPECT_EQ(row->Text(), GetParam().Written);
  EXPECT_EQ(value.AsString(), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeTextTest,
                         ::testing::Values(TimeTextCase{0, ""}, TimeTextCase{0.5, "12:00:00"},
                                           TimeTextCase{(23 * 3600 + 59 * 60 + 59) / 86400.0, "23:59:59"}));

// The loaded value is the editor's text, as the time reads in it.
TEST_F(TypedRowTest, TheLoadedValueIsTheEditorsText) {
  auto* row = Add<TqvInspectorTextTimeRow>("Start");
  for (auto [text, shown] : {std::pair{"9:05", "09:05:00"}, {"14:30:15", "14:30:15"}}) {
    Insp->HideEditor();
    row->SetText(text);
    auto* editor = Edit<TqvInplaceTimeEdit>(row);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetEditText(), shown) << text;
    EXPECT_EQ(Insp->LastEditValue().AsString(), shown) << text;
  }
}

TEST_F(TypedRowTest, ATextThatIsNoTimeLoadsMidnightAndStays) {
  auto* row = Add<TqvInspectorTextTimeRow>("Start");
  row->SetText("soon");
  auto* editor = Edit<TqvInplaceTimeEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Time(), 0);
  EXPECT_EQ(Insp->LastEditValue().AsString(), "00:00:00");
  Insp->HideEditor();
  EXPECT_EQ(row->Text(), "soon");
}

TEST_F(TypedRowTest, TimeAssignCopiesTheSettingsAndRestoreDefaultsResetsThem) {
  auto* source = Add<TqvInspectorTextTimeRow>("Source");
  source->SetTimeEditFormat(tfHour);
  source->SetUseCtrlIncrement(false);
  auto* copy = Add<TqvInspectorTextTimeRow>("Copy");
  copy->Assign(source);
  EXPECT_EQ(copy->TimeEditFormat(), tfHour);
  EXPECT_FALSE(copy->UseCtrlIncrement());
  copy->RestoreDefaults();
  EXPECT_EQ(copy->TimeEditFormat(), tfHourMinSec);
  EXPECT_TRUE(copy->UseCtrlIncrement());
}

}  // namespace
