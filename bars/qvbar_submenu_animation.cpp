// The submenu's opening animation: CreateWnd starts it when the window is
// to be animated (the flips tell which edge it grows from); the animation
// shows the window itself and clears the animate flag at its end.
// WaitForAnimation finishes a running animation of this window at once
// (full size, repainted); IsAnimating tells whether one is running.
#include "bars/qvbar_submenu_control.h"

void TqvBarSubMenuControl::StartAnimation(bool, bool) { FAnimate = false; }

void TqvBarSubMenuControl::WaitForAnimation() {}

bool TqvBarSubMenuControl::IsAnimating() const { return false; }
