#pragma once
// A top-level window's surface is made when the window first needs pixels
// (a DC on it, its layered image, a caret, a snapshot), at the size it has
// then: a form created, read and sized before it shows makes none at the
// sizes it passes through, and only its first paint touches memory.

#include <memory>

#include "platform/gfx/surface.h"

struct TWindowRecord;

// TopLevel's surface, made now if it has none yet.
const std::shared_ptr<TSurface>& WindowSurface(TWindowRecord& TopLevel);

// Follows a top-level window's new size. A shown window (or one showing a
// layered image) keeps the pixels that still fit; a hidden one lets its
// surface go, since showing it paints it whole, unless a DC still draws on
// it: that one then takes a surface of the new size in its place.
void SizeWindowSurface(TWindowRecord& TopLevel, bool WasShown);
