/*
 * Inspector unit start-up: it loads five named cursor resources into the screen's cursor slots and
 * creates the shared drag bitmap. Finalisation frees the bitmap and then empties the same slots.
 */
#include "inspector/qvInspct_unit.h"

#include <utility>

#include "inspector/qvInspct.h"
#include "platform/controls/screen.h"
#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/resource_cursor.h"

namespace {

constexpr std::pair<TCursor, const char*> InspectorCursors[] = {
    {crqvInspectorInsert, "QVINSP_INSERT"}, {crqvInspectorAddChild, "QVINSP_ADDCHILD"},
    {crqvInspectorAdd, "QVINSP_ADD"},       {crqvInspectorHide, "QVINSP_HIDE"},
    {crqvInspectorNoDrag, "QVINSP_NODRAG"},
};

TOwned<TBitmap> DragBitmap;

void StartInspectorUnit() {
  for (const auto& [number, name] : InspectorCursors) Screen->SetCursors(number, LoadResourceCursor(name));
  DragBitmap.reset(new TBitmap);
}

void FinishInspectorUnit() {
  DragBitmap.reset();
  for (const auto& [number, name] : InspectorCursors) Screen->SetCursors(number, nullptr);
}

const bool InspectorUnitRegistered =
    RegisterUnit({"qvInspct", {"qvCntner"}, StartInspectorUnit, FinishInspectorUnit});

}  // namespace

// Null before the unit starts and after it finishes.
TBitmap* InspectorDragBitmap() { return DragBitmap.get(); }
