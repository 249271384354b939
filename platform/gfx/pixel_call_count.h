#pragma once
// The single pixels this thread has read or written through a DC (GetPixel,
// SetPixel): what a painter costs in calls a pixel, for its tests.

#include <cstddef>

std::size_t PixelCallCount();
