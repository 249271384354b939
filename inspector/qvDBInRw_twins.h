#pragma once
// The data-bound twins that differ from their typed rows only in the
// binding: text, caption, mask, length and read-only state come from the
// field, and what the typed row writes goes into the field's Text.

#include "inspector/qvDBInsp_binding.h"
#include "inspector/qvInspRw_button.h"
#include "inspector/qvInspRw_calc.h"
#include "inspector/qvInspRw_check.h"
#include "inspector/qvInspRw_hyperlink.h"
#include "inspector/qvInspRw_image.h"
#include "inspector/qvInspRw_mru.h"
#include "inspector/qvInspRw_pick.h"
#include "inspector/qvInspRw_popup.h"

DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBCheckRow, TqvInspectorCheckRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBCalcRow, TqvInspectorCalcRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBButtonRow, TqvInspectorButtonRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBPickRow, TqvInspectorPickRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBImageRow, TqvInspectorImageRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBHyperLinkRow, TqvInspectorHyperLinkRow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBMRURow, TqvInspectorMRURow);
DECLARE_INSPECTOR_DB_TWIN(TqvInspectorDBPopupRow, TqvInspectorPopupRow);
