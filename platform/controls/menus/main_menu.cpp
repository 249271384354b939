/*
 * Keeps the registry of main menus shown as form bars. AttachedMenus lists the attached menus, and
 * SetFormMenu adds a menu to it or removes one, creating or dropping the menu's TMenuBar and the
 * form's free notification at the same time.
 */
#include "platform/controls/menus/main_menu.h"

#include <algorithm>
#include <vector>

#include "platform/controls/form.h"
#include "platform/controls/menus/menu_bar.h"
#include "platform/controls/menus/menu_keys.h"

IMPLEMENT_COMPONENT(TMainMenu, TMenu, nullptr);

namespace {
std::vector<TMainMenu*>& AttachedMenus() {
  static std::vector<TMainMenu*> menus;
  return menus;
}
}  // namespace

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() {
  // Detaching takes this menu out of the registry before it is destroyed, so FormMenu cannot
  // answer it afterwards.
  if (FForm) SetFormMenu(FForm, nullptr);
}

void TMainMenu::MenuChanged(TMenuItem* Source) {
  if (FBar) FBar->Repaint();
}

void TMainMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  // The form is going away, so the bar and the registry entry that point at it are dropped.
  if (Operation == opRemove && AComponent == FForm) SetFormMenu(FForm, nullptr);
}

TMainMenu* FormMenu(const TCustomForm* Form) {
  if (!Form) return nullptr;
  for (TMainMenu* menu : AttachedMenus())
    if (menu->Form() == Form) return menu;
  return nullptr;
}

void SetFormMenu(TCustomForm* Form, TMainMenu* Menu) {
  // This also covers Menu already being on Form, which returns at once.
  TMainMenu* former = FormMenu(Form);
  if (former == Menu) return;
  // A menu lives on one form at a time, so it first leaves the form it is on.
  if (Menu && Menu->FForm) SetFormMenu(Menu->FForm, nullptr);
  auto& menus = AttachedMenus();
  if (former) {
    menus.erase(std::remove(menus.begin(), menus.end(), former), menus.end());
    // Destroying the bar gives the form window back its former procedure.
    former->FBar.reset();
    former->FForm->RemoveFreeNotification(former);
    former->FForm = nullptr;
  }
  if (!Menu) return;
  InstallMenuKeys();
  menus.push_back(Menu);
  Menu->FForm = Form;
  Form->FreeNotification(Menu);
  Menu->FBar = std::make_unique<TMenuBar>(Menu);
  // Without a handle the bar is created but not attached here.
  if (Form->HandleAllocated()) Menu->FBar->Attach(Form->Handle(), true);
}
