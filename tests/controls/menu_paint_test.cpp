#include <cstdlib>

#include "menu_fixture.h"

#include "platform/gfx/surface.h"

// The classic look: the selected item in the highlight colour, the rest on
// the menu colour. With ORGCHART_SCREENSHOTS set, the screen is also saved
// there as context-menus.png.
TEST_F(MenuTest, OpenSubmenuIsDrawnInTheClassicLook) {
  TPopupMenu* menu = MakePopup();
  TMenuItem* root = menu->Items();
  root->Items(0)->SetShortCut(ShortCut('O', {ssCtrl}));
  root->Items(1)->SetChecked(true);
  TMenuItem* more = root->Items(4);
  more->Items(0)->SetRadioItem(true);
  more->Items(0)->SetChecked(true);
  uint32_t selected = 0, plain = 0;
  Then([&] { Headless->PressKey('M'); });
  Then([&] {
    std::vector<HWND> windows = MenuWindows();
    ASSERT_EQ(windows.size(), 2u);
    TSurface screen = Headless->ScreenSnapshot();
    if (const char* dir = std::getenv("ORGCHART_SCREENSHOTS"))
      Headless->SavePng(screen, std::string(dir) + "/context-menus.png");
    TRect sub;
    GetWindowRect(windows[1], &sub);
    int top = sub.Top + 3;
    selected = screen.Pixel(sub.Right - 6, top + 2);
    plain = screen.Pixel(sub.Right - 6, top + ItemHeight() + 2);
    Headless->PressKey(VK_ESCAPE);
    Headless->PressKey(VK_ESCAPE);
  });
  menu->Popup(100, 100);
  EXPECT_EQ(selected, PixelFromColorRef(ColorToRGB(clHighlight)));
  EXPECT_EQ(plain, PixelFromColorRef(ColorToRGB(clMenu)));
}
