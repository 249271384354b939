#pragma once
// Icons by handle, as windows hand them out (WM_GETICON): one image each,
// with straight alpha. Handles live in the drawing objects' table, so a
// stale one is refused. An icon made or copied here is destroyed by whoever
// made it; a TIcon's own handle goes with the TIcon.

#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"

struct HICON__;
using HICON = HICON__*;

HICON CreateIconFromPixels(const TSurface& Pixels);
// A copy of Icon scaled to Width x Height; its own size where one is 0.
HICON CopyIcon(HICON Icon, int Width, int Height);
bool DestroyIcon(HICON Icon);
// The image's size; empty for a stale handle.
TSize GetIconSize(HICON Icon);
// Blends the icon over the context's pixels, scaled to Width x Height (its
// own size where one is 0).
bool DrawIconEx(HDC DC, int X, int Y, HICON Icon, int Width, int Height);
