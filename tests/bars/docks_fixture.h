#pragma once
// A shown 600 x 400 form whose manager makes fake bar windows (or the
// program's own, on request), and bars of buttons to dock in it.

#include <functional>
#include <string>
#include <vector>

#include "bars/docking/dockable_window.h"
#include "platform/core/units.h"
#include "tests/bars/bars_fixture.h"
#include "tests/bars/fake_bar_window.h"

class DocksTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    FFormerMaker = SetBarWindowMaker([](TqvBar* Bar) { return new TFakeBarWindow(Bar); });
    Form->SetBounds(0, 0, 600, 400);
    Form->Show();
    Headless->RunUntilIdle();
  }

  void TearDown() override {
    BarsTest::TearDown();
    if (FUnitsStarted) FinalizeUnits();
    SetBarWindowMaker(FFormerMaker);
  }

  // A bar of Links buttons shown in Style.
  TqvBar* ToolBar(const std::string& Caption, int Links, TqvBarDockingStyle Style) {
    TqvBar* bar = Bar(Caption);
    for (int i = 0; i < Links; ++i) Link(bar->ItemLinks(), Button(Caption + std::to_string(i)));
    bar->SetDockingStyle(Style);
    bar->SetVisible(true);
    return bar;
  }

  // The bars' unit runs, so bars shown from now on get the program's window.
  void UseProgramWindows() {
    InitializeUnits();
    FUnitsStarted = true;
  }

  // Presses at From, runs the steps inside whatever loop the press starts,
  // and releases.
  void PressAndRun(TPoint From, std::vector<std::function<void()>> Steps) {
    Headless->MoveMouse(From);
    for (auto& step : Steps) Headless->OnWait(std::move(step));
    Headless->OnWait([this] { Headless->ButtonUp(); });
    Headless->ButtonDown();
    Headless->RunUntilIdle();
  }

  static TFakeBarWindow* WindowOf(const TqvBar* Bar) { return dynamic_cast<TFakeBarWindow*>(Bar->Control()); }
  TqvDockControl* Dock(TqvBarDockingStyle Style) const { return Manager->Bars()->ManagerDock(Style); }

private:
  TqvBarWindowMaker FFormerMaker;
  bool FUnitsStarted = false;
};
