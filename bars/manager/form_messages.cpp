// The owner form's messages as the manager sees them, before the form does:
// activation, minimizing and hiding show and hide the floating bars, the
// desktop's changes remake the drawing resources and bring floating bars
// back on screen, help over a bar finds its item's help, and the form's
// window going with the form saves the layout.
// Unit qvBar.
#include "bars/windows/link_window.h"
#include "bars/customization/open_dialog.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/customization/submenu_editor.h"
#include "bars/unit.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
bool IsMDIChild(const TCustomForm* Form) { return Form->FormStyle() == fsMDIChild; }

bool IsBarWindowOf(const TqvBarManager* Manager, HWND Window) {
  auto* control = dynamic_cast<TCustomqvBarControl*>(FindControl(Window));
  return control && control->BarManager() == Manager;
}

// Minimizing and closing hide the floating bars, maximizing and restoring
// show them, before the form changes.
void FollowWindowCommand(TqvBarManager* Manager, WPARAM Command) {
  switch (Command & 0xFFF0) {
    case SC_CLOSE:
      if (Manager->IsDesigning()) Manager->HideAll();
      Manager->ShowFloatingBarWindows(false);
      return;
    case SC_MINIMIZE: Manager->ShowFloatingBarWindows(false); return;
    case SC_MAXIMIZE:
    case SC_RESTORE: Manager->ShowFloatingBarWindows(true); return;
    default: return;
  }
}

void RemakeScreenResources() {
  UpdateScreenBitsPerPixel();
  CreateCheckeredBrush();
}

bool HasHelp(const TqvBarItemControl* Control) {
  return Control && Control->Item() && Control->Item()->HelpContext() != 0;
}

// The selected control of the open chain with help, walking towards the
// root through the controls that opened each submenu.
TqvBarItemControl* OpenControlWithHelp(TCustomqvBarControl* Active) {
  for (TCustomqvBarControl* window = Active; window; window = window->ParentBarControl())
    if (HasHelp(window->SelectedControl())) return window->SelectedControl();
  return nullptr;
}

// A form with the help border icon shows help as a popup, at PopupAt when given.
void ShowHelp(const TCustomForm* Form, int Context, const TPoint* PopupAt) {
  if (!Application || !Context) return;
  if (!Form->BorderIcons().Contains(biHelp)) {
    Application->HelpContext(Context);
    return;
  }
  if (PopupAt) Application->HelpCommand(HELP_SETPOPUP_POS, MAKELPARAM(PopupAt->X, PopupAt->Y));
  Application->HelpCommand(HELP_CONTEXTPOPUP, Context);
}
}  // namespace

void TqvBarManager::FormWndProcHook(UINT Message, WPARAM WParam, LPARAM LParam) {
  bool formGoing = FOwnerForm->ComponentState().Contains(csDestroying);
  if (formGoing || FOwnerForm == CustomizingForm()) {
    // A window made again while the form lives saves nothing.
    if (Message == WM_DESTROY && formGoing && !IsDesigning()) SaveStoredLayout();
    return;
  }
  if (IsDestroying()) return;
  switch (Message) {
    case WM_ACTIVATE: FormActivated(WParam, reinterpret_cast<HWND>(LParam)); return;
    case WM_ACTIVATEAPP:
      if (WParam) return;
      UpdateFloatingBars(false, false, nullptr);
      if (FSelectedItemControl && FSelectedItemControl->BarControl()) {
        TCustomqvBarControl* window = FSelectedItemControl->BarControl();
        if (window->HandleAllocated()) SendMessage(window->Handle(), WM_MOUSELEAVE, 0, 0);
      }
      SelectItemControl(nullptr);
      return;
    case WM_WINDOWPOSCHANGING:
      if (!(RecordOf<WM_WINDOWPOSCHANGING>(LParam)->flags & SWP_HIDEWINDOW)) return;
      FFormActive = false;
      UpdateFloatingBars(false, true, nullptr);
      return;
    case WM_WINDOWPOSCHANGED:
      if (!FIsCustomizing) return;
      FollowWithCustomizingForm(RecordOf<WM_WINDOWPOSCHANGED>(LParam)->flags);
      FollowWithSubMenuEditor(RecordOf<WM_WINDOWPOSCHANGED>(LParam)->flags);
      return;
    case WM_NCACTIVATE:
      if (!IsMDIChild(FOwnerForm)) return;
      FFormActive = WParam != 0;
      UpdateFloatingBars(FFormActive, false, nullptr);
      return;
    case WM_MDIACTIVATE:
      if (!IsMDIChild(FOwnerForm)) return;
      FFormActive = FOwnerForm->HandleAllocated() && LParam == HandleToLParam(FOwnerForm->Handle());
      UpdateFloatingBars(FFormActive, false, nullptr);
      return;
    case WM_SYSCOMMAND: FollowWindowCommand(this, WParam); return;
    case WM_HELP:
      if (LParam) HelpRequested(*RecordOf<WM_HELP>(LParam));
      return;
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_SYSCOLORCHANGE: DesktopChanged(Message, WParam); return;
    default: return;
  }
}

// Deactivated in favour of one of its own bar windows, the form keeps its
// bars. Activated while customizing with the form disabled by the dialog,
// the dialog hears of it too.
void TqvBarManager::FormActivated(WPARAM WParam, HWND OtherWindow) {
  bool active = LOWORD(WParam) != WA_INACTIVE;
  if (!active && IsBarWindowOf(this, OtherWindow)) return;
  FFormActive = active;
  UpdateFloatingBars(active, false, OtherWindow);
  TCustomForm* dialog = CustomizingForm();
  if (!active || !FIsCustomizing || !dialog || !dialog->HandleAllocated() || !FOwnerForm->HandleAllocated()) return;
  if (!IsWindowEnabled(FOwnerForm->Handle()))
    SendMessage(dialog->Handle(), WM_ACTIVATE, WParam, HandleToLParam(FOwnerForm->Handle()));
}

void TqvBarManager::DesktopChanged(UINT Message, WPARAM WParam) {
  switch (Message) {
    case WM_SETTINGCHANGE:
      if (WParam == SPI_SETNONCLIENTMETRICS) SystemFontChanged();
      if (WParam == SPI_SETWORKAREA) KeepFloatingBarsOnScreen();
      return;
    case WM_DISPLAYCHANGE:
      RemakeScreenResources();
      KeepFloatingBarsOnScreen();
      return;
    case WM_SYSCOLORCHANGE:
      RemakeScreenResources();
      RefreshFlatBrushes();
      // MDI children are no top-level windows: they hear it from their parent.
      if (FOwnerForm->FormStyle() != fsMDIForm) return;
      for (int i = 0; i < TqvBarManagerList::Count(); ++i) {
        TqvBarManager* manager = TqvBarManagerList::Items(i);
        if (manager != this && IsMDIChild(manager->OwnerForm())) manager->FormWndProcHook(Message, WParam, 0);
      }
      return;
    default: return;
  }
}

void TqvBarManager::HideAll() {
  TCustomqvBarControl* active = ActiveBarControl();
  if (active && active->BarManager() == this) active->HideAll();
}

// Help for the item under the request (or open in the menus), else for the
// open menu's bar; the menus close first.
void TqvBarManager::HelpRequested(const HELPINFO& Info) {
  if (IsDesigning() || Info.iContextType != HELPINFO_WINDOW) return;
  TqvBarItemControl* control = nullptr;
  if (TCustomqvBarControl* active = ActiveBarControl()) {
    control = OpenControlWithHelp(active);
    if (!control) {
      int context = RootBarControl(active)->HelpContext();
      HideAll();
      ShowHelp(FOwnerForm, context, nullptr);
      return;
    }
  } else if (auto* bar = dynamic_cast<TCustomqvBarControl*>(FindControl(Info.hItemHandle))) {
    control = bar->ItemControlAtScreenPoint(Info.MousePos);
  }
  if (!control || !control->Item() || !control->BarControl()) return;
  // Taken before the menus close: closing may free the control.
  const TRect& link = control->ItemLink()->ItemRect();
  TPoint popupAt = control->BarControl()->ClientToScreen({(link.Left + link.Right) / 2, link.Bottom});
  int context = control->Item()->HelpContext();
  HideAll();
  ShowHelp(FOwnerForm, context, &popupAt);
}
