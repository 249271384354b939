// A bar's window: made when the bar shows, docked in its dock or floating,
// and freed when the bar hides.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/docking/dock_control.h"
#include "bars/docking/dockable_window.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/win/focus.h"

void TqvBar::ControlGone(const TqvDockableBarWindow* Window) {
  if (FControl == Window) FControl = nullptr;
}

void TqvBar::ShowControl() {
  TqvDockControl* dock = DockControlOrManagerDock();
  if (FDockingStyle != dsNone && !dock) return;
  FControl = MakeBarWindow(this);
  if (!FControl) return;
  if (FDockingStyle == dsNone) {
    ShowFloating();
    return;
  }
  {
    TqvBarWindowLock lock(FControl);
    FControl->Redock(dock);
    dock->InsertBarControl(FControl, dock->ClientToScreen({FDockedLeft, FDockedTop}), true);
  }
  FControl->Window()->Show();
}

void TqvBar::ShowFloating() {
  TWinControl* window = FControl->Window();
  {
    TqvBarWindowLock lock(FControl);
    FControl->Redock(nullptr);
    TSize size = FControl->FloatingSize();
    window->SetBounds(FFloatLeft, FFloatTop, size.cx + FrameSizeHorz(dsNone), size.cy + FrameSizeVert(dsNone));
  }
  if (MayShowFloating()) window->Show();
}

void TqvBar::FloatAt(TPoint TopLeft) {
  if (DockingStyle() != dsNone) {
    SetVisible(false);
    SetDockingStyle(dsNone);
  }
  FFloatLeft = TopLeft.X;
  FFloatTop = TopLeft.Y;
  if (!FVisible)
    SetVisible(true);
  else if (FControl)
    FControl->Window()->SetBounds(TopLeft.X, TopLeft.Y, FControl->Window()->Width(), FControl->Window()->Height());
}

// A floating bar shows only over its shown form, and while bars of an
// inactive form hide, only when the form is active or being customized.
bool TqvBar::MayShowFloating() const {
  TqvBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->OwnerForm() : nullptr;
  if (!form || !form->Visible()) return false;
  bool formActive = form->HandleAllocated() && GetActiveWindow() == form->Handle();
  return !manager->HideFloatingBarsWhenInactive() || formActive || manager->IsCustomizing();
}

void TqvBar::HideControl() {
  TqvDockableBarWindow* window = FControl;
  if (!window) return;
  window->StorePosition();
  if (TqvDockControl* dock = window->DockControl()) dock->RemoveBarControl(window, true);
  FControl = nullptr;
  window->Window()->Free();
}

void TqvBar::ShowControlAgain() {
  if (!FControl) return;
  HideControl();
  ShowControl();
}

void TqvBar::StyleChanged() {
  if (!FControl) return;
  if (FControl->DockControl())
    FControl->RecalcFrame();
  else
    ShowControlAgain();
}
