// The mask row: its mask reaches its editor, the value goes in formatted
// into the mask and comes back as the mask's value, the mask is stored
// only when assigned and no longer the default, and the text twin streams.

#include "inspector/rows/mask_row.h"
#include "platform/core/properties.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// A mask row whose default mask is a field's.
class TFieldMaskRow : public TqvInspectorTextValue<TqvInspectorMaskRow> {
  DECLARE_CLASS(TFieldMaskRow, TqvInspectorMaskRow)
public:
  using TqvInspectorTextValue::TqvInspectorTextValue;
  std::string GetDefaultEditMask() override { return "99;0"; }
};

}  // namespace

IMPLEMENT_INSPECTOR_TEXT_TWIN(TFieldMaskRow, TqvInspectorMaskRow);

namespace {

TEST_F(TypedRowTest, MaskValueGoesInThroughTheMaskAndComesBackAsItsValue) {
  auto* row = Add<TqvInspectorTextMaskRow>("Phone");
  row->SetEditMask("999-99;0");
  row->SetText("12345");
  auto* editor = Edit<TqvInplaceMaskEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassName(), "TqvInspectorMaskEdit");
  EXPECT_EQ(editor->EditMask(), "999-99;0");
  EXPECT_FALSE(editor->IgnoreMaskBlank());
  EXPECT_EQ(editor->GetEditText(), "123-45");
  EXPECT_EQ(Insp->LastEditValue().AsString(), "12345");

  Insp->SetEditingText("543-21");
  Insp->PostEditor();
  EXPECT_EQ(row->Text(), "54321");

  row->SetIgnoreMaskBlank(true);
  Insp->HideEditor();
  EXPECT_TRUE(Edit<TqvInplaceMaskEdit>(row)->IgnoreMaskBlank());
}

TEST_F(TypedRowTest, EditMaskIsStoredOnlyWhenAssignedAndNotTheDefault) {
  auto* plain = Add<TqvInspectorTextMaskRow>("Plain");
  EXPECT_FALSE(Written(plain, "EditMask"));
  plain->SetEditMask("00");
  EXPECT_TRUE(plain->EditMaskAssigned());
  EXPECT_TRUE(Written(plain, "EditMask"));

  auto* field = Add<TFieldMaskRow>("Field");
  EXPECT_EQ(field->EditMask(), "99;0") << "the default until assigned";
  field->SetEditMask("99;0");
  EXPECT_FALSE(field->EditMaskAssigned()) << "the same mask is no change";
  field->SetEditMask("00");
  EXPECT_TRUE(Written(field, "EditMask"));

  field->RestoreDefaults();
  EXPECT_FALSE(field->EditMaskAssigned());
  EXPECT_EQ(field->EditMask(), "99;0");
}

TEST_F(TypedRowTest, MaskAssignCopiesTheMaskAndRestoreDefaultsForgetsIt) {
  auto* source = Add<TqvInspectorTextMaskRow>("Source");
  source->SetEditMask("00-00");
  source->SetIgnoreMaskBlank(true);
  auto* copy = Add<TqvInspectorTextMaskRow>("Copy");
  copy->Assign(source);
  EXPECT_EQ(copy->EditMask(), "00-00");
  EXPECT_TRUE(copy->EditMaskAssigned());
  EXPECT_TRUE(copy->IgnoreMaskBlank());
  copy->RestoreDefaults();
  EXPECT_EQ(copy->EditMask(), "");
  EXPECT_FALSE(copy->EditMaskAssigned());
  EXPECT_FALSE(copy->IgnoreMaskBlank());
}

}  // namespace
