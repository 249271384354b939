// The spin row: its settings and limits reach its editor, numbers go in
// and come back as text (whole numbers rounded halves to even), a text
// that is no number loads 0 and stays, and limits are marked assigned.

#include "inspector/rows/spin_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// A spin row whose default limits are a field's.
class TFieldSpinRow : public TqvInspectorTextValue<TqvInspectorSpinRow> {
  // The class is declared as standing on TqvInspectorSpinRow, the row it is a text twin of.
  DECLARE_CLASS(TFieldSpinRow, TqvInspectorSpinRow)
public:
  using TqvInspectorTextValue::TqvInspectorTextValue;
  double GetDefaultMinValue() override { return -5; }
  double GetDefaultMaxValue() override { return 5; }
};

}  // namespace

IMPLEMENT_INSPECTOR_TEXT_TWIN(TFieldSpinRow, TqvInspectorSpinRow);

namespace {

// Every setting gets a value other than its default, so that each check on the editor shows the
// row passed it on.
TEST_F(TypedRowTest, SpinSettingsReachTheSpinEditor) {
  auto* row = Add<TqvInspectorTextSpinRow>("Count");
  row->SetEditorEnabled(false);
  row->SetIncrement(2.5);
  row->SetMinValue(-10);
  row->SetMaxValue(10);
  row->SetUseCtrlIncrement(false);
  row->SetValueType(vtFloat);
  auto* editor = Edit<TqvInplaceSpinEdit>(row);
  ASSERT_NE(editor, nullptr);
  // The editor is used through TqvInplaceSpinEdit while its class name is TqvInspectorSpinEdit.
  EXPECT_EQ(editor->ClassName(), "TqvInspectorSpinEdit");
  EXPECT_FALSE(editor->EditorEnabled());
  EXPECT_EQ(editor->Increment(), 2.5);
  EXPECT_EQ(editor->MinValue(), -10);
  EXPECT_EQ(editor->MaxValue(), 10);
  EXPECT_FALSE(editor->UseCtrlIncrement());
  EXPECT_EQ(editor->ValueType(), vtFloat);
}

struct SpinTextCase {
  // The value type is set before the text, so the text is loaded as that type.
  TqvValueType Type;
  const char* Text;
  const char* Loaded;   // the value the inspector keeps as loaded
  const char* Written;  // the row's text after the editor's value is read
};

// The fixture is mixed with the parameter interface so that each SpinTextCase below runs as its
// own test.
class SpinTextTest : public TypedRowFixture, public ::testing::WithParamInterface<SpinTextCase> {};

// The row's text is loaded into the editor when it opens, and reading the editor back then
// rewrites the row's text from the editor's number.
TEST_P(SpinTextTest, NumbersGoInAndComeBackAsText) {
  const SpinTextCase& c = GetParam();
  auto* row = Add<TqvInspectorTextSpinRow>("Count");
  row->SetValueType(c.Type);
  row->SetText(c.Text);
  auto* editor = Edit<TqvInplaceSpinEdit>(row);
  ASSERT_NE(editor, nullptr);
  // LastEditValue holds the value the inspector recorded when the editor opened, before anything
  // was typed.
  EXPECT_EQ(Insp->LastEditValue().AsString(), c.Loaded);
  TVariant value;
  // Reading the editor back sets both the row's text and the variant, which must agree.
  row->ReadEditorValue(editor, value);
  EXPECT_EQ(row->Text(), c.Written);
  EXPECT_EQ(value.AsString(), c.Written);
}

// vtInt "2.5" loads 2 and "3.5" loads 4, so halves round to the even neighbour; "abc" is kept as
// loaded text but reads back as "0"; an empty text loads "0"; vtFloat "1e3" comes back as "1000".
INSTANTIATE_TEST_SUITE_P(Values, SpinTextTest,
                         ::testing::Values(SpinTextCase{vtInt, "", "0", "0"}, SpinTextCase{vtInt, "abc", "abc", "0"},
                                           SpinTextCase{vtInt, "2.5", "2", "2"}, SpinTextCase{vtInt, "3.5", "4", "4"},
                                           SpinTextCase{vtInt, "-7", "-7", "-7"},
                                           SpinTextCase{vtFloat, "0.1", "0.1", "0.1"},
                                           SpinTextCase{vtFloat, "1e3", "1000", "1000"}));

// The limits come from GetDefaultMinValue and GetDefaultMaxValue until a setter marks them
// assigned.
TEST_F(TypedRowTest, SpinLimitsFollowTheDefaultsUntilAssigned) {
  auto* row = Add<TFieldSpinRow>("Count");
  EXPECT_EQ(row->MinValue(), -5);
  EXPECT_EQ(row->MaxValue(), 5);
  row->SetMinValue(-5);
  EXPECT_TRUE(row->Limits().MinAssigned()) << "the default itself is assigned";
  // An assigned limit is stored only when it differs from its default, so setting -5 marks it but
  // writes nothing.
  EXPECT_FALSE(Written(row, "MinValue")) << "but not stored";
  row->SetMaxValue(9);
  EXPECT_TRUE(Written(row, "MaxValue"));
  EXPECT_FALSE(Written(row, "Increment"));
  row->SetIncrement(0.5);
  EXPECT_TRUE(Written(row, "Increment"));

  // Assign from a row whose limits were never set still marks the copy's minimum as assigned with
  // the value -5, and that value is written, since the plain spin row does not take -5 as its
  // default.
  auto* copy = Add<TqvInspectorTextSpinRow>("Copy");
  copy->Assign(Add<TFieldSpinRow>("Unassigned"));
  EXPECT_TRUE(copy->Limits().MinAssigned()) << "a copied limit is always assigned";
  EXPECT_EQ(copy->MinValue(), -5);
  EXPECT_TRUE(Written(copy, "MinValue"));
}

TEST_F(TypedRowTest, SpinAssignCopiesEverySettingAndRestoreDefaultsResetsThem) {
  auto* source = Add<TqvInspectorTextSpinRow>("Source");
  source->SetEditorEnabled(false);
  source->SetIncrement(3);
  source->SetMinValue(1);
  source->SetMaxValue(4);
  source->SetUseCtrlIncrement(false);
  source->SetValueType(vtFloat);
  auto* copy = Add<TqvInspectorTextSpinRow>("Copy");
  copy->Assign(source);
  EXPECT_FALSE(copy->EditorEnabled());
  EXPECT_EQ(copy->Increment(), 3);
  EXPECT_EQ(copy->MinValue(), 1);
  EXPECT_EQ(copy->MaxValue(), 4);
  EXPECT_FALSE(copy->UseCtrlIncrement());
  EXPECT_EQ(copy->ValueType(), vtFloat);

  copy->RestoreDefaults();
  EXPECT_TRUE(copy->EditorEnabled());
  EXPECT_EQ(copy->Increment(), 1);
  EXPECT_FALSE(copy->Limits().MinAssigned());
  EXPECT_FALSE(copy->Limits().MaxAssigned());
  EXPECT_EQ(copy->MaxValue(), 0);
  EXPECT_TRUE(copy->UseCtrlIncrement());
  EXPECT_EQ(copy->ValueType(), vtInt);
}

// ShowButton starts out true, so a false value afterwards proves PrepareViewData turned it off for
// an idle cell.
TEST_F(TypedRowTest, IdleSpinCellsShowNoButtons) {
  auto* row = Add<TqvInspectorTextSpinRow>("Count");
  TqvSpinEditViewData data;
  data.ShowButton = true;
  row->PrepareViewData(data, {});
  EXPECT_FALSE(data.ShowButton);
}

}  // namespace
