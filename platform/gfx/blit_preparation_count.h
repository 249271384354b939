#pragma once
// The brushes and colour conversions block transfers on this thread have
// prepared: a plain copy prepares neither, for the tests of its cost.

#include <cstddef>

std::size_t BlitPreparationCount();
