#pragma once
// The insertion mark of a link drag: an I-shaped mark at the side of a link
// where the dragged link would go, drawn by inverting pixels on the window
// as shown, so drawing it a second time erases it.
// Unit qvBar.

#include <array>

#include "platform/gfx/geometry.h"

class TqvBarItemControl;

// Which control's side carries the mark for a drop at Control: in the gap
// before it and before, the end of the previous shown link; in the gap and
// after, its start; after it, the end when it is the last link or the next
// shown link begins a group, else the start of the next shown link;
// otherwise its start.
struct TqvInsertMarkPlace {
  TqvBarItemControl* Control = nullptr;
  bool AtEnd = false;
};
TqvInsertMarkPlace InsertMarkPlace(TqvBarItemControl* Control, bool InGap, bool Before);

// The mark's six two-point lines at the start or end side of R, across a
// vertical layout's line or along a horizontal one.
struct TqvMarkLine {
  TPoint From, To;
};
std::array<TqvMarkLine, 6> InsertMarkLines(const TRect& R, bool Vertical, bool AtEnd);

// Draws (or, drawn already, erases) the mark on the window of the control
// InsertMarkPlace chooses.
void DrawInsertMark(TqvBarItemControl* Control, bool InGap, bool Vertical, bool Before);
