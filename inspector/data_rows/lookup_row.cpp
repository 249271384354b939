// Unit qvDBInRw.
#include "inspector/data_rows/lookup_row.h"

#include "inspector/core/row_update.h"

namespace {

using R = TqvInspectorLookupRow;

void EnterLookupRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Integer("ClearKey", &R::ClearKey, &R::SetClearKey, 0);
  EnterDBTwinProperties<R>(cls);
  p.Integer("ListFieldIndex", &R::ListFieldIndex, &R::SetListFieldIndex, 0);
  p.String("ListFieldName", &R::ListFieldName, &R::SetListFieldName);
  p.Bool("CanDeleteText", &R::CanDeleteText, &R::SetCanDeleteText, false);
  p.Event("OnCloseUp", &R::OnCloseUp);
  R::PublishButtonGlyph(cls);
  R::PublishDropDownSize(cls);
  R::PublishImmediateDropDown(cls, false);
  R::PublishPopupPlacement(cls);
  p.Integer("ListWidth", &R::DropDownWidth, &R::SetDropDownWidth, 0).SetStoredRule([](const TObject*) {
    return false;
  });
}

}  // namespace

IMPLEMENT_INSPECTOR_DB_TWIN_WITH(TqvInspectorLookupRow, TqvInspectorDropDownRow, &EnterLookupRowProperties);

void TqvInspectorLookupRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvInspectorLookupRow*>(Source);
  if (!source) return TqvInspectorDBValue::Assign(Source);
  WithinRowUpdate(*this, [&] {
    TqvInspectorDBValue::Assign(Source);
    FClearKey = source->FClearKey;
    FListFieldName = source->FListFieldName;
    FListFieldIndex = source->FListFieldIndex;
    FCanDeleteText = source->FCanDeleteText;
  });
}

void TqvInspectorLookupRow::RestoreDefaults() {
  TqvInspectorDBValue::RestoreDefaults();
  FListFieldName.clear();
  FListFieldIndex = 0;
}

const TqvInplaceEditClass& TqvInspectorLookupRow::GetEditorClass() {
  return TqvInspectorLookupEdit::StaticEditorClass();
}

void TqvInspectorLookupRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorDBValue::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceLookupEdit*>(Editor);
  if (!editor) return;
  editor->SetClearKey(FClearKey);
  editor->SetField(GetField());
  editor->SetListFieldName(FListFieldName);
  editor->SetCanDeleteText(FCanDeleteText);
  editor->OnLookupCloseUp = {this, &TqvInspectorLookupRow::DoLookupCloseUp};
}

void TqvInspectorLookupRow::DoLookupCloseUp(TObject* Sender, TVariant& Value, bool& Accept) {
  if (OnCloseUp.Assigned()) OnCloseUp(this, Value, Accept);
}
