#pragma once
// The pixels this thread has visited blending glyphs into surfaces: what
// painting a text costs in pixels, for its tests.

#include <cstddef>

std::size_t GlyphPixelCount();
