#pragma once
// TqvBarSubItemControl: an item that opens a submenu. Hovering opens and
// closes submenus after 400 ms; one such wait exists in the process, and
// starting one replaces the former.
// Unit qvBar.

#include "bars/windows/link_window.h"
#include "bars/items/item_control.h"

class TCustomqvBarSubItem;

class TqvBarSubItemControl : public TqvBarItemControl {
public:
  using TqvBarItemControl::TqvBarItemControl;
  // Cancels its wait and frees its open submenu unless the item is going.
  ~TqvBarSubItemControl() override;

  TCustomqvBarSubItem* SubItem() const;
  // Set by the window when the mouse selects or presses the control,
  // cleared when the keyboard selects it; the submenu then animates.
  bool OpenedByMouse() const { return FOpenedByMouse; }
  void SetOpenedByMouse(bool Value) { FOpenedByMouse = Value; }
  virtual TCustomqvBarControl* GetSubMenuControl() const { return FSubMenu.Get(); }
  // The window it opens, held before it shows: a handler its first paint
  // runs may close the menus, which then close it too.
  void HoldSubMenu(TCustomqvBarControl* Window) { FSubMenu = Window; }
  // Lets the item's links take what the submenu shows before it opens.
  virtual void RefreshSubMenu() {}
  virtual int CalcHeight() const;
  virtual int CalcWidth() const;
  virtual bool ShowsArrow() const { return true; }

  void GlyphChanged() override { RebuildBar(); }
  bool FiresItemClick() const override { return false; }
  void DropDown(bool Immediately) override;
  void CloseUp(bool Immediately) override;
  void ControlActivate(bool ByMouse) override;
  void KeyDown(WORD Key) override;
  bool WantsKey(WORD Key) const override;
  bool WantsDblClick() const override;
  int GetDefaultHeight() const override;
  int GetDefaultWidth() const override;
  TCustomqvBarControl* GetChildSubMenu() const override { return GetSubMenuControl(); }
  bool ClosesMenusOnClick() const override { return false; }
  bool OpensSubMenu() const override { return true; }
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) override;
  bool DrawsInsideMenuLine() const override { return true; }

protected:
  // The caption's margins on a bar when no glyph is shown.
  int CaptionMargin() const;
  // Where and how its submenu opens.
  virtual TqvBarSubMenuRequest SubMenuRequest() const;

private:
  // Whether its own submenu may open now: not before drop-down mode on a bar.
  bool MayOpenOnBar() const;
  void Open();
  bool DesignTime() const;

  TWeakRef<TCustomqvBarControl> FSubMenu;
  bool FOpenedByMouse = false;
  // Activated from the keyboard: its submenu opens with the first line selected.
  bool FOpensByKey = false;
};

// The submenu the mouse entered keeps its owner open.
void CancelPendingSubItemTimer();
// The control whose submenu waits to open or close, or null.
TqvBarItemControl* PendingSubItemControl();
