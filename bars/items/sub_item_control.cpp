// Unit qvBar.
#include "bars/items/sub_item_control.h"

#include <algorithm>
#include <utility>

#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/items/caption_text.h"
#include "bars/manager/manager.h"
#include "platform/core/weak_ref.h"
#include "platform/win/coordinates.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

namespace {

// The delay is in milliseconds, as SetTimer takes it.
constexpr UINT HoverDelay = 400;

// The one control in the process whose submenu waits to open or close.
struct TPendingSubItem {
  TqvBarSubItemControl* Control = nullptr;
  bool Opening = false;
  uintptr_t Timer = 0;
};

TPendingSubItem& Pending() {
  // Never destroyed: forms freed at exit still reach it.
  static TPendingSubItem& pending = *new TPendingSubItem;
  return pending;
}

void StopPendingTimer() {
  TPendingSubItem& pending = Pending();
  // The timer has no window, so it is killed by its id alone. Clearing the whole record also
  // clears Control.
  if (pending.Timer) KillTimer(nullptr, pending.Timer);
  pending = {};
}

void FirePendingTimer() {
  // The record is copied first because stopping clears it. Killing the timer before acting makes
  // each wait fire once.
  TPendingSubItem fired = Pending();
  StopPendingTimer();
  if (!fired.Control) return;
  // The call runs from a timer callback, so any exception from opening or closing ends here.
  try {
    if (fired.Opening)
      fired.Control->DropDown(true);
    else
      fired.Control->CloseUp(true);
  } catch (...) {
  }
}

void StartPendingTimer(TqvBarSubItemControl* Control, bool Opening) {
  StopPendingTimer();
  TPendingSubItem& pending = Pending();
  pending.Control = Control;
  pending.Opening = Opening;
  // The lambda captures nothing, so it converts to the timer procedure.
  pending.Timer = SetTimer(nullptr, 0, HoverDelay, [](HWND, UINT, uintptr_t, DWORD) { FirePendingTimer(); });
}

void CancelTimerOf(const TqvBarSubItemControl* Control) {
  // Another control's wait is left running.
  if (Pending().Control == Control) StopPendingTimer();
}

}  // namespace

void CancelPendingSubItemTimer() { StopPendingTimer(); }

TqvBarItemControl* PendingSubItemControl() { return Pending().Control; }

TqvBarSubItemControl::~TqvBarSubItemControl() {
  // The wait is cancelled first, so the timer cannot call into a destroyed control.
  CancelTimerOf(this);
  TqvBarItem* item = Item();
  bool itemGoing = !item || item->ComponentState().Contains(csDestroying);
  // std::exchange clears FSubMenu before the window frees the submenu.
  if (FSubMenu && !itemGoing && WindowAlive()) BarControl()->FreeSubMenu(std::exchange(FSubMenu, nullptr).Get());
}

TCustomqvBarSubItem* TqvBarSubItemControl::SubItem() const {
  TqvBarItem* item = Item();
  return item ? item->AsSubItem() : nullptr;
}

bool TqvBarSubItemControl::DesignTime() const { return BarManager() && BarManager()->IsDesigning(); }

bool TqvBarSubItemControl::MayOpenOnBar() const {
  return BarControl()->IsCustomizing() || BarControl()->IsDropDownMode();
}

void TqvBarSubItemControl::DropDown(bool Immediately) {
  TCustomqvBarSubItem* item = SubItem();
  // Controls without an arrow, without a sub item or without a window never open.
  if (!ShowsArrow() || !item || !BarControl()) return;
  if (item->ItemLinks()->BarControl()) {
    TqvBarItemLink* active = item->ActiveLink();
    // When no other link of the item has it open, or this link already has it, only this control's
    // wait is dropped.
    if (!active || active == ItemLink()) {
      CancelTimerOf(this);
      return;
    }
    TWeakRef self(this);
    // Closing the other link's control may free this one, so the weak reference is checked
    // afterwards.
    active->Control()->CloseUp(true);
    if (!self) return;
  }
  TqvBarItemControl::DropDown(Immediately);
  // A disabled control opens only at design time.
  if (!GetEnabled() && !DesignTime()) return;
  if (!InSubMenu()) {
    if (!MayOpenOnBar()) return;
    // On a bar, a submenu opens at once and only in customizing or drop-down mode.
    Immediately = true;
  }
  if (!Immediately && !BarControl()->IsCustomizing()) {
    TqvBarSubItemControl* former = Pending().Control;
    StopPendingTimer();
    // The waiting control is closed at once only when it is another control outside this window's
    // parent window.
    if (former && former != this && former->BarControl() != BarControl()->ParentBarControl()) {
      try {
        former->CloseUp(true);
      } catch (...) {
      }
    }
    // A submenu line that is hovered waits HoverDelay before opening, replacing any earlier wait.
    StartPendingTimer(this, true);
    return;
  }
  Open();
}

TqvBarSubMenuRequest TqvBarSubItemControl::SubMenuRequest() const {
  const TRect& r = ItemLink()->ItemRect();
  TqvBarSubMenuRequest request;
  request.Opener = const_cast<TqvBarSubItemControl*>(this);
  request.Links = SubItem()->ItemLinks();
  if (InSubMenu()) {
    // A submenu opens to the right of its line, 2 pixels up under the flat style and 3 otherwise.
    // A vertical bar opens it to the right, and a horizontal bar opens it below.
    request.Position = {r.Right, r.Top - (IsFlat() ? 2 : 3)};
    request.OwnerWidth = r.Width();
  } else if (BarControl()->IsVertical()) {
    request.Position = {r.Right, r.Top};
    request.OwnerWidth = r.Width();
  } else {
    request.Position = {r.Left, r.Bottom};
    request.OwnerHeight = r.Height();
  }
  HWND window = BarControl()->WindowHandle();
  // The position, and the parent rectangle below, are turned into screen coordinates.
  ClientToScreen(window, &request.Position);
  if (UseFlatFrame()) {
    TPoint topLeft = r.TopLeft(), bottomRight = r.BottomRight();
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    request.ParentRect = TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
  }
  // The submenu animates only when the mouse opened it, and it selects its first line only when
  // the keyboard did.
  request.Animate = FOpenedByMouse;
  request.SelectFirst = FOpensByKey;
  return request;
}

void TqvBarSubItemControl::Open() {
  TCustomqvBarSubItem* item = SubItem();
  TWeakRef window(BarControl());
  CancelTimerOf(this);
  TWeakRef self(this);
  // The item's handlers may free the window or this control, so both weak references are checked
  // before going on.
  item->DoPopup();
  item->DirectClick();
  if (!window || !self) return;
  RefreshSubMenu();
  TqvBarSubMenuRequest request = SubMenuRequest();
  // The flag is cleared once the request has read it, so a later open animates only if the mouse
  // sets it again.
  FOpenedByMouse = false;
  TCustomqvBarControl* shown = window->ShowSubMenu(request);
  // Its showing may have closed the menus or freed this control.
  if (!self || !window) return;
  FSubMenu = shown;
  if (!FSubMenu) return;
  // A control on a bar, or any flat control, repaints to show its open state.
  if (!InSubMenu()) Repaint();
  if (IsFlat()) Repaint();
}

void TqvBarSubItemControl::CloseUp(bool Immediately) {
  // A submenu line closes after a wait only when no other wait is pending, its window is alive and
  // the bar is not customizing.
  if (InSubMenu() && !Immediately && !Pending().Control && WindowAlive() && !BarControl()->IsCustomizing()) {
    StartPendingTimer(this, false);
    return;
  }
  // This is read before the base CloseUp runs.
  bool wasActive = IsActive();
  TqvBarItemControl::CloseUp(Immediately);
  CancelTimerOf(this);
  if (TCustomqvBarControl* subMenu = std::exchange(FSubMenu, nullptr).Get(); subMenu && WindowAlive())
    BarControl()->FreeSubMenu(subMenu);
  if (!InSubMenu()) Repaint();
  // The close pairs with the popup: a control that never opened stays quiet.
  if (wasActive && SubItem()) SubItem()->DoCloseUp();
}

void TqvBarSubItemControl::ControlActivate(bool ByMouse) {
  if (FSubMenu) {
    // An open submenu closes on activation only while customizing or in the standard style;
    // otherwise it stays open.
    if (BarControl()->IsCustomizing() || BarManager()->Style() == bmsStandard) CloseUp(true);
    return;
  }
  TWeakRef self(this);
  // This must be set before DropDown(true) so that SubMenuRequest sees it, and it is reset
  // afterwards.
  FOpensByKey = !ByMouse;
  DropDown(true);
  if (!self) return;
  FOpensByKey = false;
  // A window that did not select it on showing gets its first line now.
  if (ByMouse || !FSubMenu || FSubMenu->SelectedControl()) return;
  if (TqvBarItemLink* first = SubItem()->ItemLinks()->FirstSelectableLink()) FSubMenu->SetSelectedItem(first->Control());
}

void TqvBarSubItemControl::KeyDown(WORD Key) {
  // The right arrow key opens the submenu at once, and WantsKey claims it only inside a submenu.
  if (Key == VK_RIGHT) Execute(false);
}

bool TqvBarSubItemControl::WantsKey(WORD Key) const { return InSubMenu() && Key == VK_RIGHT; }

bool TqvBarSubItemControl::WantsDblClick() const { return !DesignTime() && TqvBarItemControl::WantsDblClick(); }

int TqvBarSubItemControl::CaptionMargin() const {
  if (IsFlat() && BarControl()->IsMainMenu()) return 8;
  // The margin is half the text height: for an "Ag" 16 pixels high, it is 8.
  return BarTextSize(BarControl(), "Ag").cy / 2;
}

int TqvBarSubItemControl::CalcHeight() const {
  int itemHeight = BarControl()->ItemHeight();
  if (InSubMenu()) return itemHeight + (IsFlat() ? 2 : 0);
  bool showCaption = SubItem() && SubItem()->ShowCaption();
  // A caption without a glyph is as high as an item. Otherwise the control takes the button size
  // across the bar, widened to the item height when a caption shows.
  if (!HasGlyph() && showCaption) return itemHeight;
  int across = OnRotatedBar() ? BarManager()->ButtonWidth() : BarManager()->ButtonHeight();
  return showCaption ? std::max(across, itemHeight) : across;
}

int TqvBarSubItemControl::CalcWidth() const {
  int itemHeight = BarControl()->ItemHeight();
  int text = BarTextWidth(BarControl(), GetCaption());
  // For a 60-pixel text and an item height of 20, the width is 103, or 112 under the flat style.
  if (InSubMenu()) return text + 2 * itemHeight + 3 + (IsFlat() ? 9 : 0);
  bool showCaption = SubItem() && SubItem()->ShowCaption();
  int width;
  if (!HasGlyph() && showCaption)
    width = text + 2 * CaptionMargin();
  else
    width = (showCaption ? text + 4 : 0) + (OnRotatedBar() ? BarManager()->ButtonHeight() : BarManager()->ButtonWidth());
  // Outside the main menu, half the item height is added as the room for the arrow that Draw
  // paints.
  if (!BarControl()->IsMainMenu()) width += itemHeight / 2;
  return width;
}

// A rotated bar swaps the run and the thickness.
int TqvBarSubItemControl::GetDefaultHeight() const { return OnRotatedBar() ? CalcWidth() : CalcHeight(); }

int TqvBarSubItemControl::GetDefaultWidth() const { return OnRotatedBar() ? CalcHeight() : CalcWidth(); }
