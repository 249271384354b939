/*
 * Implements the data-bound image row, the image row's twin.
 */
#include "inspector/qvDBInRw_twins.h"

IMPLEMENT_INSPECTOR_DB_TWIN(TqvInspectorDBImageRow, TqvInspectorImageRow);
