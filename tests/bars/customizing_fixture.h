#pragma once
// Bars shown docked at the top by the program's own windows, with the
// manager customizing.

#include <initializer_list>

#include "tests/bars/docks_fixture.h"

class CustomizingTest : public DocksTest {
protected:
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
  }
  void TearDown() override {
    Manager->SetCustomizing(false);
    DocksTest::TearDown();
  }

  void ShowAndCustomize(std::initializer_list<TqvBar*> Bars) {
    for (TqvBar* bar : Bars) {
      bar->SetDockingStyle(dsTop);
      bar->SetVisible(true);
    }
    Headless->RunUntilIdle();
    Manager->SetCustomizing(true);
    Headless->RunUntilIdle();
  }
};
