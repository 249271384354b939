#pragma once
// TqvBarContainerItemControl: the control of a container or list item. In a
// submenu its own link is only seen while customizing; on a bar it opens a
// submenu of the links the item makes.
// Unit qvBar.

#include "bars/items/sub_item_control.h"

class TCustomqvBarContainerItem;

class TqvBarContainerItemControl : public TqvBarSubItemControl {
public:
  using TqvBarSubItemControl::TqvBarSubItemControl;

  TCustomqvBarContainerItem* ContainerItem() const;

  std::string GetCaption() const override;
  bool OpensSubMenu() const override;
  void RefreshSubMenu() override;
  void CloseUp(bool Immediately) override;
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) override;

protected:
  // On a bar its submenu is the container's own kind.
  TqvBarSubMenuRequest SubMenuRequest() const override;

private:
  bool FLinksListed = false;
};
