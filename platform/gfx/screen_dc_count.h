#pragma once
// The screen contexts this thread has made: what measuring costs in
// contexts, for its tests.

#include <cstddef>

std::size_t ScreenDCCount();
