// Planning a top dock's row of 10 bars of 20 buttons after a change of the
// dock's width: each pass alternates between a width where every bar fits
// and one where the bars shrink from the last.
#include <benchmark/benchmark.h>

#include <vector>

#include "bars/docking/row_layout.h"

namespace {

constexpr int Bars = 10;
constexpr int ButtonsPerBar = 20;
constexpr int ButtonWidth = 23;
constexpr int Frame = 10;
constexpr int LineThick = 26;

std::vector<TqvRowWindow> TopDockRow() {
  std::vector<TqvRowWindow> row(Bars);
  int pos = 0;
  for (TqvRowWindow& w : row) {
    w.Pos = pos;
    w.MinLen = ButtonWidth + Frame;
    w.FullLen = ButtonsPerBar * ButtonWidth + Frame;
    w.LineThick = LineThick;
    w.ThickFor = [](int, bool) { return LineThick; };
    pos += w.FullLen;
  }
  return row;
}

void BM_DockRowAfterWidthChange(benchmark::State& State) {
  std::vector<TqvRowWindow> row = TopDockRow();
  const int widths[] = {5000, 1200};
  int pass = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(PlanDockRow(row, widths[pass++ % 2]));
  }
}

}  // namespace

BENCHMARK(BM_DockRowAfterWidthChange);
