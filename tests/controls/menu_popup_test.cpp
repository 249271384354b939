#include "menu_fixture.h"

#include "platform/win/window_class.h"

// Items sit one ItemHeight apart below a 3-pixel frame, with the separator
// (9 pixels) at index 2; these tests only point at items above it or inside
// the submenu.

TEST_F(MenuTest, KeyboardChoosesMovesAndCloses) {
  struct {
    const char* Name;
    std::vector<UINT> Keys;
    std::vector<std::string> Clicked;
  } cases[] = {
      {"first item", {VK_DOWN, VK_RETURN}, {"Open"}},
      {"second item", {VK_DOWN, VK_DOWN, VK_RETURN}, {"Save"}},
      {"wraps upward to the last", {VK_UP, VK_RETURN}, {"Exit"}},
      {"Home and End", {VK_END, VK_HOME, VK_RETURN}, {"Open"}},
      {"accelerator letter", {'S'}, {"Save"}},
      {"accelerator into a submenu", {'M', 'E'}, {"Second"}},
      {"disabled item is not chosen", {'D', VK_RETURN, VK_ESCAPE}, {}},
      {"Esc closes without a choice", {VK_DOWN, VK_ESCAPE}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Clicked.clear();
    TPopupMenu* menu = MakePopup();
    for (UINT key : c.Keys) ThenKeys({key});
    menu->Popup(100, 100);
    EXPECT_EQ(Clicked, c.Clicked);
    EXPECT_TRUE(MenuWindows().empty());
  }
}

// Hidden items take no part: an item whose sub-items are all hidden is a
// command of its own, and Right does not open it.
TEST_F(MenuTest, ItemWithOnlyHiddenSubItemsIsACommand) {
  TPopupMenu* menu = MakePopup();
  TMenuItem* more = menu->Items()->Find("More");
  for (int i = 0; i < more->Count(); ++i) more->Items(i)->SetVisible(false);
  std::vector<size_t> open;
  ThenKeys({VK_UP, VK_UP, VK_RIGHT});  // Exit, then More
  Then([&] { open.push_back(MenuWindows().size()); });
  ThenKeys({VK_RETURN});
  menu->Popup(100, 100);
  EXPECT_EQ(open, (std::vector<size_t>{1}));
  EXPECT_EQ(Clicked, (std::vector<std::string>{"More"}));
}

TEST_F(MenuTest, RightOpensASubmenuLeftAndEscCloseOneLevel) {
  TPopupMenu* menu = MakePopup();
  std::vector<size_t> open;
  auto count = [&] { open.push_back(MenuWindows().size()); };
  ThenKeys({'M'});  // selects and opens "More" (the only M)
  Then(count);
  ThenKeys({VK_LEFT});
  Then(count);
  ThenKeys({VK_RIGHT});
  Then(count);
  ThenKeys({VK_ESCAPE});
  Then(count);
  ThenKeys({VK_ESCAPE});
  menu->Popup(100, 100);
  EXPECT_EQ(open, (std::vector<size_t>{2, 1, 2, 1}));
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(MenuTest, MouseChoosesAndHoverOpensSubmenuAfterTheDelay) {
  TPopupMenu* menu = MakePopup();
  size_t beforeDelay = 0, afterDelay = 0;
  // "More" is at index 4: below two items, the separator and the disabled item.
  auto moreCentre = [&] {
    TRect r;
    GetWindowRect(MenuWindows()[0], &r);
    return TPoint{r.Left + 20, r.Top + 3 + 3 * ItemHeight() + 9 + ItemHeight() / 2};
  };
  Then([&] { Headless->MoveMouse(moreCentre()); });
  Then([&] {
    beforeDelay = MenuWindows().size();
    Headless->AdvanceClock(TMenuTracker::SubmenuDelay);
  });
  Then([&] {
    afterDelay = MenuWindows().size();
    Headless->Click(ItemCentre(MenuWindows()[1], 1));
  });
  menu->Popup(100, 100);
  EXPECT_EQ(beforeDelay, 1u);
  EXPECT_EQ(afterDelay, 2u);
  EXPECT_EQ(Clicked, std::vector<std::string>{"Second"});
}

TEST_F(MenuTest, ClickChoosesAndDisabledItemStaysOpen) {
  TPopupMenu* menu = MakePopup();
  size_t openAfterDisabled = 0;
  Then([&] {
    TRect r;
    GetWindowRect(MenuWindows()[0], &r);
    Headless->Click({r.Left + 20, r.Top + 3 + 2 * ItemHeight() + 9 + ItemHeight() / 2});
  });
  Then([&] {
    openAfterDisabled = MenuWindows().size();
    Headless->Click(ItemCentre(MenuWindows()[0], 1));
  });
  menu->Popup(100, 100);
  EXPECT_EQ(openAfterDisabled, 1u);
  EXPECT_EQ(Clicked, std::vector<std::string>{"Save"});
}

// The click that closes a menu does not reach the window under it.
TEST_F(MenuTest, ClickOutsideClosesEverythingWithoutActing) {
  int presses = 0;
  WNDCLASS cls;
  cls.lpfnWndProc = [&](HWND W, UINT M, WPARAM P, LPARAM L) -> LRESULT {
    if (M == WM_LBUTTONDOWN) ++presses;
    return DefWindowProc(W, M, P, L);
  };
  cls.lpszClassName = "Below";
  RegisterClass(cls);
  CreateWindowEx(0, "Below", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 600, nullptr);
  TPopupMenu* menu = MakePopup();
  ThenKeys({'M'});
  Then([&] { Headless->Click({500, 500}); });
  menu->Popup(100, 100);
  Settle();
  EXPECT_TRUE(Clicked.empty());
  EXPECT_TRUE(MenuWindows().empty());
  EXPECT_EQ(presses, 0);
}

TEST_F(MenuTest, PopupFiresOnPopupAndKeepsToTheScreen) {
  TPopupMenu* menu = MakePopup();
  int popups = 0;
  menu->OnPopup = [&](TObject*) { ++popups; };
  menu->SetAlignment(paRight);
  TRect bounds;
  Then([&] {
    GetWindowRect(MenuWindows()[0], &bounds);
    Headless->PressKey(VK_ESCAPE);
  });
  menu->Popup(1270, 1020);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(bounds.Right, 1270);
  EXPECT_LE(bounds.Bottom, 1024);
  EXPECT_EQ(menu->PopupPoint(), (TPoint{1270, 1020}));
}
