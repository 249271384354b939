// The idle action update of the bars: it comes through the top manager dock.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/docking/dock_control.h"
#include "bars/items/item_link.h"

void TqvDockControl::InitiateAction() {
  inherited::InitiateAction();
  if (!FBars || FManagerDockStyle != dsTop) return;
  for (int i = 0; i < FBars->Count(); ++i)
    if (TqvBar* bar = FBars->Items(i); bar->Visible() && bar->Control()) bar->ItemLinks()->UpdateItemActions();
}
