#pragma once
// Menus by handle: lists of items (text, command identifier, state, a
// submenu or a bitmap) that the window system keeps for programs to query
// and change, as a window's system menu (system_menu.h). Handles are never
// reused; a stale or null handle is answered with false, -1 or none, like a
// stale window. The forms' own menus are the controls' TMenu objects, not
// these.

#include <string>
#include <vector>

#include "platform/gfx/gdi_object.h"
#include "platform/win/types.h"

// Item flags of AppendMenu, EnableMenuItem, RemoveMenu and GetMenuState.
enum : UINT {
  MF_BYCOMMAND = 0x0000,
  MF_STRING = 0x0000,
  MF_ENABLED = 0x0000,
  MF_GRAYED = 0x0001,
  MF_DISABLED = 0x0002,
  MF_BITMAP = 0x0004,
  MF_CHECKED = 0x0008,
  MF_POPUP = 0x0010,
  MF_BYPOSITION = 0x0400,
  MF_SEPARATOR = 0x0800,
  MF_DEFAULT = 0x1000,
};
// MENUITEMINFO: what is asked or set (fMask), the type and the state.
enum : UINT {
  MIIM_STATE = 0x0001,
  MIIM_ID = 0x0002,
  MIIM_SUBMENU = 0x0004,
  MIIM_CHECKMARKS = 0x0008,
  MIIM_TYPE = 0x0010,
  MIIM_DATA = 0x0020,
  MIIM_STRING = 0x0040,
  MIIM_BITMAP = 0x0080,
  MIIM_FTYPE = 0x0100,
};
enum : UINT { MFT_STRING = 0x0000, MFT_BITMAP = 0x0004, MFT_SEPARATOR = 0x0800 };
enum : UINT { MFS_ENABLED = 0x0000, MFS_GRAYED = 0x0003, MFS_DISABLED = MFS_GRAYED, MFS_CHECKED = 0x0008,
              MFS_DEFAULT = 0x1000 };
// Pictures a system menu item shows beside its text (hbmpItem).
inline const HBITMAP HBMMENU_POPUP_CLOSE = HandleFromParam<HBITMAP>(8);
inline const HBITMAP HBMMENU_POPUP_RESTORE = HandleFromParam<HBITMAP>(9);
inline const HBITMAP HBMMENU_POPUP_MAXIMIZE = HandleFromParam<HBITMAP>(10);
inline const HBITMAP HBMMENU_POPUP_MINIMIZE = HandleFromParam<HBITMAP>(11);
// GetMenuDefaultItem: also a disabled default item.
enum : UINT { GMDI_USEDISABLED = 0x0001 };

struct MENUITEMINFO {
  UINT fMask = 0;
  UINT fType = MFT_STRING;
  UINT fState = MFS_ENABLED;
  UINT wID = 0;
  HMENU hSubMenu = nullptr;
  HBITMAP hbmpChecked = nullptr;
  HBITMAP hbmpUnchecked = nullptr;
  uintptr_t dwItemData = 0;
  std::string dwTypeData;  // the text
  HBITMAP hbmpItem = nullptr;
};

HMENU CreatePopupMenu();
// Destroys the menu and its submenus.
bool DestroyMenu(HMENU Menu);
bool IsMenu(HMENU Menu);

// -1 for a stale handle.
int GetMenuItemCount(HMENU Menu);
// The item by command identifier (ByPosition false: the first such item,
// submenus searched too) or by position; the fields fMask names are filled.
bool GetMenuItemInfo(HMENU Menu, UINT Item, bool ByPosition, MENUITEMINFO* Info);
bool SetMenuItemInfo(HMENU Menu, UINT Item, bool ByPosition, const MENUITEMINFO& Info);
// Inserts before Item (an identifier, or a position; past the end appends).
bool InsertMenuItem(HMENU Menu, UINT Item, bool ByPosition, const MENUITEMINFO& Info);
// MF_STRING, MF_SEPARATOR or MF_POPUP (IdNewItem is then the submenu), with
// MF_GRAYED, MF_DISABLED and MF_CHECKED.
bool AppendMenu(HMENU Menu, UINT Flags, uintptr_t IdNewItem, const std::string& Text);
// Flags: MF_BYCOMMAND or MF_BYPOSITION. RemoveMenu leaves a submenu alive;
// DeleteMenu destroys it.
bool RemoveMenu(HMENU Menu, UINT Item, UINT Flags);
bool DeleteMenu(HMENU Menu, UINT Item, UINT Flags);
// Enable: MF_ENABLED, MF_GRAYED or MF_DISABLED, with MF_BYCOMMAND or
// MF_BYPOSITION. Answers the former state (MF_GRAYED, MF_DISABLED or
// MF_ENABLED), or -1 when there is no such item.
int EnableMenuItem(HMENU Menu, UINT Item, UINT Enable);
// The MF_ state flags of an item (with MF_POPUP, MF_SEPARATOR), or UINT(-1).
UINT GetMenuState(HMENU Menu, UINT Item, UINT Flags);
// The default item's identifier (or position), or UINT(-1) when there is
// none or it is disabled and Flags has no GMDI_USEDISABLED.
UINT GetMenuDefaultItem(HMENU Menu, bool ByPosition, UINT Flags);
// UINT(-1) as Item: no default item.
bool SetMenuDefaultItem(HMENU Menu, UINT Item, bool ByPosition);

// What the window system keeps of a menu: its items in order, each with
// every field meaningful (fMask unused).
struct TMenuRecord {
  std::vector<MENUITEMINFO> Items;
};
