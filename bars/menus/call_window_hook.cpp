// The call-window hook: every message sent to a window of the thread passes
// here before the window's procedure, so a manager sees its owner form's
// messages without subclassing the form.
// Unit qvBar.
#include "bars/windows/link_window.h"
#include "bars/customization/open_dialog.h"
#include "bars/manager/manager.h"
#include "bars/menus/thread_hooks.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/core/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/window.h"

namespace {
// Every sent message asks this: a manager's owner is always a form, so the
// window's control is looked up among the owners without a cast.
TqvBarManager* ManagerOfFormWindow(HWND Window) { return BarManagerByForm(FindControl(Window)); }

// Help asked for while a menu is open belongs to the form whose menu it is,
// also when it comes from a submenu window or another form.
HWND HelpTarget(const CWPSTRUCT& Call) {
  TCustomqvBarControl* active = ActiveBarControl();
  if (Call.message != WM_HELP || !active || !active->BarManager()) return Call.hwnd;
  TCustomForm* owner = active->BarManager()->OwnerForm();
  TWinControl* control = FindControl(Call.hwnd);
  if ((control && GetParentForm(control) == owner) || !owner->HandleAllocated()) return Call.hwnd;
  return owner->Handle();
}

// The customization dialog shows and hides with an MDI main form.
void FollowMDIMainForm(const CWPSTRUCT& Call) {
  if (Call.message != WM_WINDOWPOSCHANGED || !Application) return;
  TCustomForm* main = Application->MainForm();
  if (!main || main->FormStyle() != fsMDIForm || !main->HandleAllocated() || Call.hwnd != main->Handle()) return;
  FollowWithCustomizingForm(RecordOf<WM_WINDOWPOSCHANGED>(Call.lParam)->flags);
}

// An MDI child activated or gone: the manager of the form holding its MDI
// client merges menus again.
void NotifyMDIChildChange(const CWPSTRUCT& Call) {
  if (Call.message != WM_CHILDACTIVATE && Call.message != WM_DESTROY && Call.message != WM_MDIACTIVATE) return;
  HWND client = GetParent(Call.hwnd);
  if (!client || !SameText(GetClassName(client), "MDICLIENT")) return;
  if (TqvBarManager* manager = ManagerOfFormWindow(GetParent(client))) manager->MDIChildChange();
}
}  // namespace

LRESULT CallWndProcHook(int Code, WPARAM SentByThread, LPARAM Record) {
  const auto* call = Code >= 0 ? reinterpret_cast<const CWPSTRUCT*>(Record) : nullptr;
  if (call) {
    if (TqvBarManager* manager = ManagerOfFormWindow(HelpTarget(*call)))
      manager->FormWndProcHook(call->message, call->wParam, call->lParam);
    FollowMDIMainForm(*call);
  }
  LRESULT result = CallNextHook(BarHook(WH_CALLWNDPROC), Code, SentByThread, Record);
  if (call) NotifyMDIChildChange(*call);
  return result;
}
