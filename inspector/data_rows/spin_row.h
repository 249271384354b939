#pragma once
// The data-bound spin row: the field's number, within the field's limits
// until the row has its own, whole or floating as the field is.
// Unit qvDBInRw.

#include "inspector/data/field_binding.h"
#include "inspector/rows/spin_row.h"

class TqvInspectorDBSpinRow : public TqvInspectorDBValue<TqvInspectorSpinRow> {
  DECLARE_CLASS(TqvInspectorDBSpinRow, TqvInspectorSpinRow)
public:
  using TqvInspectorDBValue::TqvInspectorDBValue;

  double GetDefaultMinValue() override;
  double GetDefaultMaxValue() override;
  TqvValueType GetValueType() override;
};
