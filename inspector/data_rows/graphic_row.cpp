// Unit qvDBInRw.
#include "inspector/data_rows/graphic_row.h"

#include "inspector/data_rows/blob_row.h"
#include "platform/data/field.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBGraphicRow, TqvInspectorGraphicRow);

// Without a field, the value is an empty string.
void TqvInspectorDBGraphicRow::GetGraphicValue(TVariant& Value) {
  TField* field = GetField();
  Value = field ? field->Value() : TVariant(std::string());
}

// Only a graphic editor on a row with a field writes through the blob routines; otherwise the
// parent reads the editor.
void TqvInspectorDBGraphicRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceGraphicEdit*>(Editor);
  TField* field = GetField();
  if (!editor || !field) return TqvInspectorGraphicRow::ReadEditorValue(Editor, Value);
  StoreFetchedBlobValue(editor, field, Value);
}
