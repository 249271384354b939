#pragma once
// A left-button drag on the headless backend through a control's own drag
// loop: a press at From after a pause (so it is no double click's second), a
// move to Past (beyond the drag threshold), then each step as the loop waits
// for input, and the release as the last step. Without ReleaseInside the
// loop ends through a step (a key, a scripted drop) and the button comes up
// after it.

#include <functional>
#include <utility>
#include <vector>

#include "platform/win/headless/headless_backend.h"

inline void PressAndDrag(THeadlessBackend& Headless, TPoint From, TPoint Past,
                         std::vector<std::function<void()>> Steps, bool ReleaseInside = true) {
  Headless.AdvanceClock(1000);
  Headless.MoveMouse(From);
  Headless.RunUntilIdle();
  Headless.ButtonDown();
  Headless.MoveMouse(Past);
  for (auto& step : Steps) Headless.OnWait(std::move(step));
  if (ReleaseInside) Headless.OnWait([&Headless] { Headless.ButtonUp(); });
  Headless.RunUntilIdle();
  if (!ReleaseInside) Headless.ButtonUp();
  Headless.RunUntilIdle();
}
