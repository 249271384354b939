#pragma once
// The data-bound twins that differ from their typed rows only in the
// binding: text, caption, mask, length and read-only state come from the
// field, and what the typed row writes goes into the field's Text.
// Unit qvDBInRw.

#include "inspector/data/field_binding.h"
#include "inspector/rows/button_row.h"
#include "inspector/rows/calc_row.h"
#include "inspector/rows/check_row.h"
#include "inspector/rows/hyperlink_row.h"
#include "inspector/rows/image_row.h"
#include "inspector/rows/mru_row.h"
#include "inspector/rows/pick_row.h"
#include "inspector/rows/popup_row.h"

DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBCheckRow, TqvInspectorCheckRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBCalcRow, TqvInspectorCalcRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBButtonRow, TqvInspectorButtonRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBPickRow, TqvInspectorPickRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBImageRow, TqvInspectorImageRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBHyperLinkRow, TqvInspectorHyperLinkRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBMRURow, TqvInspectorMRURow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBPopupRow, TqvInspectorPopupRow);
