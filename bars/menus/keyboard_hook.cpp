// The keyboard hook: keys go to an open menu before anything else sees
// them, Alt and F10 enter the main menu's menu mode, and shortcuts and
// accelerators of the bars work from anywhere on the form.
// Unit qvBar.
#include <utility>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/windows/caption_buttons.h"
#include "bars/windows/link_window.h"
#include "bars/items/edit_control.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/thread_hooks.h"
#include "platform/controls/application.h"
#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/controls/shift_state.h"
#include "platform/controls/win_control.h"
#include "platform/core/scoped_value.h"
#include "platform/core/weak_ref.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {
// A key whose press went to an open menu: its release is swallowed.
bool PendingKeyUp = false;
WPARAM PendingKey = 0;
// Alt went down with no other key since.
bool AltAlone = false;
// A bar's edit window is calling the hook itself.
bool DirectCall = false;

bool NoKeyDown() {
  BYTE state[256];
  GetKeyboardState(state);
  for (BYTE entry : state)
    if (entry & 0x80) return false;
  return true;
}

TqvBar* MainMenuBar(TqvBarManager* Manager) {
  for (int i = 0; i < Manager->Bars()->Count(); ++i)
    if (Manager->Bars()->Items(i)->IsMainMenu()) return Manager->Bars()->Items(i);
  return nullptr;
}

TCustomqvBarControl* MainMenuWindow(TqvBarManager* Manager) {
  TqvBar* bar = MainMenuBar(Manager);
  return bar ? bar->ItemLinks()->BarControl() : nullptr;
}

// The visible bars other than the main menu, in collection order.
template <class Visit>
bool AnyOtherVisibleBar(TqvBarManager* Manager, Visit Try) {
  for (int i = 0; i < Manager->Bars()->Count(); ++i) {
    TqvBar* bar = Manager->Bars()->Items(i);
    if (bar->Visible() && !bar->IsMainMenu() && Try(bar)) return true;
  }
  return false;
}

bool AnyBarInMenuMode(TqvBarManager* Manager) {
  for (int i = 0; i < Manager->Bars()->Count(); ++i) {
    auto* window = dynamic_cast<TqvBarControl*>(Manager->Bars()->Items(i)->ItemLinks()->BarControl());
    if (window && window->InMenuMode()) return true;
  }
  return false;
}

// The selected control of the open menu is an edit with its edit window
// open: keys belong to that edit.
bool EditIsOpen(TCustomqvBarControl* Active) {
  auto* edit = dynamic_cast<TqvBarWinControl*>(Active->SelectedControl());
  return edit && edit->Focused();
}

// The drag of a submenu torn off into a bar reads the keys itself.
bool TearingOff(const TCustomqvBarControl* Active) {
  return Active->BarManager() && Active->BarManager()->Detaching();
}

// Sends the key to the open menu; the release of a key that closed the
// menu never reaches the form.
void SendToOpenMenu(TCustomqvBarControl* Active, WPARAM Key, LPARAM KeyData, bool Pressed) {
  MSG contextMenu;
  PeekMessage(&contextMenu, GetFocus(), WM_CONTEXTMENU, WM_CONTEXTMENU, PM_REMOVE);
  if (Pressed) {
    PendingKeyUp = true;
    PendingKey = Key;
  }
  SendMessage(Active->WindowHandle(), Pressed ? WM_KEYDOWN : WM_KEYUP, Key, KeyData);
  if (ActiveBarControl() || !IsKeyDown(int(Key))) PendingKeyUp = false;
}

// The manager that takes the keys of the active window's form.
TqvBarManager* KeysManager() {
  auto* form = dynamic_cast<TCustomForm*>(FindControl(GetActiveWindow()));
  if (!form || form->ComponentState().Contains(csDesigning)) return nullptr;
  // The active document's own bars come first.
  if (form->FormStyle() == fsMDIForm && form->ActiveMDIChild()) form = form->ActiveMDIChild();
  TqvBarManager* manager = BarManagerByForm(form);
  if (form->FormStyle() == fsMDIForm) return manager;
  TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
  TqvBarManager* mainManager = mainForm ? BarManagerByForm(mainForm) : nullptr;
  if (form->FormStyle() == fsMDIChild) {
    return manager && MainMenuBar(manager) ? manager : mainManager;
  }
  if (!manager && mainManager && mainManager->AllowCallFromAnotherForm() && mainForm->HandleAllocated() &&
      IsWindowEnabled(mainForm->Handle()))
    return mainManager;
  return manager;
}

TqvBarItemLink* FindAcceleratorLink(TqvBarManager* Manager, WORD Key, TShiftState Shift) {
  TqvBarItemLink* found = nullptr;
  auto search = [&](TqvBar* Bar) { return (found = Bar->ItemLinks()->FindAccelLink(Key, Shift, nullptr)) != nullptr; };
  if (TqvBar* mainMenu = MainMenuBar(Manager); mainMenu && search(mainMenu)) return found;
  AnyOtherVisibleBar(Manager, search);
  return found;
}

// Alt with a letter: a unique accelerator runs its link (or opens its
// submenu); a shared one, or a control that keeps the menus open, is
// selected in menu mode.
bool RunAccelerator(TqvBarManager* Manager, WORD Key) {
  TShiftState shift = GetShiftState();
  shift.Exclude(ssAlt);
  TqvBarItemLink* link = FindAcceleratorLink(Manager, Key, shift);
  if (!link || !link->Item() || !link->Item()->Enabled()) return false;
  TqvBarItemControl* control = link->Control();
  TWeakRef window(link->BarControl());
  if (!control || !window) return false;
  bool unique = link->Owner()->FindAccelLink(Key, shift, link) == link;
  if (!control->ClosesMenusOnClick() || !unique) {
    TWeakRef controlRef(control);
    window->EnterMenuMode(control);
    if (!window || !controlRef) return true;
  }
  if (!unique) return true;
  if (auto* bar = dynamic_cast<TqvBarControl*>(window.Get()); bar && control->OpensSubMenu()) bar->MarkOpenedFromKeyboard();
  control->Execute(false);
  return true;
}

bool RunShortCut(TqvBarManager* Manager, WORD Key) {
  TShortCut shortCut = TShortCut(Key & 0xFF);
  if (IsKeyDown(VK_SHIFT)) shortCut |= 0x2000;
  if (IsKeyDown(VK_CONTROL)) shortCut |= 0x4000;
  if (IsKeyDown(VK_MENU)) shortCut |= 0x8000;
  if (TWinControl* focused = ControlOwningWindow(GetFocus())) {
    TqvBarManager* formManager = BarManagerByForm(GetParentForm(focused));
    if (formManager && formManager->ShortCutFromLinks(focused, shortCut)) return true;
  }
  TqvBar* mainMenu = MainMenuBar(Manager);
  if (mainMenu && mainMenu->ItemLinks()->HandleShortCut(shortCut)) return true;
  if (AnyOtherVisibleBar(Manager, [&](TqvBar* Bar) { return Bar->ItemLinks()->HandleShortCut(shortCut); }))
    return true;
  return IsKeyDown(VK_MENU) && RunAccelerator(Manager, Key);
}

bool EntersMenuMode(TqvBarManager* Manager, WPARAM Key) {
  if (Key == VK_MENU) return AltAlone && NoKeyDown();
  return Manager->UseF10ForMenu() && Key == VK_F10 && !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) &&
         !IsKeyDown(VK_MENU);
}

// The steps after the open menu's: popup-menu links, then the keys of the
// form's manager. True swallows the key.
bool FormKey(WPARAM Key, bool Pressed) {
  if (GetCapture()) return false;
  bool contextKey = Pressed ? Key == VK_F10 && IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)
                            : Key == VK_APPS;
  if (contextKey && PopupFromFormLinks(GetFocus(), TPoint{-1, -1})) return true;
  TqvBarManager* manager = KeysManager();
  if (!manager || manager->IsCustomizing() || AnyBarInMenuMode(manager)) return false;
  if (Pressed) {
    if (Key == VK_MENU) {
      AltAlone = true;
      return false;
    }
    AltAlone = false;
    return RunShortCut(manager, WORD(Key));
  }
  TCustomqvBarControl* mainMenu = MainMenuWindow(manager);
  if (!mainMenu) return false;
  bool enters = EntersMenuMode(manager, Key);
  AltAlone = false;
  if (!enters) return false;
  mainMenu->EnterMenuMode(nullptr);
  return true;
}

LRESULT RunKeyboardSteps(int Code, WPARAM Key, LPARAM KeyData) {
  if (CaptionButtonPressed()) return 1;
  if (Key == VK_PROCESSKEY || Code < 0) return 0;
  bool pressed = (KeyData & 0x80000000) == 0;
  if (PendingKeyUp && Key == PendingKey && !pressed) {
    PendingKeyUp = false;
    return 1;
  }
  TCustomqvBarControl* active = ActiveBarControl();
  if (active && !TearingOff(active)) {
    if (!active->IsCustomizing()) {
      if (!EditIsOpen(active)) {
        SendToOpenMenu(active, Key, KeyData, pressed);
        return 1;
      }
    } else if (Key == VK_ESCAPE && GetCapture() == active->WindowHandle()) {
      ReleaseCapture();
      return 1;
    }
  }
  return FormKey(Key, pressed) ? 1 : 0;
}
}  // namespace

LRESULT KeyboardHookProc(int Code, WPARAM Key, LPARAM KeyData) {
  // Calls the steps make may come back here as real hook calls.
  bool direct = std::exchange(DirectCall, false);
  LRESULT result = RunKeyboardSteps(Code, Key, KeyData);
  if (direct) return result;
  LRESULT next = CallNextHook(BarHook(WH_KEYBOARD), Code, Key, KeyData);
  return result ? result : next;
}

LRESULT CallKeyboardHookFromEdit(WPARAM Key, LPARAM KeyData) {
  if (Key == VK_MENU) AltAlone = true;
  TScopedValue<bool> direct(DirectCall, true);
  return KeyboardHookProc(0, Key, KeyData);
}
