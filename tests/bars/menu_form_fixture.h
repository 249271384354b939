#pragma once
// A shown 600 x 400 form, made as the program makes its forms, with the
// bars' hooks installed and the focus in an edit on it. Its manager shows
// a main menu (File: Open, Recent (One, Two), Exit; Edit: Cut, Copy; Help)
// and a Tools bar (Bold with Ctrl+B; Center and Cancel, both Alt+C), both
// docked at the top; the buttons log their clicks by name.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/customization/open_dialog.h"
#include "bars/items/item.h"
#include "bars/items/item_classes.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/application.h"
#include "platform/controls/edit.h"
#include "platform/controls/form.h"
#include "platform/core/object.h"
#include "platform/core/units.h"
#include "platform/os/registry_store.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/menu_builder.h"
#include "tests/support/headless_app.h"

class MenuFormTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    FFormerStore = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
    InitializeUnits();
    Form = Application->CreateForm<TForm>();
    Form->SetBounds(0, 0, 600, 400);
    Manager = new TqvBarManager(Form);
    MakeBars();
    Form->Show();
    FormEdit = new TEdit(Form);
    FormEdit->SetParent(Form);
    FormEdit->SetBounds(20, 200, 120, 22);
    // The edit's own context menu would run its loop on Shift+F10 and right clicks.
    FormEdit->OnContextPopup = [this](TObject*, TPoint, bool& Handled) {
      Handled = true;
      ++ContextPopups;
    };
    Headless->RunUntilIdle();
    FormEdit->SetFocus();
  }

  void TearDown() override {
    SetCustomizingForm(nullptr);
    Form->Free();
    TRegistryStore::SetDefault(FFormerStore);
    HeadlessAppTest::TearDown();
    FinalizeUnits();
  }

  // Menu: File (Open, Recent (One, Two), Exit), Edit (Cut, Copy), Help.
  // Tools: Bold (Ctrl+B), Center and Cancel (both Alt+C).
  void MakeBars() {
    MainMenu = Bar("Menu", {SubItem("&File", {Button("&Open"), SubItem("&Recent", {Button("One"), Button("Two")}),
                                              Button("E&xit")}),
                            SubItem("&Edit", {Button("Cu&t"), Button("&Copy")}), Button("&Help")});
    MainMenu->SetIsMainMenu(true);
    Tools = Bar("Tools", {Button("&Bold"), Button("&Center"), Button("&Cancel")});
    Item("Bold")->SetShortCut(uint16_t('B' | 0x4000));
    for (TqvBar* bar : {MainMenu, Tools}) {
      bar->SetDockingStyle(dsTop);
      bar->SetVisible(true);
    }
  }

  TqvBarItem* Button(const std::string& Caption) { return TMenuBuilder(Form, Clicked).Button(Caption); }
  TqvBarItem* SubItem(const std::string& Caption, std::initializer_list<TqvBarItem*> Linked) {
    return TMenuBuilder(Form, Clicked).SubItem(Caption, Linked);
  }

  TqvBar* Bar(const std::string& Caption, std::initializer_list<TqvBarItem*> Items) {
    TqvBar* bar = Manager->Bars()->Add();
    bar->SetCaption(Caption);
    for (TqvBarItem* item : Items) bar->ItemLinks()->Add()->SetItem(item);
    return bar;
  }

  TqvBarItem* Item(const std::string& Name) const { return Manager->ItemByName(Name); }
  static TqvBarControl* Window(const TqvBar* Bar) { return dynamic_cast<TqvBarControl*>(Bar->Control()); }

  // The selected link of a bar in menu mode, or "" when it is not.
  static std::string MenuSelection(const TqvBar* Bar) {
    TqvBarControl* window = Window(Bar);
    if (!window || !window->InMenuMode()) return "";
    TqvBarItemControl* selected = window->SelectedControl();
    return selected ? selected->Item()->Name() : "(none)";
  }

  // The selected link of the main menu and of each submenu open below it.
  static std::vector<std::string> MenuChain(const TqvBar* Bar) {
    std::vector<std::string> chain;
    if (!Window(Bar) || !Window(Bar)->InMenuMode()) return chain;
    TCustomqvBarControl* window = Window(Bar);
    while (window) {
      TqvBarItemControl* selected = window->SelectedControl();
      chain.push_back(selected ? selected->Item()->Name() : "(none)");
      window = selected ? selected->GetChildSubMenu() : nullptr;
    }
    return chain;
  }

  // Presses the keys in order and releases them the other way round.
  void Chord(std::initializer_list<UINT> Keys) {
    for (UINT key : Keys) Headless->KeyDown(key);
    for (auto key = std::rbegin(Keys); key != std::rend(Keys); ++key) Headless->KeyUp(*key);
    Headless->RunUntilIdle();
  }

  void CloseMenus() {
    for (TqvBar* bar : {MainMenu, Tools})
      if (TqvBarControl* window = Window(bar)) window->HideAll();
    Clicked.clear();
  }

  // The key messages the edit of the form has been sent since the log began.
  std::vector<UINT> EditKeyMessages() const {
    std::vector<UINT> keys;
    for (UINT message : Headless->MessagesOf(FormEdit->Handle()))
      if (IsKeyMessage(message)) keys.push_back(message);
    return keys;
  }

  TPoint CentreOf(HWND Window) const {
    TRect r;
    GetWindowRect(Window, &r);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  void Settle() {
    Headless->RunUntilIdle();
    Application->ProcessMessages();
  }

  static TPoint LinkCentre(TCustomqvBarControl* Window, int Index) {
    TRect r = Window->ItemLinks()->Items(Index)->ItemRect();
    return Window->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  static TPoint LinkCentre(const TqvBar* Bar, int Index) { return LinkCentre(Window(Bar), Index); }

  static std::string SelectedName(const TCustomqvBarControl* Window) {
    TqvBarItemControl* selected = Window ? Window->SelectedControl() : nullptr;
    return selected ? selected->Item()->Name() : "";
  }

  // The submenu window the sub item shows, or null.
  static TCustomqvBarControl* OpenSubMenu(TqvBarItem* Item) {
    TCustomqvBarControl* window = static_cast<TqvBarSubItem*>(Item)->ItemLinks()->BarControl();
    return window && window->IsSubMenu() ? window : nullptr;
  }

  // A second form of the program, without bars, beside the first.
  TForm* OtherForm() {
    if (!FOther) {
      FOther.reset(TForm::CreateNew(nullptr));
      FOther->SetBounds(650, 50, 200, 200);
    }
    FOther->Show();
    Headless->RunUntilIdle();
    return FOther.get();
  }

  TForm* Form = nullptr;
  TqvBarManager* Manager = nullptr;
  TEdit* FormEdit = nullptr;
  TqvBar* MainMenu = nullptr;
  TqvBar* Tools = nullptr;
  std::vector<std::string> Clicked;
  int ContextPopups = 0;

private:
  std::shared_ptr<TRegistryStore> FFormerStore;
  TOwned<TForm> FOther;
};
