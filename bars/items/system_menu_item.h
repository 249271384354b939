#pragma once
// TSystemMenuSubItem: the item a parent's main menu bar carries first while
// its active MDI child is maximized. It shows the child's icon and opens the
// child's system menu, built into links each time it opens; its control
// closes the child (the default command) on a double click. It is a
// temporary item and users are never offered it.
// Unit qvBar.

#include "bars/items/item.h"
#include "bars/items/sub_item_control.h"
#include "platform/win/types.h"

class TSystemMenuSubItem : public TCustomqvBarSubItem {
  DECLARE_CLASS(TSystemMenuSubItem, TCustomqvBarSubItem)
public:
  explicit TSystemMenuSubItem(TComponent* AOwner);

  // The MDI child whose system menu it shows.
  HWND Child() const { return FChild; }
  void SetChild(HWND Value) { FChild = Value; }
  // Builds the links from the child's current system menu, then clicks.
  void DirectClick() override;

private:
  HWND FChild = nullptr;
};

class TSystemMenuSubItemControl : public TqvBarSubItemControl {
public:
  using TqvBarSubItemControl::TqvBarSubItemControl;
  TSystemMenuSubItem* SystemMenuItem() const;

  bool IsCustomizable() const override { return false; }
  bool CanSelect() const override;
  int GetDefaultHeight() const override;
  int GetDefaultWidth() const override;
  bool UseFlatFrame() const override { return false; }
  bool OpensSubMenu() const override { return false; }
  bool WantsDblClick() const override { return true; }
  // The child's small icon, stretched over the window's background.
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) override;
  // Closes the menus and runs the child's default system command.
  void DblClick() override;
};

// The links of Target rebuilt from Menu: separators start groups, submenus
// nest, and each command sends WM_SYSCOMMAND to Child. The former build's
// items are freed first.
void BuildLinksFromSystemMenu(TCustomqvBarSubItem* Target, HMENU Menu, HWND Child);
