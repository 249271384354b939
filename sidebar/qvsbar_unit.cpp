// The side bar unit: its screen cursors (dragging and the hot group header)
// enter the screen's table at start-up and leave it at finalisation. The
// pictures are cursor resources, shared for the program's life.

#include <utility>

#include "platform/controls/screen.h"
#include "platform/core/units.h"
#include "platform/win/resource_cursor.h"
#include "sidebar/qvsbar.h"

namespace {

constexpr std::pair<TCursor, const char*> SideBarCursors[] = {
    {crqvSideBarDrag, "qvSideBarDragCursor"},
    {crqvSideBarDragCopy, "qvSideBarDragCopyCursor"},
    {crqvSideBarDragDelete, "qvSideBarDragDeleteCursor"},
    {crqvSideBarGroup, "QVSIDEBARGROUPCURSOR"},
};

void StartSideBarUnit() {
  for (const auto& [number, name] : SideBarCursors) Screen->SetCursors(number, LoadResourceCursor(name));
}

void FinishSideBarUnit() {
  for (const auto& [number, name] : SideBarCursors) Screen->SetCursors(number, nullptr);
}

const bool SideBarUnitRegistered = RegisterUnit({"qvsbar", {}, StartSideBarUnit, FinishSideBarUnit});

}  // namespace
