#pragma once
// The surface contexts (window and screen DCs) this thread has made rather
// than opened again from those given back: what painting costs in contexts,
// for its tests.

#include <cstddef>

std::size_t SurfaceDCCount();
