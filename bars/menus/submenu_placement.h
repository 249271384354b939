#pragma once
// Where a submenu window goes on the monitor's work area: beside its line
// (flipping to the line's left), below its bar link (flipping above it or
// shrinking to scroll), or at a point (opening upwards when short of room).
// Unit qvBar.

#include "platform/gfx/geometry.h"

struct TqvSubMenuPlacementInput {
  TRect WorkArea;
  TRect Bounds;
  // The opener's width when opened beside it, its height when below it.
  int OwnerWidth = 0;
  int OwnerHeight = 0;
  bool PreferRight = true;
  bool PreferDown = true;
};

struct TqvSubMenuPlacement {
  TRect Bounds;
  bool FlippedHorizontally = false;
  bool FlippedVertically = false;
};

TqvSubMenuPlacement PlaceSubMenu(const TqvSubMenuPlacementInput& Input);
