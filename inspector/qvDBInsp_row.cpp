/*
 * Implements the data-bound twin of the plain inspector row.
 */
#include "inspector/qvDBInsp_row.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBRow, TqvInspectorRow);
