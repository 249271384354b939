#pragma once
// The data-bound currency row: the field's amount within the field's
// limits until the row has its own. It takes the thousand separator
// whatever the field says, since the editor shows amounts with it.
// Unit qvDBInRw.

#include "inspector/data/field_binding.h"
#include "inspector/rows/currency_row.h"

class TqvInspectorDBCurrencyRow : public TqvInspectorDBValue<TqvInspectorCurrencyRow> {
  DECLARE_CLASS(TqvInspectorDBCurrencyRow, TqvInspectorCurrencyRow)
public:
  using TqvInspectorDBValue::TqvInspectorDBValue;

  void GetCurrencyValue(TVariant& Value) override;
  double GetDefaultMinValue() override;
  double GetDefaultMaxValue() override;
  bool IsValidChar(char32_t Key) override;
};
