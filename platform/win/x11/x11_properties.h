#pragma once
// Reading window properties: those made of 32-bit items (atoms, cardinals,
// windows), which Xlib hands out as longs, and those made of bytes.

#include <string>
#include <vector>

struct _XDisplay;

// The items of Property on Window, empty when it is missing or not 32-bit.
std::vector<unsigned long> ReadLongProperty(_XDisplay* Display, unsigned long Window, unsigned long Property);

// The bytes of Property on Window, at most Longs times four; empty when it
// is missing or not 8-bit.
std::string ReadByteProperty(_XDisplay* Display, unsigned long Window, unsigned long Property, long Longs);
