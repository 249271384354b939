// Unit qvBar.
#include "bars/windows/row_breaks.h"

#include <algorithm>

namespace {

// The current row's last group start, with the row's length and thickness
// before it. A flag rather than std::optional: GCC's optimiser reports the
// empty optional's members as read uninitialised.
struct TGroupStart {
  bool Set = false;
  size_t Index = 0;
  int Length = 0;
  int Thickness = 0;
};

}  // namespace

TqvRowBreaksSize PlanRowBreaks(std::vector<TqvLineItem>& Items, int LineLength, int GroupGap) {
  int length = 0;     // of the current row
  int thickness = 0;  // of the current row
  int longest = 0;
  int finished = 0;  // thickness of the finished rows, gaps included
  TGroupStart groupStart;
  bool retry = false;
  // Cleared after a split group: the next group start breaks the row.
  bool groupOpen = true;
  for (size_t i = 0; i < Items.size(); ++i) {
    TqvLineItem& item = Items[i];
    int gap = 0;
    if (item.BeginGroup && length > 0) {
      gap = GroupGap;
      groupStart = TGroupStart{true, i, length, thickness};
    }
    bool breakDue = (length > 0 && length + gap + item.Length > LineLength) || retry || (gap > 0 && !groupOpen);
    item.BreakBefore = breakDue;
    if (breakDue) {
      groupOpen = true;
      if (groupStart.Set && !retry) {
        // Break before the group's first link rather than inside the group.
        i = groupStart.Index - 1;
        length = groupStart.Length;
        thickness = groupStart.Thickness;
        retry = true;
        continue;
      }
      if (!groupStart.Set) groupOpen = false;
      groupStart = {};
      retry = false;
      finished += gap + thickness;
      thickness = 0;
      longest = std::max(longest, length);
      length = item.Length;
    } else {
      length += gap + item.Length;
    }
    thickness = std::max(thickness, item.Thickness);
  }
  if (Items.empty()) return {};
  return {std::max(longest, length), finished + thickness};
}
