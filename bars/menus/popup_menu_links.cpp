// A control's popup menu through the manager's popup-menu links: the
// pointer's or the caret's point, the control's own context-popup handler
// first, the link's OnAction, then the menu.
// Unit qvBar.
#include "bars/menus/popup_menu_links.h"

#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/controls/win_control.h"
#include "platform/core/properties.h"
#include "platform/win/caret.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

void PopupMenuLinkProperties(TMetaClass& cls) {
  using T = TqvBarPopupMenuLink;
  TPropertyBuilder<T> b(cls);
  // Streamed values pass through SetControl and SetPopupMenu, so loading applies the same form
  // check and free notifications.
  b.Reference<TWinControl>("Control", &T::Control, &T::SetControl);
  b.Reference<TqvBarPopupMenu>("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
  b.Event("OnAction", &T::OnAction);
}

// The class library keeps a control's context-popup notification for its
// own message handling; the links raise it the same way.
struct TContextPopupAccess : TControl {
  using TControl::DoContextPopup;
};

// DoContextPopup is protected; the member pointer taken through the derived struct lets it be
// called on any TControl.
void NotifyContextPopup(TControl* Control, TPoint MousePos, bool& Handled) {
  (Control->*(&TContextPopupAccess::DoContextPopup))(MousePos, Handled);
}

// The keyboard's point: the caret when the window shows it, else its corner.
TPoint CaretPoint(HWND Window) {
  // If Window does not own the caret, the point stays (0, 0), the window's corner.
  TPoint point{0, 0};
  if (GetCaretOwner() == Window) GetCaretPos(&point);
  return point;
}

}  // namespace

IMPLEMENT_COLLECTION_ITEM(TqvBarPopupMenuLink, TCollectionItem, &PopupMenuLinkProperties);
IMPLEMENT_ABSTRACT(TqvBarPopupMenuLinks, TCollection, nullptr);

TqvBarPopupMenuLink::TqvBarPopupMenuLink(TCollection* Collection) : TCollectionItem(Collection) {}

TqvBarManager* TqvBarPopupMenuLink::BarManager() const {
  // A link outside a collection has no manager.
  auto* links = static_cast<TqvBarPopupMenuLinks*>(Collection());
  return links ? links->BarManager() : nullptr;
}

void TqvBarPopupMenuLink::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvBarPopupMenuLink*>(Source);
  // Sources other than a link go to the base class Assign.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The copy goes through the setters, so the form check and free notifications apply to it.
  SetControl(source->FControl);
  SetPopupMenu(source->FPopupMenu);
}

void TqvBarPopupMenuLink::SetControl(TWinControl* Value) {
  TqvBarManager* manager = BarManager();
  // A control is dropped when there is no manager or when it sits on another form. For example, a
  // link whose collection has no manager always stores null.
  if (Value && (!manager || GetParentForm(Value) != manager->OwnerForm())) Value = nullptr;
  FControl = Value;
  // The manager is told when the control is freed, and ComponentRemoved then clears it from every
  // link.
  if (Value) Value->FreeNotification(manager);
}

void TqvBarPopupMenuLink::SetPopupMenu(TqvBarPopupMenu* Value) {
  FPopupMenu = Value;
  // Without a manager, the menu is still stored but no free notification is registered.
  if (Value && BarManager()) Value->FreeNotification(BarManager());
}

void TqvBarPopupMenuLink::Forget(TComponent* AComponent) {
  if (AComponent == FControl) FControl = nullptr;
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
}

bool TqvBarPopupMenuLink::AllowsPopup(int& X, int& Y, bool ClickedByMouse) {
  // The default answer is whether a menu is set. OnAction may reverse it either way and move X and
  // Y.
  bool allow = FPopupMenu != nullptr;
  if (OnAction.Assigned()) OnAction(this, X, Y, ClickedByMouse, allow);
  return allow;
}

bool TqvBarPopupMenuLink::PopupAt(HWND Window, TPoint Point, bool ClickedByMouse) {
  HWND control = FControl->Handle();
  TPoint local = Point;
  // Point arrives in Window's client coordinates; from here on it is in the control's.
  MapWindowPoints(Window, control, &local, 1);
  bool handled = false;
  // From the keyboard, the control's handler gets (-1, -1) instead of the caret point.
  NotifyContextPopup(FControl, ClickedByMouse ? local : TPoint{-1, -1}, handled);
  // A control that handles its own context popup counts as taken, and neither OnAction nor the
  // menu runs.
  if (handled) return true;
  // A refusal returns false, so the manager tries the next link for the same control.
  if (!AllowsPopup(local.X, local.Y, ClickedByMouse)) return false;
  // OnAction may have let go of the menu.
  if (!FPopupMenu) return true;
  if (IsWindowEnabled(Window)) SetFocus(Window);
  // The point, possibly moved by OnAction, goes from the control's client coordinates to screen
  // coordinates for Popup.
  ClientToScreen(control, &local);
  FPopupMenu->Popup(local.X, local.Y);
  return true;
}

bool TqvBarPopupMenuLink::HandleShortCut(TShortCut ShortCut) {
  // (-1, -1) with ClickedByMouse false tells OnAction the request is not a click, so it can also
  // block shortcuts.
  int x = -1;
  int y = -1;
  return AllowsPopup(x, y, false) && FPopupMenu && FPopupMenu->HandleShortCut(ShortCut);
}

// --- the collection ------------------------------------------------------------

TqvBarPopupMenuLinks::TqvBarPopupMenuLinks(TqvBarManager* ABarManager)
    : TCollection(TqvBarPopupMenuLink::StaticClass(), ABarManager), FBarManager(ABarManager) {}

TqvBarPopupMenuLink* TqvBarPopupMenuLinks::Items(int Index) const {
  return static_cast<TqvBarPopupMenuLink*>(TCollection::Items(Index));
}

TqvBarPopupMenuLink* TqvBarPopupMenuLinks::Add() { return static_cast<TqvBarPopupMenuLink*>(TCollection::Add()); }

void TqvBarPopupMenuLinks::ComponentRemoved(TComponent* AComponent) {
  // Every link is checked, since several links may name the same control or menu.
  for (int i = 0; i < Count(); ++i) Items(i)->Forget(AComponent);
}

// --- the manager's side --------------------------------------------------------

bool TqvBarManager::PopupFromLinks(TControl* Control, HWND Window, TPoint Point) {
  if (IsDesigning() || !Control) return false;
  // The context-menu key gives X = -1; a right click gives a screen point.
  bool clickedByMouse = Point.X != -1;
  MSG pending;
  for (int i = 0; i < FPopupMenuLinks->Count(); ++i) {
    TqvBarPopupMenuLink* link = FPopupMenuLinks->Items(i);
    if (link->Control() != Control) continue;
    // Once a link matches, the pending WM_CONTEXTMENU for Window is taken off the queue.
    PeekMessage(&pending, Window, WM_CONTEXTMENU, WM_CONTEXTMENU, PM_REMOVE);
    TPoint point = Point;
    if (clickedByMouse)
      ScreenToClient(Window, &point);
    else
      point = CaretPoint(Window);
    // The first link that takes the request ends the search; a link that refuses lets later links
    // for the same control try.
    if (link->PopupAt(Window, point, clickedByMouse)) return true;
  }
  return false;
}

bool TqvBarManager::ShortCutFromLinks(TControl* Control, TShortCut ShortCut) {
  if (!Control) return false;
  for (int i = 0; i < FPopupMenuLinks->Count(); ++i) {
    TqvBarPopupMenuLink* link = FPopupMenuLinks->Items(i);
    // Shortcuts also stop at the first link of this control that handles them.
    if (link->Control() == Control && link->HandleShortCut(ShortCut)) return true;
  }
  return false;
}
