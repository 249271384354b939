#pragma once
// The objects (pens, brushes, fonts, bitmaps) this thread has selected into
// device contexts: what a painter's drawing calls cost in selections, for
// its tests.

#include <cstddef>

std::size_t ObjectSelectionCount();
