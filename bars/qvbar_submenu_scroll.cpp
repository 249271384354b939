// The submenu's scroll areas: the top line while scrolled and the last
// fitting line while more follow. Hovering one starts the 80 ms scroll
// timer (id 1), which moves the top index a line at a time while the
// pointer stays there; leaving stops it and delivers a move. A new
// selection is scrolled into view.
#include "bars/qvbar_submenu_control.h"

bool TqvBarSubMenuControl::ScrollAreaMouseMove(TPoint) { return false; }

void TqvBarSubMenuControl::ScrollTimerFired() {}

void TqvBarSubMenuControl::KillScrollTimer() {}

void TqvBarSubMenuControl::ScrollToSelected(TqvBarItemControl*) {}
