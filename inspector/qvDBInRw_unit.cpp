// The data-bound rows' unit start-up: the rows entered in the class
// registry in a fixed order, so forms can name them. Finalisation takes
// them back.
#include <vector>

#include "inspector/qvDBInRw_date.h"
#include "inspector/qvDBInRw_mask.h"
#include "inspector/qvDBInRw_spin.h"
#include "inspector/qvDBInRw_twins.h"
#include "platform/core/units.h"

namespace {

std::vector<const TMetaClass*> DataBoundRows() {
  return {
      TqvInspectorDBMaskRow::StaticClass(),
      TqvInspectorDBDateRow::StaticClass(),
      TqvInspectorDBSpinRow::StaticClass(),
      TqvInspectorDBImageRow::StaticClass(),
  };
}

void StartDataBoundRowsUnit() {
  for (const TMetaClass* row : DataBoundRows()) RegisterClass(row);
}

void FinishDataBoundRowsUnit() {
  for (const TMetaClass* row : DataBoundRows()) UnRegisterClass(row);
}

const bool DataBoundRowsUnitRegistered =
    RegisterUnit({"qvDBInRw", {"qvDBInsp", "qvInspRw"}, StartDataBoundRowsUnit, FinishDataBoundRowsUnit});

}  // namespace
