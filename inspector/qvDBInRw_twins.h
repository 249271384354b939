#pragma once
// The data-bound twins that differ from their typed rows only in the
// binding: text, caption, mask, length and read-only state come from the
// field, and what the typed row writes goes into the field's Text.

#include "inspector/qvDBInsp_binding.h"
#include "inspector/qvInspRw_image.h"

DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBImageRow, TqvInspectorImageRow);
