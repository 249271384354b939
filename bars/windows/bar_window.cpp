// The bar window: its kinds of window and where it stands.
// Unit qvBar.
#include "bars/windows/bar_window.h"

#include <utility>

#include "bars/windows/bar.h"
#include "bars/items/button_control.h"
#include "bars/docking/dock_control.h"
#include "bars/items/edit_control.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/customization/toolbars_popup.h"
#include "bars/windows/mouse_tracking.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_codes.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "platform/win/focus.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"

IMPLEMENT_ABSTRACT(TqvBarControl, TCustomqvBarControl, nullptr);

TqvBarControl::TqvBarControl(TqvBarManager* ABarManager, TqvBar* ABar)
    : TCustomqvBarControl(ABarManager), TqvDockableBarWindow(ABar) {
  SetItemLinks(ABar->ItemLinks());
  SetCaption(ABar->Caption());
}

TqvBarControl::~TqvBarControl() { FreeQuickControl(); }

HFONT TqvBarControl::ItemFont() const { return Bar()->UseOwnFont() ? Bar()->FontHandle() : inherited::ItemFont(); }

bool TqvBarControl::CanWrap(TqvBarDockingStyle Style) const { return Style == dsNone || Bar()->MultiLine(); }

bool TqvBarControl::IsRotated() const { return Vertical() && Bar()->RotateWhenVertical(); }

bool TqvBarControl::IsMainMenu() const { return Bar()->IsMainMenu(); }

void TqvBarControl::SetDockingStyle(TqvBarDockingStyle Value) {
  if (Value == FDockingStyle) return;
  FDockingStyle = Value;
  FrameChanged();
  if (HandleAllocated()) Perform(CM_FONTCHANGED);
}

bool TqvBarControl::IsLastLink(const TqvBarItemControl* Control) const {
  TqvBarItemLinks* links = ItemLinks();
  int count = links ? links->VisibleItemCount() : 0;
  return count > 0 && links->VisibleItems(count - 1)->Control() == Control;
}

// Docked: a child of the dock that made itself the parent. Floating: a
// popup with a sizing frame owned by the manager's form, so it stays above
// the form and goes with it.
void TqvBarControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass.style |= CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  if (IsDockedBar()) {
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return;
  }
  Params.Style = WS_POPUP | WS_BORDER | WS_SYSMENU | WS_THICKFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = WS_EX_TOOLWINDOW;
  TCustomForm* form = BarManager() ? BarManager()->OwnerForm() : nullptr;
  Params.WndParent = form ? form->Handle() : nullptr;
}

// Docked, a child of its dock; floating, a popup over the manager's form:
// a window that changes between the two takes the other kind of handle.
void TqvBarControl::DockChanged() {
  const bool wasDocked = IsDockedBar();
  SetDockingStyle(TqvDockableBarWindow::DockingStyle());
  SetParent(DockControl());
  TCustomForm* form = BarManager() ? BarManager()->OwnerForm() : nullptr;
  if (!IsDockedBar() && form) SetParentWindow(form->Handle());
  if (HandleAllocated() && wasDocked != IsDockedBar()) RecreateWnd();
}

// While customizing, the link the user selected stays selected through the
// rebuild.
void TqvBarControl::RebuildBar() {
  TWeakRef self(this);
  if (Bar()->UpdateLocked()) return Bar()->DeferRebuild();
  if (Rebuilding() || !HandleAllocated()) return;
  TqvBarItemControl* selected = BarManager() ? BarManager()->SelectedItemControl() : nullptr;
  TqvBarItemLink* reselect = IsCustomizing() && OwnsControl(selected) ? selected->ItemLink() : nullptr;
  DestroyControls();
  CreateControls();
  if (!IsDockedBar()) {
    TSize size = CalcSizeForWidth(dsNone, ClientWidth());
    SetBounds(Left(), Top(), size.cx + Width() - ClientWidth(), size.cy + Height() - ClientHeight());
    // The caption shows the bar's settings too (its close button).
    RepaintFrame();
  } else if (DockControl()) {
    DockControl()->UpdateDock();
  }
  CalcItemRects();
  if (reselect && reselect->Control()) SetSelectedItem(reselect->Control());
  if (self) Invalidate();
}

// --- menu mode -------------------------------------------------------------------

namespace {
// The program's bar window under the pointer, or null.
TqvBarControl* BarWindowUnderCursor() {
  TPoint cursor;
  GetCursorPos(&cursor);
  for (HWND window = WindowFromPoint(cursor); window; window = GetParent(window))
    if (auto* bar = dynamic_cast<TqvBarControl*>(FindControl(window))) return bar;
  return nullptr;
}
}  // namespace

// The menu takes the keyboard from the form and the pointer's highlight
// from the bar it rests on; the form comes forward as a menu bar's would.
bool TqvBarControl::EnterMenuMode(TqvBarItemControl* Control) {
  TWeakRef self(this);
  TqvBarControl* hovered = BarWindowUnderCursor();
  if (hovered && hovered != this && hovered->HandleAllocated()) StopMouseTracking(hovered->Handle());
  TCustomForm* form = BarManager() ? BarManager()->OwnerForm() : nullptr;
  if (form) form->SendCancelMode(nullptr);
  if (!self) return true;
  FFocusBeforeMenu = GetFocus();
  if (!IsCustomizing() && form && form->HandleAllocated()) {
    BringWindowToTop(form->Handle());
    SetActiveWindow(form->Handle());
  }
  if (!Control) {
    TqvBarItemLink* first = ItemLinks() ? ItemLinks()->FirstSelectableLink() : nullptr;
    Control = first ? first->Control() : nullptr;
  }
  FMenuMode = true;
  SelectItem(Control);
  if (self) SetActiveMode(true);
  return true;
}

void TqvBarControl::ExitMenuMode() {
  TWeakRef self(this);
  if (!FMenuMode) return;
  FMenuMode = false;
  SelectItem(nullptr);
  if (self) SetActiveMode(false);
  // Nothing is given back to a form that goes.
  TqvBarManager* manager = BarManager();
  if (!self || IsBeingDestroyed() || !manager || manager->IsDestroying()) return;
  if (!manager->OwnerForm() || manager->OwnerForm()->ComponentState().Contains(csDestroying)) return;
  if (TqvBarControl* hovered = BarWindowUnderCursor(); hovered && hovered->HandleAllocated()) {
    TPoint cursor;
    GetCursorPos(&cursor);
    hovered->LastMousePos = TPoint{-1, -1};
    PostMessage(hovered->Handle(), WM_MOUSEMOVE, 0, PointToLParam(hovered->ScreenToClient(cursor)));
  }
  GiveFocusBack();
}

void TqvBarControl::GiveFocusBack() {
  HWND focus = std::exchange(FFocusBeforeMenu, nullptr);
  TCustomForm* form = BarManager() ? BarManager()->OwnerForm() : nullptr;
  if (!Application || !Application->Active() || !form || !form->Active()) return;
  if (focus && IsWindow(focus) && IsWindowVisible(focus)) ::SetFocus(focus);
}

// Leaving active mode always ends menu mode, or the keys would stay with a
// menu nobody sees.
void TqvBarControl::SetActiveMode(bool Value) {
  TWeakRef self(this);
  if (!Value) {
    FDropDownMode = false;
    FMenuToggle = false;
    if (IsCustomizing())
      FMenuMode = false;
    else
      ExitMenuMode();
    if (!self) return;
  }
  inherited::SetActiveMode(Value);
}

void TqvBarControl::SelectItem(TqvBarItemControl* Control) {
  TWeakRef self(this);
  bool changes = Control != SelectedControl();
  inherited::SelectItem(Control);
  if (!changes || !Control || IsCustomizing() || !self || !OwnsControl(Control)) return;
  if (Control->IsActive()) return;
  if (Control->OpensSubMenu())
    Control->ControlActivate(false);
  else
    Control->DropDown(true);
}

void TqvBarControl::HideAll() {
  TWeakRef self(this);
  ExitMenuMode();
  if (self) inherited::HideAll();
}

namespace {
// An edit or combo is selected afresh by a press until its edit has the
// focus: the press focuses it instead of ending menu mode.
bool IsUnfocusedWindowControl(TqvBarItemControl* Control) {
  auto* windowControl = dynamic_cast<TqvBarWinControl*>(Control);
  return windowControl && !windowControl->Focused();
}
}  // namespace

// A press enters menu mode, a press on the open submenu item leaves it;
// then the base selects, activates and tracks the control.
void TqvBarControl::LeftButtonDown(TPoint Point) {
  TWeakRef self(this);
  if (IgnoreNextUp || PressCaptionButton(Point)) return;
  ActivateOwnerForm();
  if (!self) return;
  TqvBarItemControl* control = TakeableControlAt(Point);
  if (!control) {
    SetActiveMode(false);
  } else if (IsCustomizing()) {
    if (!IsActiveMode()) EnterMenuMode(control);
  } else {
    if (IsActiveMode() && (control != SelectedControl() || IsUnfocusedWindowControl(control))) {
      FMenuToggle = false;
      SelectItem(control);
    }
    if (self && (!IsActiveMode() || (FMenuToggle && !dynamic_cast<TqvBarButtonControl*>(control)))) {
      if (IsActiveMode())
        ExitMenuMode();
      else
        EnterMenuMode(control);
    }
    if (self && IsActiveMode() && !control->HasWindow()) FMenuToggle = true;
    if (self && IsActiveMode() && control->OpensSubMenu()) FDropDownMode = true;
  }
  if (!self) return;
  if (FSizingEdit) return BeginEditSizing();
  if (OwnsControl(control)) inherited::LeftButtonDown(Point);
  if (self) FramePressed(Point);
}

// A press on a bar makes its form the active one, unless floating bars
// would hide with it inactive.
void TqvBarControl::ActivateOwnerForm() {
  TqvBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->OwnerForm() : nullptr;
  if (!form || !form->HandleAllocated() || manager->HideFloatingBarsWhenInactive()) return;
  // A form the customization dialog disabled stays behind it.
  if (IsWindowEnabled(form->Handle())) SetActiveWindow(form->Handle());
}

void TqvBarControl::LeftButtonUp(TPoint Point) {
  TWeakRef self(this);
  FMarkPressTaken = false;
  if (FSizingEdit && MouseCapture()) FinishEditSizing();
  if (self) inherited::LeftButtonUp(Point);
}

void TqvBarControl::MouseLeft() {
  if (!IsActiveMode()) return inherited::MouseLeft();
  if (SelectedControl()) SelectedControl()->Repaint();
}

// While customizing the base offers the link's commands; otherwise the
// toolbars popup opens at the point.
void TqvBarControl::RightButtonDown(TPoint Point) {
  TWeakRef self(this);
  ReleaseCapture();
  if (IsCustomizing()) SetActiveMode(false);
  if (self) inherited::RightButtonDown(Point);
  if (self && !IsCustomizing() && BarManager())
    ShowToolbarsPopup(BarManager(), ClientToScreen(Point));
}

// Enter runs the selected control (a submenu item also on Up and Down,
// leaving menu mode on the next press); Esc closes the whole chain.
bool TqvBarControl::HandleMenuKey(WORD& Key, TShiftState Shift) {
  TWeakRef self(this);
  if (inherited::HandleMenuKey(Key, Shift) || !self) return true;
  TqvBarItemControl* selected = SelectedControl();
  switch (Key) {
    case VK_ESCAPE: HideAll(); return true;
    case VK_UP:
    case VK_DOWN:
      if (!selected || !selected->OpensSubMenu()) return false;
      [[fallthrough]];
    case VK_RETURN:
      if (!selected) return false;
      if (selected->OpensSubMenu() && selected->GetEnabled()) FMenuToggle = FDropDownMode = true;
      selected->Execute(false);
      return true;
    default: return false;
  }
}

void TqvBarControl::WndProc(TMessage& Message) {
  TWeakRef self(this);
  if (HandleFrameMessage(Message)) return;
  if (!IsDockedBar() && HandleFloatingMessage(Message)) return;
  if (IsDockedBar() && Message.Msg == WM_NCPAINT) return PaintDockedFrame();
  if (Message.Msg == WM_TIMER && Message.WParam == MarkTimerId) return MarkTimerTick();
  if (Message.Msg == WM_SETCURSOR && ChooseCursor(Message)) return;
  if (Message.Msg == WM_CAPTURECHANGED && FSizingEdit) CancelEditSizing();
  if (Message.Msg == WM_DESTROY) {
    StopMarkTimer();
    // The mark goes with the window, and the quick window with the mark.
    if (MarkState() == 2) {
      FreeQuickControl();
      inherited::SetMarkState(0);
    }
    ShowAgainWhenLost();
  }
  inherited::WndProc(Message);
  if (!self) return;
  if (Message.Msg == WM_SIZE) CalcItemRects();
  if (Message.Msg == WM_WINDOWPOSCHANGED && !Locked()) StorePosition();
}

// The platform destroyed the window with its owner or parent, not this
// control: the bar shows again once that window is back.
void TqvBarControl::ShowAgainWhenLost() {
  TqvBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->OwnerForm() : nullptr;
  if (!form || form->ComponentState().Contains(csDestroying)) return;
  if (ControlState().Contains(csDestroyingHandle) || IsBeingDestroyed() || Locked()) return;
  manager->ShowBarAgainLater(Bar());
}
