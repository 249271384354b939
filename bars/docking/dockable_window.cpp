// Unit qvBar.
#include "bars/docking/dockable_window.h"

#include <utility>

#include "bars/windows/bar.h"
#include "bars/docking/bar_dock_control.h"
#include "bars/docking/bar_drag.h"
#include "bars/docking/dock_control.h"
#include "bars/manager/manager.h"

namespace {
TqvBarWindowMaker& Maker() {
  static TqvBarWindowMaker maker;
  return maker;
}
}  // namespace

TqvBarWindowMaker SetBarWindowMaker(TqvBarWindowMaker NewMaker) { return std::exchange(Maker(), std::move(NewMaker)); }

TqvDockableBarWindow* MakeBarWindow(TqvBar* Bar) { return Maker() ? Maker()(Bar) : nullptr; }

TqvDockableBarWindow::~TqvDockableBarWindow() {
  if (FBar) FBar->ControlGone(this);
}

TqvBarDockingStyle TqvDockableBarWindow::DockingStyle() const { return FDock ? FDock->DockingStyle() : dsNone; }

// Truncation belongs to a place in a dock; the new place lays out afresh.
void TqvDockableBarWindow::Redock(TqvDockControl* Dock) {
  FDock = Dock;
  FTruncated = false;
  DockChanged();
}

void TqvDockableBarWindow::PlaceLinks(bool Truncated) {
  FTruncated = Truncated;
  LinksPlaced();
}

// Along a dock the drag's own offset stands in for the grab, so the row
// under the pointer takes the window.
TPoint TqvDockableBarWindow::GrabOffset(TqvBarDockingStyle Style) {
  if (!FDragging) return ReshapedGrabOffset(Style);
  TqvBarDrag* drag = FBar->BarManager()->Bars()->Drag();
  if (Style != drag->StartStyle()) return ReshapedGrabOffset(Style);
  if (Style == dsLeft || Style == dsRight) return {-drag->DragOffset().X, drag->GrabOffset().Y};
  return {drag->GrabOffset().X, -drag->DragOffset().Y};
}

void TqvDockableBarWindow::StorePosition() {
  TqvBarManager* manager = FBar->BarManager();
  if (!FBar->Visible() || FDragging || (manager && manager->IsDestroying())) return;
  TWinControl* window = Window();
  if (!FDock) {
    FBar->SetFloatLeft(window->Left());
    FBar->SetFloatTop(window->Top());
    // The links' area, as FloatingSize reads it back: the window less the
    // floating frame the bar reckons with, whatever its client area holds.
    FBar->SetFloatClientWidth(window->Width() - FBar->FrameSizeHorz(dsNone));
    FBar->SetFloatClientHeight(window->Height() - FBar->FrameSizeVert(dsNone));
    return;
  }
  FBar->SetDockedDockingStyle(FDock->DockingStyle());
  FBar->SetDockedDockControl(FDock->IsManagerDock() ? nullptr : static_cast<TqvBarDockControl*>(FDock));
  int row = FDock->RowOf(FBar);
  if (row >= 0) {
    FBar->SetRow(row);
    FBar->SetOneOnRow(FDock->Rows(row).Cols.size() == 1);
  }
  FBar->SetDockedLeft(window->Left());
  FBar->SetDockedTop(window->Top());
}
