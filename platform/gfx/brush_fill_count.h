#pragma once
// The rectangles this thread has filled with a brush (one a FillRect, one
// each side of a FrameRect): what a painter costs in fills, for its tests.

#include <cstddef>

std::size_t BrushFillCount();
