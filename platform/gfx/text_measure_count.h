#pragma once
// The texts this thread has measured without drawing them (an extent asked
// for, or DrawText with DT_CALCRECT; the extent of no text, which a canvas
// asks for to select its font, is not one): what a painter costs in
// measuring, for its tests.

#include <cstddef>

std::size_t TextMeasureCount();
