#pragma once
// A fresh headless window system with the deterministic font, menus built
// from captions, a record of the items clicked, and scripted input: each
// step runs when the menu loop (or any loop) has nothing left to do.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/controls/menus/menu_window.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/shortcuts.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

class MenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    Headless = &THeadlessBackend::Install();
    FFontsWereDeterministic = DeterministicFonts();
    SetDeterministicFonts(true);
  }

  void TearDown() override {
    DoneWindowSystem();
    SetDeterministicFonts(FFontsWereDeterministic);
  }

  // An item of Parent that records its clicks by caption.
  TMenuItem* Add(TMenuItem* Parent, const std::string& Caption, bool Enabled = true) {
    auto* item = new TMenuItem(Parent->GetParentMenu());
    item->SetCaption(Caption);
    item->SetEnabled(Enabled);
    item->OnClick = [this](TObject* Sender) {
      Clicked.push_back(StripHotkey(static_cast<TMenuItem*>(Sender)->Caption()));
    };
    Parent->Add(item);
    return item;
  }

  // "&Open", "&Save", "-", "&Disabled" (disabled), "&More" > ("&First", "&Second"), "E&xit".
  TPopupMenu* MakePopup() {
    auto* menu = new TPopupMenu(nullptr);
    FMenus.emplace_back(menu);
    TMenuItem* root = menu->Items();
    Add(root, "&Open");
    Add(root, "&Save");
    Add(root, "-");
    Add(root, "&Disabled", false);
    TMenuItem* more = Add(root, "&More");
    Add(more, "&First");
    Add(more, "S&econd");
    Add(root, "E&xit");
    return menu;
  }

  // Runs the queue until nothing is left, also what a hook posted while it
  // swallowed the last key.
  void Settle() {
    while (Headless->RunUntilIdle() > 0) {
    }
  }

  void Then(std::function<void()> Step) { Headless->OnWait(std::move(Step)); }
  void ThenKeys(std::initializer_list<UINT> Keys) {
    for (UINT key : Keys) Then([this, key] { Headless->PressKey(key); });
  }

  // The menu windows on the screen, oldest first.
  std::vector<HWND> MenuWindows() const {
    std::vector<HWND> windows;
    EnumWindows([&](HWND W) {
      if (GetClassName(W) == "MenuWindow" && IsWindowVisible(W)) windows.insert(windows.begin(), W);
      return true;
    });
    return windows;
  }
  // The centre of the item at Index of a menu window, on the screen.
  TPoint ItemCentre(HWND Window, int Index) const {
    TRect window;
    GetWindowRect(Window, &window);
    int y = window.Top + 3 + Index * ItemHeight() + ItemHeight() / 2;
    return {window.Left + window.Width() / 2, y};
  }
  static int ItemHeight() { return TMenuMetrics::Measure(nullptr).ItemHeight; }

  THeadlessBackend* Headless = nullptr;
  std::vector<std::string> Clicked;

private:
  std::vector<TOwned<TPopupMenu>> FMenus;
  bool FFontsWereDeterministic = false;
};
