#pragma once
// A shown form with a main menu bar (File, Edit) docked at the top and the
// program's bar and submenu windows; File holds Open, a Recent submenu with
// two entries, and Exit after a separator.

#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/menus/submenu_window.h"
#include "bars/items/sub_item_control.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/bars/docks_fixture.h"

class SubMenuTest : public DocksTest {
protected:
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
    Menu = Bar("Menu");
    Menu->SetIsMainMenu(true);
    File = SubItem("File");
    Edit = SubItem("Edit");
    Recent = SubItem("Recent");
    Link(Menu->ItemLinks(), File);
    Link(Menu->ItemLinks(), Edit);
    Link(File->ItemLinks(), Button("Open"));
    Link(File->ItemLinks(), Recent);
    Link(File->ItemLinks(), Button("Exit"), true);
    Link(Recent->ItemLinks(), Button("First"));
    Link(Recent->ItemLinks(), Button("Second"));
    Link(Edit->ItemLinks(), Button("Copy"));
    Menu->SetDockingStyle(dsTop);
    Menu->SetVisible(true);
    Settle();
  }

  void Settle() {
    Headless->RunUntilIdle();
    Application->ProcessMessages();
  }

  TqvBarControl* MenuWindow() const { return dynamic_cast<TqvBarControl*>(Menu->Control()); }

  static TqvBarSubItemControl* ControlOf(TqvBarItemLinks* Links, int Index) {
    return dynamic_cast<TqvBarSubItemControl*>(Links->Items(Index)->Control());
  }

  // The submenu the item shows, or null.
  static TqvBarSubMenuControl* SubMenuOf(TqvBarSubItem* Item) {
    auto* window = dynamic_cast<TqvBarSubMenuControl*>(Item->ItemLinks()->BarControl());
    return window;
  }

  // Clicks the main menu's link; its submenu opens.
  TqvBarSubMenuControl* OpenByClick(int Index) {
    TRect r = Menu->ItemLinks()->Items(Index)->ItemRect();
    Headless->Click(MenuWindow()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    Settle();
    return SubMenuOf(dynamic_cast<TqvBarSubItem*>(Menu->ItemLinks()->Items(Index)->Item()));
  }

  // Selects Recent in the open File submenu and opens it with Right.
  TqvBarSubMenuControl* OpenRecentByKey(TqvBarSubMenuControl* FileMenu) {
    FileMenu->SelectItem(File->ItemLinks()->Items(1)->Control());
    Key(FileMenu, VK_RIGHT);
    Settle();
    return SubMenuOf(Recent);
  }

  static void Key(TCustomqvBarControl* Window, WORD VirtualKey) {
    SendMessage(Window->Handle(), WM_KEYDOWN, VirtualKey, 0);
  }

  TqvBar* Menu = nullptr;
  TqvBarSubItem* File = nullptr;
  TqvBarSubItem* Edit = nullptr;
  TqvBarSubItem* Recent = nullptr;
};
