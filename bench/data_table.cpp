// Opening and scanning a 100,000-record node table, and single-record
// changes (each durable on return) in a table of that size.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data/field.h"
#include "platform/data/paradox_file.h"
#include "platform/data/paradox_values.h"
#include "platform/data/table.h"
#include "tests/support/node_table.h"

namespace {

constexpr int NodeCount = 100000;

// A fresh folder holding ZENDRIK.DB with NodeCount records.
std::string MakeNodeTable() {
  std::string folder = (std::filesystem::temp_directory_path() / "orgchart-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  TParadoxColumns columns = NodeColumns();
  int recordSize = columns.back().Offset + columns.back().Size;
  std::vector<std::string> records;
  for (int id = 1; id <= NodeCount; ++id) {
    std::string record(size_t(recordSize), '\0');
    auto* data = reinterpret_cast<uint8_t*>(record.data());
    PxPutLong(data, id);
    PxPutLong(data + columns[1].Offset, id / 4);
    std::string name = "Node " + std::to_string(id);
    std::copy(name.begin(), name.end(), record.begin() + columns[2].Offset);
    for (int i = 5; i < 13; ++i) PxPutLong(data + columns[size_t(i)].Offset, i * 10);
    records.push_back(std::move(record));
  }
  TParadoxFile::Create(folder + "/ZENDRIK.DB", columns, records, NodeCount);
  return folder;
}

class NodeTable : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override { Folder = MakeNodeTable(); }
  void TearDown(const benchmark::State&) override { std::filesystem::remove_all(Folder); }

  void Open(TTable& table) {
    table.SetDatabaseName(Folder + "/");
    table.SetTableName("ZENDRIK.DB");
    table.Open();
  }

  std::string Folder;
};

BENCHMARK_F(NodeTable, OpenAndScan)(benchmark::State& state) {
  for (auto _ : state) {
    TTable table(nullptr);
    Open(table);
    TField* id = table.FieldByName("ID");
    TField* name = table.FieldByName("NAME");
    int64_t sum = 0;
    for (table.First(); !table.Eof(); table.Next()) sum += id->AsInteger() + int64_t(name->AsString().size());
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK_F(NodeTable, AppendOne)(benchmark::State& state) {
  TTable table(nullptr);
  Open(table);
  for (auto _ : state) {
    table.Append();
    table.FieldByName("NAME")->SetAsString("New Item");
    table.Post();
  }
}

BENCHMARK_F(NodeTable, EditOne)(benchmark::State& state) {
  TTable table(nullptr);
  Open(table);
  table.SetRecNo(NodeCount / 2);
  int width = 0;
  for (auto _ : state) {
    table.Edit();
    table.FieldByName("WIDTH")->SetAsInteger(++width);
    table.Post();
  }
}

BENCHMARK_F(NodeTable, DeleteOne)(benchmark::State& state) {
  TTable table(nullptr);
  Open(table);
  table.SetRecNo(NodeCount / 2);
  for (auto _ : state) table.Delete();
}

}  // namespace
