#pragma once
// The customizing popup: the commands that act on one link while
// customizing (reset, delete, name, paint style, begin group, visible,
// most recently used), shown on a right click on the link.
//
// Its items are temporary and outlive it: a click closes the menus before
// the item's handler runs, so the handlers act on the link remembered for
// the whole process, never on the popup.
// Unit qvBar.

#include "bars/menus/links_popup.h"
#include "platform/gfx/geometry.h"

class TCustomqvBarControl;
class TqvBarEdit;
class TqvBarItem;
class TqvBarItemLink;
class TqvBarItemLinks;

class TqvBarCustomizingPopup : public TqvBarLinksPopup {
  DECLARE_CLASS(TqvBarCustomizingPopup, TqvBarLinksPopup)
public:
  // The commands, each item's Tag.
  enum TCommand {
    cmReset,
    cmDelete,
    cmName,
    cmDefaultStyle,
    cmTextOnlyAlways,
    cmTextOnlyInMenus,
    cmImageAndText,
    cmBeginGroup,
    cmVisible,
    cmMostRecentlyUsed,
  };

  // Makes the items (after freeing the temporary items nothing shows any
  // more), then the manager may change them.
  explicit TqvBarCustomizingPopup(TqvBarManager* ABarManager);
  ~TqvBarCustomizingPopup() override;

  // Acts on Link from now on: the items show its settings.
  void InitForLink(TqvBarItemLink* Link);
  // The item of a command, null when this popup does not offer it.
  TqvBarItem* CommandItem(TCommand Command) const;
  TqvBarEdit* NameEdit() const;

  // It shows while customizing, yet its own items work as a menu's.
  bool IsCustomizing() const override { return false; }
  void DoCloseUp() override;

  // A blank name was confirmed: the popup goes and the message shows once
  // the edit that confirmed it has finished with its key.
  void CloseForBlankName();

private:
  void CreateItems();
  void AddCommand(TqvBarItem* Item, TCommand Command, bool BeginGroup);
  void ClearDesignSelection();
};

// Shows the popup for Link at ScreenPoint; Control is the window the
// link is shown on.
void ShowCustomizingPopup(TCustomqvBarControl* Control, TqvBarItemLink* Link, TPoint ScreenPoint);
// The open popup and the link it acts on, or null.
TqvBarCustomizingPopup* CurrentCustomizingPopup();
TqvBarItemLink* CustomizingPopupItemLink();
// Link is going: the popup's commands no longer reach it.
void CustomizingPopupLinkDeleted(const TqvBarItemLink* Link);
