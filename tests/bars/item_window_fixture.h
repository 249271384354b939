#pragma once
// A bar or submenu window that shows item controls and logs what they ask
// of it: closing the menus, submenus shown and freed, repaints and
// rebuilds. Submenus it opens are windows of the same kind.

#include <string>
#include <vector>

#include "bars/windows/link_window.h"
#include "bars/items/item_classes.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "platform/core/object.h"
#include "tests/bars/bars_fixture.h"

class TLoggingBarWindow : public TCustomqvBarControl {
public:
  // The manager comes from the links. The log belongs to the caller and must outlive this window
  // and every submenu it opens.
  TLoggingBarWindow(HWND Window, TqvBarItemLinks* Links, std::vector<std::string>* Log, bool SubMenu)
      : TCustomqvBarControl(Links->BarManager()), FWindow(Window), FLog(Log), FSubMenu(SubMenu) {
    SetItemLinks(Links);
  }

  // Gives every link of the window the control its item class registered.
  void MakeControls() {
    // Links sit side by side, 30 wide and 22 high. Link 2, for example, gets the rectangle 60..90
    // by 0..22.
    for (int i = 0; i < ItemLinks()->Count(); ++i) {
      TqvBarItemLink* link = ItemLinks()->Items(i);
      // The maker registered for the item's class builds the control for this link.
      link->SetControl(BarItemControlMaker(link->Item()->ClassType())(link));
      link->SetItemRect(Rect(i * 30, 0, i * 30 + 30, 22));
    }
  }
  TqvBarItemControl* Control(int Index) const { return ItemLinks()->Items(Index)->Control(); }

  HWND WindowHandle() const override { return FWindow; }
  bool IsDockedBar() const override { return !FSubMenu; }
  TRect ClientRect() const override { return Rect(0, 0, 300, 22); }
  // No screen point ever finds a control, so a test drives each control directly.
  TqvBarItemControl* ItemControlAtScreenPoint(TPoint) const override { return nullptr; }
  bool IsActiveMode() const override { return ActiveMode; }
  bool IsSubMenu() const override { return FSubMenu; }
  bool IsVertical() const override { return Vertical; }
  // Rotation follows Vertical, so a vertical bar is also rotated.
  bool IsRotated() const override { return Vertical; }
  bool IsDropDownMode() const override { return DropDownMode; }
  void SetDropDownMode(bool Value) override { DropDownMode = Value; }
  int ItemHeight() const override { return 19; }
  void HideAll() override { FLog->push_back("hide all"); }
  void RebuildBar() override { FLog->push_back("rebuild"); }
  void RepaintItem(TqvBarItemControl*) override { ++Repaints; }
  // Logs "show <opener name>" and keeps the whole request for the test to inspect.
  TCustomqvBarControl* ShowSubMenu(const TqvBarSubMenuRequest& Request) override {
    FLog->push_back("show " + Request.Opener->Item()->Name());
    LastRequest = Request;
    // The child shares this window's handle and log and is marked as a submenu, so it reports
    // itself as not docked.
    auto* child = new TLoggingBarWindow(FWindow, Request.Links, FLog, true);
    // The parent is linked before the child's controls are made, so those controls can reach it.
    child->SetParentBarControl(this);
    child->MakeControls();
    return child;
  }
  void FreeSubMenu(TCustomqvBarControl* SubMenu) override {
    // The cast holds only for windows made by ShowSubMenu. The log names the submenu's opener,
    // taken from its links' owner.
    FLog->push_back("free " + static_cast<TLoggingBarWindow*>(SubMenu)->OpenerName());
    SubMenu->Free();
  }

  std::string OpenerName() const {
    // If the links' owner is not a bar item, such as a bar's own links, the name is empty.
    auto* owner = dynamic_cast<TqvBarItem*>(ItemLinks()->OwnerObject());
    return owner ? owner->Name() : std::string();
  }

  // Tests set these fields directly to change what the controls see.
  bool ActiveMode = false;
  bool DropDownMode = false;
  bool Vertical = false;
  int Repaints = 0;
  TqvBarSubMenuRequest LastRequest;

private:
  HWND FWindow;
  std::vector<std::string>* FLog;
  bool FSubMenu;
};
