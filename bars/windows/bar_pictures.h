#pragma once
// The small pictures of a bar window in the three looks: the separator
// between groups, the grip a docked bar is dragged by, its frame, and the
// more-buttons mark with its arrow and the chevrons of a cut-off bar.
// Unit qvBar.

#include "bars/types.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"

struct TqvBarLook {
  TqvBarManagerStyle Style = bmsEnhanced;
  HBRUSH Background = nullptr;
  // Flat only: the hot mark's fill, and the frame and fill of an open one.
  HBRUSH Selected = nullptr;
  HBRUSH OpenFrame = nullptr;
  HBRUSH OpenFill = nullptr;
};

// An etched line (flat: one shadow line) along the middle of R, 2 pixels
// short of each end; the rest of R in the background.
void DrawBarSeparator(HDC DC, const TRect& R, bool VerticalLine, const TqvBarLook& Look);
// The grip at the start of a docked bar: Area is the band before the
// client area (left of a horizontal bar, above a vertical one).
void DrawBarGrip(HDC DC, const TRect& Area, bool VerticalBar, const TqvBarLook& Look);
// The frame of a docked bar around Window (flat: rounded corners).
void DrawDockedFrame(HDC DC, const TRect& Window, const TqvBarLook& Look);
// The docked mark: State 0 normal, 1 hot, 2 open.
void DrawBarMark(HDC DC, const TRect& R, int State, bool VerticalBar, bool Truncated, const TqvBarLook& Look);
