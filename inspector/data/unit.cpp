// The data-bound inspector's unit: forms may name the plain data-bound row
// once it has started.
// Unit qvDBInsp.
#include "inspector/data/db_row.h"
#include "platform/core/units.h"

namespace {

void StartDBInspectorUnit() { RegisterClass(TqvInspectorDBRow::StaticClass()); }
void FinishDBInspectorUnit() { UnRegisterClass(TqvInspectorDBRow::StaticClass()); }

const bool DBInspectorUnitRegistered =
    RegisterUnit({"qvDBInsp", {"qvInspct"}, StartDBInspectorUnit, FinishDBInspectorUnit});

}  // namespace
