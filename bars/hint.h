#pragma once
// The bars' own tooltips: one hint window for the process, shown after the
// pointer rests on an item for 1000 ms (at once within 400 ms of the last
// hint going) and hidden after 10000 ms. The timers are thread timers.
// Unit qvBar.

#include <string>

#include "bars/types.h"
#include "platform/controls/hint_window.h"

class TqvBarHintWindow : public THintWindow {
  DECLARE_CLASS(TqvBarHintWindow, THintWindow)
public:
  explicit TqvBarHintWindow(TComponent* AOwner);

  // Shows Text at Point, 20 pixels below the pointer, in the manager's font
  // or the theme's, kept inside the work area: above the pointer near the
  // bottom, leftwards near the right edge.
  virtual void ActivateHintAt(TPoint Point, const std::string& Text, TqvBarManager* Manager);
};

namespace TqvBarHints {
// Made by the first manager and freed with the last.
void Acquire();
void Release(TqvBarManager* Manager);
TqvBarHintWindow* Window();
}  // namespace TqvBarHints
