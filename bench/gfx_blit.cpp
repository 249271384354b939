// A 1280 x 800 view's worth of pixels through a device context, each timed
// beside its anchor in the same loop: a solid FillRect against filling the
// rows with std::fill_n ("x_fill_n"), and a BitBlt SRCCOPY between two
// bitmaps against copying the rows with memcpy ("x_memcpy").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "anchored_timing.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// A view-sized bitmap with a DC on it.
class TViewBitmap {
public:
  TViewBitmap() {
    Bitmap.SetSize(kWidth, kHeight);
    Pixels = Bitmap.ScanLine(0);
  }
  HDC DC() { return Bitmap.Canvas()->Handle(); }
  // Rows lie one after another, kWidth pixels apart.
  uint32_t* Row(int Y) { return Pixels + std::size_t(Y) * kWidth; }

private:
  TBitmap Bitmap;
  uint32_t* Pixels = nullptr;
};

void BM_FillRectView(benchmark::State& State) {
  TViewBitmap view;
  HBRUSH brush = CreateSolidBrush(RGB(0x33, 0x66, 0x99));
  Paired(
      State, "anchor_ms", "x_fill_n",
      [&] {
        FillRect(view.DC(), {0, 0, kWidth, kHeight}, brush);
        benchmark::DoNotOptimize(view.Row(0));
      },
      [&] {
        for (int y = 0; y < kHeight; ++y) std::fill_n(view.Row(y), kWidth, 0xFF336699u);
        benchmark::DoNotOptimize(view.Row(0));
      });
  DeleteObject(brush);
}
BENCHMARK(BM_FillRectView)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BitBltView(benchmark::State& State) {
  TViewBitmap from, to;
  for (int y = 0; y < kHeight; ++y) std::fill_n(from.Row(y), kWidth, 0xFF336699u);
  Paired(
      State, "anchor_ms", "x_memcpy",
      [&] {
        BitBlt(to.DC(), 0, 0, kWidth, kHeight, from.DC(), 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(to.Row(0));
      },
      [&] {
        for (int y = 0; y < kHeight; ++y) std::memcpy(to.Row(y), from.Row(y), std::size_t(kWidth) * 4);
        benchmark::DoNotOptimize(to.Row(0));
      });
}
BENCHMARK(BM_BitBltView)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
