#pragma once
// The data-bound memo row: the field's whole text, edited and drawn on
// many lines. Memo fields take it without a text handler of their own.
// Unit qvDBInRw.

#include "inspector/data/field_binding.h"
#include "inspector/rows/memo_row.h"

class TqvInspectorDBMemoRow : public TqvInspectorDBValue<TqvInspectorMemoRow> {
  DECLARE_CLASS(TqvInspectorDBMemoRow, TqvInspectorMemoRow)
public:
  using TqvInspectorDBValue::TqvInspectorDBValue;

  bool CanModify() override { return CanModifyField(false); }
  // The stored text itself, whatever a text handler of the field shows.
  void GetEditText(std::string& Text) override;
  void GetMemoText(std::string& Text) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
};
