// Message dispatch and the paint cycle on the headless backend.

#include <benchmark/benchmark.h>

#include "platform/win/headless/headless_backend.h"
#include "platform/win/message_queue.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"

namespace {
// Registers the class "Bench" on every call, then creates a visible popup of the given size with
// no parent.
HWND MakeWindow(WNDPROC Proc, int Width, int Height) {
  WNDCLASS cls;
  cls.lpfnWndProc = std::move(Proc);
  cls.lpszClassName = "Bench";
  cls.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  RegisterClass(cls);
  return CreateWindowEx(0, "Bench", "", WS_POPUP | WS_VISIBLE, 0, 0, Width, Height, nullptr);
}

void BM_DispatchPostedMessages(benchmark::State& State) {
  THeadlessBackend& headless = THeadlessBackend::Install();
  int64_t handled = 0;
  HWND w = MakeWindow(
      [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // Counts each WM_USER message it handles; all others go to the default procedure.
        if (m == WM_USER) return ++handled;
        return DefWindowProc(hwnd, m, wp, lp);
      },
      100, 100);
  // Drains the messages from window creation so they stay outside the timing.
  headless.RunUntilIdle();
  constexpr int Count = 1000000;
  for (auto _ : State) {
    // Posts 1,000,000 messages per iteration and drains them, so items processed works out per
    // message.
    for (int i = 0; i < Count; ++i) PostMessage(w, WM_USER, i, 0);
    headless.RunUntilIdle();
  }
  State.SetItemsProcessed(State.iterations() * Count);
  DoneWindowSystem();
}
BENCHMARK(BM_DispatchPostedMessages)->Unit(benchmark::kMillisecond);

void BM_InvalidateAndPaintWholeWindow(benchmark::State& State) {
  THeadlessBackend& headless = THeadlessBackend::Install();
  // Created before the window and deleted only after DoneWindowSystem, since the procedure uses it
  // by reference for as long as paints can arrive.
  HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
  HWND w = MakeWindow(
      [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m != WM_PAINT) return DefWindowProc(hwnd, m, wp, lp);
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        // Fills only the invalid rectangle that BeginPaint reports.
        FillRect(ps.hdc, ps.rcPaint, brush);
        EndPaint(hwnd, &ps);
        return 0;
      },
      1024, 768);
  headless.RunUntilIdle();
  for (auto _ : State) {
    // A null rectangle invalidates the whole client area with erasing; RunUntilIdle then delivers
    // the WM_PAINT.
    InvalidateRect(w, nullptr, true);
    headless.RunUntilIdle();
  }
  DoneWindowSystem();
  DeleteObject(brush);
}
BENCHMARK(BM_InvalidateAndPaintWholeWindow)->Unit(benchmark::kMicrosecond);
}  // namespace
