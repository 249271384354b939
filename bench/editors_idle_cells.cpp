// Painting idle editor cells without windows, as a container paints every
// cell but the focused one: a 1280 x 800 view covered by cells, each
// painted through the editor-class descriptor from one reused view data and,
// with "region", taken out of the update region (cells that leave margins
// or shadow corners make that region complex). "us_per_cell" is the mean cost of one
// cell; the paint of the whole view is timed beside its anchor, one copy
// of the view's pixels ("x_copy").
#include <benchmark/benchmark.h>

#include "bench/paired_timing.h"
#include "bench/view_copy.h"
#include "editors/framework/container.h"
#include "platform/core/units.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"

namespace {

constexpr int ViewWidth = 1280;
constexpr int ViewHeight = 800;

class TIdleCellsBench {
public:
  TIdleCellsBench(int CellWidth, int CellHeight, TqvEditBorderStyle Border, bool Shadow)
      : FCellWidth(CellWidth), FCellHeight(CellHeight) {
    THeadlessBackend::Install({1600, 1200});
    SetDeterministicFonts(true);
    // The shadow brush is the editors' unit's, as in the program.
    InitializeUnits();
    FDC = CreateSurfaceDC(&FView);
    FData = TqvInplaceEdit::StaticEditorClass().CreateViewData();
    FData->BorderStyle = Border;
    FData->Shadow = Shadow;
    FData->Brush = CreateSolidBrush(0xFFFFFF);
    FData->Font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
  }
  ~TIdleCellsBench() {
    DeleteObject(FData->Brush);
    DeleteDC(FDC);
    DoneWindowSystem();
  }
  int Cells() const { return (ViewWidth / FCellWidth) * (ViewHeight / FCellHeight); }

  void PaintView(bool WithRegion) {
    const TqvInplaceEditClass& cls = TqvInplaceEdit::StaticEditorClass();
    HRGN update = WithRegion ? CreateRectRgn(0, 0, ViewWidth, ViewHeight) : nullptr;
    for (int y = 0; y + FCellHeight <= ViewHeight; y += FCellHeight)
      for (int x = 0; x + FCellWidth <= ViewWidth; x += FCellWidth) {
        FData->Bounds = Bounds(x, y, FCellWidth, FCellHeight);
        cls.PaintCell(FDC, FData->Bounds, *FData, update);
      }
    benchmark::DoNotOptimize(update);
    if (update) DeleteObject(update);
  }

private:
  int FCellWidth;
  int FCellHeight;
  TSurface FView{ViewWidth, ViewHeight};
  HDC FDC = nullptr;
  std::unique_ptr<TqvEditViewData> FData;
};

void BM_IdleCells(benchmark::State& State) {
  TIdleCellsBench bench(int(State.range(0)), int(State.range(1)), TqvEditBorderStyle(State.range(2)),
                        State.range(3) != 0);
  TViewCopy copy;
  double seconds = 0;
  bool withRegion = State.range(4) != 0;
  Paired(
      State, "copy_ms", "x_copy", [&] { seconds += SecondsOf([&] { bench.PaintView(withRegion); }); },
      [&] { copy.Run(); });
  State.counters["cells"] = bench.Cells();
  State.counters["us_per_cell"] = 1e6 * seconds / (double(State.iterations()) * bench.Cells());
}
BENCHMARK(BM_IdleCells)
    ->ArgsProduct({{80}, {20}, {xbsNone, xbs3D}, {0}, {0, 1}})
    ->Args({80, 20, xbsSingle, 1, 0})
    ->Args({80, 20, xbsSingle, 1, 1})
    ->Args({160, 18, xbsFlat, 0, 1})
    ->ArgNames({"w", "h", "border", "shadow", "region"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
