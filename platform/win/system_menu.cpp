/*
 * Builds a window's standard system menu on first request and stores it in the window's record. At
 * each request it enables or greys the window-control items to match the window's current state
 * and style. Revert destroys the stored menu, so the next request builds a fresh one.
 */
#include "platform/win/system_menu.h"

#include "platform/core/string_table.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {

// String-table numbers of the item texts.
enum : int { sRestore = 65010, sMove, sSize, sMinimize, sMaximize, sClose };

void AddItem(HMENU Menu, UINT Command, int Text, HBITMAP Picture) {
  MENUITEMINFO item;
  item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_STATE;
  item.wID = Command;
  item.dwTypeData = LoadStr(Text);
  item.hbmpItem = Picture;
  // Close is marked as the default item; every other item starts enabled.
  item.fState = Command == SC_CLOSE ? UINT(MFS_DEFAULT) : UINT(MFS_ENABLED);
  // Inserting by position at -1 places the item after all others, so items keep the order of the
  // calls.
  InsertMenuItem(Menu, UINT(-1), true, item);
}

HMENU StandardSystemMenu() {
  HMENU menu = CreatePopupMenu();
  AddItem(menu, SC_RESTORE, sRestore, HBMMENU_POPUP_RESTORE);
  AddItem(menu, SC_MOVE, sMove, nullptr);
  AddItem(menu, SC_SIZE, sSize, nullptr);
  AddItem(menu, SC_MINIMIZE, sMinimize, HBMMENU_POPUP_MINIMIZE);
  AddItem(menu, SC_MAXIMIZE, sMaximize, HBMMENU_POPUP_MAXIMIZE);
  AppendMenu(menu, MF_SEPARATOR, 0, {});
  AddItem(menu, SC_CLOSE, sClose, HBMMENU_POPUP_CLOSE);
  return menu;
}

void Allow(HMENU Menu, UINT Command, bool Allowed) {
  EnableMenuItem(Menu, Command, MF_BYCOMMAND | (Allowed ? MF_ENABLED : MF_GRAYED));
}

// Example: a maximised window with WS_THICKFRAME, WS_MINIMIZEBOX and WS_MAXIMIZEBOX gets Restore
// and Minimize enabled and Move, Size and Maximize greyed. Close is never touched here.
void ReflectWindowState(HMENU Menu, HWND Window, DWORD Style) {
  bool minimized = IsIconic(Window), maximized = IsZoomed(Window);
  bool normal = !minimized && !maximized;
  Allow(Menu, SC_RESTORE, !normal);
  Allow(Menu, SC_MOVE, !maximized);
  Allow(Menu, SC_SIZE, normal && (Style & WS_THICKFRAME));
  Allow(Menu, SC_MINIMIZE, !minimized && (Style & WS_MINIMIZEBOX));
  Allow(Menu, SC_MAXIMIZE, !maximized && (Style & WS_MAXIMIZEBOX));
}

}  // namespace

HMENU GetSystemMenu(HWND Window, bool Revert) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return nullptr;
  if (Revert) {
    // After a revert the record holds null, so the next non-revert request builds a new menu.
    if (rec->SystemMenu) DestroyMenu(rec->SystemMenu);
    rec->SystemMenu = nullptr;
    return nullptr;
  }
  // Rebuilds when the stored menu was never made or is no longer a menu.
  if (!IsMenu(rec->SystemMenu)) rec->SystemMenu = StandardSystemMenu();
  ReflectWindowState(rec->SystemMenu, Window, rec->Style);
  return rec->SystemMenu;
}
