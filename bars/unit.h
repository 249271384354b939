#pragma once
// The bars' unit: what every bar window shares for the life of the
// program, made at the unit's start-up and freed at its finalisation: the
// built-in item classes, the drag cursors, the checkered brush and the
// screen's colour depth.
// Unit qvBar.

#include "platform/controls/cursors.h"
#include "platform/gfx/gdi_object.h"

// Screen cursor numbers of the bars' drags.
constexpr TCursor crqvBarDrag = 1041;
constexpr TCursor crqvBarDragCopy = 1042;
constexpr TCursor crqvBarDragNoDrop = 1043;
constexpr TCursor crqvBarEditSizing = 1044;

// An 8 x 8 pattern of button highlight and button face, checkered.
HBRUSH CheckeredBrush();
void CreateCheckeredBrush();
int ScreenBitsPerPixel();
void UpdateScreenBitsPerPixel();
