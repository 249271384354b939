// A side bar with one group of 10 or 1,000 items: one paint, and one step
// of scrolling (the layout moved by one item, then painted). Both should
// cost the items in view, not the group's size. Scrolling on through the
// group, a step at 1,000 items brings a caption never shown before into
// view (at 10 the steps come round to the top, showing fewer items); a step
// down and back shows the same items at either size. Each is timed beside
// its anchor, one copy of the side bar's pixels: "x_copy" is the time in
// copies.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/paired_timing.h"
#include "bench/view_copy.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window.h"
#include "sidebar/side_bar.h"
#include "tests/support/host_window.h"

namespace {

constexpr int Width = 150;
constexpr int Height = 600;

class TSideBarBench {
public:
  explicit TSideBarBench(int Items) {
    Headless = &THeadlessBackend::Install({1024, 768});
    SetDeterministicFonts(true);
    Host = CreateHostWindow(Width, Height);
    Bar = new TqvSideBar(nullptr);
    Bar->SetAlign(alNone);
    Bar->SetBounds(0, 0, Width, Height);
    Bar->SetParentWindow(Host);
    Bar->HandleNeeded();
    Group = Bar->Groups()->Add();
    Group->Items()->BeginUpdate();
    for (int i = 0; i < Items; ++i) Group->Items()->Add()->SetCaption("Item number " + std::to_string(i));
    Group->Items()->EndUpdate();
    PaintNow();
  }
  ~TSideBarBench() {
    FreeAndNil(Bar);
    DoneWindowSystem();
  }
  void PaintNow() {
    Bar->Invalidate();
    Bar->Update();
  }
  // One item down, or back to the top at the end.
  void ScrollStep() {
    int next = Group->TopVisibleItem() + 1;
    Group->SetTopVisibleItem(next < Group->Items()->Count() - 1 ? next : 0);
    Bar->Update();
  }
  // One item down from the top, or back to it.
  void ScrollBack() {
    Group->SetTopVisibleItem(Group->TopVisibleItem() == 0 ? 1 : 0);
    Bar->Update();
  }

  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  TqvSideBar* Bar = nullptr;
  TqvSideGroup* Group = nullptr;
};

void BM_SideBarPaint(benchmark::State& State) {
  TSideBarBench bench(int(State.range(0)));
  TViewCopy copy(Width, Height);
  Paired(State, "copy_ms", "x_copy", [&] { bench.PaintNow(); }, [&] { copy.Run(); });
}
BENCHMARK(BM_SideBarPaint)->Arg(10)->Arg(1000)->ArgName("items")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SideBarScrollStep(benchmark::State& State) {
  TSideBarBench bench(int(State.range(0)));
  TViewCopy copy(Width, Height);
  Paired(State, "copy_ms", "x_copy", [&] { bench.ScrollStep(); }, [&] { copy.Run(); });
}
BENCHMARK(BM_SideBarScrollStep)->Arg(10)->Arg(1000)->ArgName("items")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SideBarScrollBack(benchmark::State& State) {
  TSideBarBench bench(int(State.range(0)));
  TViewCopy copy(Width, Height);
  Paired(State, "copy_ms", "x_copy", [&] { bench.ScrollBack(); }, [&] { copy.Run(); });
}
BENCHMARK(BM_SideBarScrollBack)->Arg(10)->Arg(1000)->ArgName("items")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
