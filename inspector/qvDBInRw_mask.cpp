/*
 * Data-bound mask row whose default edit mask is the bound field's.
 */
#include "inspector/qvDBInRw_mask.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBMaskRow, TqvInspectorMaskRow);

std::string TqvInspectorDBMaskRow::GetDefaultEditMask() {
  TField* field = GetField();
  return field ? field->EditMask() : std::string();
}
