/*
 * Implements a context menu that fires OnPopup, runs the tracker's modal loop at a point and
 * clicks the chosen item afterwards. The popup component is watched through free notification, so
 * a destroyed component is forgotten.
 */
#include "platform/controls/menus/popup_menu.h"

#include "platform/controls/form.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_keys.h"
#include "platform/core/properties.h"
#include "platform/win/focus.h"

// The names follow the enum's order: paLeft, paRight, paCenter.
const TEnumInfo PopupAlignmentInfo{"paLeft", "paRight", "paCenter"};

IMPLEMENT_COMPONENT(TPopupMenu, TMenu, [](TMetaClass& cls) {
  TPropertyBuilder<TPopupMenu> p(cls);
  p.Enum("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment, PopupAlignmentInfo, paLeft);
  p.Bool("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true);
  p.Event("OnPopup", &TPopupMenu::OnPopup);
});

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) { InstallMenuKeys(); }

void TPopupMenu::Popup(int X, int Y) {
  FPopupPoint = {X, Y};
  DoPopup(this);
  // The loop answers null when the menu closed without a choice or another menu was open. The item
  // is clicked only after the menu has gone.
  TMenuItem* chosen = TMenuTracker::TrackPopup(Items(), Images(), OwnerWindow(), FPopupPoint, FAlignment);
  if (chosen) chosen->Click();
}

void TPopupMenu::DoPopup(TObject* Sender) {
  if (OnPopup) OnPopup(Sender);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  // The old component is unregistered before the new one registers, so only the current component
  // notifies this menu.
  if (FPopupComponent == Value) return;
  if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = Value;
  if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

// The menu stays above the form it was shown for.
HWND TPopupMenu::OwnerWindow() const {
  auto* control = dynamic_cast<TControl*>(FPopupComponent);
  // Falls back to the active window when there is no control, no parent form, or a form without a
  // handle yet.
  TCustomForm* form = control ? GetParentForm(control) : nullptr;
  return form && form->HandleAllocated() ? form->Handle() : GetActiveWindow();
}
