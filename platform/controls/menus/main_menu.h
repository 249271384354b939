#pragma once
// TMainMenu: a form's menu bar. SetFormMenu puts a main menu on a form
// (the bar appears in the form's frame, see menu_bar.h); the form's
// shortcuts reach its items through the menu keys (menu_keys.h).

#include <memory>

#include "platform/controls/menus/menu.h"

class TCustomForm;
class TMenuBar;

class TMainMenu : public TMenu {
  DECLARE_CLASS(TMainMenu, TMenu)
public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  // The form showing this menu as its bar, or null.
  TCustomForm* Form() const { return FForm; }
  TMenuBar* Bar() const { return FBar.get(); }

  void MenuChanged(TMenuItem* Source) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend void SetFormMenu(TCustomForm* Form, TMainMenu* Menu);

  TCustomForm* FForm = nullptr;
  std::unique_ptr<TMenuBar> FBar;
};

// Shows Menu as Form's menu bar, in place of the one it had; null takes the
// bar away. A menu moves from the form it was on.
void SetFormMenu(TCustomForm* Form, TMainMenu* Menu);
TMainMenu* FormMenu(const TCustomForm* Form);
