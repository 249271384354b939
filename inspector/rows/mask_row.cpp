// Unit qvInspRw.
#include "inspector/rows/mask_row.h"


IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorMaskEdit, TqvInplaceMaskEdit)

namespace {

using MaskRow = TqvInspectorMaskRow;
using MaskEdit = TqvInplaceMaskEdit;

void PublishEditMask(TMetaClass& cls) {
  TPropertyBuilder<MaskRow>(cls)
      .String("EditMask", Ask(&MaskRow::EditMask), &MaskRow::SetEditMask, std::nullopt)
      .SetStoredRule([](const TObject* o) {
        // The const_cast is there because EditMask and GetDefaultEditMask are not const members.
        auto* row = const_cast<MaskRow*>(static_cast<const MaskRow*>(o));
        // Stored only when assigned and different from the default. E.g. a mask assigned as A,
        // whose default later becomes A too, is not stored.
        return row->EditMaskAssigned() && row->EditMask() != row->GetDefaultEditMask();
      });
}

void EnterMaskRowProperties(TMetaClass& cls) { MaskRow::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorMaskRow, TqvInspectorRow, &EnterMaskRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextMaskRow, TqvInspectorMaskRow);

// The mask answers its default until assigned: it keeps its own code.
const MaskRow::TSettings& TqvInspectorMaskRow::Settings() {
  static const auto settings = [] {
    MaskRow::TSettings s;
    s.Publishing(&PublishEditMask);
    s.Bool("IgnoreMaskBlank", &MaskRow::FIgnoreMaskBlank, false).To(&MaskEdit::SetIgnoreMaskBlank);
    return s;
  }();
  return settings;
}

std::string TqvInspectorMaskRow::EditMask() { return FEditMaskAssigned ? FEditMask : GetDefaultEditMask(); }

void TqvInspectorMaskRow::SetEditMask(const std::string& Value) {
  // The test is against the effective mask, so setting the default while unassigned leaves the
  // mask unassigned and still following the default.
  if (Value == EditMask()) return;
  FEditMask = Value;
  FEditMaskAssigned = true;
}

void TqvInspectorMaskRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  // Copies the source's effective mask; if that equals this row's own effective mask, nothing
  // becomes assigned.
  if (auto* source = dynamic_cast<TqvInspectorMaskRow*>(Source)) SetEditMask(source->EditMask());
}

void TqvInspectorMaskRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
  // Both are cleared so that EditMask answers GetDefaultEditMask again.
  FEditMask.clear();
  FEditMaskAssigned = false;
}

const TqvInplaceEditClass& TqvInspectorMaskRow::GetEditorClass() { return TqvInspectorMaskEdit::StaticEditorClass(); }

void TqvInspectorMaskRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  if (auto* editor = dynamic_cast<TqvInplaceMaskEdit*>(Editor)) editor->SetEditMask(EditMask());
}

void TqvInspectorMaskRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceMaskEdit*>(Editor);
  // Other editor classes get the plain row behaviour.
  if (!editor) return TqvInspectorRow::LoadEditorValue(Editor, Value);
  // The row's text goes through the editor's mask, and the value read back is that text as the
  // mask formats it.
  editor->SetMaskValue(EditText());
  Value = TVariant(editor->GetMaskValue());
}

void TqvInspectorMaskRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceMaskEdit*>(Editor);
  if (!editor) return TqvInspectorRow::ReadEditorValue(Editor, Value);
  // This reverses LoadEditorValue: the editor's masked value becomes the row's text, and that text
  // is the value.
  SetEditText(editor->GetMaskValue());
  Value = TVariant(EditText());
}
