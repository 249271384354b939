/*
 * Keeps menus as item vectors in the window system's Menus map, keyed by handles taken from a
 * counter. Every call first resolves the handle. Item calls then find the item by position or by
 * command identifier through FindItem, which answers the menu that actually holds it, possibly a
 * submenu. Reads and writes of fields go through CopyFields under an fMask, so AppendMenu and
 * InsertMenuItem build items the same way SetMenuItemInfo changes them.
 */
#include "platform/win/menu_model.h"

#include <algorithm>

#include "platform/win/window_system.h"

namespace {

// Without a window system, every handle reads as stale.
TMenuRecord* FindMenu(HMENU Menu) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys || !Menu) return nullptr;
  auto it = sys->Menus.find(Menu);
  return it == sys->Menus.end() ? nullptr : &it->second;
}

// Where an item lies: the record holding it and the item's index there. A null Menu means the item
// was not found.
struct TItemPlace {
  TMenuRecord* Menu = nullptr;
  size_t Index = 0;
};

// The item by position, or the first with the identifier, submenus searched
// depth first as the platform does.
TItemPlace FindItem(HMENU Menu, UINT Item, bool ByPosition) {
  TMenuRecord* menu = FindMenu(Menu);
  if (!menu) return {};
  // A position counts only in Menu itself, never in its submenus.
  if (ByPosition) return Item < menu->Items.size() ? TItemPlace{menu, Item} : TItemPlace{};
  for (size_t i = 0; i < menu->Items.size(); ++i) {
    const MENUITEMINFO& item = menu->Items[i];
    // Separators and popup items are never matched by identifier. A submenu is searched where it
    // stands, before any later items of this menu.
    if (!item.hSubMenu && !(item.fType & MFT_SEPARATOR) && item.wID == Item) return {menu, i};
    if (item.hSubMenu)
      if (TItemPlace inner = FindItem(item.hSubMenu, Item, false); inner.Menu) return inner;
  }
  return {};
}

void CopyFields(const MENUITEMINFO& From, MENUITEMINFO& To, UINT Mask) {
  if (Mask & MIIM_STATE) To.fState = From.fState;
  if (Mask & MIIM_ID) To.wID = From.wID;
  if (Mask & MIIM_SUBMENU) To.hSubMenu = From.hSubMenu;
  if (Mask & MIIM_CHECKMARKS) {
    To.hbmpChecked = From.hbmpChecked;
    To.hbmpUnchecked = From.hbmpUnchecked;
  }
  // MIIM_TYPE carries both the type and the text, so it copies fType together with MIIM_FTYPE, and
  // the text together with MIIM_STRING.
  if (Mask & (MIIM_TYPE | MIIM_FTYPE)) To.fType = From.fType;
  if (Mask & MIIM_DATA) To.dwItemData = From.dwItemData;
  if (Mask & (MIIM_TYPE | MIIM_STRING)) To.dwTypeData = From.dwTypeData;
  if (Mask & MIIM_BITMAP) To.hbmpItem = From.hbmpItem;
}

// The MF_ flags of an item's state.
UINT StateFlags(const MENUITEMINFO& Item) {
  // MFS_GRAYED is 0x0003, so a grayed item reports both MF_GRAYED and MF_DISABLED. MFS_DEFAULT,
  // MFT_SEPARATOR and MFT_BITMAP equal their MF_ counterparts, so they pass through unchanged.
  UINT flags = Item.fState & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
  if (Item.hSubMenu) flags |= MF_POPUP;
  return flags | (Item.fType & (MFT_SEPARATOR | MFT_BITMAP));
}

bool Remove(HMENU Menu, UINT Item, UINT Flags, bool DestroySubmenu) {
  TItemPlace place = FindItem(Menu, Item, Flags & MF_BYPOSITION);
  if (!place.Menu) return false;
  // The submenu handle is read before the erase, which invalidates references into Items.
  HMENU submenu = place.Menu->Items[place.Index].hSubMenu;
  place.Menu->Items.erase(place.Menu->Items.begin() + ptrdiff_t(place.Index));
  if (DestroySubmenu && submenu) DestroyMenu(submenu);
  return true;
}

}  // namespace

HMENU CreatePopupMenu() {
  // Handles count up from 1 and are not reused, so a destroyed menu's handle stays stale; 0 is not
  // handed out.
  static uintptr_t lastMenu = 0;
  HMENU menu = HandleFromParam<HMENU>(++lastMenu);
  WindowSystem().Menus.emplace(menu, TMenuRecord{});
  return menu;
}

bool DestroyMenu(HMENU Menu) {
  TMenuRecord* menu = FindMenu(Menu);
  if (!menu) return false;
  // The items are moved out and the record is erased before recursing. As a result, a submenu that
  // leads back to Menu finds it gone, and the recursion ends.
  std::vector<MENUITEMINFO> items = std::move(menu->Items);
  WindowSystem().Menus.erase(Menu);
  for (const MENUITEMINFO& item : items)
    if (item.hSubMenu) DestroyMenu(item.hSubMenu);
  return true;
}

bool IsMenu(HMENU Menu) { return FindMenu(Menu) != nullptr; }

int GetMenuItemCount(HMENU Menu) {
  TMenuRecord* menu = FindMenu(Menu);
  return menu ? int(menu->Items.size()) : -1;
}

bool GetMenuItemInfo(HMENU Menu, UINT Item, bool ByPosition, MENUITEMINFO* Info) {
  TItemPlace place = FindItem(Menu, Item, ByPosition);
  // Info->fMask chooses the fields that are filled; the other fields of *Info keep their values.
  if (!place.Menu || !Info) return false;
  CopyFields(place.Menu->Items[place.Index], *Info, Info->fMask);
  return true;
}

bool SetMenuItemInfo(HMENU Menu, UINT Item, bool ByPosition, const MENUITEMINFO& Info) {
  TItemPlace place = FindItem(Menu, Item, ByPosition);
  if (!place.Menu) return false;
  // Only the fields named in Info.fMask change. By identifier, the item may lie in a submenu.
  CopyFields(Info, place.Menu->Items[place.Index], Info.fMask);
  return true;
}

bool InsertMenuItem(HMENU Menu, UINT Item, bool ByPosition, const MENUITEMINFO& Info) {
  TMenuRecord* menu = FindMenu(Menu);
  if (!menu) return false;
  size_t index = menu->Items.size();
  // By position, the index is clamped, so UINT(-1) or any large value appends. By identifier, the
  // item must be in Menu itself; an item found only in a submenu, or none at all, also leads to an
  // append.
  if (ByPosition) index = std::min<size_t>(Item, index);
  else if (TItemPlace place = FindItem(Menu, Item, false); place.Menu == menu) index = place.Index;
  MENUITEMINFO item;
  // The new item starts from the defaults and takes only the masked fields. For example, without
  // MIIM_ID its wID stays 0.
  CopyFields(Info, item, Info.fMask);
  menu->Items.insert(menu->Items.begin() + ptrdiff_t(index), item);
  return true;
}

bool AppendMenu(HMENU Menu, UINT Flags, uintptr_t IdNewItem, const std::string& Text) {
  MENUITEMINFO item;
  item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
  // MF_STRING is 0, so any Flags without MF_SEPARATOR give a string item.
  item.fType = Flags & MF_SEPARATOR ? MFT_SEPARATOR : MFT_STRING;
  item.fState = Flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  if (Flags & MF_POPUP) {
    item.hSubMenu = HandleFromParam<HMENU>(IdNewItem);
    // A popup's IdNewItem must be a live menu, else nothing is appended.
    if (!IsMenu(item.hSubMenu)) return false;
  } else {
    item.wID = UINT(IdNewItem);
  }
  if (!(Flags & MF_SEPARATOR)) item.dwTypeData = Text;
  return InsertMenuItem(Menu, UINT(-1), true, item);
}

bool RemoveMenu(HMENU Menu, UINT Item, UINT Flags) { return Remove(Menu, Item, Flags, false); }

bool DeleteMenu(HMENU Menu, UINT Item, UINT Flags) { return Remove(Menu, Item, Flags, true); }

int EnableMenuItem(HMENU Menu, UINT Item, UINT Enable) {
  TItemPlace place = FindItem(Menu, Item, Enable & MF_BYPOSITION);
  if (!place.Menu) return -1;
  UINT& state = place.Menu->Items[place.Index].fState;
  // Only the grayed and disabled bits are swapped, and checked and default stay. For example,
  // MF_CHECKED|MF_GRAYED with MF_ENABLED becomes MF_CHECKED and answers 1.
  UINT former = state & (MF_GRAYED | MF_DISABLED);
  state = (state & ~UINT(MF_GRAYED | MF_DISABLED)) | (Enable & (MF_GRAYED | MF_DISABLED));
  return int(former);
}

UINT GetMenuState(HMENU Menu, UINT Item, UINT Flags) {
  TItemPlace place = FindItem(Menu, Item, Flags & MF_BYPOSITION);
  return place.Menu ? StateFlags(place.Menu->Items[place.Index]) : UINT(-1);
}

UINT GetMenuDefaultItem(HMENU Menu, bool ByPosition, UINT Flags) {
  TMenuRecord* menu = FindMenu(Menu);
  if (!menu) return UINT(-1);
  for (size_t i = 0; i < menu->Items.size(); ++i) {
    const MENUITEMINFO& item = menu->Items[i];
    if (!(item.fState & MFS_DEFAULT)) continue;
    // Only the first default item counts. MFS_DISABLED equals MFS_GRAYED (0x0003), so either bit
    // makes it disabled, and without GMDI_USEDISABLED the answer is none, even when a later item
    // has MFS_DEFAULT.
    if ((item.fState & MFS_DISABLED) && !(Flags & GMDI_USEDISABLED)) return UINT(-1);
    return ByPosition ? UINT(i) : item.wID;
  }
  return UINT(-1);
}

bool SetMenuDefaultItem(HMENU Menu, UINT Item, bool ByPosition) {
  TMenuRecord* menu = FindMenu(Menu);
  if (!menu) return false;
  TItemPlace place;
  // The item must lie in Menu itself, not in a submenu. A failed lookup returns before the
  // clearing, so the old default stays.
  if (Item != UINT(-1)) {
    place = FindItem(Menu, Item, ByPosition);
    if (place.Menu != menu) return false;
  }
  // All items are cleared before the chosen one is set, so at most one item keeps MFS_DEFAULT.
  for (MENUITEMINFO& item : menu->Items) item.fState &= ~UINT(MFS_DEFAULT);
  if (place.Menu) menu->Items[place.Index].fState |= MFS_DEFAULT;
  return true;
}
