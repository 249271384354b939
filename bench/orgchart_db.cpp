// The data-bound chart over a 100,000-record node table: opening it into a
// chart, beside the data layer's own open and scan of the same records in
// the same loop; and one insert, one move and one delete written through.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/paired_timing.h"
#include "orgchart/db_chart.h"
#include "platform/data/data_source.h"
#include "platform/data/field.h"
#include "platform/data/table.h"
#include "tests/support/node_table.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int NodeCount = 100000;

class NodeTableChart : public benchmark::Fixture {
public:
  // A fresh folder holding ZENDRIK.DB: one root, every node with eight children.
  void SetUp(const benchmark::State&) override {
    Folder = std::make_unique<TTempFolder>();
    WriteNodeTable(Folder->File("ZENDRIK.DB"), NodeCount, [](int Id, TNodeRecord& Record) {
      if (Id > 1) Record.Set("PARENT", (Id - 2) / 8 + 1);
      Record.Set("NAME", "Node " + std::to_string(Id));
      Record.Set("ORDER", Id);
    });
  }
  void TearDown(const benchmark::State&) override { Folder.reset(); }

  // A chart bound to an open table, loaded.
  struct TBound {
    TTable Table{nullptr};
    TDataSource Source{nullptr};
    TqvDbOrgChart* Chart = new TqvDbOrgChart(nullptr);
    explicit TBound(const std::string& Folder) {
      Table.SetDatabaseName(Folder + "/");
      Table.SetTableName("ZENDRIK.DB");
      Table.Open();
      Source.SetDataSet(&Table);
      Chart->SetKeyFieldName("ID");
      Chart->SetParentFieldName("PARENT");
      Chart->SetTextFieldName("NAME");
      Chart->SetOrderFieldName("ORDER");
      Chart->SetDataSource(&Source);
    }
    ~TBound() { FreeAndNil(Chart); }
  };

  std::unique_ptr<TTempFolder> Folder;
};

// The anchor: the table opened and every record's fields that the chart
// reads taken, without a chart. Both are timed up to the open, not the
// closing.
int64_t OpenAndScan(const std::string& Folder) {
  TTable table(nullptr);
  table.SetDatabaseName(Folder + "/");
  table.SetTableName("ZENDRIK.DB");
  table.Open();
  TField* fields[] = {table.FieldByName("ID"), table.FieldByName("PARENT"), table.FieldByName("NAME"),
                      table.FieldByName("ORDER")};
  int64_t sum = 0;
  for (; !table.Eof(); table.Next())
    for (TField* field : fields) sum += int64_t(field->Value().IsNull()) + int64_t(field->AsString().size());
  return sum;
}

BENCHMARK_DEFINE_F(NodeTableChart, OpenIntoChartBesideTableScan)(benchmark::State& state) {
  double chartTime = 0, scanTime = 0;
  for (auto _ : state) {
    std::unique_ptr<TBound> bound;
    double seconds = SecondsOf([&] {
      bound = std::make_unique<TBound>(Folder->Path());
      benchmark::DoNotOptimize(bound->Chart->Count());
    });
    bound.reset();
    state.SetIterationTime(seconds);
    chartTime += seconds;
    scanTime += SecondsOf([&] { benchmark::DoNotOptimize(OpenAndScan(Folder->Path())); });
  }
  double rounds = double(state.iterations());
  state.counters["chart_ms"] = 1000 * chartTime / rounds;
  state.counters["table_scan_ms"] = 1000 * scanTime / rounds;
  state.counters["x_table_scan"] = chartTime / scanTime;
}
BENCHMARK_REGISTER_F(NodeTableChart, OpenIntoChartBesideTableScan)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_F(NodeTableChart, InsertOne)(benchmark::State& state) {
  TBound bound(Folder->Path());
  TqvOcNode* parent = bound.Chart->FindNode(NodeCount / 16);
  for (auto _ : state) benchmark::DoNotOptimize(bound.Chart->AddChild(parent, 0));
}

BENCHMARK_F(NodeTableChart, MoveOne)(benchmark::State& state) {
  TBound bound(Folder->Path());
  TqvOcNode* node = bound.Chart->FindNode(NodeCount / 2);
  TqvOcNode* parents[2] = {bound.Chart->FindNode(NodeCount / 16), bound.Chart->FindNode(NodeCount / 16 + 1)};
  int turn = 0;
  for (auto _ : state) bound.Chart->MoveNode(parents[++turn % 2], node, 0);
}

BENCHMARK_F(NodeTableChart, DeleteOne)(benchmark::State& state) {
  TBound bound(Folder->Path());
  // Leaves, from the last record back, so each delete takes one record.
  int key = NodeCount;
  for (auto _ : state) {
    if (key < NodeCount / 2) {
      state.SkipWithError("ran out of leaves");
      break;
    }
    bound.Chart->Delete(bound.Chart->FindNode(key--));
  }
}

}  // namespace
