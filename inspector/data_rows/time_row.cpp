// Unit qvDBInRw.
#include "inspector/data_rows/time_row.h"

#include "editors/dates/date_math.h"
#include "platform/core/datetime.h"
#include "platform/core/exceptions.h"
#include "platform/data/field.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBTimeRow, TqvInspectorTimeRow);

void TqvInspectorDBTimeRow::GetEditText(std::string& Text) {
  Text.clear();
  TField* field = GetField();
  if (!field || !qvFieldBinding::IsLinkActive(this)) return;
  try {
    Text = FormatDateTime("hh:nn:ss", field->AsFloat());
  } catch (const Exception&) {
    Text.clear();
  }
}

void TqvInspectorDBTimeRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TField* field = GetField();
  auto* editor = dynamic_cast<TqvInplaceTimeEdit*>(Editor);
  if (!field || !editor) return TqvInspectorRow::LoadEditorValue(Editor, Value);
  editor->SetTime(TimeOf(field->AsFloat()));
  Value = TVariant(editor->Time());
}

void TqvInspectorDBTimeRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TField* field = GetField();
  auto* editor = dynamic_cast<TqvInplaceTimeEdit*>(Editor);
  if (field && editor)
    WriteTime(field, editor->Time());
  else
    TqvInspectorTimeRow::ReadEditorValue(Editor, Value);
  if (field) Value = field->Value();
}

// The record's day stays; only its time of day changes. A record without a
// day takes today's rather than 30 December 1899, and an emptied time (all
// zeros, as the editor shows no time) clears it.
void TqvInspectorDBTimeRow::WriteTime(TField* Field, double Time) {
  const int32_t day = Field->IsNull() ? 0 : static_cast<int32_t>(DateOnly(Field->AsFloat()));
  if (day == 0 && Time == 0) return Field->Clear();
  Field->SetAsFloat((Field->IsNull() ? static_cast<int32_t>(Date()) : day) + Time);
}

bool TqvInspectorDBTimeRow::IsValueUnchanged(const TVariant& Value) {
  TField* field = GetField();
  if (!field) return TqvInspectorRow::IsValueUnchanged(Value);
  return VarEqual(Value, TVariant::FromDate(TimeOf(field->AsFloat())));
}
