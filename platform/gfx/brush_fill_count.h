#pragma once
// How many brush fills FillRect has made in this process: tests count the
// fills a paint makes.

#include <cstdint>

uint64_t BrushFillCount();
