/*
 * Every bars test gets a headless application, a fresh form holding one bar manager, and an
 * in-memory registry store. That store replaces the default store for the length of the test and
 * is put back in TearDown. Button, SubItem and Bar create category-0 items owned by the form and
 * bars added to the manager, and Link appends a link to any link list. TFakeItemControl and
 * TFakeBarControl answer the item and bar window virtuals from public fields that the test sets,
 * and count calls so a test can see what the manager asked. FakeMainMenu ties such a fake window
 * to a new main-menu bar.
 */
#pragma once
// A headless application with an in-memory registry, a form holding one bar
// manager, and helpers to make items, bars and links in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bars/windows/bar.h"
#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/os/registry_store.h"
#include "tests/support/headless_app.h"

// Declared ahead because FakeMainMenu's declaration names it before the class is defined below.
class TFakeBarControl;

class BarsTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    // SetDefault hands back the store it replaces. That store is kept so TearDown can reinstate
    // it, and registry writes made during a test stay in memory.
    FFormerStore = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
    Form.reset(TForm::CreateNew(nullptr));
    Manager = new TqvBarManager(Form.get());
  }

  void TearDown() override {
    // The form goes first, while the in-memory store is still the default, so anything written as
    // it is destroyed lands there too.
    Form.reset();
    TRegistryStore::SetDefault(FFormerStore);
    HeadlessAppTest::TearDown();
  }

  // An empty Caption falls back to Name. For example, Button("Open") is captioned "Open".
  TqvBarButton* Button(const std::string& Name, const std::string& Caption = {}) {
    auto* button = new TqvBarButton(Form.get());
    button->SetName(Name);
    button->SetCaption(Caption.empty() ? Name : Caption);
    button->SetCategory(0);
    return button;
  }

  TqvBarSubItem* SubItem(const std::string& Name) {
    auto* item = new TqvBarSubItem(Form.get());
    item->SetName(Name);
    item->SetCaption(Name);
    item->SetCategory(0);
    return item;
  }

  // Only the caption is set here; the bar gets no name from this helper.
  TqvBar* Bar(const std::string& Caption) {
    TqvBar* bar = Manager->Bars()->Add();
    bar->SetCaption(Caption);
    return bar;
  }

  // The form's main menu bar, shown through Window, a fake window that
  // counts the times it enters menu mode.
  TqvBar* FakeMainMenu(TOwned<TFakeBarControl>& Window);

  // Each call appends, so links stand in call order. BeginGroup is always set, false unless asked.
  static TqvBarItemLink* Link(TqvBarItemLinks* Links, TqvBarItem* Item, bool BeginGroup = false) {
    TqvBarItemLink* link = Links->Add();
    link->SetItem(Item);
    link->SetBeginGroup(BeginGroup);
    return link;
  }

  TOwned<TForm> Form;
  // Created with Form as its owner and never deleted by the fixture. Tests that replace Form also
  // create a new manager.
  TqvBarManager* Manager = nullptr;

private:
  std::shared_ptr<TRegistryStore> FFormerStore;
};

// An item control that records what it was told and can pose as open.
class TFakeItemControl : public TqvBarItemControl {
public:
  using TqvBarItemControl::TqvBarItemControl;
  bool IsActive() const override { return Active; }
  bool CanSelect() const override { return Selectable; }
  // Returns the public Window flag, which is false by default.
  bool HasWindow() const override { return Window; }
  void Execute(bool) override { ++Executed; }
  void GlyphChanged() override { ++GlyphChanges; }
  void Repaint() override { ++Repaints; }

  bool Active = false;
  bool Selectable = true;
  bool Window = false;
  int Executed = 0;
  int GlyphChanges = 0;
  int Repaints = 0;
};

// The window of a docked bar, with a real handle to post to.
class TFakeBarControl : public TCustomqvBarControl {
public:
  // Made with no owner. It reports the handle, the links and the docked flag it was given.
  TFakeBarControl(HWND Window, TqvBarItemLinks* Links, bool Docked) : TCustomqvBarControl(nullptr), FWindow(Window), FLinks(Links), FDocked(Docked) {}
  HWND WindowHandle() const override { return FWindow; }
  bool IsDockedBar() const override { return FDocked; }
  // A fixed client area 200 wide and 24 high, whatever the window's real size.
  TRect ClientRect() const override { return Rect(0, 0, 200, 24); }
  TqvBarItemLinks* ItemLinks() const override { return FLinks; }
  bool IsActiveMode() const override { return ActiveMode; }
  TqvBarItemControl* ItemControlAtScreenPoint(TPoint) const override { return ControlUnderPointer; }
  // A fake set as a submenu refuses menu mode without recording the control or counting. Otherwise
  // each call records its control and adds one to MenuModes.
  bool EnterMenuMode(TqvBarItemControl* Control) override {
    if (IsSubmenu) return false;
    MenuModeControl = Control;
    ++MenuModes;
    return true;
  }

  bool IsSubmenu = false;
  TqvBarItemControl* MenuModeControl = nullptr;
  int MenuModes = 0;
  bool ActiveMode = false;
  TqvBarItemControl* ControlUnderPointer = nullptr;

private:
  HWND FWindow;
  TqvBarItemLinks* FLinks;
  bool FDocked;
};

inline TqvBar* BarsTest::FakeMainMenu(TOwned<TFakeBarControl>& Window) {
  TqvBar* menu = Bar("Menu");
  menu->SetIsMainMenu(true);
  // The fake reports the form's own handle as its window and says it is docked. The menu's links
  // reach it both through the constructor and through SetItemLinks.
  Window.reset(new TFakeBarControl(Form->Handle(), menu->ItemLinks(), true));
  Window->SetItemLinks(menu->ItemLinks());
  return menu;
}
