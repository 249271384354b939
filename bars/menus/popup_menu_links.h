#pragma once
// Popup-menu links attach a popup menu to a control of the manager's form:
// a right click on the control or the context-menu key pops it, and its
// items' shortcuts work while the control has the focus. The manager owns
// the collection and is told when a linked control or menu goes.
// Unit qvBar.

#include "bars/types.h"
#include "platform/core/actions.h"
#include "platform/core/collection.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

class TControl;
class TWinControl;
class TqvBarPopupMenu;
class TqvBarPopupMenuLink;

// X and Y are relative to the link's control, (-1, -1) from the keyboard.
using TqvBarPopupMenuLinkActionEvent =
    TEvent<void(TqvBarPopupMenuLink* Sender, int& X, int& Y, bool ClickedByMouse, bool& AllowPopup)>;

class TqvBarPopupMenuLink : public TCollectionItem {
  DECLARE_CLASS(TqvBarPopupMenuLink, TCollectionItem)
public:
  explicit TqvBarPopupMenuLink(TCollection* Collection);
  void Assign(TPersistent* Source) override;

  TqvBarManager* BarManager() const;
  TWinControl* Control() const { return FControl; }
  // A control that is not on the manager's owner form is stored as none.
  void SetControl(TWinControl* Value);
  TqvBarPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TqvBarPopupMenu* Value);

  // A right click (ClickedByMouse, Point in Window's client coordinates) or
  // the context-menu key (Point is the caret) in Window; true when taken.
  bool PopupAt(HWND Window, TPoint Point, bool ClickedByMouse);
  bool HandleShortCut(TShortCut ShortCut);

  TqvBarPopupMenuLinkActionEvent OnAction;

private:
  friend class TqvBarPopupMenuLinks;
  // The manager was told the component went.
  void Forget(TComponent* AComponent);
  // OnAction's answer: whether the menu may pop; X and Y may move.
  bool AllowsPopup(int& X, int& Y, bool ClickedByMouse);

  TWinControl* FControl = nullptr;
  TqvBarPopupMenu* FPopupMenu = nullptr;
};

class TqvBarPopupMenuLinks : public TCollection {
  DECLARE_CLASS(TqvBarPopupMenuLinks, TCollection)
public:
  explicit TqvBarPopupMenuLinks(TqvBarManager* ABarManager);

  TqvBarManager* BarManager() const { return FBarManager; }
  TqvBarPopupMenuLink* Items(int Index) const;
  TqvBarPopupMenuLink* Add();
  // Every link that names AComponent lets go of it.
  void ComponentRemoved(TComponent* AComponent);

private:
  TqvBarManager* FBarManager;
};
