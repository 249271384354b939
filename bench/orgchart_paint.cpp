// Painting a 1280 x 800 view of fully expanded charts (five children a node)
// of 1,000 and 1,000,000 nodes, at the origin and in the middle of the
// chart, and a full expand of a collapsed chart followed by one paint. The
// paint's cost should follow the nodes in view, not the chart's size.
// Each paint is timed beside its anchor, one copy of the view's pixels, in
// the same loop: "x_copy" is the paint's time in copies and holds on a busy
// machine where the times alone do not.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/paired_timing.h"
#include "bench/view_copy.h"
#include "orgchart/chart.h"
#include "platform/gfx/surface.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "tests/support/host_window.h"

namespace {

// A headless host window with a borderless 1280 x 800 chart in it.
class TPaintBench {
public:
  TPaintBench() {
    Headless = &THeadlessBackend::Install({1600, 1200});
    Host = CreateHostWindow(1400, 900);
    Chart = new TqvCustomOrgChart(nullptr);
    Chart->SetBorderStyle(bsNone);
    Chart->SetBounds(0, 0, 1280, 800);
    Chart->SetParentWindow(Host);
    Chart->HandleNeeded();
  }
  ~TPaintBench() {
    FreeAndNil(Chart);
    DoneWindowSystem();
  }

  // Breadth first: node i is a child of node (i - 1) / 5.
  void Build(int64_t Nodes) {
    std::vector<TqvOcNode*> nodes;
    nodes.reserve(size_t(Nodes));
    nodes.push_back(Chart->AddChild(nullptr, 0));
    for (int64_t i = 1; i < Nodes; ++i)
      nodes.push_back(Chart->AddChild(nodes[size_t((i - 1) / 5)], uint32_t(i)));
  }
  void PaintNow() {
    Chart->Invalidate();
    Chart->Update();
  }

  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  TqvCustomOrgChart* Chart = nullptr;
};

void BM_PaintView(benchmark::State& State) {
  TPaintBench bench;
  bench.Build(State.range(0));
  bench.Chart->FullExpand();
  bench.PaintNow();  // fills the size caches
  if (State.range(1)) bench.Chart->ScrollTo(bench.Chart->FullWidth() / 2, bench.Chart->FullHeight() / 2);
  bench.PaintNow();
  TViewCopy copy;
  Paired(State, "copy_ms", "x_copy", [&] { bench.PaintNow(); }, [&] { copy.Run(); });
  State.counters["full_width"] = bench.Chart->FullWidth();
}
BENCHMARK(BM_PaintView)
    ->ArgsProduct({{1000, 1000000}, {0, 1}})
    ->ArgNames({"nodes", "middle"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ExpandAllAndPaint(benchmark::State& State) {
  TPaintBench bench;
  bench.Build(State.range(0));
  for (auto _ : State) {
    State.PauseTiming();
    bench.Chart->FullCollapse();
    bench.PaintNow();
    State.ResumeTiming();
    bench.Chart->FullExpand();
    bench.PaintNow();
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ExpandAllAndPaint)->Arg(1000)->Arg(1000000)->ArgName("nodes")->Unit(benchmark::kMillisecond);

}  // namespace
