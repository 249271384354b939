// Unit qvDBInRw.
#include "inspector/data_rows/blob_row.h"

#include "platform/data/field.h"

namespace {

using BlobRow = TqvInspectorBlobRow;

// BlobKind is entered before FieldName, with bkAuto as its default.
void EnterDBBlobRowProperties(TMetaClass& cls) {
  TPropertyBuilder<BlobRow> p(cls);
  p.Enum("BlobKind", &BlobRow::BlobKind, &BlobRow::SetBlobKind, BlobKindInfo, bkAuto);
  EnterDBTwinProperties<BlobRow>(cls);
}

}  // namespace

IMPLEMENT_INSPECTOR_DB_TWIN_WITH(TqvInspectorBlobRow, TqvInspectorCustomBlobRow, &EnterDBBlobRowProperties);

// Without a field, the value is an empty string.
void TqvInspectorBlobRow::GetBlobValue(TVariant& Value) {
  TField* field = GetField();
  Value = field ? field->Value() : TVariant(std::string());
}

// The edit kind comes from BlobKind together with the field; without a field, the parent's kind is
// used.
TqvBlobEditKind TqvInspectorBlobRow::GetBlobEditKind() {
  TField* field = GetField();
  return field ? GetBlobEditKindOfField(BlobKind(), field) : TqvInspectorCustomBlobRow::GetBlobEditKind();
}

// The parent handles any editor other than a blob edit, and any row without a field.
void TqvInspectorBlobRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor);
  TField* field = GetField();
  if (!editor || !field) return TqvInspectorCustomBlobRow::LoadEditorValue(Editor, Value);
  editor->SetBlobText(field->AsString());
  // Value is read back from the editor, not the field, so it holds the text as the editor keeps it
  // after SetBlobText.
  Value = TVariant(editor->BlobText());
}

void TqvInspectorBlobRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor);
  TField* field = GetField();
  // The same fallback as in LoadEditorValue applies when the editor is not a blob edit or the row
  // has no field.
  if (!editor || !field) return TqvInspectorCustomBlobRow::ReadEditorValue(Editor, Value);
  StoreFetchedBlobValue(editor, field, Value);
}

// The field is written before Value is read, so Value is what the field stored after the blob
// routines converted the fetched value.
void StoreFetchedBlobValue(TqvInplaceEdit* Editor, TField* Field, TVariant& Value) {
  TVariant fetched;
  Editor->FetchTextValue(fetched);
  AssignVariantToBlobField(fetched, Field);
  Value = Field->Value();
}
