// The data-bound rows' unit start-up: the rows entered in the class
// registry in a fixed order, so forms can name them, and their proposal
// entered in the field-type to row-class table. Finalisation takes both
// back.
#include <vector>

#include "inspector/qvDBInRw_blob.h"
#include "inspector/qvDBInRw_currency.h"
#include "inspector/qvDBInRw_date.h"
#include "inspector/qvDBInRw_graphic.h"
#include "inspector/qvDBInRw_lookup.h"
#include "inspector/qvDBInRw_mask.h"
#include "inspector/qvDBInRw_memo.h"
#include "inspector/qvDBInRw_proposer.h"
#include "inspector/qvDBInRw_spin.h"
#include "inspector/qvDBInRw_time.h"
#include "inspector/qvDBInRw_twins.h"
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
