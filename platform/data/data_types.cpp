/*
 * Names field types for error messages.
 */
#include "platform/data/data_types.h"

const char* FieldTypeName(TFieldType type) {
  static const char* const names[] = {
      "Unknown", "String", "SmallInt", "Integer", "Word", "Boolean", "Float", "Currency", "BCD",
      "Date", "Time", "DateTime", "Bytes", "VarBytes", "AutoInc", "Blob", "Memo", "Graphic",
      "FmtMemo", "ParadoxOle", "DBaseOle", "TypedBinary", "WideString"};
  // The table is indexed by the enumeration value, so its order must follow the enumeration; a
  // value outside the range gives "Unknown".
  return type >= ftUnknown && type <= ftWideString ? names[type] : "Unknown";
}
