#pragma once
// The data-bound time row: the time of day of the field's value. Editing
// it keeps the record's day, so a date-time field keeps its date; a Null
// date-time takes today's, and a time emptied to zero without a day
// clears the field.
// Unit qvDBInRw.

#include <string>

#include "inspector/data/field_binding.h"
#include "inspector/rows/time_row.h"

class TqvInspectorDBTimeRow : public TqvInspectorDBValue<TqvInspectorTimeRow> {
  DECLARE_CLASS(TqvInspectorDBTimeRow, TqvInspectorTimeRow)
public:
  using TqvInspectorDBValue::TqvInspectorDBValue;

  // The field's value as "hh:nn:ss"; empty when it is no time.
  void GetEditText(std::string& Text) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  bool IsValueUnchanged(const TVariant& Value) override;

private:
  static void WriteTime(TField* Field, double Time);
};
