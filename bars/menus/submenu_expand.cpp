// The submenu's personalized expansion: the expand timers (2 after a new
// selection, 3 after opening or hovering the expand button), the expand
// button's states and mouse handling, the expansion keys (Ctrl+Down; Tab or
// Down on the last shown link) and expanding itself (recreated with the
// re-showing flag, shown again with all links).
// Unit qvBar.
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "platform/controls/shift_state.h"
#include "platform/core/string_table.h"
#include "platform/win/cursor.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

namespace {
constexpr UINT ExpandDelay = 4000;
constexpr UINT HoveredButtonDelay = 1000;
constexpr int ExpandHint = 39304;

bool ExpandsAfterDelay(const TqvBarManager* Manager) {
  return Manager && Manager->IsPersonalized() && !MenusExpanded() && Manager->ShowFullMenusAfterDelay();
}
}  // namespace

void TqvBarSubMenuControl::StartExpandTimer(uintptr_t Id, UINT Delay) {
  KillExpandTimer();
  if (HandleAllocated()) FExpandTimer = SetTimer(Handle(), Id, Delay);
}

void TqvBarSubMenuControl::KillExpandTimer() {
  if (!FExpandTimer) return;
  if (HandleAllocated()) KillTimer(Handle(), FExpandTimer);
  FExpandTimer = 0;
}

void TqvBarSubMenuControl::ExpandTimerFired(uintptr_t Id) {
  KillExpandTimer();
  TqvBarItemControl* selected = SelectedControl();
  if (Id == ExpandAfterSelectionTimerId && selected && selected->GetChildSubMenu()) return;
  SetMarkState(Id == ExpandTimerId ? 2 : 1);
}

void TqvBarSubMenuControl::StartDelayedExpansion() {
  if (ExpandsAfterDelay(BarManager())) StartExpandTimer(ExpandTimerId, ExpandDelay);
}

void TqvBarSubMenuControl::RestartDelayedExpansion() {
  if (MarkState() != 0) return;
  KillExpandTimer();
  if (IsActiveMode() && ExpandsAfterDelay(BarManager())) StartExpandTimer(ExpandAfterSelectionTimerId, ExpandDelay);
}

void TqvBarSubMenuControl::SetMarkState(int State) {
  TWeakRef self(this);
  TqvBarManager* manager = BarManager();
  if (IsCustomizing() || !manager || !manager->IsPersonalized()) return;
  TqvBarItemControl* selected = SelectedControl();
  if (State == 1 && selected && selected->HasWindow() && selected->IsActive()) State = 0;
  if (State == MarkState()) return;
  inherited::SetMarkState(State);
  if (State == 2) {
    Expand();
    if (!self) return;
  } else if (HandleAllocated()) {
    TRect button = ExpandButtonRect();
    InvalidateRect(Handle(), &button, false);
  }
  if (manager->ShowFullMenusAfterDelay()) {
    KillExpandTimer();
    TPoint cursor;
    GetCursorPos(&cursor);
    if (State == 1 && HandleAllocated() && PtInRect(ExpandButtonActiveRect(), ScreenToClient(cursor)))
      StartExpandTimer(ExpandTimerId, HoveredButtonDelay);
  } else if (State == 1) {
    manager->UpdateHint(true, LoadStr(ExpandHint));
    manager->ShowHintNow();
  } else {
    manager->UpdateHint(false, "");
  }
}

// The window is made again with every link, where it first stood; the
// re-showing flag keeps the opener and the chain from hearing it closed.
// The selected line stays selected, so a key sent again moves on from it;
// it is found again by index, as a container's links are made anew.
void TqvBarSubMenuControl::Expand() {
  TWeakRef self(this);
  if (!MarkExists()) return;
  TqvBarItemControl* selected = SelectedControl();
  int selectedIndex = selected && selected->ItemLink() ? selected->ItemLink()->Index() : -1;
  SetMenusExpanded(true);
  FAnimate = true;
  FReShowing = true;
  DestroyHandle();
  FReShowing = false;
  if (!self) return;
  SetBounds(FRememberedLeft, FRememberedTop, Width(), Height());
  ShowSubMenu();
  TqvBarItemLinks* links = ItemLinks();
  if (!self || !links || selectedIndex < 0 || selectedIndex >= links->Count()) return;
  if (TqvBarItemControl* control = links->Items(selectedIndex)->Control()) SelectItem(control);
}

bool TqvBarSubMenuControl::HandleExpansionKey(WORD Key, TShiftState Shift) {
  TWeakRef self(this);
  if (!MarkExists()) return false;
  if (Key == VK_DOWN && Shift.Contains(ssCtrl)) {
    Expand();
    return true;
  }
  TqvBarItemLinks* links = ItemLinks();
  TqvBarItemControl* selected = SelectedControl();
  bool onLastShown = links && selected && links->ShownItemCount() > 0 &&
                     selected->ItemLink() == links->ShownItems(links->ShownItemCount() - 1);
  bool plain = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  if ((Key != VK_TAB && Key != VK_DOWN) || !plain || !onLastShown) return false;
  Expand();
  // The key again moves the selection on into the links just revealed.
  if (self && HandleAllocated()) SendMessage(Handle(), WM_KEYDOWN, Key, 0);
  return true;
}

void TqvBarSubMenuControl::ExpandButtonMouseMove(TPoint Point) {
  if (MarkExists()) SetMarkState(PtInRect(ExpandButtonActiveRect(), Point) ? 1 : 0);
}

void TqvBarSubMenuControl::ExpandButtonPressed() {
  TWeakRef self(this);
  if (MarkState() != 0) {
    SetMarkState(2);
    return;
  }
  SelectItem(nullptr);
  if (self) SetMarkState(1);
}
