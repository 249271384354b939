// Unit qvDBInRw.
#include "inspector/data_rows/mask_row.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBMaskRow, TqvInspectorMaskRow);

// With no bound field the default edit mask is an empty string.
std::string TqvInspectorDBMaskRow::GetDefaultEditMask() {
  TField* field = GetField();
  return field ? field->EditMask() : std::string();
}
