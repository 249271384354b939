// A form's top dock holding 10 bars of 20 buttons in one row, laid out
// again after each change of the form's width: every pass alternates
// between a width where each bar has its full length and one where the
// bars shrink from the last. With real:0 the bar windows are the tests'
// measured stand-ins, so the time is the dock's own work: planning, moving
// and sizing the windows, and the form's realignment; with real:1 they are
// the program's windows, which measure and lay out their links too.
#include <benchmark/benchmark.h>

#include <string>

#include "bars/windows/bar.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/core/units.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "tests/bars/fake_bar_window.h"

namespace {

constexpr int Bars = 10;
constexpr int ButtonsPerBar = 20;

void FillTopDock(TForm* Form, TqvBarManager* Manager) {
  int left = 0;
  for (int b = 0; b < Bars; ++b) {
    TqvBar* bar = Manager->Bars()->Add();
    bar->SetCaption("Bar" + std::to_string(b));
    for (int i = 0; i < ButtonsPerBar; ++i) {
      auto* button = new TqvBarButton(Form);
      button->SetName("B" + std::to_string(b) + "_" + std::to_string(i));
      button->SetCategory(0);
      bar->ItemLinks()->Add()->SetItem(button);
    }
    bar->SetDockingStyle(dsTop);
    bar->SetDockedLeft(left);
    bar->SetVisible(true);
    left += bar->Control()->Window()->Width();
  }
}

void BM_TopDockRelayoutAfterWidthChange(benchmark::State& State) {
  THeadlessBackend::Install({6000, 1200});
  SetDeterministicFonts(true);
  InitializeUnits();
  Application = new TApplication(nullptr);
  const bool realWindows = State.range(0) != 0;
  TqvBarWindowMaker former;
  if (!realWindows) former = SetBarWindowMaker([](TqvBar* Bar) { return new TFakeBarWindow(Bar); });
  TForm* form = TForm::CreateNew(nullptr);
  form->SetBounds(0, 0, 5000, 600);
  form->Show();
  auto* manager = new TqvBarManager(form);
  FillTopDock(form, manager);
  const int widths[] = {5000, 1200};
  int pass = 0;
  for (auto _ : State) form->SetWidth(widths[pass++ % 2]);
  form->Free();
  if (!realWindows) SetBarWindowMaker(former);
  Application->Free();
  Application = nullptr;
  FinalizeUnits();
  DoneWindowSystem();
}
BENCHMARK(BM_TopDockRelayoutAfterWidthChange)->ArgName("real")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
