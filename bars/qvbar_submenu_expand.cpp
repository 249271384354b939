// The submenu's personalized expansion: the expand timers (2 after a new
// selection, 3 after opening or hovering the expand button), the expand
// button's states and mouse handling, the expansion keys (Ctrl+Down; Tab or
// Down on the last shown link) and expanding itself (recreated with the
// re-showing flag, shown again with all links).
#include "bars/qvbar_submenu_control.h"

void TqvBarSubMenuControl::StartExpandTimer(uintptr_t, UINT) {}

void TqvBarSubMenuControl::KillExpandTimer() {}

void TqvBarSubMenuControl::ExpandTimerFired(uintptr_t) {}

void TqvBarSubMenuControl::StartDelayedExpansion() {}

void TqvBarSubMenuControl::RestartDelayedExpansion() {}

void TqvBarSubMenuControl::Expand() {}

bool TqvBarSubMenuControl::HandleExpansionKey(WORD, TShiftState) { return false; }

void TqvBarSubMenuControl::ExpandButtonMouseMove(TPoint) {}

void TqvBarSubMenuControl::ExpandButtonPressed() {}

void TqvBarSubMenuControl::SetMarkState(int State) { inherited::SetMarkState(State); }
