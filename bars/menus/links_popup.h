#pragma once
// A submenu window that owns the links it shows, made for one showing of a
// popup of the bars' own (the toolbars and customizing popups). Its links
// are never customized.
// Unit qvBar.

#include "bars/menus/submenu_window.h"
#include "platform/core/object.h"

class TqvBarItemLinks;

class TqvBarLinksPopup : public TqvBarSubMenuControl {
  DECLARE_CLASS(TqvBarLinksPopup, TqvBarSubMenuControl)
public:
  explicit TqvBarLinksPopup(TqvBarManager* ABarManager);
  ~TqvBarLinksPopup() override;

  TqvBarItemLinks* Links() const { return FLinks.get(); }
  bool CanCustomizeLinks() const override { return false; }

private:
  TOwned<TqvBarItemLinks> FLinks;
};
