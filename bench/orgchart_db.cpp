// The data-bound chart over a 100,000-record node table: opening it into a
// chart, and one insert, one move and one delete written through to it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "orgchart/qvdborgc.h"
#include "platform/data/data_source.h"
#include "platform/data/paradox_file.h"
#include "platform/data/paradox_values.h"
#include "platform/data/table.h"
#include "tests/support/node_table.h"

namespace {

constexpr int NodeCount = 100000;
constexpr int OrderColumn = 11;

// A fresh folder holding ZENDRIK.DB: one root, every node with eight children.
std::string MakeNodeTable() {
  std::string folder = (std::filesystem::temp_directory_path() / "orgchart-db-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  TParadoxColumns columns = NodeColumns();
  int recordSize = columns.back().Offset + columns.back().Size;
  std::vector<std::string> records;
  for (int id = 1; id <= NodeCount; ++id) {
    std::string record(size_t(recordSize), '\0');
    auto* data = reinterpret_cast<uint8_t*>(record.data());
    PxPutLong(data, id);
    if (id > 1) PxPutLong(data + columns[1].Offset, (id - 2) / 8 + 1);
    std::string name = "Node " + std::to_string(id);
    std::copy(name.begin(), name.end(), record.begin() + columns[2].Offset);
    PxPutLong(data + columns[OrderColumn].Offset, id);
    records.push_back(std::move(record));
  }
  TParadoxFile::Create(folder + "/ZENDRIK.DB", columns, records, NodeCount);
  return folder;
}

class NodeTableChart : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override { Folder = MakeNodeTable(); }
  void TearDown(const benchmark::State&) override { std::filesystem::remove_all(Folder); }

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

  std::string Folder;
};

BENCHMARK_F(NodeTableChart, OpenIntoChart)(benchmark::State& state) {
  for (auto _ : state) {
    TBound bound(Folder);
    benchmark::DoNotOptimize(bound.Chart->Count());
  }
}

BENCHMARK_F(NodeTableChart, InsertOne)(benchmark::State& state) {
  TBound bound(Folder);
  TqvOcNode* parent = bound.Chart->FindNode(NodeCount / 16);
  for (auto _ : state) benchmark::DoNotOptimize(bound.Chart->AddChild(parent, 0));
}

BENCHMARK_F(NodeTableChart, MoveOne)(benchmark::State& state) {
  TBound bound(Folder);
  TqvOcNode* node = bound.Chart->FindNode(NodeCount / 2);
  TqvOcNode* parents[2] = {bound.Chart->FindNode(NodeCount / 16), bound.Chart->FindNode(NodeCount / 16 + 1)};
  int turn = 0;
  for (auto _ : state) bound.Chart->MoveNode(parents[++turn % 2], node, 0);
}

BENCHMARK_F(NodeTableChart, DeleteOne)(benchmark::State& state) {
  TBound bound(Folder);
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
