// An MDI parent's manager follows its active child: the child's main menu
// merges into the parent's main menu bar (while the child is maximized,
// always with AlwaysMerge, or by the program in OnMenuMerge), and a
// maximized child's system-menu item stands first on it.
// Unit qvBar.
#include <vector>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/items/system_menu_item.h"
#include "bars/customization/temporary_items.h"
#include "platform/controls/form.h"
#include "platform/controls/win_control.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/system_menu.h"
#include "platform/win/window.h"

namespace {
// Puts the bar's lock back as it was, whatever happens in between.
class TBarLockGuard {
public:
  explicit TBarLockGuard(TqvBar* Bar) : FBar(Bar), FWasLocked(Bar && Bar->UpdateLocked()) {}
  ~TBarLockGuard() {
    if (FBar) FBar->SetUpdateLocked(FWasLocked);
  }
  TBarLockGuard(const TBarLockGuard&) = delete;
  TBarLockGuard& operator=(const TBarLockGuard&) = delete;

private:
  TqvBar* FBar;
  bool FWasLocked;
};

bool IsSystemMenuLink(TqvBarItemLink* Link) { return dynamic_cast<TSystemMenuSubItem*>(Link->Item()) != nullptr; }
}  // namespace

HWND TqvBarManager::ActiveMDIChild() const {
  HWND client = FOwnerForm ? FOwnerForm->ClientHandle() : nullptr;
  return client ? HandleFromParam<HWND>(uintptr_t(SendMessage(client, WM_MDIGETACTIVE, 0, 0))) : nullptr;
}

void TqvBarManager::MDIChildChange() {
  HWND active = ActiveMDIChild();
  bool wasMaximized = FMDIChildMaximized;
  FMDIChildMaximized = active && IsZoomed(active);
  TqvBar* menu = MainMenuBar();
  {
    TBarLockGuard lock(menu);
    if (active == FLastMDIChild) {
      if (wasMaximized != FMDIChildMaximized) ChildChange(active, FMDIChildMaximized, FAlwaysMerge, false);
    } else {
      ChildChange(FLastMDIChild, false, false, true);
      ChildChange(active, true, false, false);
    }
  }
  FLastMDIChild = active;
  // Links came and went under the lock, and the caption buttons follow the
  // maximized state: the window shows the outcome (unless still locked).
  menu = MainMenuBar();
  if (menu && menu->Control())
    if (auto* window = dynamic_cast<TqvBarControl*>(menu->Control()->Window())) window->RebuildBar();
}

void TqvBarManager::ChildChange(HWND Child, bool Activate, bool SkipMerge, bool KeepLocked) {
  TqvBar* menu = MainMenuBar();
  auto* childForm = dynamic_cast<TCustomForm*>(FindControl(Child));
  if (!menu || !Child || !childForm) return;
  const bool keptLock = menu->UpdateLocked();
  TqvBarItemLinks* links = menu->ItemLinks();
  if (Activate && IsZoomed(Child) && GetSystemMenu(Child, false)) {
    menu->SetUpdateLocked(true);
    FreeUnusedTemporaryItems();
    auto* item = new TSystemMenuSubItem(FOwnerForm);
    item->SetChild(Child);
    AddTemporaryItem(item);
    static_cast<TqvBarItemLink*>(links->Insert(0))->SetItem(item);
  } else if (!Activate && links->Count() > 0 && IsSystemMenuLink(links->Items(0))) {
    menu->SetUpdateLocked(true);
    links->Delete(0);
    FreeUnusedTemporaryItems();
  }
  if (SkipMerge) return;
  TqvBarManager* childManager = TqvBarManagerList::ByForm(childForm);
  TqvBar* childMenu = childManager ? childManager->MainMenuBar() : nullptr;
  if (!childMenu) return;
  if (Activate) {
    if (!FAlwaysMerge && !IsZoomed(Child)) return;
    FChildMenuVisible = childMenu->Visible();
    if (OnMenuMerge) {
      OnMenuMerge(this, childManager, true);
    } else {
      menu->SetUpdateLocked(true);
      TqvBarItemLinks* childLinks = childMenu->ItemLinks();
      for (int i = 0; i < childLinks->VisibleItemCount(); ++i) links->Add()->Assign(childLinks->VisibleItems(i));
      menu->SetUpdateLocked(keptLock);
    }
    childMenu->SetVisible(false);
    return;
  }
  menu->SetUpdateLocked(true);
  std::vector<TqvBarItemLink*> merged;
  for (int i = 0; i < links->VisibleItemCount(); ++i)
    if (TqvBarItem* item = links->VisibleItems(i)->Item(); item && item->BarManager() == childManager)
      merged.push_back(links->VisibleItems(i));
  for (auto link = merged.rbegin(); link != merged.rend(); ++link) links->Delete((*link)->Index());
  if (!KeepLocked) menu->SetUpdateLocked(keptLock);
  if (OnMenuMerge) OnMenuMerge(this, childManager, false);
  if (!FAlwaysMerge && !childMenu->Visible()) childMenu->SetVisible(FChildMenuVisible);
}
