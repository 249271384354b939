#pragma once
// Reading window properties made of 32-bit items (atoms, cardinals,
// windows), which Xlib hands out as longs.

#include <vector>

struct _XDisplay;

// The items of Property on Window, empty when it is missing or not 32-bit.
std::vector<unsigned long> ReadLongProperty(_XDisplay* Display, unsigned long Window, unsigned long Property);
