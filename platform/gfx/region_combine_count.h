#pragma once
// The times this thread has combined two regions (a union, intersection,
// difference or exclusive-or; a rectangle cut from a region in place is not
// one): what a painter costs in clip work, for its tests.

#include <cstddef>

std::size_t RegionCombineCount();
