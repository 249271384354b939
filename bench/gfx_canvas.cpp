// Frames per second of a full-HD surface: fills, outlines, lines and 1,000
// text runs through the canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gfx/canvas.h"
#include "platform/gfx/text.h"

// Each iteration redraws one whole 1920 x 1080 frame, and the "fps" counter, marked kIsRate,
// divides the iteration count by the elapsed time.
static void BM_CanvasFrame(benchmark::State& state) {
  SetDeterministicFonts(true);
  TSurface surface(1920, 1080);
  HDC dc = CreateSurfaceDC(&surface);
  TCanvas canvas;
  canvas.SetHandle(dc);
  canvas.Brush()->SetStyle(bsClear);
  for (auto _ : state) {
    canvas.Brush()->SetColor(clWindow);
    canvas.FillRect(Rect(0, 0, 1920, 1080));
    for (int i = 0; i < 200; ++i) {
      // Steps the third byte from 0 to 254 above a fixed low byte of 0x80, so i = 3 gives
      // 0x030080.
      canvas.Brush()->SetColor(TColor(0x10000 * (i % 255) + 0x80));
      canvas.Pen()->SetWidth(1 + i % 3);
      // Corners wrap below 1800 and 1000, so each 110 x 70 box ends inside the surface; i = 50
      // starts at (50, 650).
      canvas.Rectangle(Bounds((i * 37) % 1800, (i * 53) % 1000, 110, 70));
    }
    canvas.Pen()->SetWidth(1);
    for (int i = 0; i < 500; ++i) {
      canvas.MoveTo((i * 13) % 1920, 0);
      canvas.LineTo(1919 - (i * 7) % 1920, 1079);
    }
    canvas.Brush()->SetStyle(bsClear);
    for (int i = 0; i < 1000; ++i) canvas.TextOut((i * 97) % 1800, (i * 31) % 1060, "Node caption " + std::to_string(i));
    benchmark::DoNotOptimize(surface.Bits());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // The canvas is detached before the DC is deleted, so it keeps no handle to it.
  canvas.SetHandle(nullptr);
  DeleteDC(dc);
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond);
