// Unit qvDBInRw.
#include "inspector/data_rows/memo_row.h"

#include "platform/data/field.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBMemoRow, TqvInspectorMemoRow);

// Goes through qvFieldBinding::Usable, so the text is empty whenever that gives no field, while
// GetMemoText below needs only a bound field.
void TqvInspectorDBMemoRow::GetEditText(std::string& Text) {
  TField* field = qvFieldBinding::Usable(this, GetField());
  Text = field ? field->AsString() : std::string();
}

void TqvInspectorDBMemoRow::GetMemoText(std::string& Text) {
  TField* field = GetField();
  Text = field ? field->AsString() : std::string();
}

// Fills the editor from the field's stored string and then reports the editor's own value text. A
// non-memo editor or a missing field falls back to the plain memo row.
void TqvInspectorDBMemoRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceMemoEdit*>(Editor);
  TField* field = GetField();
  if (!editor || !field) return TqvInspectorMemoRow::LoadEditorValue(Editor, Value);
  editor->SetText(field->AsString());
  Value = TVariant(editor->GetValueText());
}

// Reports the field's Value after the write rather than the typed text, so the row sees whatever
// conversion the field applied.
void TqvInspectorDBMemoRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceMemoEdit*>(Editor);
  TField* field = GetField();
  if (!editor || !field) return TqvInspectorMemoRow::ReadEditorValue(Editor, Value);
  field->SetAsString(editor->GetValueText());
  Value = field->Value();
}
