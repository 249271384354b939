#pragma once
// The bar unit's window helpers.

#include "platform/gfx/geometry.h"

// The work area of the monitor nearest to a screen point.
TRect GetWorkArea(TPoint Point);
