#pragma once
// TPopupMenu: a menu that pops up at a point, a control's context menu.
// Popup runs the menu's own modal loop and clicks the chosen item when the
// menu has closed.

#include "platform/controls/menus/menu.h"
#include "platform/controls/menus/menu_tracker.h"
#include "platform/core/events.h"
#include "platform/core/properties.h"

extern const TEnumInfo PopupAlignmentInfo;

class TPopupMenu : public TMenu {
  DECLARE_CLASS(TPopupMenu, TMenu)
public:
  explicit TPopupMenu(TComponent* AOwner);

  // Shows the menu at a screen point (its left, right or centre there, by
  // Alignment) and returns when it has closed.
  virtual void Popup(int X, int Y);
  TPoint PopupPoint() const { return FPopupPoint; }

  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  // Whether a control's context-menu request shows this menu by itself.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  // The component the menu was last shown for.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);

  TNotifyEvent OnPopup;

protected:
  // Fires OnPopup before the menu shows, so a handler can set the items up.
  virtual void DoPopup(TObject* Sender);
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  HWND OwnerWindow() const;

  TPoint FPopupPoint;
  TPopupAlignment FAlignment = paLeft;
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
};
