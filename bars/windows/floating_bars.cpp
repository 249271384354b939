// Floating bars follow their form: shown while it is active, hidden while
// it is not (unless the manager keeps them), and kept inside the work area.
// Unit qvBar.
#include <vector>

#include "bars/windows/bar.h"
#include "bars/windows/link_window.h"
#include "bars/customization/open_dialog.h"
#include "bars/docking/dockable_window.h"
#include "bars/manager/manager.h"
#include "bars/window_helpers.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/core/scoped_value.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
// Only bars whose docking style is dsNone and that already have a control contribute a window; a
// floating bar without a control is skipped here, so callers never touch a window that does not
// exist yet.
std::vector<TWinControl*> FloatingBarWindows(const TqvBars* Bars) {
  std::vector<TWinControl*> windows;
  for (int i = 0; i < Bars->Count(); ++i) {
    TqvBar* bar = Bars->Items(i);
    if (bar->DockingStyle() == dsNone && bar->Control()) windows.push_back(bar->Control()->Window());
  }
  return windows;
}

// A window of the program that no form holds (a menu, a hint, a floating
// bar) leaves the bars where they are; a form or another program's window
// (none) hides them.
bool IsWindowOutsideForms(HWND Window) {
  // A null or destroyed handle does not count as outside, so losing the activation to nothing
  // falls through to hiding the bars.
  if (!Window || !IsWindow(Window)) return false;
  // The application's own handle counts as a form, so activation moving to it hides the bars.
  if (Application && Window == Application->Handle()) return false;
  TWinControl* control = FindControl(Window);
  // A handle with no control behind it, or a control with no parent form, counts as outside and
  // leaves the bars where they are.
  return !control || !GetParentForm(control);
}
}  // namespace

void TqvBarManager::SetHideFloatingBarsWhenInactive(bool Value) {
  if (FHideFloatingBarsWhenInactive == Value) return;
  FHideFloatingBarsWhenInactive = Value;
  // Turning the option off passes Active as true, so hidden bars come back; turning it on shows or
  // hides them by whether the form is active now.
  UpdateFloatingBars(FFormActive || !Value, false, nullptr);
}

void TqvBarManager::UpdateFloatingBars(bool Active, bool Force, HWND OtherWindow) {
  // The guard stops re-entry: showing, hiding and the WM_NCACTIVATE sent below can lead back here.
  // Without bars there is nothing to update.
  if (FUpdatingFloatingBars || !FBars) return;
  TScopedValue<bool> guard(FUpdatingFloatingBars, true);
  // SWP_FRAMECHANGED with no move, size or z-order change makes each window repaint its non-client
  // frame, where the caption colour follows the form's activation.
  if (!FHideFloatingBarsWhenInactive && !Force) {
    // Their captions look active or inactive with the form.
    for (TWinControl* window : FloatingBarWindows(FBars.get()))
      if (window->HandleAllocated())
        SetWindowPos(window->Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  if (Active) {
    // A minimized or hidden form keeps its floating bars hidden even when it is activated.
    bool minimized = FOwnerForm->HandleAllocated() && IsIconic(FOwnerForm->Handle());
    if (!minimized && FOwnerForm->Visible()) ShowFloatingBarWindows(true);
    return;
  }
  if (!FHideFloatingBarsWhenInactive && !Force) return;
  TCustomForm* dialog = CustomizingForm();
  // An open menu chain is closed when this manager owns it, or, while customizing, when its
  // manager belongs to the customize dialog.
  if (TCustomqvBarControl* active = ActiveBarControl()) {
    TqvBarManager* owner = active->BarManager();
    if (owner == this || (FIsCustomizing && dialog && owner && owner->OwnerForm() == dialog)) active->HideAll();
  }
  // Activation moving into the customize dialog or to a window outside the forms keeps the bars
  // visible and returns before they are hidden.
  bool toDialog = FIsCustomizing && dialog && dialog->HandleAllocated() && OtherWindow == dialog->Handle();
  if (toDialog || IsWindowOutsideForms(OtherWindow)) return;
  ShowFloatingBarWindows(false);
  // WM_NCACTIVATE with wParam 0 redraws the form's caption as inactive.
  if (FOwnerForm->HandleAllocated()) SendMessage(FOwnerForm->Handle(), WM_NCACTIVATE, 0, 0);
}

void TqvBarManager::ShowFloatingBarWindows(bool Show) {
  for (TWinControl* window : FloatingBarWindows(FBars.get())) {
    window->SetVisible(Show);
    // UpdateWindow paints a shown window at once instead of waiting for the next paint message.
    if (Show && window->HandleAllocated()) UpdateWindow(window->Handle());
  }
}

void TqvBarManager::KeepFloatingBarsOnScreen() {
  TRect form = FOwnerForm->BoundsRect();
  // The work area is taken from the monitor under the centre of the owner form.
  TRect work = GetWorkArea({form.Left + form.Width() / 2, form.Top + form.Height() / 2});
  for (int i = 0; i < FBars->Count(); ++i) {
    TqvBar* bar = FBars->Items(i);
    if (bar->DockingStyle() != dsNone) continue;
    TWinControl* window = bar->Control() ? bar->Control()->Window() : nullptr;
    // A bar with no window uses its stored float position and client size plus the frame sizes of
    // the floating style.
    TRect r = window ? window->BoundsRect()
                     : Bounds(bar->FloatLeft(), bar->FloatTop(), bar->FloatClientWidth() + bar->FrameSizeHorz(dsNone),
                              bar->FloatClientHeight() + bar->FrameSizeVert(dsNone));
    // Bottom is pulled in before top and right before left, so a bar bigger than the work area
    // ends aligned to its top and left. Example: work 0..100, bar 50..200: the first shift gives
    // -50..100, the second 0..150.
    if (r.Bottom > work.Bottom) OffsetRect(r, 0, work.Bottom - r.Bottom);
    if (r.Top < work.Top) OffsetRect(r, 0, work.Top - r.Top);
    if (r.Right > work.Right) OffsetRect(r, work.Right - r.Right, 0);
    if (r.Left < work.Left) OffsetRect(r, work.Left - r.Left, 0);
    if (window) {
      window->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    } else {
      // Only the position is stored back; the float client size stays unchanged.
      bar->SetFloatLeft(r.Left);
      bar->SetFloatTop(r.Top);
    }
  }
}
