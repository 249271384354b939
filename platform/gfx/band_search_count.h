#pragma once
// The times this thread has searched a region's bands for a row: what
// drawing through a clip costs in searches, for its tests.

#include <cstddef>

std::size_t BandSearchCount();
