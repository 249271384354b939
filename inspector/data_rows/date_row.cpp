// Unit qvDBInRw.
#include "inspector/data_rows/date_row.h"

#include "editors/dates/date_math.h"
#include "platform/data/field.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBDateRow, TqvInspectorDateRow);

// Without a field, the parent's rule decides.
bool TqvInspectorDBDateRow::IsValueRequired() {
  TField* field = GetField();
  return field ? field->Required() : TqvInspectorDateRow::IsValueRequired();
}

void TqvInspectorDBDateRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TField* field = GetField();
  auto* editor = dynamic_cast<TqvInplaceDateEdit*>(Editor);
  if (!field || !editor) return TqvInspectorDBValue::LoadEditorValue(Editor, Value);
  // A Null field loads as the empty date, and Value is then Null; otherwise Value is the date as
  // the editor holds it.
  editor->SetDate(field->IsNull() ? NullDate : field->AsFloat());
  Value = IsNullDate(editor->GetDate()) ? Null() : TVariant::FromDate(editor->GetDate());
}

void TqvInspectorDBDateRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TField* field = GetField();
  auto* editor = dynamic_cast<TqvInplaceDateEdit*>(Editor);
  if (!field || !editor) return TqvInspectorDBValue::ReadEditorValue(Editor, Value);
  // An empty date clears the field, and any other date is stored as a float; Value is then read
  // back from the field.
  const TDateTime date = editor->GetDate();
  if (IsNullDate(date))
    field->Clear();
  else
    field->SetAsFloat(date);
  Value = field->Value();
}

bool TqvInspectorDBDateRow::IsValueUnchanged(const TVariant& Value) {
  TField* field = GetField();
  if (!field) return TqvInspectorDBValue::IsValueUnchanged(Value);
  // The comparison is against the field's float value, so the Value compared must carry the date
  // as a number.
  return VarEqual(Value, TVariant(field->AsFloat()));
}
