// An inspector of 100 or 10,000 lines in a 400 x 800 view: one paint,
// scrolling by a page (and painting), and expanding a category of 40 lines
// at the top, which leaves the view full of lines either way at both sizes.
// A paint should cost the lines in view, not the tree's size.
// Each is timed beside its anchor, one copy of a 1280 x 800 view's pixels:
// "x_copy" is the time in copies.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/paired_timing.h"
#include "bench/view_copy.h"
#include "inspector/core/inspector.h"
#include "platform/core/units.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window.h"
#include "tests/support/host_window.h"

namespace {

class TBenchNode : public TqvInspectorNode {
public:
  using TqvInspectorNode::TqvInspectorNode;
  std::string Caption;
  bool Category = false;
};

class TBenchInspector : public TCustomqvInspector {
public:
  using TCustomqvInspector::TCustomqvInspector;
  TqvInspectorNode* CreateNode() override { return new TBenchNode(this); }
  void GetCellTexts(TqvInspectorNode* Node, std::string& Caption, std::string& Value) override {
    Caption = static_cast<TBenchNode*>(Node)->Caption;
    Value = Caption;
  }
  bool IsCategoryNode(TqvInspectorNode* Node) override { return static_cast<TBenchNode*>(Node)->Category; }
};

class TInspectorBench {
public:
  explicit TInspectorBench(int Lines) {
    Headless = &THeadlessBackend::Install({1024, 900});
    SetDeterministicFonts(true);
    InitializeUnits();
    Host = CreateHostWindow(400, 800);
    Insp = new TBenchInspector(nullptr);
    Insp->SetBounds(0, 0, 400, 800);
    Insp->SetParentWindow(Host);
    Insp->HandleNeeded();
    Insp->BeginUpdate();
    Category = static_cast<TBenchNode*>(Insp->AddNode());
    Category->Category = true;
    Category->Caption = "Category";
    for (int i = 1; i < Lines; ++i) static_cast<TBenchNode*>(Insp->AddNode())->Caption = "Line " + std::to_string(i);
    for (int i = 0; i < CategoryLines && i + 2 < Lines; ++i) Insp->Items(2)->MoveTo(Category, 1);
    Insp->EndUpdate();
    PaintNow();
  }
  ~TInspectorBench() {
    Insp->Free();
    FinalizeUnits();
    DoneWindowSystem();
  }
  void PaintNow() {
    Insp->Invalidate();
    Insp->Update();
  }
  // A page down, or back to the top at the end.
  void PageStep() {
    const int top = Insp->TopIndex();
    Insp->SetTopIndex(top + Insp->PageSize() < Insp->VisibleCount() ? top + Insp->PageSize() : 0);
    Insp->Update();
  }
  void ToggleCategory() {
    Category->SetExpanded(!Category->Expanded());
    Insp->Update();
  }

  static constexpr int CategoryLines = 40;
  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  TBenchInspector* Insp = nullptr;
  TBenchNode* Category = nullptr;
};

void BM_InspectorPaint(benchmark::State& State) {
  TInspectorBench bench(int(State.range(0)));
  TViewCopy copy;
  Paired(State, "copy_ms", "x_copy", [&] { bench.PaintNow(); }, [&] { copy.Run(); });
}
BENCHMARK(BM_InspectorPaint)->Arg(100)->Arg(10000)->ArgName("lines")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_InspectorPageScroll(benchmark::State& State) {
  TInspectorBench bench(int(State.range(0)));
  TViewCopy copy;
  Paired(State, "copy_ms", "x_copy", [&] { bench.PageStep(); }, [&] { copy.Run(); });
}
BENCHMARK(BM_InspectorPageScroll)->Arg(100)->Arg(10000)->ArgName("lines")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_InspectorExpandCategory(benchmark::State& State) {
  TInspectorBench bench(int(State.range(0)));
  TViewCopy copy;
  Paired(State, "copy_ms", "x_copy", [&] { bench.ToggleCategory(); }, [&] { copy.Run(); });
}
BENCHMARK(BM_InspectorExpandCategory)->Arg(100)->Arg(10000)->ArgName("lines")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
