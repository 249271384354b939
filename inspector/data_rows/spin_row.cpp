// Unit qvDBInRw.
#include "inspector/data_rows/spin_row.h"

#include "inspector/data_rows/field_limits.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBSpinRow, TqvInspectorSpinRow);

// All three answers are asked of the bound field on each call through the field_limits helpers;
// nothing is cached here.
double TqvInspectorDBSpinRow::GetDefaultMinValue() { return FieldMinValue(GetField()); }
double TqvInspectorDBSpinRow::GetDefaultMaxValue() { return FieldMaxValue(GetField()); }
TqvValueType TqvInspectorDBSpinRow::GetValueType() { return FieldValueType(GetField()); }
