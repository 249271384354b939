#pragma once
// The runs of one colour this thread has stored filling rectangles: one for
// each row of a part the clip shows, one for a part narrower than a row
// fill is worth (a text cell, a line one pixel wide), stored in place row
// after row. What a painter's fills cost in calls, for its tests.

#include <cstddef>

std::size_t FillRunCount();
