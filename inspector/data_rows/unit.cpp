// The data-bound rows' unit start-up: the rows entered in the class
// registry in a fixed order, so forms can name them, and their proposal
// entered in the field-type to row-class table. Finalisation takes both
// back.
// Unit qvDBInRw.
#include <vector>

#include "inspector/data_rows/blob_row.h"
#include "inspector/data_rows/currency_row.h"
#include "inspector/data_rows/date_row.h"
#include "inspector/data_rows/graphic_row.h"
#include "inspector/data_rows/lookup_row.h"
#include "inspector/data_rows/mask_row.h"
#include "inspector/data_rows/memo_row.h"
#include "inspector/data_rows/proposer.h"
#include "inspector/data_rows/spin_row.h"
#include "inspector/data_rows/time_row.h"
#include "inspector/data_rows/twins.h"
#include "platform/core/units.h"

namespace {

std::vector<const TMetaClass*> DataBoundRows() {
  return {
      TqvInspectorDBMaskRow::StaticClass(),      TqvInspectorDBDateRow::StaticClass(),
      TqvInspectorLookupRow::StaticClass(),      TqvInspectorDBCheckRow::StaticClass(),
      TqvInspectorDBCalcRow::StaticClass(),      TqvInspectorDBButtonRow::StaticClass(),
      TqvInspectorDBSpinRow::StaticClass(),      TqvInspectorDBPickRow::StaticClass(),
      TqvInspectorBlobRow::StaticClass(),        TqvInspectorDBImageRow::StaticClass(),
      TqvInspectorDBTimeRow::StaticClass(),      TqvInspectorDBCurrencyRow::StaticClass(),
      TqvInspectorDBHyperLinkRow::StaticClass(), TqvInspectorDBPopupRow::StaticClass(),
      TqvInspectorDBMRURow::StaticClass(),       TqvInspectorDBMemoRow::StaticClass(),
      TqvInspectorDBGraphicRow::StaticClass(),
  };
}

void StartDataBoundRowsUnit() {
  for (const TMetaClass* row : DataBoundRows()) RegisterClass(row);
  RegisterFieldRowClasses(&ProposeFieldRowClass);
}

void FinishDataBoundRowsUnit() {
  ResetFieldRowClasses();
  for (const TMetaClass* row : DataBoundRows()) UnRegisterClass(row);
}

const bool DataBoundRowsUnitRegistered =
    RegisterUnit({"qvDBInRw", {"qvDBInsp", "qvInspRw"}, StartDataBoundRowsUnit, FinishDataBoundRowsUnit});

}  // namespace
