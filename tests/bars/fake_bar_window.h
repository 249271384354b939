#pragma once
// A bar window for the dock tests: each link is a 23 x 22 button, a
// wrapping bar puts as many on a line as fit, and the window follows the
// drag's grab offsets and holds other shapes 5 pixels in.

#include <algorithm>

#include "bars/windows/bar.h"
#include "bars/docking/bar_drag.h"
#include "bars/docking/dock_control.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/custom_control.h"

class TFakeBarWindow : public TCustomControl, public TqvDockableBarWindow {
public:
  static constexpr int LinkLength = 23;
  static constexpr int LineThick = 22;

  explicit TFakeBarWindow(TqvBar* Bar) : TCustomControl(nullptr), TqvDockableBarWindow(Bar) { SetVisible(false); }

  TWinControl* Window() override { return this; }
  int MinLength(bool) override { return Links() ? LinkLength : 0; }
  int LineLength(bool) override { return Links() * LinkLength; }
  int LineThickness(bool) override { return LineThick; }
  TSize SizeForLength(int Length, bool Vertical) override {
    int perLine = std::max(1, Length / LinkLength);
    int lines = Bar()->MultiLine() ? std::max(1, (Links() + perLine - 1) / perLine) : 1;
    return Vertical ? TSize{lines * LineThick, Length} : TSize{Length, lines * LineThick};
  }
  TSize FloatingSize() override { return {Links() * LinkLength, LineThick}; }
  bool MarkExists() const override { return false; }

  int Placings = 0;

protected:
  TPoint ReshapedGrabOffset(TqvBarDockingStyle) override { return {5, 5}; }
  void DockChanged() override { SetParent(DockControl()); }
  void LinksPlaced() override { ++Placings; }

private:
  int Links() const { return Bar()->ItemLinks()->Count(); }
};
