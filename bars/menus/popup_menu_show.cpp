// Showing a popup menu: modes cancelled, the submenu window made for the
// links at the point, and, unless the menu is a button's drop-down, a loop
// of its own until the menu closes.
// Unit qvBar.
#include <utility>

#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "bars/menus/submenu_window.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/form.h"
#include "platform/controls/win_control.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"

TqvBarSubMenuControl* TqvBarPopupMenu::SubMenuControl() const {
  return FItemLinks ? dynamic_cast<TqvBarSubMenuControl*>(FItemLinks->BarControl()) : nullptr;
}

TqvBarItem* TqvBarPopupMenu::DropDownOwnerItem() const {
  TqvBarSubMenuControl* window = SubMenuControl();
  TqvBarItemControl* owner = window ? window->OwnerControl() : nullptr;
  return owner ? owner->Item() : nullptr;
}

void TqvBarPopupMenu::PopupEx(int X, int Y, const TRect& OwnerRect, bool Animate, int FlipHeight, int FlipWidth) {
  FExtras = {OwnerRect, Animate, FlipHeight, FlipWidth};
  Popup(X, Y);
}

void TqvBarPopupMenu::CancelModes() {
  auto* form = dynamic_cast<TCustomForm*>(Owner());
  if (!form && FBarManager) form = FBarManager->OwnerForm();
  if (form) form->SendCancelMode(nullptr);
  if (HWND capture = GetCapture()) {
    SendMessage(capture, CM_CANCELMODE, 0, 0);
    ReleaseCapture();
  }
}

TqvBarSubMenuControl* TqvBarPopupMenu::CreateSubMenu(int X, int Y, const TPopupExtras& Extras) {
  TqvBarSubMenuControl* window = FItemLinks->CreateBarControl();
  window->SetParentRect(Extras.OwnerRect);
  window->SetOwnerWidth(Extras.FlipWidth);
  window->SetOwnerHeight(Extras.FlipHeight);
  auto* owner = dynamic_cast<TWinControl*>(Owner());
  if (owner && owner->HandleAllocated()) window->SetOwnerWindow(owner->Handle());
  window->SetOwnFont(FOwnFont.OwnHandle());
  window->SetPopupBarSize(FBarSize);
  window->OnPaintBar = TEvent<void(TObject*, TCanvas*, const TRect&)>(this, &TqvBarPopupMenu::PaintBar);
  window->OnCloseUp = TNotifyEvent(this, &TqvBarPopupMenu::CloseUp);
  window->OnPopup = TNotifyEvent(this, &TqvBarPopupMenu::DoPopup);
  window->SetAnimate(Extras.Animate);
  window->SetBounds(X, Y, window->Width(), window->Height());
  return window;
}

void TqvBarPopupMenu::Popup(int X, int Y) {
  TPopupExtras extras = std::exchange(FExtras, TPopupExtras{});
  if (SubMenuControl()) return;
  CancelModes();
  CreateSubMenu(X, Y, extras)->ShowSubMenu();
  if (!FAsDropDown) RunLoop();
}

// A menu closed by a hook or a sent message leaves the loop waiting in
// GetMessage; the loop's own wake-up lets it see the close.
void TqvBarPopupMenu::CloseUp(TObject* Sender) {
  FShowing = false;
  if (FLoopAlive) PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
  if (!ComponentState().Contains(csDestroying) && OnCloseUp.Assigned()) OnCloseUp(this);
}

void TqvBarPopupMenu::DoPopup(TObject* Sender) {
  FShowing = true;
  if (OnPopup.Assigned()) OnPopup(this);
}

void TqvBarPopupMenu::PaintBar(TObject* Sender, TCanvas* Canvas, const TRect& R) { DoPaintBar(Canvas, R); }

// Commands posted meanwhile would reach a form that thinks no menu is open.
// A message taken once the menu has closed (the click that closed it) is
// left for the caller's loop.
void TqvBarPopupMenu::RunLoop() {
  bool alive = true;
  FLoopAlive = &alive;
  // Cleared however the loop ends, unless the menu went with it.
  struct TForgetLoop {
    bool& Alive;
    bool*& Pointer;
    ~TForgetLoop() {
      if (Alive) Pointer = nullptr;
    }
  } forget{alive, FLoopAlive};
  MSG message;
  while (alive && FShowing) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // The program ends: the menu closes before the quit goes on outward.
      if (TqvBarSubMenuControl* window = SubMenuControl()) window->HideAll();
      PostQuitMessage(int(message.wParam));
      break;
    }
    if (!alive || !FShowing) {
      if (message.hwnd || message.message != WM_NULL)
        PostMessage(message.hwnd, message.message, message.wParam, message.lParam);
      break;
    }
    if (message.message == WM_COMMAND) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}
