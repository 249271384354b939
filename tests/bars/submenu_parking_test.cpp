// A submenu window closed while one of its links is dragged is parked with
// the manager instead of destroyed. The link drag itself comes with the
// customizing work; these tests set the manager's dragged link directly.
#include <gtest/gtest.h>

#include "bars/menus/submenu_window.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"
#include "tests/bars/bars_fixture.h"

namespace {

class SubMenuParkingTest : public BarsTest {
protected:
  // Each call shows the form, then makes a fresh sub item with two buttons whose captions carry
  // the call count (File1, Open1, Save1, then File2…), builds its submenu control, places it at
  // 200,150 at its own size and shows it.
  TqvBarSubMenuControl* OpenMenu() {
    Form->Show();
    const std::string n = std::to_string(++FMenus);
    TqvBarSubItem* item = SubItem("File" + n);
    Link(item->ItemLinks(), Button("Open" + n));
    Link(item->ItemLinks(), Button("Save" + n));
    TqvBarSubMenuControl* menu = item->ItemLinks()->CreateBarControl(false);
    menu->SetBounds(200, 150, menu->Width(), menu->Height());
    menu->ShowSubMenu();
    return menu;
  }

private:
  // Counts OpenMenu calls, so the first menu's captions end in 1.
  int FMenus = 0;
};

TEST_F(SubMenuParkingTest, AMenuClosedDuringADragOfItsLinkIsParkedAndKeepsTheCapture) {
  TqvBarSubMenuControl* menu = OpenMenu();
  TqvBarItemLinks* links = menu->ItemLinks();
  HWND window = menu->Handle();
  // The dragged link is one of this menu's own links, and the window holds the capture, as it
  // would during a drag out of it.
  Manager->SetDragLink(links->Items(0));
  SetCapture(window);

  // Freeing the submenu here hides the window rather than destroying it, and the link loses its
  // control, while the capture stays with the window.
  menu->FreeSubMenu();

  EXPECT_EQ(Manager->ParkedWindow(), window);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(GetCapture(), window);
  EXPECT_EQ(links->Items(0)->Control(), nullptr);
  // The window outlived FreeSubMenu, so the test clears the dragged link and destroys the window
  // itself.
  Manager->SetDragLink(nullptr);
  DestroyWindow(window);
}

TEST_F(SubMenuParkingTest, WithoutADragOfItsOwnLinkOrWithAWindowParkedTheMenuIsDestroyed) {
  TqvBarSubMenuControl* parkedMenu = OpenMenu();
  HWND parked = parkedMenu->Handle();
  // Parks one menu first, by dragging its second link, so that the second case finds the slot
  // taken.
  Manager->SetDragLink(parkedMenu->ItemLinks()->Items(1));
  parkedMenu->FreeSubMenu();
  ASSERT_EQ(Manager->ParkedWindow(), parked);

  struct TCase {
    const char* Name;
    bool DragOwnLink;
  };
  // In the first case the dragged link is still the parked menu's link, so the new menu is not the
  // drag's menu. In the second case the new menu's own first link is dragged, but a window is
  // parked already. Both menus are destroyed and the parked window stays the same.
  for (TCase c : {TCase{"a link of another menu dragged", false}, TCase{"a window parked already", true}}) {
    SCOPED_TRACE(c.Name);
    TqvBarSubMenuControl* menu = OpenMenu();
    HWND window = menu->Handle();
    if (c.DragOwnLink) Manager->SetDragLink(menu->ItemLinks()->Items(0));
    menu->FreeSubMenu();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Manager->ParkedWindow(), parked);
  }
  Manager->SetDragLink(nullptr);
  DestroyWindow(parked);
}

}  // namespace
