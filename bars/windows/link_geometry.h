#pragma once
// Where a bar window's links and their separators stand, from the rectangles
// the layout gave them. Along the line is x (y on a left or right dock);
// across it is the other way. Rows of a wrapping window restart along the
// line, so a link whose start is not past the previous one opens a row.
// Unit qvBar.

#include <vector>

#include "bars/types.h"
#include "platform/gfx/geometry.h"

struct TqvPlacedLink {
  TRect Rect;          // as laid out; empty when cut off
  int RowSize = 0;     // the thickness of its row
  bool BeginGroup = false;
  bool Customizable = true;
  TqvBarItemAlign Align = iaLeft;
};

struct TqvLinkGeometry {
  bool Vertical = false;
  TSize Client;
  int GroupGap = 6;
  // Kept free at the line's end for a docked window's mark.
  int MarkRoom = 0;
};

// The link's rectangle stretched across to its row's thickness, centred on
// the link.
TRect RowItemRect(const TqvPlacedLink& Link, bool Vertical);
// Whether Links[Index] opens a row after an earlier placed link.
bool OpensRow(const std::vector<TqvPlacedLink>& Links, int Index, bool Vertical);
// Whether Links[Index] is the last placed link of its row.
bool EndsRow(const std::vector<TqvPlacedLink>& Links, int Index, bool Vertical);
// The separator painted in the gap before Links[Index]; empty when the link
// shows none. Inside a row it spans the row; before a new row it spans the
// whole line but the mark's room.
TRect SeparatorRect(const std::vector<TqvPlacedLink>& Links, int Index, const TqvLinkGeometry& Geometry);

// Where a link dropped at a client point goes: before or after the link at
// Index (-1: no target). OutsideItem: the point lay in the link's separator.
// Vertical: the halves are upper and lower, not left and right.
struct TqvDropPos {
  int Index = -1;
  bool Before = false;
  bool OutsideItem = false;
  bool Vertical = false;
};
// The first customizable link whose rectangle or separator holds Point
// decides; a point that none holds targets the end of a row when it lies
// beyond that row's last link, or its start when that link is centred or
// right-aligned.
TqvDropPos FindDropPos(const std::vector<TqvPlacedLink>& Links, TPoint Point, const TqvLinkGeometry& Geometry);
