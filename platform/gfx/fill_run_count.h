#pragma once
// The runs of one colour this thread has stored filling rectangles: one for
// each row of a part the clip shows, one for a part one pixel wide, which
// is stored down its column. What a painter's fills cost in stores, for
// its tests.

#include <cstddef>

std::size_t FillRunCount();
