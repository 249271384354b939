// Laying out a 1,000,000-node chart (five children a node, all expanded):
// size caches from cold and every node's position, timed beside the same
// tree in plain structs, in the same loop so the ratio holds on a busy
// machine. Two anchors: the same layout done on plain structs, and a bare
// pre-order walk of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "bench/paired_timing.h"
#include "orgchart/chart.h"

namespace {

constexpr int64_t NodeCount = 1000000;
constexpr int FanOut = 5;

class TBenchChart : public TqvCustomOrgChart {
public:
  using TqvCustomOrgChart::CalcPositions;
  using TqvCustomOrgChart::ResetAllSizeCaches;
  using TqvCustomOrgChart::TqvCustomOrgChart;
};

// Breadth first: node i is a child of node (i - 1) / 5; everything expanded.
TBenchChart* BuildChart() {
  auto* chart = new TBenchChart(nullptr);
  std::vector<TqvOcNode*> nodes;
  nodes.reserve(size_t(NodeCount));
  nodes.push_back(chart->AddChild(nullptr, 0));
  for (int64_t i = 1; i < NodeCount; ++i) nodes.push_back(chart->AddChild(nodes[size_t((i - 1) / FanOut)], 0));
  chart->FullExpand();
  return chart;
}

// The same tree and the same layout without a chart: cell widths bottom up,
// then positions top down, boxes centred over their children.
struct TPlainNode {
  std::vector<TPlainNode*> Children;
  int Width = 64, Height = 40;
  int CellWidth = 0, CellHeight = 0;
  int X = 0, Y = 0;
};

struct TPlainTree {
  std::vector<std::unique_ptr<TPlainNode>> Nodes;
  TPlainTree() {
    Nodes.reserve(size_t(NodeCount));
    Nodes.push_back(std::make_unique<TPlainNode>());
    for (int64_t i = 1; i < NodeCount; ++i) {
      Nodes.push_back(std::make_unique<TPlainNode>());
      Nodes[size_t((i - 1) / FanOut)]->Children.push_back(Nodes.back().get());
    }
  }
};

void Measure(TPlainNode* Node) {
  int children = 0, tallest = 0;
  for (TPlainNode* child : Node->Children) {
    Measure(child);
    children += child->CellWidth;
    tallest = std::max(tallest, child->CellHeight);
  }
  Node->CellWidth = std::max(Node->Width + 1 + 16, children);
  Node->CellHeight = Node->Height + 1 + 16 + tallest;
}

void Place(TPlainNode* Node, int X, int Y) {
  int boxWidth = Node->Width + 1;
  Node->X = X + (Node->CellWidth - boxWidth) / 2;
  Node->Y = Y;
  int children = 0;
  for (TPlainNode* child : Node->Children) children += child->CellWidth;
  int childX = X + (Node->CellWidth - children) / 2;
  for (TPlainNode* child : Node->Children) {
    Place(child, childX, Y + Node->Height + 1 + 16);
    childX += child->CellWidth;
  }
}

int64_t Walk(const TPlainNode* Node) {
  int64_t sum = Node->Width;
  for (const TPlainNode* child : Node->Children) sum += Walk(child);
  return sum;
}

void BM_LayoutBesideAPlainTraversal(benchmark::State& State) {
  TOwned<TBenchChart> chart(BuildChart());
  TPlainTree plain;
  const TRect everything{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  double chartTime = 0, plainLayoutTime = 0, walkTime = 0;
  for (auto _ : State) {
    chart->ResetAllSizeCaches(scBoth);
    double seconds = SecondsOf([&] {
      benchmark::DoNotOptimize(chart->FullWidth());
      benchmark::DoNotOptimize(chart->FullHeight());
      chart->CalcPositions(true, everything);
    });
    State.SetIterationTime(seconds);
    chartTime += seconds;
    plainLayoutTime += SecondsOf([&] {
      Measure(plain.Nodes[0].get());
      Place(plain.Nodes[0].get(), 0, 0);
    });
    walkTime += SecondsOf([&] { benchmark::DoNotOptimize(Walk(plain.Nodes[0].get())); });
  }
  double rounds = double(State.iterations());
  State.counters["chart_ms"] = 1000 * chartTime / rounds;
  State.counters["plain_layout_ms"] = 1000 * plainLayoutTime / rounds;
  State.counters["plain_walk_ms"] = 1000 * walkTime / rounds;
  State.counters["x_plain_layout"] = chartTime / plainLayoutTime;
  State.counters["x_plain_walk"] = chartTime / walkTime;
}

}  // namespace

BENCHMARK(BM_LayoutBesideAPlainTraversal)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
