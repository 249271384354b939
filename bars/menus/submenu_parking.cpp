// Parking the submenu's window while one of its links is dragged: the
// manager keeps the handle (the drag holds the capture on it), the window
// hears its destruction, gets its default procedure back and is hidden,
// its item controls go and the object forgets the handle. Without a drag
// the handle is destroyed as usual.
// Unit qvBar.
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "platform/win/window.h"

void TqvBarSubMenuControl::DestroyWindowHandle() {
  TqvBarManager* manager = BarManager();
  TqvBarItemLink* dragged = manager ? manager->DragLink() : nullptr;
  bool parks = dragged && dragged->BarControl() == this && !IsWindow(manager->ParkedWindow());
  if (!parks) {
    inherited::DestroyWindowHandle();
    return;
  }
  manager->SetParkedWindow(DetachWindowHandle());
  DestroyControls();
}
