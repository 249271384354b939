// Unit qvBar.
#include "bars/docking/row_layout.h"

#include <algorithm>

namespace {

// The sums of the minimum and of the full lengths of the windows before each.
struct TRunningLengths {
  // Min[i] and Full[i] leave out window i itself. For example, full lengths 50,30,40 with minimums
  // 10 each give Full {0,50,80}, Min {0,10,20} and Total 120.
  std::vector<int> Min;
  std::vector<int> Full;
  int Total = 0;

  explicit TRunningLengths(const std::vector<TqvRowWindow>& Windows) {
    int min = 0;
    for (const TqvRowWindow& w : Windows) {
      Min.push_back(min);
      Full.push_back(Total);
      min += w.MinLen;
      Total += w.FullLen;
    }
  }
};

void PlanWholeRow(TqvRowWindow& Window, int Length) {
  Window.PlanLeft = 0;
  // The length is never below MinLen, even when the row is shorter.
  Window.PlanLen = std::max(Length, Window.MinLen);
  Window.Truncated = !(Window.Wraps || Window.PlanLen >= Window.FullLen);
  Window.PlanThick = Window.ThickFor(Window.PlanLen, Window.Truncated);
}

// A window with its full length keeps one line unless it wraps.
int ThickAtFullLength(const TqvRowWindow& Window) {
  return Window.Wraps ? Window.ThickFor(Window.PlanLen, false) : Window.LineThick;
}

// A dragged window just before Next takes its full length: Next moves back
// to its end when it asked to stand further.
void FollowDraggedWindow(std::vector<TqvRowWindow>& Windows, size_t Next, const TRunningLengths& Sums, int& Wanted) {
  const TqvRowWindow& dragged = Windows[Next - 1];
  if (!dragged.Dragged) return;
  // The dragged window starts at its asked Pos, but not before the minimums ahead of it. It ends
  // one full length later, and Wanted can only go down here.
  int draggedEnd = std::max(dragged.Pos, Sums.Min[Next - 1]) + dragged.FullLen;
  if (draggedEnd < Wanted) {
    Wanted = draggedEnd;
    Windows[Next].Pos = draggedEnd;
  }
}

void PlanShrinking(std::vector<TqvRowWindow>& Windows, int Length, const TRunningLengths& Sums) {
  int right = Length;
  for (size_t i = Windows.size(); i-- > 0;) {
    TqvRowWindow& w = Windows[i];
    // With the sums above, window 2 asking for Pos 5 wants 20, and asking for 100 wants 80.
    int wanted = std::min(std::max(w.Pos, Sums.Min[i]), Sums.Full[i]);
    if (i > 0) FollowDraggedWindow(Windows, i, Sums, wanted);
    // room is the space from the wanted start up to where the later windows begin.
    int room = right - wanted;
    if (room < w.FullLen) {
      w.Truncated = !(w.Wraps || w.MinLen == w.FullLen);
      // PlanLen never drops below MinLen, so right may fall below Min[i]. The clamp on PlanLeft
      // then keeps room for the earlier windows' minimums.
      w.PlanLen = std::max(w.MinLen, room);
      w.PlanThick = w.ThickFor(w.PlanLen, w.Truncated);
    } else {
      w.PlanLen = w.FullLen;
      w.PlanThick = ThickAtFullLength(w);
    }
    // The first window stretches over all that is left. Its bounds Min[0] and Full[0] are both 0,
    // so it starts at the row's start.
    if (i == 0) w.PlanLen = std::max(w.PlanLen, right);
    w.PlanLeft = std::min(std::max(right - w.PlanLen, Sums.Min[i]), Sums.Full[i]);
    right -= w.PlanLen;
  }
}

void PlanAtAskedPositions(std::vector<TqvRowWindow>& Windows, int Length, const TRunningLengths& Sums) {
  int limit = Length;
  for (size_t i = Windows.size(); i-- > 0;) {
    TqvRowWindow& w = Windows[i];
    w.PlanLen = w.FullLen;
    w.PlanThick = ThickAtFullLength(w);
    // The loop walks from last to first. Each window keeps its Pos unless that would run into the
    // next window's start, and it never starts before the full lengths ahead of it. For example,
    // with Length 200, full lengths 50,30,40 and Pos 0,60,180, the plan is 0,60,160.
    w.PlanLeft = std::max(std::min(w.Pos, limit - w.PlanLen), Sums.Full[i]);
    limit = w.PlanLeft;
  }
}

void FillRestSpace(std::vector<TqvRowWindow>& Windows, int Length) {
  for (size_t i = 0; i < Windows.size(); ++i) {
    TqvRowWindow& w = Windows[i];
    if (!w.UseRestSpace) continue;
    // The loop runs in order, so the previous window's plan is already final here.
    w.PlanLeft = i == 0 ? 0 : Windows[i - 1].PlanLeft + Windows[i - 1].PlanLen;
    int end = i + 1 < Windows.size() ? Windows[i + 1].PlanLeft : Length;
    w.PlanLen = std::max(end - w.PlanLeft, w.MinLen);
  }
}

}  // namespace

int PlanDockRow(std::vector<TqvRowWindow>& Windows, int Length) {
  if (Windows.empty()) return 0;
  for (TqvRowWindow& w : Windows) w.Truncated = false;
  if (Windows.front().WholeRow) {
    PlanWholeRow(Windows.front(), Length);
  } else {
    TRunningLengths sums(Windows);
    // Windows shrink only when their full lengths together exceed the row.
    if (Length < sums.Total)
      PlanShrinking(Windows, Length, sums);
    else
      PlanAtAskedPositions(Windows, Length, sums);
    FillRestSpace(Windows, Length);
  }
  TqvRowWindow& last = Windows.back();
  // A truncated last window runs to the row's end, but never below its minimum.
  if (last.Truncated) last.PlanLen = std::max(Length - last.PlanLeft, last.MinLen);
  int thick = 0;
  for (const TqvRowWindow& w : Windows) thick = std::max(thick, w.PlanThick);
  // All windows take the thickest one's thickness, so they line up across the row.
  for (TqvRowWindow& w : Windows) w.PlanThick = thick;
  return thick;
}
