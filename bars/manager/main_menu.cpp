// The manager's main menu bar and the buttons at its end.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/manager/manager.h"

// Returns the first bar that reports IsMainMenu, or null when no bar does.
TqvBar* TqvBarManager::MainMenuBar() const {
  for (int i = 0; i < FBars->Count(); ++i)
    if (FBars->Items(i)->IsMainMenu()) return FBars->Items(i);
  return nullptr;
}

void TqvBarManager::SetShowCloseButton(bool Value) {
  if (Value == FShowCloseButton) return;
  FShowCloseButton = Value;
  MainMenuButtonsChanged();
}

void TqvBarManager::SetFlatCloseButton(bool Value) {
  if (Value == FFlatCloseButton) return;
  FFlatCloseButton = Value;
  MainMenuButtonsChanged();
}

// Does nothing without a main menu bar that has a bar window. Otherwise it drops the selection
// when the selected control lies on that window, then rebuilds the bar to show the changed
// buttons.
void TqvBarManager::MainMenuButtonsChanged() {
  TqvBar* menu = MainMenuBar();
  auto* window = menu && menu->Control() ? dynamic_cast<TqvBarControl*>(menu->Control()->Window()) : nullptr;
  if (!window) return;
  if (window->OwnsControl(FSelectedItemControl)) window->SelectItem(nullptr);
  window->RebuildBar();
}
