#pragma once
// The data-bound picture row: the field's picture drawn in the cell and
// edited in the graphic editor; what the editor holds reaches the field as
// a picture, stored the way the field's type keeps pictures.
// Unit qvDBInRw.

#include "inspector/data/field_binding.h"
#include "inspector/rows/graphic_row.h"

class TqvInspectorDBGraphicRow : public TqvInspectorDBValue<TqvInspectorGraphicRow> {
  DECLARE_CLASS(TqvInspectorDBGraphicRow, TqvInspectorGraphicRow)
public:
  using TqvInspectorDBValue::TqvInspectorDBValue;

  bool CanModify() override { return CanModifyField(false); }
  void GetGraphicValue(TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
};
