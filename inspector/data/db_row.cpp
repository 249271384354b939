// Unit qvDBInsp.
#include "inspector/data/db_row.h"

// The plain row's twin, adding only FieldName to the row's published properties.
IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBRow, TqvInspectorRow);
