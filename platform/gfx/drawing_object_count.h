#pragma once
// The drawing objects (pens, brushes, fonts, bitmaps, regions, palettes)
// this thread has made: what a painter costs in objects made and deleted
// again, for its tests.

#include <cstddef>

std::size_t DrawingObjectCount();
