#pragma once
// Where windows lie: on the screen, in their top-level window's surface, and
// which of their pixels are visible. For the layer's own use.

#include "platform/gfx/region.h"
#include "platform/win/types.h"

struct TWindowRecord;

HWND TopLevelOf(HWND Window);
// Window is Root or one of its descendants.
bool InSubtree(HWND Root, HWND Window);
TPoint WindowScreenOrigin(HWND Window);
TPoint ClientScreenOrigin(HWND Window);
// The window rectangle's top-left in its top-level window's surface.
TPoint WindowSurfaceOrigin(HWND Window);
TPoint ClientSurfaceOrigin(HWND Window);
// The window and all its ancestors carry WS_VISIBLE.
bool IsShownOnScreen(HWND Window);
// A window was shown, hidden or moved to another parent: the answers
// IsShownOnScreen kept are worked out again.
void ShownStatesChanged();
// The pixels of the window (its client area when ClientOnly) that show, in
// surface coordinates: clipped by the ancestors' client areas, by higher
// siblings where WS_CLIPSIBLINGS asks, and by the children when
// ClipChildren.
TRegion VisibleSurfaceRegion(HWND Window, bool ClientOnly, bool ClipChildren);
// The same into Into, whose storage is kept: none is made when it has room.
void VisibleSurfaceRegion(HWND Window, bool ClientOnly, bool ClipChildren, TRegion& Into);
// The client rectangle in the window's own client coordinates.
TRect ClientArea(const TWindowRecord& Record);
