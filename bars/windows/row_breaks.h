#pragma once
// Where a wrapping bar breaks its links into rows for a line length,
// keeping groups together: a group that does not fit into the rest of a
// row moves to the next row whole; a group longer than a row is split, and
// the row after the split ends at the next group start.
// Unit qvBar.

#include <vector>

struct TqvLineItem {
  // Given: the link's length along the line and thickness across it, and
  // whether it starts a group.
  int Length = 0;
  int Thickness = 0;
  bool BeginGroup = false;
  // Planned: a new row starts at this link.
  bool BreakBefore = false;
};

struct TqvRowBreaksSize {
  // The longest row, and the rows' thicknesses with the group gaps between them.
  int Along = 0;
  int Across = 0;
};

// Plans the breaks of Items for rows of LineLength; GroupGap stands before
// a group start that is not at a row's start, and between rows broken there.
TqvRowBreaksSize PlanRowBreaks(std::vector<TqvLineItem>& Items, int LineLength, int GroupGap);
