// Planning one row of a dock: bars keep their asked positions with room to
// spare and shrink from the last to the first without it.
#include <gtest/gtest.h>

#include <string>

#include "bars/docking/row_layout.h"

namespace {

// Every test window uses this as the thickness of one line. The expected row thicknesses are
// multiples of it.
constexpr int LineThick = 22;

struct WindowSetup {
  int Pos, MinLen, FullLen;
  // Brace initialisers in the cases fill these in order: Pos, MinLen, FullLen, then Wraps,
  // WholeRow, UseRestSpace and Dragged. Flags that are left out stay false.
  bool Wraps = false, WholeRow = false, UseRestSpace = false, Dragged = false;
};

// The expected PlanLeft, PlanLen and Truncated of one window after PlanDockRow.
struct Planned {
  int Left, Len;
  bool Truncated;
};

// A window whose links wrap onto as many lines as its full length needs.
TqvRowWindow Window(const WindowSetup& Setup) {
  TqvRowWindow w;
  w.Pos = Setup.Pos;
  w.MinLen = Setup.MinLen;
  w.FullLen = Setup.FullLen;
  w.Wraps = Setup.Wraps;
  w.WholeRow = Setup.WholeRow;
  w.UseRestSpace = Setup.UseRestSpace;
  w.Dragged = Setup.Dragged;
  w.LineThick = LineThick;
  const bool wraps = Setup.Wraps;
  const int full = Setup.FullLen;
  // A wrapping window needs ceil(full/Len) lines. For example, full 300 at length 150 gives 2
  // lines, which is 44. A window that does not wrap is always one line. The bool argument is
  // ignored.
  w.ThickFor = [wraps, full](int Len, bool) { return wraps ? LineThick * ((full + Len - 1) / Len) : LineThick; };
  return w;
}

struct RowCase {
  const char* Name;
  int Length;
  std::vector<WindowSetup> Windows;
  std::vector<Planned> Expected;
};

TEST(RowLayoutTest, WindowsKeepTheirPlaceWithRoomAndShrinkFromTheLastWithout) {
  // Traces. "Pushed back": 250+150 passes 300, so the window moves to 150. "Both shrink", row 100:
  // the last window drops to its minimum of 40, leaving 60 for the first. "Cannot shrink": the
  // second window has min = full = 100, so the first gets 100 of its 120. "Rest space" stretches
  // from 100 to the next window at 400. "Dragged": the window at 30 keeps 60 and ends at 90. The
  // first window is cut to 30, and the third starts at 90 with the remaining 130.
  const RowCase cases[] = {
      {"room: asked positions", 500, {{0, 40, 100}, {200, 50, 150}}, {{0, 100, false}, {200, 150, false}}},
      {"room: pushed back from the end", 300, {{0, 40, 100}, {250, 50, 150}}, {{0, 100, false}, {150, 150, false}}},
      {"room: never over the one before", 400, {{50, 40, 100}, {60, 40, 100}}, {{0, 100, false}, {100, 100, false}}},
      {"short: the last shrinks and reaches the end",
       200,
       {{0, 40, 150}, {150, 40, 150}},
       {{0, 150, false}, {150, 50, true}}},
      {"short: both shrink, the first from the start",
       100,
       {{0, 40, 150}, {150, 40, 150}},
       {{0, 60, true}, {60, 40, true}}},
      {"short: a window that cannot shrink is not truncated",
       200,
       {{0, 40, 120}, {130, 100, 100}},
       {{0, 100, true}, {100, 100, false}}},
      {"short: a wrapping window is never truncated",
       100,
       {{0, 40, 150, true}},
       {{0, 100, false}}},
      {"whole row", 300, {{0, 60, 400, false, true}}, {{0, 300, true}}},
      {"whole row never under its minimum", 50, {{0, 60, 400, false, true}}, {{0, 60, true}}},
      {"rest space up to the next window",
       500,
       {{0, 40, 100}, {120, 40, 100, false, false, true}, {400, 40, 50}},
       {{0, 100, false}, {100, 300, false}, {400, 50, false}}},
      {"rest space of the last window up to the end",
       500,
       {{0, 40, 100}, {120, 40, 100, false, false, true}},
       {{0, 100, false}, {100, 400, false}}},
      {"a dragged window's full length pulls the next one back",
       220,
       {{0, 20, 50}, {30, 20, 60, false, false, false, true}, {200, 20, 150}},
       {{0, 30, true}, {30, 60, false}, {90, 130, true}}},
  };
  for (const RowCase& c : cases) {
    std::vector<TqvRowWindow> windows;
    for (const WindowSetup& setup : c.Windows) windows.push_back(Window(setup));
    // Writes PlanLeft, PlanLen, Truncated and PlanThick into each window in place, and returns the
    // row's thickness.
    PlanDockRow(windows, c.Length);
    ASSERT_EQ(windows.size(), c.Expected.size());
    for (size_t i = 0; i < windows.size(); ++i) {
      SCOPED_TRACE(std::string(c.Name) + ", window " + std::to_string(i));
      EXPECT_EQ(windows[i].PlanLeft, c.Expected[i].Left);
      EXPECT_EQ(windows[i].PlanLen, c.Expected[i].Len);
      EXPECT_EQ(windows[i].Truncated, c.Expected[i].Truncated);
    }
  }
}

TEST(RowLayoutTest, TheRowIsAsThickAsItsThickestWindow) {
  std::vector<TqvRowWindow> windows{Window({0, 40, 100}), Window({100, 40, 300, true})};
  // The first window takes 100, which leaves 150 for the wrapping window. Its 300 then needs two
  // lines. Every window gets the row's thickness, not only its own.
  EXPECT_EQ(PlanDockRow(windows, 250), 2 * LineThick) << "the wrapping window takes two lines in 150 pixels";
  for (const TqvRowWindow& w : windows) EXPECT_EQ(w.PlanThick, 2 * LineThick);

  std::vector<TqvRowWindow> oneLine{Window({0, 40, 100}), Window({100, 40, 300, true})};
  // At 500 the wrapping window has 400, so one line is enough.
  EXPECT_EQ(PlanDockRow(oneLine, 500), LineThick);
}

TEST(RowLayoutTest, ADraggedWindowMovesTheNextWindowsAskedPosition) {
  std::vector<TqvRowWindow> windows{Window({0, 20, 50}), Window({30, 20, 60, false, false, false, true}),
                                    Window({200, 20, 150})};
  PlanDockRow(windows, 220);
  // Planning rewrites Pos as well as the plan. The third window's asked position becomes the
  // dragged window's end, 30+60.
  EXPECT_EQ(windows[2].Pos, 90);
}

TEST(RowLayoutTest, AnEmptyRowHasNoThickness) {
  std::vector<TqvRowWindow> none;
  // An empty row returns 0.
  EXPECT_EQ(PlanDockRow(none, 300), 0);
}

}  // namespace
