/*
 * Checks each window's system menu in several ways: its seven standard items with Close as the
 * default, greying that follows the window's state and style, edits a program makes, reverting
 * with `GetSystemMenu(window, true)`, and refusal of stale handles. `GetSystemMenu(window, false)`
 * keeps returning one menu, so edits persist until a revert. A revert destroys that menu with its
 * submenus, and the next request builds a fresh standard menu. `ItemAt` reads one item's full
 * details by position, and `Grayed` tests the grey bit by command.
 */
#include "platform/win/system_menu.h"

#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "win_fixture.h"

using SystemMenuTest = WinTest;

namespace {

MENUITEMINFO ItemAt(HMENU Menu, UINT Position) {
  MENUITEMINFO info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_SUBMENU;
  // Passing true reads the item by position. A failed read is a non-fatal expectation naming the
  // position, and the possibly unfilled record is still returned.
  EXPECT_TRUE(GetMenuItemInfo(Menu, Position, true, &info)) << Position;
  return info;
}

bool Grayed(HMENU Menu, UINT Command) { return GetMenuState(Menu, Command, MF_BYCOMMAND) & MF_GRAYED; }

}  // namespace

TEST_F(SystemMenuTest, AWindowsSystemMenuHoldsTheStandardItemsWithCloseTheDefault) {
  HWND window = MakeTopLevel(Rect(10, 10, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HMENU menu = GetSystemMenu(window, false);
  ASSERT_TRUE(IsMenu(menu));
  // A second request returns the same handle, so the menu is created once per window and then
  // kept.
  EXPECT_EQ(GetSystemMenu(window, false), menu);
  // Seven items: Restore, Move, Size, Minimize and Maximize, then a separator, then Close.
  ASSERT_EQ(GetMenuItemCount(menu), 7);
  const struct {
    UINT Command;
    const char* Text;
    HBITMAP Picture;
  } expected[] = {
      {SC_RESTORE, "&Restore", HBMMENU_POPUP_RESTORE},   {SC_MOVE, "&Move", nullptr},
      {SC_SIZE, "&Size", nullptr},                       {SC_MINIMIZE, "Mi&nimize", HBMMENU_POPUP_MINIMIZE},
      {SC_MAXIMIZE, "Ma&ximize", HBMMENU_POPUP_MAXIMIZE}, {0, "", nullptr},
      {SC_CLOSE, "&Close\tAlt+F4", HBMMENU_POPUP_CLOSE},
  };
  for (UINT i = 0; i < 7; ++i) {
    MENUITEMINFO item = ItemAt(menu, i);
    EXPECT_EQ(item.wID, expected[i].Command) << i;
    EXPECT_EQ(item.dwTypeData, expected[i].Text) << i;
    EXPECT_EQ(item.hbmpItem, expected[i].Picture) << i;
    EXPECT_EQ(item.fType, i == 5 ? UINT(MFT_SEPARATOR) : UINT(MFT_STRING)) << i;
  }
  EXPECT_EQ(GetMenuDefaultItem(menu, false, 0), UINT(SC_CLOSE));
  // With by-position set to true the default is reported as position 6, the last item, rather than
  // as `SC_CLOSE`.
  EXPECT_EQ(GetMenuDefaultItem(menu, true, 0), 6u);
  EXPECT_TRUE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_DEFAULT);
}

// What the window can do greys the first five items at each request.
TEST_F(SystemMenuTest, ItemsFollowTheWindowsStateAndStyle) {
  // Expected lists follow the loop's command order (Restore, Move, Size, Minimize, Maximize,
  // Close), because the vectors are compared element by element. For example, a normal window with
  // only a caption and system menu greys everything but Move and Close.
  const struct {
    DWORD Style;
    int Show;
    std::vector<UINT> Greyed;
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, {SC_RESTORE}},
      {WS_OVERLAPPEDWINDOW, SW_MAXIMIZE, {SC_MOVE, SC_SIZE, SC_MAXIMIZE}},
      {WS_OVERLAPPEDWINDOW, SW_MINIMIZE, {SC_SIZE, SC_MINIMIZE}},
      {WS_CAPTION | WS_SYSMENU, SW_SHOWNORMAL, {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}},
  };
  for (const auto& c : cases) {
    HWND window = MakeTopLevel(Rect(10, 10, 300, 200), c.Style);
    // The show state is set before the menu is requested, because greying is worked out at each
    // request.
    ShowWindow(window, c.Show);
    HMENU menu = GetSystemMenu(window, false);
    std::vector<UINT> greyed;
    for (UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE})
      if (Grayed(menu, command)) greyed.push_back(command);
    EXPECT_EQ(greyed, c.Greyed) << c.Show;
  }
}

TEST_F(SystemMenuTest, ProgramsChangeTheMenuAndRevertingRestoresIt) {
  HWND window = MakeTopLevel(Rect(10, 10, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HMENU menu = GetSystemMenu(window, false);
  // `EnableMenuItem` answers the item's previous state, here enabled.
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), int(MF_ENABLED));
  // Close is not one of the first five items, so a later request does not reset the grey the
  // program set on it.
  EXPECT_TRUE(Grayed(GetSystemMenu(window, false), SC_CLOSE)) << "the program's state stays";
  EXPECT_EQ(GetMenuDefaultItem(menu, false, 0), UINT(-1)) << "a disabled default item";
  EXPECT_EQ(GetMenuDefaultItem(menu, false, GMDI_USEDISABLED), UINT(SC_CLOSE));

  // Removing Move shifts the later items up by one: Restore 0, Size 1, Minimize 2, Maximize 3,
  // separator 4, Close 5.
  EXPECT_TRUE(RemoveMenu(menu, SC_MOVE, MF_BYCOMMAND));
  EXPECT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));  // the separator, once Move has gone
  MENUITEMINFO about;
  about.fMask = MIIM_ID | MIIM_STRING;
  about.wID = 0x100;
  about.dwTypeData = "&About...";
  // With false, the position is a command, so About is inserted just before Close.
  EXPECT_TRUE(InsertMenuItem(menu, SC_CLOSE, false, about));
  HMENU submenu = CreatePopupMenu();
  EXPECT_TRUE(AppendMenu(submenu, MF_STRING | MF_CHECKED, 0x200, "&Docked"));
  // With `MF_POPUP` the submenu handle travels in the id argument. The item then reports `wID` 0
  // and the handle in `hSubMenu`.
  EXPECT_TRUE(AppendMenu(menu, MF_POPUP, uintptr_t(submenu), "&View"));
  EXPECT_TRUE(SetMenuDefaultItem(menu, 0x100, false));

  std::vector<UINT> ids;
  for (UINT i = 0; i < UINT(GetMenuItemCount(menu)); ++i) ids.push_back(ItemAt(menu, i).wID);
  EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0x100, SC_CLOSE, 0}));
  EXPECT_EQ(ItemAt(menu, 6).hSubMenu, submenu);
  // A lookup by command also searches submenus, so 0x200 is found through the View item.
  EXPECT_EQ(GetMenuState(menu, 0x200, MF_BYCOMMAND), UINT(MF_CHECKED)) << "found in the submenu";
  EXPECT_EQ(GetMenuDefaultItem(menu, false, 0), 0x100u);

  // Reverting answers null and destroys the edited menu together with its submenu. The next
  // request at 332 builds the standard seven items again.
  EXPECT_EQ(GetSystemMenu(window, true), nullptr);
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(submenu)) << "submenus go with their menu";
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(window, false)), 7);
}

// Bad input: stale windows, menus and items are answered, never followed.
TEST_F(SystemMenuTest, StaleHandlesAndMissingItemsAreRefused) {
  HWND window = MakeTopLevel(Rect(10, 10, 300, 200), WS_OVERLAPPEDWINDOW);
  HMENU menu = GetSystemMenu(window, false);
  DestroyWindow(window);
  EXPECT_EQ(GetSystemMenu(window, false), nullptr);
  EXPECT_FALSE(IsMenu(menu)) << "the menu goes with its window";
  MENUITEMINFO info;
  // Calls on the stale menu answer with their failure values, -1 or false, and nothing is changed.
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  EXPECT_FALSE(GetMenuItemInfo(menu, 0, true, &info));
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED), -1);
  EXPECT_FALSE(AppendMenu(menu, MF_STRING, 1, "x"));
  EXPECT_FALSE(DestroyMenu(menu));
  EXPECT_EQ(GetMenuDefaultItem(nullptr, false, 0), UINT(-1));

  HMENU live = CreatePopupMenu();
  // An unknown command in an empty live menu answers `UINT(-1)`.
  EXPECT_EQ(GetMenuState(live, 7, MF_BYCOMMAND), UINT(-1));
  EXPECT_FALSE(RemoveMenu(live, 0, MF_BYPOSITION));
  EXPECT_FALSE(SetMenuDefaultItem(live, 3, true));
  // A stale menu cannot become a submenu, so the live menu stays empty.
  EXPECT_FALSE(AppendMenu(live, MF_POPUP, uintptr_t(menu), "stale submenu"));
  EXPECT_EQ(GetMenuItemCount(live), 0);
}
