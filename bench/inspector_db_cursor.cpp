// Moving the cursor through 10,000 records of a 13-field table with a
// data-bound inspector of 13 rows bound and its editor shown: each move
// reloads the editor and repaints the inspector. The cost per record is
// timed beside its anchor, one copy of a 1280 x 800 view's pixels: "x_copy"
// is the time in copies.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/paired_timing.h"
#include "bench/view_copy.h"
#include "inspector/data/db_inspector.h"
#include "platform/core/units.h"
#include "platform/data/data_source.h"
#include "platform/data/field.h"
#include "platform/data/memory_dataset.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window.h"
#include "tests/support/host_window.h"

namespace {

constexpr int RecordCount = 10000;
constexpr int FieldCount = 13;

class TDBInspectorBench {
public:
  TDBInspectorBench() {
    THeadlessBackend::Install({1024, 900});
    SetDeterministicFonts(true);
    InitializeUnits();
    Host = CreateHostWindow(400, 800);
    FillData();
    Source.SetDataSet(&Data);
    Insp = new TqvDBInspector(nullptr);
    Insp->SetBounds(0, 0, 400, 800);
    Insp->SetParentWindow(Host);
    Insp->HandleNeeded();
    Insp->SetDataSource(&Source);
    Insp->SetFocusedNode(Insp->Items(1));
    Insp->ShowEditor();
    Insp->Update();
  }
  ~TDBInspectorBench() {
    Insp->Free();
    FinalizeUnits();
    DoneWindowSystem();
  }
  // The next record, or the first after the last.
  void Move() {
    Data.Next();
    if (Data.Eof()) Data.First();
    Insp->Update();
  }

  HWND Host = nullptr;
  TMemoryDataSet Data{nullptr};
  TDataSource Source{nullptr};
  TqvDBInspector* Insp = nullptr;

private:
  void FillData() {
    Data.FieldDefs().Add("ID", ftAutoInc);
    Data.FieldDefs().Add("NAME", ftString, 100);
    for (int i = 2; i < FieldCount; ++i) Data.FieldDefs().Add("F" + std::to_string(i), ftInteger);
    Data.Open();
    Data.DisableControls();
    for (int record = 0; record < RecordCount; ++record) {
      Data.Append();
      Data.Fields(1)->SetAsString("Record " + std::to_string(record));
      for (int i = 2; i < FieldCount; ++i) Data.Fields(i)->SetAsInteger(record * i);
      Data.Post();
    }
    Data.EnableControls();
    Data.First();
  }
};

void BM_DBInspectorCursorMove(benchmark::State& State) {
  TDBInspectorBench bench;
  TViewCopy copy;
  Paired(State, "copy_ms", "x_copy", [&] { bench.Move(); }, [&] { copy.Run(); });
  State.counters["rows"] = bench.Insp->RowCount();
}
BENCHMARK(BM_DBInspectorCursorMove)->Iterations(RecordCount)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
