#pragma once
// A top-level window whose pixels depend on nothing but what invalidates
// it may keep them while hidden: shown again at the size it had, it shows
// them and is asked for no paint. Resizing it, changing its frame,
// invalidating it, or changing a child, its caption text or its shape while
// hidden lets the pixels go, and showing it paints it whole, as it paints
// any window.

#include "platform/win/types.h"

struct TWindowRecord;

void KeepPixelsWhileHidden(HWND Window, bool Keep);

// For the window system: hiding Rec, shown until now, keeps its pixels
// when it asks it and no paint waits.
void KeepPixelsOnHide(TWindowRecord& Rec);
// Something changed what Window's top-level window would paint.
void ForgetKeptPixels(HWND Window);
