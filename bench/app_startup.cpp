// The program's start-up to the first paint of its main window: both forms
// read from their descriptions, the node table opened and loaded into the
// chart node by node, the first activation and the first paint. On the
// sample table and on a generated table of 100,000 records.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/options_form.h"
#include "orgchart/qvdborgc.h"
#include "platform/controls/application.h"
#include "platform/data/paradox_file.h"
#include "platform/data/paradox_values.h"
#include "platform/gfx/text.h"
#include "platform/os/file_names.h"
#include "platform/win/headless/headless_backend.h"
#include "tests/support/node_table.h"

namespace {

namespace fs = std::filesystem;

std::string MakeFolder() {
  std::string folder = (fs::temp_directory_path() / "orgchart-startup-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  return folder;
}

// Records like the sample's: every node with a size, a shape, a colour and
// a picture; one top node, each node with eight children.
std::vector<std::string> GeneratedRecords(int Count) {
  TParadoxColumns columns = NodeColumns();
  auto offset = [&](const char* Name) {
    for (const TParadoxColumn& c : columns)
      if (c.Name == Name) return c.Offset;
    std::abort();
  };
  int recordSize = columns.back().Offset + columns.back().Size;
  std::vector<std::string> records;
  for (int id = 1; id <= Count; ++id) {
    std::string record(size_t(recordSize), '\0');
    auto* data = reinterpret_cast<uint8_t*>(record.data());
    std::string name = "Person " + std::to_string(id);
    std::copy(name.begin(), name.end(), record.begin() + offset("NAME"));
    PxPutLong(data + offset("ID"), id);
    if (id > 1) PxPutLong(data + offset("PARENT"), (id - 2) / 8 + 1);
    PxPutLong(data + offset("WIDTH"), 100 + id % 40);
    PxPutLong(data + offset("HEIGHT"), 60 + id % 20);
    PxPutLong(data + offset("TYPE"), id % 4);
    PxPutLong(data + offset("COLOR"), 0xCCFFFF - id % 64);
    PxPutLong(data + offset("IMAGE"), id % 11);
    PxPutLong(data + offset("IMAGEALIGN"), 1);
    PxPutLong(data + offset("ORDER"), (id - 2) % 8);
    PxPutLong(data + offset("ALIGN"), 1);
    records.push_back(std::move(record));
  }
  return records;
}

class ProgramStart : public benchmark::Fixture {
public:
  void TearDown(const benchmark::State&) override { fs::remove_all(Folder); }

  void UseSampleTable() {
    Folder = MakeFolder();
    fs::copy_file(ExecutableFolder() + "ZENDRIK.DB", Folder + "/ZENDRIK.DB");
  }
  void UseGeneratedTable(int Count) {
    Folder = MakeFolder();
    TParadoxFile::Create(Folder + "/ZENDRIK.DB", NodeColumns(), GeneratedRecords(Count), Count);
  }

  // Starts the program as its entry does, on a headless screen, until the
  // main window has been painted once; the end is not timed.
  void Run(benchmark::State& state, int Nodes) {
    SetDeterministicFonts(true);
    TMainForm::TableFolder = [this] { return Folder + "/"; };
    TApplication* former = Application;
    for (auto _ : state) {
      THeadlessBackend& screen = THeadlessBackend::Install({1280, 1024});
      Application = new TApplication(nullptr);
      auto* form = Application->CreateForm<TMainForm>();
      Application->CreateForm<TOptionsForm>();
      form->Show();
      Application->ProcessMessages();
      state.PauseTiming();
      if (form->Tree->Count() != Nodes || screen.Native(form->Handle())->Presents == 0)
        state.SkipWithError("the chart was not loaded and painted");
      Application->Free();
      DoneWindowSystem();
      state.ResumeTiming();
    }
    Application = former;
    TMainForm::TableFolder = ExecutableFolder;
    SetDeterministicFonts(false);
  }

  std::string Folder;
};

BENCHMARK_DEFINE_F(ProgramStart, SampleTable)(benchmark::State& state) {
  UseSampleTable();
  Run(state, 40);
}

BENCHMARK_DEFINE_F(ProgramStart, Generated100000)(benchmark::State& state) {
  UseGeneratedTable(100000);
  Run(state, 100000);
}

}  // namespace

BENCHMARK_REGISTER_F(ProgramStart, SampleTable)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProgramStart, Generated100000)->Unit(benchmark::kMillisecond);
