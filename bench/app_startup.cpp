// The program's start-up to the first paint of its main window: the main
// form read from its description with every control on it (side bar,
// inspector, bars; the options dialog is read on first use),
// the node table opened and loaded into the chart node by node, the first
// activation and the first paint. On the sample table and on a generated
// table of 100,000 records.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "orgchart/qvdborgc.h"
#include "platform/controls/application.h"
#include "platform/core/units.h"
#include "platform/gfx/text.h"
#include "platform/os/file_names.h"
#include "platform/services/services.h"
#include "platform/win/headless/headless_backend.h"
#include "tests/support/node_table.h"
#include "tests/support/temp_folder.h"

namespace {

class ProgramStart : public benchmark::Fixture {
public:
  void TearDown(const benchmark::State&) override { Folder.reset(); }

  void UseSampleTable() {
    Folder = std::make_unique<TTempFolder>();
    std::filesystem::copy_file(ExecutableFolder() + "ZENDRIK.DB", Folder->File("ZENDRIK.DB"));
  }
  // Records like the sample's: every node with a size, a shape, a colour
  // and a picture; one top node, each node with eight children.
  void UseGeneratedTable(int Count) {
    Folder = std::make_unique<TTempFolder>();
    WriteNodeTable(Folder->File("ZENDRIK.DB"), Count, [](int Id, TNodeRecord& Record) {
      Record.Set("NAME", "Person " + std::to_string(Id));
      if (Id > 1) Record.Set("PARENT", (Id - 2) / 8 + 1);
      Record.Set("WIDTH", 100 + Id % 40);
      Record.Set("HEIGHT", 60 + Id % 20);
      Record.Set("TYPE", Id % 4);
      Record.Set("COLOR", 0xCCFFFF - Id % 64);
      Record.Set("IMAGE", Id % 11);
      Record.Set("IMAGEALIGN", 1);
      Record.Set("ORDER", (Id - 2) % 8);
      Record.Set("ALIGN", 1);
    });
  }

  // Starts the program as its entry does, on a headless screen, until the
  // main window has been painted once; the end is not timed.
  void Run(benchmark::State& state, int Nodes) {
    SetDeterministicFonts(true);
    InstallServices(TServices());
    TMainForm::TableFolder = [this] { return Folder->Path() + "/"; };
    TApplication* former = Application;
    for (auto _ : state) {
      THeadlessBackend& screen = THeadlessBackend::Install({1280, 1024});
      Application = new TApplication(nullptr);
      Application->Initialize();
      auto* form = Application->CreateForm<TMainForm>();
      form->Show();
      Application->ProcessMessages();
      state.PauseTiming();
      if (form->Tree->Count() != Nodes || screen.Native(form->Handle())->Presents == 0)
        state.SkipWithError("the chart was not loaded and painted");
      Application->Free();
      FinalizeUnits();
      DoneWindowSystem();
      state.ResumeTiming();
    }
    Application = former;
    TMainForm::TableFolder = ExecutableFolder;
    SetDeterministicFonts(false);
  }

  std::unique_ptr<TTempFolder> Folder;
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
