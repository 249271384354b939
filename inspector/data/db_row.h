#pragma once
// TqvInspectorDBRow: the plain data-bound row. It edits the field's text in
// a text editor; the inspector makes it for fields no other class claims.
// Unit qvDBInsp.

#include "inspector/data/field_binding.h"

DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBRow, TqvInspectorRow);
