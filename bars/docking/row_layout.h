#pragma once
// Plans one row of a dock: where each bar window goes along the row, how
// long it is and how thick the row becomes. Measures run along the row (x
// on horizontal docks, y on vertical ones) and include the windows' frames.
// With room to spare a window stays where its bar asked to be; with too
// little, windows shrink from the last to the first, each between the
// minimum and full lengths of the windows before it, and the first always
// reaches the row's start.
// Unit qvBar.

#include <functional>
#include <vector>

struct TqvRowWindow {
  // Given: the position along the row the bar asked for; the shortest
  // length it can take and its one-line length; whether it wraps (the main
  // menu) rather than hiding links; its one-line thickness across; its
  // thickness at a length (for a truncated window, with the mark).
  int Pos = 0;
  int MinLen = 0;
  int FullLen = 0;
  bool Wraps = false;
  bool WholeRow = false;
  bool UseRestSpace = false;
  bool Dragged = false;
  int LineThick = 0;
  std::function<int(int Len, bool Truncated)> ThickFor;

  // Planned: where it goes and how long it is along the row; the row's
  // thickness; whether it shows fewer links than it has.
  int PlanLeft = 0;
  int PlanLen = 0;
  int PlanThick = 0;
  bool Truncated = false;
};

// Plans Windows (in their order on the row) in a row of length Length and
// gives the row's thickness. A window dragged in front of another may push
// that one's Pos forward.
int PlanDockRow(std::vector<TqvRowWindow>& Windows, int Length);
