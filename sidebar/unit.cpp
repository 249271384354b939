// The side bar unit: its screen cursors (dragging and the hot group header)
// enter the screen's table at start-up and leave it at finalisation. The
// pictures are cursor resources, shared for the program's life.
// Unit qvsbar.

#include "platform/controls/resource_cursors.h"
#include "platform/core/units.h"
#include "sidebar/side_bar.h"

namespace {

constexpr TResourceCursor SideBarCursors[] = {
    {crqvSideBarDrag, "qvSideBarDragCursor"},
    {crqvSideBarDragCopy, "qvSideBarDragCopyCursor"},
    {crqvSideBarDragDelete, "qvSideBarDragDeleteCursor"},
    {crqvSideBarGroup, "QVSIDEBARGROUPCURSOR"},
};

void StartSideBarUnit() {
  EnterResourceCursors(SideBarCursors);
}

void FinishSideBarUnit() {
  RemoveResourceCursors(SideBarCursors);
}

const bool SideBarUnitRegistered = RegisterUnit({"qvsbar", {}, StartSideBarUnit, FinishSideBarUnit});

}  // namespace
