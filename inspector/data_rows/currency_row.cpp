// Unit qvDBInRw.
#include "inspector/data_rows/currency_row.h"

#include "inspector/data_rows/field_limits.h"
#include "platform/core/format_settings.h"
#include "platform/data/field.h"

namespace {

using DBCurrencyRow = TqvInspectorDBCurrencyRow;

// FieldName comes first, then Nullable and NullString from the currency row's settings.
void EnterDBCurrencyRowProperties(TMetaClass& cls) {
  EnterDBTwinProperties<DBCurrencyRow>(cls);
  TqvInspectorCurrencyRow::Settings().Publish(cls, {"Nullable", "NullString"});
}

}  // namespace

IMPLEMENT_INSPECTOR_DB_TWIN_WITH(TqvInspectorDBCurrencyRow, TqvInspectorCurrencyRow, &EnterDBCurrencyRowProperties);

// Without a field, the value is 0.
void TqvInspectorDBCurrencyRow::GetCurrencyValue(TVariant& Value) {
  TField* field = GetField();
  Value = field ? field->Value() : TVariant(0);
}

// These are defaults only, used while the row has no limits of its own.
double TqvInspectorDBCurrencyRow::GetDefaultMinValue() { return FieldMinValue(GetField()); }
double TqvInspectorDBCurrencyRow::GetDefaultMaxValue() { return FieldMaxValue(GetField()); }

bool TqvInspectorDBCurrencyRow::IsValidChar(char32_t Key) {
  // Without a field or an active link, the binding's check rejects every key.
  if (!GetField() || !qvFieldBinding::IsLinkActive(this)) return TqvInspectorDBValue::IsValidChar(Key);
  // The separator is accepted even when the field's own check would refuse it; for example, with
  // ',' as the thousand separator, typing ',' passes.
  return Key == static_cast<char32_t>(FormatSettings().ThousandSeparator) || GetField()->IsValidChar(Key);
}
