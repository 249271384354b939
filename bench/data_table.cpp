// Opening and scanning a 100,000-record node table, and single-record
// changes (each durable on return) in a table of that size.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/data/field.h"
#include "platform/data/table.h"
#include "tests/support/node_table.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int NodeCount = 100000;

class NodeTable : public benchmark::Fixture {
public:
  // A fresh folder holding ZENDRIK.DB with NodeCount records.
  void SetUp(const benchmark::State&) override {
    Folder = std::make_unique<TTempFolder>();
    WriteNodeTable(Folder->File("ZENDRIK.DB"), NodeCount, [](int Id, TNodeRecord& Record) {
      Record.Set("PARENT", Id / 4);
      Record.Set("NAME", "Node " + std::to_string(Id));
      int value = 50;
      for (const char* name : {"WIDTH", "HEIGHT", "TYPE", "COLOR", "IMAGE", "IMAGEALIGN", "ORDER", "ALIGN"}) {
        Record.Set(name, value);
        value += 10;
      }
    });
  }
  void TearDown(const benchmark::State&) override { Folder.reset(); }

  void Open(TTable& table) {
    table.SetDatabaseName(Folder->Path() + "/");
    table.SetTableName("ZENDRIK.DB");
    table.Open();
  }

  std::unique_ptr<TTempFolder> Folder;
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
