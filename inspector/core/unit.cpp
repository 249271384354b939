// Unit qvInspct.
#include "inspector/core/unit.h"

#include "inspector/core/inspector.h"
#include "platform/controls/resource_cursors.h"
#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"

namespace {

// Each cursor id is paired with its resource name. The whole table is entered at start-up and
// removed at finish.
constexpr TResourceCursor InspectorCursors[] = {
    {crqvInspectorInsert, "QVINSP_INSERT"}, {crqvInspectorAddChild, "QVINSP_ADDCHILD"},
    {crqvInspectorAdd, "QVINSP_ADD"},       {crqvInspectorHide, "QVINSP_HIDE"},
    {crqvInspectorNoDrag, "QVINSP_NODRAG"},
};

TOwned<TBitmap> DragBitmap;

void StartInspectorUnit() {
  EnterResourceCursors(InspectorCursors);
  // The single drag bitmap exists only between start and finish.
  DragBitmap.reset(new TBitmap);
}

void FinishInspectorUnit() {
  DragBitmap.reset();
  RemoveResourceCursors(InspectorCursors);
}

// Registering as a static initialiser hands start and finish to the unit system.
const bool InspectorUnitRegistered =
    RegisterUnit({"qvInspct", {"qvCntner"}, StartInspectorUnit, FinishInspectorUnit});

}  // namespace

// Null before start-up and after finalisation.
TBitmap* InspectorDragBitmap() { return DragBitmap.get(); }
