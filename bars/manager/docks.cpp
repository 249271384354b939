// The manager's four docks on the sides of its form.
// Unit qvBar.
#include <vector>

#include "bars/windows/bar.h"
#include "bars/docking/bar_dock_control.h"
#include "bars/docking/bar_drag.h"
#include "bars/docking/dock_control.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/core/filer.h"

void TqvBars::CreateManagerDocks() {
  // One dock is made per side, stored by style in FDocks and placed on the owner form.
  for (TqvBarDockingStyle style : {dsLeft, dsTop, dsRight, dsBottom}) {
    TqvDockControl* dock = TqvDockControl::CreateForManager(style, this);
    FDocks[style] = dock;
    dock->SetParent(FBarManager->OwnerForm());
  }
}

TqvBars::~TqvBars() { FreeBarsAndDocks(); }

// The bars and their windows go before the docks that hold them; docks
// placed on the form stay with it and forget the manager.
void TqvBars::FreeBarsAndDocks() {
  Clear();
  // A copy is walked, so the loop stays valid even if detaching a dock removes it from
  // FPlacedDocks.
  for (TqvBarDockControl* dock : std::vector(FPlacedDocks)) dock->SetBarManager(nullptr);
  for (TqvDockControl*& dock : FDocks)
    if (TqvDockControl* going = dock) {
      // The slot is cleared before Free, so anything reached during the free sees the dock as
      // gone.
      dock = nullptr;
      going->Free();
    }
}

TqvDockControl* TqvBars::ManagerDock(TqvBarDockingStyle Style) const { return FDocks[Style]; }

void TqvBars::DockGone(const TqvDockControl* Dock) {
  // Each bar hears of the dock first, then the manager slots and the placed list forget it.
  for (int i = 0; i < Count(); ++i) Items(i)->DockGone(Dock);
  for (TqvDockControl*& dock : FDocks)
    if (dock == Dock) dock = nullptr;
  std::erase(FPlacedDocks, Dock);
}

void TqvBars::AttachDock(TqvBarDockControl* Dock) { FPlacedDocks.push_back(Dock); }

std::vector<TqvDockControl*> TqvBars::AllDocks() const {
  std::vector<TqvDockControl*> docks;
  for (TqvDockControl* dock : FDocks)
    if (dock) docks.push_back(dock);
  // The manager's own docks come first in side order, then the placed docks.
  docks.insert(docks.end(), FPlacedDocks.begin(), FPlacedDocks.end());
  return docks;
}

void TqvBars::UpdateDocks() {
  for (TqvDockControl* dock : AllDocks()) dock->UpdateDock();
}

void TqvBars::ApplyDockLooks() {
  for (TqvDockControl* dock : AllDocks()) {
    dock->UpdateColor();
    dock->RecalcFrame();
  }
}

// The automatic colour follows the owner form's colour, and falls back to FDockColor when there is
// no form.
TColor TqvBarManager::DockColor() const { return FAutoDockColor && FOwnerForm ? FOwnerForm->Color() : FDockColor; }

void TqvBarManager::SetDockColor(TColor Value) {
  FDockColor = Value;
  // Setting an explicit colour turns the automatic colour off.
  FAutoDockColor = false;
  FBars->ApplyDockLooks();
}

void TqvBarManager::SetAutoDockColor(bool Value) {
  if (Value == FAutoDockColor) return;
  FAutoDockColor = Value;
  FBars->ApplyDockLooks();
}

void TqvBarManager::SetSunkenBorder(bool Value) {
  if (Value == FSunkenBorder) return;
  FSunkenBorder = Value;
  FBars->ApplyDockLooks();
}

// The four docks' sizes go with the form: left and right widths, then top
// and bottom heights.
void TqvBarManager::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // The stored order differs from the creation order: widths for left and right, then heights for
  // top and bottom.
  static constexpr TqvBarDockingStyle order[] = {dsLeft, dsRight, dsTop, dsBottom};
  auto readData = [this](TReader* Reader) {
    Reader->ReadListBegin();
    for (TqvBarDockingStyle style : order) {
      // A shorter list leaves the remaining docks' sizes as they are.
      if (Reader->EndOfList()) break;
      int size = int(Reader->ReadInteger());
      if (TqvDockControl* dock = FBars->ManagerDock(style)) {
        if (style == dsLeft || style == dsRight) dock->SetWidth(size);
        else dock->SetHeight(size);
      }
    }
    while (!Reader->EndOfList()) Reader->ReadInteger();
    // Values past the fourth were read and dropped just above, so the list end lines up.
    Reader->ReadListEnd();
  };
  auto writeData = [this](TWriter* Writer) {
    Writer->WriteListBegin();
    for (TqvBarDockingStyle style : order) {
      TqvDockControl* dock = FBars->ManagerDock(style);
      // A missing dock writes 0, so the list always holds four values.
      Writer->WriteInteger(!dock ? 0 : style == dsLeft || style == dsRight ? dock->Width() : dock->Height());
    }
    Writer->WriteListEnd();
  };
  Filer->DefineProperty("DockControlHeights", readData, writeData, true);
}
