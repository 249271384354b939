// Building organisation charts (five children a node) of 1,000 to 1,000,000
// nodes, and computing FullWidth and FullHeight from cold size caches;
// times and memory are reported per node.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "orgchart/chart.h"

namespace {

// Exists only to make the protected ResetAllSizeCaches callable from BM_FullSizeFromColdCaches; it
// takes over every constructor of the chart unchanged.
class TBenchChart : public TqvCustomOrgChart {
public:
  using TqvCustomOrgChart::ResetAllSizeCaches;
  using TqvCustomOrgChart::TqvCustomOrgChart;
};

// Breadth first: node i is a child of node (i - 1) / 5; everything expanded.
TBenchChart* BuildChart(int64_t Nodes) {
  auto* chart = new TBenchChart(nullptr);
  std::vector<TqvOcNode*> nodes;
  nodes.reserve(size_t(Nodes));
  nodes.push_back(chart->AddChild(nullptr, 0));
  // Parent index (i - 1) / 5 puts nodes 1 to 5 under node 0 and nodes 6 to 10 under node 1;
  // reserve keeps the vector from regrowing inside the timed build.
  for (int64_t i = 1; i < Nodes; ++i) nodes.push_back(chart->AddChild(nodes[size_t((i - 1) / 5)], uint32_t(i)));
  chart->FullExpand();
  return chart;
}

// Bytes in chunks currently handed out by glibc's malloc; the difference around one build gives
// that build's heap cost.
size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_BuildChart(benchmark::State& State) {
  int64_t nodes = State.range(0);
  double bytesPerNode = 0;
  for (auto _ : State) {
    size_t before = HeapInUse();
    TBenchChart* chart = BuildChart(nodes);
    State.PauseTiming();
    // Overwritten every iteration, so the counter reports the last build; 48,000,000 bytes over
    // 1,000,000 nodes would show 48.
    bytesPerNode = double(HeapInUse() - before) / double(nodes);
    chart->Free();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * nodes);
  // kIsRate divides the node count by the elapsed time and kInvert flips it, so 1,000,000 nodes in
  // 0.5 s reports 5e-7 seconds per node.
  State.counters["s_per_node"] = benchmark::Counter(double(State.iterations() * nodes),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  State.counters["heap_bytes_per_node"] = bytesPerNode;
  State.counters["sizeof_node"] = double(sizeof(TqvOcNode));
}

void BM_FullSizeFromColdCaches(benchmark::State& State) {
  int64_t nodes = State.range(0);
  TOwned<TBenchChart> chart(BuildChart(nodes));
  for (auto _ : State) {
    State.PauseTiming();
    // Done untimed, so each timed FullWidth and FullHeight call recomputes from empty caches
    // instead of reading cached sizes.
    chart->ResetAllSizeCaches(scBoth);
    State.ResumeTiming();
    benchmark::DoNotOptimize(chart->FullWidth());
    benchmark::DoNotOptimize(chart->FullHeight());
  }
  State.SetItemsProcessed(State.iterations() * nodes);
  State.counters["s_per_node"] = benchmark::Counter(double(State.iterations() * nodes),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BuildChart)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSizeFromColdCaches)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
