#pragma once
// The glyphs this thread has looked up by code point: what laying out and
// painting a text costs in lookups, for its tests.

#include <cstddef>

std::size_t GlyphLookupCount();
