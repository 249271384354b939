#pragma once
// A press on a button a bar window draws itself (the main menu's caption
// buttons, a floating bar's close button): the window holds the capture
// until the left button comes up, the button shown pushed while the
// pointer is over it.
// Unit qvBar.

#include <functional>

#include "platform/gfx/geometry.h"

class TCustomqvBarControl;

// Shows the button pushed and tracks the pointer until the release.
// IsOver takes a screen point; ShowPushed is told each change. Answers
// whether the release came over the button: false when the window lost
// the capture or went away, or the program is quitting (the quit is
// posted again). The capture is released when the window still holds it.
bool TrackButtonPress(TCustomqvBarControl* Window, const std::function<bool(TPoint ScreenPoint)>& IsOver,
                      const std::function<void(bool Over)>& ShowPushed);
