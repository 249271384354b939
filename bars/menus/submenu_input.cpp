// The submenu's keys and mouse: Enter, Esc, Left and Right in an open chain,
// and the presses and moves that reach its strip, expand button and scroll
// areas before the base's hot tracking.
// Unit qvBar.
#include "bars/items/item_control.h"
#include "bars/menus/submenu_window.h"
#include "bars/items/sub_item_control.h"
#include "platform/controls/shift_state.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

void TqvBarSubMenuControl::WMKeyDown(TMessage& Message) {
  TWeakRef self(this);
  WaitForAnimation();
  if (HandleExpansionKey(WORD(Message.WParam), KeyDataToShiftState(Message.LParam))) return;
  if (self) inherited::WMKeyDown(Message);
}

bool TqvBarSubMenuControl::HandleMenuKey(WORD& Key, TShiftState Shift) {
  TWeakRef self(this);
  if (inherited::HandleMenuKey(Key, Shift) || !self || !ActiveBarControl()) return true;
  switch (Key) {
    case VK_RETURN:
      if (TqvBarItemControl* selected = SelectedControl()) selected->Execute(false);
      return true;
    case VK_ESCAPE: return CloseByEsc();
    case VK_LEFT: return CloseByLeft();
    case VK_RIGHT: SendToRootBar(VK_RIGHT); return true;
    default: return false;
  }
}

// The opener closes this window through its control, so it forgets it; a
// bar opener leaves its drop-down mode so hovering does not reopen it.
bool TqvBarSubMenuControl::CloseByEsc() {
  TCustomqvBarControl* parent = ParentBarControl();
  TqvBarItemControl* opener = parent ? parent->SelectedControl() : nullptr;
  if (!opener) {
    FreeSubMenu();
    return true;
  }
  if (!parent->IsSubMenu()) parent->SetDropDownMode(false);
  opener->CloseUp(true);
  return true;
}

// Left steps back one submenu; from the first submenu of a menu bar it
// moves to the previous menu of the bar (a vertical bar closes instead).
bool TqvBarSubMenuControl::CloseByLeft() {
  TCustomqvBarControl* opener = ParentBarControl();
  if (!opener && FOwnerControl) opener = FOwnerControl->BarControl();
  if (!opener) return false;
  if (opener->IsSubMenu()) {
    if (TqvBarItemControl* control = ParentBarControl() ? ParentBarControl()->SelectedControl() : nullptr)
      control->CloseUp(true);
    else
      FreeSubMenu();
    return true;
  }
  TCustomqvBarControl* root = RootBarControl(opener);
  if (root->IsVertical())
    Perform(WM_KEYDOWN, VK_ESCAPE, 0);
  else
    SendToRootBar(VK_LEFT);
  return true;
}

void TqvBarSubMenuControl::SendToRootBar(WORD Key) {
  TCustomqvBarControl* opener = ParentBarControl();
  if (!opener && FOwnerControl) opener = FOwnerControl->BarControl();
  TCustomqvBarControl* root = opener ? RootBarControl(opener) : nullptr;
  if (root && !root->IsSubMenu() && root->HandleAllocated()) SendMessage(root->Handle(), WM_KEYDOWN, Key, 0);
}

void TqvBarSubMenuControl::LeftButtonDown(TPoint Point) {
  TWeakRef self(this);
  if (IsScrolling()) return;
  inherited::LeftButtonDown(Point);
  if (!self || !HandleAllocated()) return;
  WaitForAnimation();
  if (FStripHot)
    DetachStripPressed();
  else if (PtInRect(ExpandButtonRect(), Point))
    ExpandButtonPressed();
}

void TqvBarSubMenuControl::MouseMoved(TPoint Point) {
  TWeakRef self(this);
  bool repeat = ClientToScreen(Point) == LastMousePos;
  if (repeat) {
    if (!IsAnimating()) UpdateStripAndButton(Point);
    return;
  }
  WaitForAnimation();
  UpdateStripAndButton(Point);
  if (!self || ScrollAreaMouseMove(Point) || !self) return;
  inherited::MouseMoved(Point);
  if (self) KeepOpenerSelected(Point);
}

void TqvBarSubMenuControl::UpdateStripAndButton(TPoint Point) {
  TWeakRef self(this);
  DetachStripMouseMove(Point);
  if (self) ExpandButtonMouseMove(Point);
}

// The pointer inside keeps the opener selected, which cancels its pending
// delayed closing.
void TqvBarSubMenuControl::KeepOpenerSelected(TPoint Point) {
  TCustomqvBarControl* parent = ParentBarControl();
  if (!FSubItemControl || !parent || !parent->OwnsControl(FSubItemControl)) return;
  TRect window{0, -DetachStripHeight(), Width(), Height()};
  if (PtInRect(window, Point)) parent->HotTrackItem(FSubItemControl);
}

void TqvBarSubMenuControl::MouseLeft() {
  TWeakRef self(this);
  inherited::MouseLeft();
  if (self) DetachStripMouseLeft();
}
