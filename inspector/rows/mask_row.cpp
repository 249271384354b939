// Unit qvInspRw.
#include "inspector/rows/mask_row.h"

#include "inspector/core/row_getter.h"

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorMaskEdit, TqvInplaceMaskEdit)

namespace {

using R = TqvInspectorMaskRow;

void EnterMaskRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.String("EditMask", Ask(&R::EditMask), &R::SetEditMask, std::nullopt).SetStoredRule([](const TObject* o) {
    auto* row = const_cast<R*>(static_cast<const R*>(o));
    return row->EditMaskAssigned() && row->EditMask() != row->GetDefaultEditMask();
  });
  p.Bool("IgnoreMaskBlank", &R::IgnoreMaskBlank, &R::SetIgnoreMaskBlank, false);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorMaskRow, TqvInspectorRow, &EnterMaskRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextMaskRow, TqvInspectorMaskRow);

std::string TqvInspectorMaskRow::EditMask() { return FEditMaskAssigned ? FEditMask : GetDefaultEditMask(); }

void TqvInspectorMaskRow::SetEditMask(const std::string& Value) {
  if (Value == EditMask()) return;
  FEditMask = Value;
  FEditMaskAssigned = true;
}

void TqvInspectorMaskRow::Assign(TPersistent* Source) {
  TqvInspectorRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorMaskRow*>(Source);
  if (!source) return;
  SetEditMask(source->EditMask());
  FIgnoreMaskBlank = source->FIgnoreMaskBlank;
}

void TqvInspectorMaskRow::RestoreDefaults() {
  TqvInspectorRow::RestoreDefaults();
  FEditMask.clear();
  FEditMaskAssigned = false;
  FIgnoreMaskBlank = false;
}

const TqvInplaceEditClass& TqvInspectorMaskRow::GetEditorClass() { return TqvInspectorMaskEdit::StaticEditorClass(); }

void TqvInspectorMaskRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceMaskEdit*>(Editor);
  if (!editor) return;
  editor->SetEditMask(EditMask());
  editor->SetIgnoreMaskBlank(FIgnoreMaskBlank);
}

void TqvInspectorMaskRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceMaskEdit*>(Editor);
  if (!editor) return TqvInspectorRow::LoadEditorValue(Editor, Value);
  editor->SetMaskValue(EditText());
  Value = TVariant(editor->GetMaskValue());
}

void TqvInspectorMaskRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceMaskEdit*>(Editor);
  if (!editor) return TqvInspectorRow::ReadEditorValue(Editor, Value);
  SetEditText(editor->GetMaskValue());
  Value = TVariant(EditText());
}
