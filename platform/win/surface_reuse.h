#pragma once
// The surfaces closed top-level windows leave: a new top-level window of
// the same size takes one, blanked, instead of allocating and clearing
// fresh memory (a menu opened again and again makes windows of one size).
// TopLevelSurface (paint.h) hands them out.

#include <cstddef>

#include "platform/gfx/surface.h"
#include "platform/win/types.h"

// Keeps Surface for a later window of its size; one whose pixels live in
// memory a backend provided, or a large one, is simply freed.
void LeaveTopLevelSurface(TSurface&& Surface);
// The top-level surfaces this thread allocated rather than took from those
// left: what making windows costs in allocations, for its tests.
std::size_t TopLevelSurfaceAllocationCount();
// The pixels this thread blanked in surfaces taken from those left.
std::size_t TopLevelSurfacePixelsBlanked();

// Window's paint (its frame's, its client's and its children's) sets every
// pixel of its window: its surface, made or remade while it is hidden,
// is one a closed window left, taken as it is, since showing it paints it
// whole and none of the former pixels shows.
void SetPaintCoversWindow(HWND Window, bool Covers);
