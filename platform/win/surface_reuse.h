#pragma once
// The surfaces closed top-level windows leave: a new top-level window of
// the same size takes one, blanked, instead of allocating and clearing
// fresh memory (a menu opened again and again makes windows of one size).
// TopLevelSurface (paint.h) hands them out.

#include <cstddef>

#include "platform/gfx/surface.h"

// Keeps Surface for a later window of its size; one whose pixels live in
// memory a backend provided, or a large one, is simply freed.
void LeaveTopLevelSurface(TSurface&& Surface);
// The top-level surfaces this thread allocated rather than took from those
// left: what making windows costs in allocations, for its tests.
std::size_t TopLevelSurfaceAllocationCount();
