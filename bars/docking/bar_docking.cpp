// Which dock a bar docks in: a dock placed on the form, or the manager's
// dock of its docking style.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/docking/bar_dock_control.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"

TqvBarDockingStyle TqvBar::DockingStyle() const {
  return FDockControl ? FDockControl->DockingStyle() : FDockingStyle;
}

TqvBarDockingStyle TqvBar::DockedDockingStyle() const {
  return FDockedDockControl ? FDockedDockControl->DockingStyle() : FDockedDockingStyle;
}

TqvDockControl* TqvBar::DockControlOrManagerDock() const {
  if (FDockControl) return FDockControl;
  TqvBarManager* manager = BarManager();
  return manager ? manager->Bars()->ManagerDock(FDockingStyle) : nullptr;
}

bool TqvBar::OwnsDock(const TqvBarDockControl* Dock) const { return !Dock || Dock->BarManager() == BarManager(); }

void TqvBar::SetDockControl(TqvBarDockControl* Value) {
  if (Staging()) {
    FLoadedDockControl = Value;
    return;
  }
  if (!OwnsDock(Value) || Value == FDockControl) return;
  TqvDockControl* current = FControl ? FControl->DockControl() : nullptr;
  const bool reshow = FControl && !FDockChanging &&
                      (Value ? Value != current : current && !current->IsManagerDock());
  if (reshow) HideControl();
  FDockControl = Value;
  FItemLinks->SetRecentItemCount(-1);
  if (Value) {
    FDockChanging = true;
    SetDockingStyle(Value->DockingStyle());
    FDockChanging = false;
  }
  if (reshow) ShowControl();
  if (TqvBarManager* manager = BarManager()) manager->DoBarDockingStyleChange(this);
}

void TqvBar::SetDockedDockControl(TqvBarDockControl* Value) {
  if (Value == FDockedDockControl || !(Staging() || OwnsDock(Value))) return;
  FDockedDockControl = Value;
  if (TqvBarManager* manager = BarManager()) manager->DesignerModified();
}

// While the form is read a dock may not know its manager yet, so the docks
// read are checked once every reference is resolved.
void TqvBar::ApplyLoadedDocks() {
  if (!OwnsDock(FDockedDockControl)) FDockedDockControl = nullptr;
  SetDockControl(FLoadedDockControl);
}

void TqvBar::MoveToDock(TqvBarDockingStyle Style, TqvDockControl* Dock) {
  auto* placed = Dock && !Dock->IsManagerDock() ? static_cast<TqvBarDockControl*>(Dock) : nullptr;
  if (Style == DockingStyle() || (placed && placed != FDockControl)) SetDockControl(placed);
  else SetDockingStyle(Style);
}

// A placed dock takes its bars' windows with it; the bars keep their docking
// style, so shown again they dock in the manager's dock of that side. A
// manager's dock goes with the form, whose windows go with it.
void TqvBar::DockGone(const TqvDockControl* Dock) {
  if (FControl && FControl->DockControl() == Dock && !Dock->IsManagerDock()) SetVisible(false);
  if (FDockControl == Dock) FDockControl = nullptr;
  if (FDockedDockControl == Dock) FDockedDockControl = nullptr;
  if (FLoadedDockControl == Dock) FLoadedDockControl = nullptr;
}
