/*
 * Data-bound time row: it shows and edits only the time-of-day part of the field's floating
 * date-time value and writes edits back with the field's day kept.
 */
#include "inspector/qvDBInRw_time.h"

#include "editors/qvGrDate_dates.h"
#include "platform/core/datetime.h"
#include "platform/core/exceptions.h"
#include "platform/data/field.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBTimeRow, TqvInspectorTimeRow);

// Empty with no field or an inactive link; a value FormatDateTime rejects also gives empty text
// rather than an error.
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

// The record's day stays; only its time of day changes.
void TqvInspectorDBTimeRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TField* field = GetField();
  auto* editor = dynamic_cast<TqvInplaceTimeEdit*>(Editor);
  // Example: a field holding 45000.75 that is edited to 0.25 becomes 45000 + 0.25 = 45000.25, so
  // its day stays.
  if (field && editor)
    field->SetAsFloat(static_cast<int32_t>(DateOnly(field->AsFloat())) + editor->Time());
  else
    TqvInspectorTimeRow::ReadEditorValue(Editor, Value);
  if (field) Value = field->Value();
}

// The field's date part is dropped before comparing, so only a new time of day counts as a change.
bool TqvInspectorDBTimeRow::IsValueUnchanged(const TVariant& Value) {
  TField* field = GetField();
  if (!field) return TqvInspectorRow::IsValueUnchanged(Value);
  return VarEqual(Value, TVariant::FromDate(TimeOf(field->AsFloat())));
}
