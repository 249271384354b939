// The mouse hook: clicks outside an open menu close it from any window,
// and clicks on forms that the customization dialog disables reach the
// bars on them.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/items/combo_control.h"
#include "bars/items/combo_item.h"
#include "bars/windows/link_window.h"
#include "bars/customization/open_dialog.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/menu_animation.h"
#include "bars/customization/quick_window.h"
#include "bars/menus/thread_hooks.h"
#include "platform/controls/form.h"
#include "platform/controls/win_control.h"
#include "platform/core/scoped_value.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
// Set while the hook closes menus, whose handlers may run loops that come
// back here.
bool ClosingMenus = false;

constexpr UINT NonClientToClient = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

UINT ClientTwin(UINT Message) { return IsNonClientMouseMessage(Message) ? Message + NonClientToClient : Message; }

bool IsButtonUp(UINT Message, UINT ClientUp) { return ClientTwin(Message) == ClientUp; }

TCustomqvBarControl* BarWindowOf(HWND Window) { return dynamic_cast<TCustomqvBarControl*>(FindControl(Window)); }

// The list a combo selected in the active window has dropped, or null.
HWND DroppedList(TCustomqvBarControl* Active) {
  auto* combo = dynamic_cast<TCustomqvBarComboControl*>(Active->SelectedControl());
  if (!combo || !combo->DroppedDown()) return nullptr;
  auto* item = dynamic_cast<TCustomqvBarCombo*>(combo->Item());
  return item ? item->GetDropDownWindow() : nullptr;
}

// Window is one of the open chain's windows or a direct child of one, or
// lies in the dropped list of the active window's combo.
bool InsideChain(HWND Window) {
  TCustomqvBarControl* active = ActiveBarControl();
  if (!active) return false;
  for (TCustomqvBarControl* link = active; link; link = link->ParentBarControl()) {
    HWND chainWindow = link->WindowHandle();
    if (chainWindow && (Window == chainWindow || GetParent(Window) == chainWindow)) return true;
  }
  HWND list = DroppedList(active);
  return list && (Window == list || IsChild(list, Window));
}

bool OnItemControl(const MOUSEHOOKSTRUCT& Record) {
  if (TCustomqvBarControl* window = BarWindowOf(Record.hwnd); window && window->SelectedControl()) return true;
  TCustomqvBarControl* active = ActiveBarControl();
  if (!GetCapture() || !active) return false;
  return WindowFromPoint(Record.pt) == active->WindowHandle() || DroppedList(active);
}

// A left release away from the links closes menus that a press on a bar
// or a menu line opened; a menu popped up on its own waits for a click.
bool LeftReleaseCloses(TCustomqvBarControl* Active, UINT Message, const MOUSEHOOKSTRUCT& Record) {
  if (!IsButtonUp(Message, WM_LBUTTONUP) || OnItemControl(Record) || Active->IsCustomizing()) return false;
  // A release while a menu still slides open belongs to the press that opened it.
  if (AnimatedMenuWindow()) return false;
  return !Active->IsSubMenu() || Active->ParentBarControl();
}

// Presses outside the open chain close it; true when the message is
// swallowed.
bool CloseMenusOutside(UINT Message, const MOUSEHOOKSTRUCT& Record) {
  bool otherRelease = IsButtonUp(Message, WM_RBUTTONUP) || IsButtonUp(Message, WM_MBUTTONUP);
  if (otherRelease && !OnItemControl(Record) && !InsideChain(Record.hwnd)) return true;
  TCustomqvBarControl* active = ActiveBarControl();
  if (!active->BarManager() || !active->BarManager()->DragLink()) {
    while ((active = ActiveBarControl())) {
      bool closes = LeftReleaseCloses(active, Message, Record) || IsButtonDownMessage(Message);
      if (!closes || InsideChain(Record.hwnd)) break;
      active->HideAll();
      if (ActiveBarControl() == active) break;
    }
  }
  return !IsWindowVisible(Record.hwnd);
}

// Presses, releases and the wheel, in the client area or not.
bool IsMouseAction(UINT Message) {
  return (Message >= WM_LBUTTONDOWN && Message <= WM_MOUSEWHEEL) ||
         (Message >= WM_NCLBUTTONDOWN && Message <= WM_NCMBUTTONDBLCLK);
}

// An idle quick customization window closes on mouse actions anywhere but
// in it, except on its owner's mark, whose own press toggles it.
void CloseQuickControlOutside(UINT Message, const MOUSEHOOKSTRUCT& Record) {
  TqvBarQuickControl* quick = CurrentQuickControl();
  if (!quick || quick->IsActiveMode() || !IsMouseAction(Message)) return;
  TCustomqvBarControl* target = BarWindowOf(Record.hwnd);
  if (target == quick) return;
  TqvBarControl* owner = quick->OwnerBarControl();
  bool rightPress = ClientTwin(Message) == WM_RBUTTONDOWN;
  if (target == owner && PtInRect(owner->MarkScreenRect(), Record.pt) && !rightPress) return;
  CloseQuickControl();
}

TCustomqvBarControl* BarWindowUnder(TqvBarManager* Manager, TPoint Point) {
  for (int i = 0; i < Manager->Bars()->Count(); ++i) {
    TCustomqvBarControl* window = Manager->Bars()->Items(i)->ItemLinks()->BarControl();
    HWND handle = window ? window->WindowHandle() : nullptr;
    TRect bounds;
    if (handle && IsWindowVisible(handle) && GetWindowRect(handle, &bounds) && PtInRect(bounds, Point))
      return window;
  }
  return nullptr;
}

// A click on a form the customization dialog disabled goes to the bar
// under it; true when the record now names that bar's window.
bool RerouteToCustomizingBar(UINT Message, MOUSEHOOKSTRUCT& Record) {
  auto* form = dynamic_cast<TCustomForm*>(FindControl(Record.hwnd));
  if (!form || Record.wHitTestCode != HTERROR) return false;
  TqvBarManager* manager = BarManagerByForm(form);
  if (!manager || !manager->IsCustomizing()) manager = TqvBarManagerList::Customizing();
  TCustomForm* dialog = CustomizingForm();
  if (!manager || !manager->IsCustomizing() || !dialog || !dialog->HandleAllocated() ||
      GetActiveWindow() != dialog->Handle())
    return false;
  TCustomqvBarControl* bar = BarWindowUnder(manager, Record.pt);
  if (!bar) return false;
  Record.hwnd = bar->WindowHandle();
  Record.wHitTestCode = int(SendMessage(Record.hwnd, WM_NCHITTEST, 0, PointToLParam(Record.pt)));
  SendMessage(Record.hwnd, WM_SETCURSOR, HandleToWParam(Record.hwnd), MAKELPARAM(Record.wHitTestCode, Message));
  return true;
}

// A rerouted press on a link gives its bar the capture; what follows while
// the bar holds it goes there as well, though the bar's form is disabled.
bool CapturedByCustomizingBar(const MOUSEHOOKSTRUCT& Record) {
  if (!Record.hwnd || GetCapture() != Record.hwnd || IsWindowEnabled(GetAncestor(Record.hwnd, GA_ROOT))) return false;
  auto* bar = dynamic_cast<TCustomqvBarControl*>(FindControl(Record.hwnd));
  return bar && bar->IsCustomizing();
}

WPARAM CurrentMouseKeys() {
  bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  WPARAM keys = 0;
  if (IsKeyDown(VK_CONTROL)) keys |= MK_CONTROL;
  if (GetAsyncKeyState(swapped ? VK_RBUTTON : VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetAsyncKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
  if (GetAsyncKeyState(swapped ? VK_LBUTTON : VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (IsKeyDown(VK_SHIFT)) keys |= MK_SHIFT;
  return keys;
}

// The rerouted click goes to the bar as a client message.
void DeliverRerouted(UINT Message, const MOUSEHOOKSTRUCT& Record) {
  UINT message = ClientTwin(Message);
  TPoint point = Record.pt;
  ScreenToClient(Record.hwnd, &point);
  TCustomForm* dialog = CustomizingForm();
  if (message != WM_MOUSEMOVE && dialog && dialog->HandleAllocated()) SetForegroundWindow(dialog->Handle());
  SendMessage(Record.hwnd, message, CurrentMouseKeys(), PointToLParam(point));
}

LRESULT RunMouseSteps(int Code, UINT Message, MOUSEHOOKSTRUCT& Record) {
  bool rerouted = RerouteToCustomizingBar(Message, Record) || CapturedByCustomizingBar(Record);
  if (!ClosingMenus && Code >= 0 && ActiveBarControl()) {
    TScopedValue<bool> guard(ClosingMenus, true);
    if (CloseMenusOutside(Message, Record)) return 1;
  }
  CloseQuickControlOutside(Message, Record);
  if (rerouted) {
    DeliverRerouted(Message, Record);
    return 1;
  }
  if (IsButtonUp(Message, WM_RBUTTONUP) && PopupFromFormLinks(Record.hwnd, Record.pt)) return 1;
  return 0;
}
}  // namespace

LRESULT MouseHookProc(int Code, WPARAM Message, LPARAM Record) {
  LRESULT result = RunMouseSteps(Code, UINT(Message), *LParamToPtr<MOUSEHOOKSTRUCT>(Record));
  LRESULT next = CallNextHook(BarHook(WH_MOUSE), Code, Message, Record);
  return result ? result : next;
}
