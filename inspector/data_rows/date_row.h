#pragma once
// The data-bound date row: the field's date in the date editor, the empty
// date standing for Null both ways, and a required field offering no Clear.
// Unit qvDBInRw.

#include "inspector/data/field_binding.h"
#include "inspector/rows/date_row.h"

class TqvInspectorDBDateRow : public TqvInspectorDBValue<TqvInspectorDateRow> {
  DECLARE_CLASS(TqvInspectorDBDateRow, TqvInspectorDateRow)
public:
  using TqvInspectorDBValue::TqvInspectorDBValue;

  bool IsValueRequired() override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  bool IsValueUnchanged(const TVariant& Value) override;
};
