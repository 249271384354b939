// Opening the date editor's calendar to its first complete paint: its
// window made anew (as each drop-down rebuilds it), the metrics measured
// from the font, sized, shown and painted. "x_copy" is the ratio to its
// anchor, one copy of a 1280 x 800 view's pixels.
#include <benchmark/benchmark.h>

#include "bench/paired_timing.h"
#include "bench/view_copy.h"
#include "editors/dates/calendar.h"
#include "platform/controls/application.h"
#include "platform/core/units.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"

namespace {

void BM_OpenCalendar(benchmark::State& State) {
  THeadlessBackend::Install({1600, 1200});
  SetDeterministicFonts(true);
  InitializeUnits();
  Application = new TApplication(nullptr);
  auto* calendar = new TqvGridDatePopup(nullptr);
  calendar->SetShowClear(State.range(0) != 0);
  const TDateTime day = EncodeDate(2024, 2, 20);
  TViewCopy copy;
  Paired(
      State, "copy_ms", "x_copy",
      [&] {
        calendar->RecreateWnd();
        calendar->SetShownDate(day);
        calendar->StartSelection(day);
        calendar->SetBounds(200, 200, calendar->Width(), calendar->Height());
        calendar->ShowPopup();
        UpdateWindow(calendar->Handle());
      },
      [&] { copy.Run(); });
  calendar->Free();
  Application->Free();
  Application = nullptr;
  FinalizeUnits();
  DoneWindowSystem();
}
BENCHMARK(BM_OpenCalendar)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
