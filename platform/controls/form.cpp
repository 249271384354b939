/*
 * Implements forms: top-level windows with their own border, icons, position, state and
 * pixel-density scaling, built from a stored description and registered with Screen. While
 * FCreating is set, visibility changes are recorded and applied only after the description is read
 * and OnCreate has run. Focus moves through SetFocusedControl, which sends CM_EXIT up from the old
 * control and CM_ENTER down to the new one, with a change counter detecting nested moves.
 * ShowModal runs its own message loop until FModalResult is set, and closing goes through
 * CloseQuery, OnClose and a close action. Dialog keys (Tab, arrows, Enter, Esc) are handled here
 * before the base.
 */
#include "platform/controls/form.h"

#include "platform/controls/application.h"
#include "platform/controls/control_canvas.h"
#include "platform/controls/dialog_button.h"
#include "platform/controls/menus/main_menu.h"
#include "platform/controls/screen.h"
#include "platform/core/filer.h"
#include "platform/core/numbers.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/gfx/icon.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

// Name order must match the enum values, since a name's index is its value.
const TEnumInfo BorderStyleInfo{"bsNone", "bsSingle"};
const TEnumInfo FormBorderStyleInfo{"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};

namespace {
const TEnumInfo PositionInfo{"poDesigned",        "poDefault",      "poDefaultPosOnly",
                             "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter"};
const TEnumInfo WindowStateInfo{"wsNormal", "wsMinimized", "wsMaximized"};
const TEnumInfo BorderIconInfo{"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
const TEnumInfo FormStyleInfo{"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};

void PublishFormProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomForm> p(cls);
  // Each property's last argument is its registered default; std::nullopt gives none.
  p.Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, FormBorderStyleInfo, bsSizeable);
  p.Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, BorderIconInfo,
        TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits());
  p.String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption);
  // The client size goes through the design setters so that, while reading, it is kept for
  // ReadState to apply after scaling.
  p.Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetDesignClientWidth, std::nullopt);
  p.Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetDesignClientHeight, std::nullopt);
  p.Enum("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, FormStyleInfo, fsNormal);
  p.Bool("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false);
  p.Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch, std::nullopt);
  p.Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, PositionInfo, poDesigned);
  p.Bool("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled, true);
  p.Enum("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, WindowStateInfo, wsNormal);
  p.Reference<TWinControl>("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  p.Bool("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible, false);
  p.Event("OnActivate", &TCustomForm::OnActivate);
  p.Event("OnClose", &TCustomForm::OnClose);
  p.Event("OnCloseQuery", &TCustomForm::OnCloseQuery);
  p.Event("OnCreate", &TCustomForm::OnCreate);
  p.Event("OnDeactivate", &TCustomForm::OnDeactivate);
  p.Event("OnDestroy", &TCustomForm::OnDestroy);
  p.Event("OnHide", &TCustomForm::OnHide);
  p.Event("OnPaint", &TCustomForm::OnPaint);
  p.Event("OnShow", &TCustomForm::OnShow);
  cls.Publish({"Color", "Ctl3D", "Enabled", "Font", "ParentFont", "ShowHint", "OnClick",
               "OnDblClick", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
               "OnMouseMove", "OnMouseUp", "OnResize", "OnDragDrop", "OnDragOver"});
}

constexpr const char* CannotFocus = "Cannot focus a disabled or invisible window";
}  // namespace

IMPLEMENT_CLASS_WITH(TCustomForm, TWinControl, nullptr, PublishFormProperties, false);
IMPLEMENT_COMPONENT(TForm, TCustomForm, nullptr);

TCustomForm::TCustomForm(TComponent* AOwner, TCreation Creation)
    : TWinControl(AOwner), FCreation(Creation), FCanvas(new TControlCanvas()), FIcon(new TIcon()),
      FPixelsPerInch(Screen ? Screen->PixelsPerInch() : 96) {
  static_cast<TControlCanvas*>(FCanvas.get())->SetControl(this);
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  // Visibility set during construction and reading is only recorded until AfterConstruction
  // finishes.
  FCreating = true;
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  if (Screen) Screen->AddForm(this);
}

TForm* TForm::CreateNew(TComponent* AOwner) {
  // TCreation::New makes the form without reading a description; AfterConstruction still runs
  // OnCreate.
  auto* form = new TForm(AOwner, TCreation::New);
  form->AfterConstruction();
  return form;
}

void TCustomForm::AfterConstruction() {
  TWinControl::AfterConstruction();
  try {
    // Only a form made from a description, and only when a resource for its class name exists,
    // reads one.
    if (FCreation == TCreation::FromDescription && FormResourceExists(ClassName()))
      ReadComponentResource(this, ClassName());
  } catch (...) {
    // A form whose description cannot be read does not exist.
    FCreating = false;
    // The form frees itself before rethrowing, so the caller gets no pointer to it.
    Free();
    throw;
  }
  // The flag is cleared before OnCreate, so a Show there takes effect at once.
  FCreating = false;
  DoCreate();
  // A visibility recorded during creation is applied now, through UpdateControlState.
  if (FVisibleAfterCreate) {
    FVisibleAfterCreate = false;
    UpdateControlState();
  }
}

void TCustomForm::BeforeDestruction() {
  // OnDestroy runs here only if destruction has not already begun elsewhere; its exceptions go to
  // the application handler.
  if (!ComponentState().Contains(csDestroying)) {
    try {
      DoDestroy();
    } catch (...) {
      HandleApplicationException(this);
    }
  }
  // The application and screen drop the form before the base tears down its controls.
  if (Application) Application->FormDestroyed(this);
  if (Screen) Screen->RemoveForm(this);
  TWinControl::BeforeDestruction();
}

TCustomForm::~TCustomForm() {
  if (Screen) Screen->RemoveForm(this);
  FCanvas.reset();
}

void TCustomForm::DoCreate() {
  if (!OnCreate) return;
  // An exception in OnCreate is reported, not thrown, so construction still completes.
  try {
    OnCreate(this);
  } catch (...) {
    HandleApplicationException(this);
  }
}

void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// --- window -----------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // A form with a parent is a child window and keeps the base's parameters unchanged.
  if (Parent() || ParentWindow()) return;
  Params.Style &= ~DWORD(WS_CHILD | WS_GROUP | WS_TABSTOP);
  Params.WndParent = nullptr;
  // Default positioning leaves placement to the window manager.
  if (FPosition == poDefault || FPosition == poDefaultPosOnly) Params.X = Params.Y = CW_USEDEFAULT;
  switch (FBorderStyle) {
    case bsNone: Params.Style |= WS_POPUP; break;
    case bsSingle:
    case bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable:
    case bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION;
      Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
  }
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
  // A borderless form gets no system menu; only single and sizeable borders get minimize and
  // maximize boxes.
  bool hasIcons = FBorderStyle != bsNone;
  if (hasIcons && FBorderIcons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
  bool minMax = FBorderStyle == bsSingle || FBorderStyle == bsSizeable;
  if (minMax && FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
  if (minMax && FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
  // The help button goes on a dialog, or on a form that shows neither minimize nor maximize box.
  if (hasIcons && FBorderIcons.Contains(biHelp) &&
      (FBorderStyle == bsDialog || (!FBorderIcons.Contains(biMinimize) && !FBorderIcons.Contains(biMaximize))))
    Params.ExStyle |= WS_EX_CONTEXTHELP;
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  // An MDI child's parameters are completed by MakeMDIChildParams.
  if (FFormStyle == fsMDIChild) MakeMDIChildParams(Params);
}

void TCustomForm::RecreateIfAllocated() {
  // Without a window the new settings simply take effect when one is made.
  if (HandleAllocated()) RecreateWnd();
}

// No window change here: the position is used at the first showing by PlaceOnScreen or by
// CreateParams.
void TCustomForm::SetPosition(TPosition Value) { FPosition = Value; }

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateIfAllocated();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  RecreateIfAllocated();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  FFormStyle = Value;
  RecreateIfAllocated();
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  // A hidden form keeps the state; CMShowingChanged applies it when shown.
  if (HandleAllocated() && Showing()) ApplyWindowState();
}

void TCustomForm::ApplyWindowState() {
  // Indexed by the enum, so wsNormal, wsMinimized and wsMaximized must stay in this order.
  static constexpr int commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  ShowWindow(Handle(), commands[FWindowState]);
}

void TCustomForm::WMSize(TMessage& Message) {
  // A user resizing the window changes its state, so FWindowState follows the window while it
  // shows.
  if (Showing()) {
    switch (Message.WParam) {
      case SIZE_MAXIMIZED: FWindowState = wsMaximized; break;
      case SIZE_MINIMIZED: FWindowState = wsMinimized; break;
      case SIZE_RESTORED: FWindowState = wsNormal; break;
    }
  }
  TWinControl::WMSize(Message);
}

// --- reading and scaling ----------------------------------------------------------

// Scaling multiplies every size by the screen's density over this one, so a
// density far from any screen's would make a form of absurd size.
void TCustomForm::SetPixelsPerInch(int Value) {
  // For example a value of 0 would make every scaled size 0 or divide by zero, so out-of-range
  // values throw.
  if (Value < kMinPixelsPerInch || Value > kMaxPixelsPerInch)
    throw EPropertyError("Invalid property value: PixelsPerInch = " + std::to_string(Value) + " (it must lie between " +
                         std::to_string(kMinPixelsPerInch) + " and " + std::to_string(kMaxPixelsPerInch) + ")");
  FPixelsPerInch = Value;
}

void TCustomForm::SetDesignClientWidth(int Value) {
  // While reading, the value is stored for ReadState; otherwise it sizes the form at once.
  if (ControlState().Contains(csReadingState)) FClientWidth = Value;
  else SetClientWidth(Value);
}

void TCustomForm::SetDesignClientHeight(int Value) {
  if (ControlState().Contains(csReadingState)) FClientHeight = Value;
  else SetClientHeight(Value);
}

void TCustomForm::ReadState(TReader* Reader) {
  // Zeroed so a description that stores no client size leaves both at 0 and ReadState skips
  // resizing.
  FClientWidth = FClientHeight = 0;
  TWinControl::ReadState(Reader);
  ScaleToScreen();
  // Only stored dimensions are applied: for example 400 and 0 give SetClientSize(400,
  // ClientHeight()).
  if (FClientWidth > 0 || FClientHeight > 0) {
    SetClientSize(FClientWidth > 0 ? FClientWidth : ClientWidth(), FClientHeight > 0 ? FClientHeight : ClientHeight());
  }
}

// A description made at another pixel density is scaled to the screen's:
// the children's bounds, the fonts and the stored client size.
void TCustomForm::ScaleToScreen() {
  int screenPPI = Screen ? Screen->PixelsPerInch() : 96;
  // Nothing changes when scaling is off or the densities already match.
  if (!FScaled || FPixelsPerInch == screenPPI) return;
  int designPPI = FPixelsPerInch;
  // Alignment is held off so children are not realigned after each one is scaled.
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(screenPPI, designPPI);
  // For example designed at 96 on a 120 screen, a font height of -11 becomes MulDiv(-11, 120, 96)
  // = -14 and a stored client width of 400 becomes 500.
  Font()->SetHeight(MulDiv(Font()->Height(), screenPPI, designPPI));
  if (FClientWidth > 0) FClientWidth = MulDiv(FClientWidth, screenPPI, designPPI);
  if (FClientHeight > 0) FClientHeight = MulDiv(FClientHeight, screenPPI, designPPI);
  // With no stored client size the whole form's width and height are scaled instead.
  if (FClientWidth == 0 && FClientHeight == 0)
    SetBounds(Left(), Top(), MulDiv(Width(), screenPPI, designPPI), MulDiv(Height(), screenPPI, designPPI));
  // The form now matches the screen, so a second call does nothing.
  FPixelsPerInch = screenPPI;
  EnableAlign();
}

// --- showing ----------------------------------------------------------------------

void TCustomForm::Show() {
  SetVisible(true);
  // Showing alone need not put the form above others; BringToFront does.
  BringToFront();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::UpdateShowing() {
  // While creating, the showing state is not recomputed, so no window appears before the
  // description is read.
  if (!FCreating) TWinControl::UpdateShowing();
}

void TCustomForm::CMVisibleChanged(TMessage& Message) {
  if (FCreating) {
    // Only the wish is recorded; AfterConstruction applies it.
    FVisibleAfterCreate = Visible();
    return;
  }
  TWinControl::CMVisibleChanged(Message);
}

void TCustomForm::CMShowingChanged(TMessage&) {
  if (Showing()) {
    // OnShow may free the form, so placing and state are skipped once it is gone.
    TWeakRef watch(this);
    try {
      DoShow();
    } catch (...) {
      HandleApplicationException(this);
    }
    if (!watch.Alive()) return;
    // The position is applied before the state, so a maximized form restores to its placed bounds.
    PlaceOnScreen();
    ApplyWindowState();
    return;
  }
  try {
    DoHide();
  } catch (...) {
    HandleApplicationException(this);
  }
  // Hides the window without activating another or moving it in the z-order.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

// The position is applied once, at the first showing.
void TCustomForm::PlaceOnScreen() {
  // Only the two centred positions place the form; the others are left to CreateParams and the
  // window manager.
  if (!Screen || (FPosition != poScreenCenter && FPosition != poDesktopCenter)) return;
  TRect area = FPosition == poScreenCenter ? Rect(0, 0, Screen->Width(), Screen->Height()) : Screen->DesktopRect();
  // For example a 1024 by 768 screen and a 320 by 240 form give (352, 264); a form larger than the
  // area is clamped to its top-left corner.
  int x = std::max(area.Left + (area.Width() - Width()) / 2, area.Left);
  int y = std::max(area.Top + (area.Height() - Height()) / 2, area.Top);
  SetBounds(x, y, Width(), Height());
  // Reset so later showings keep wherever the form has since been moved.
  FPosition = poDesigned;
}

// --- activation and focus ---------------------------------------------------------

void TCustomForm::WMActivate(TMessage& Message) { SetActive(LOWORD(Message.WParam) != WA_INACTIVE); }

// A frame's active document takes the focus for it.
void TCustomForm::SetActive(bool Value) {
  // Deactivation only records the flag; focus moves only on activation.
  FActive = Value;
  if (!Value) return;
  // An MDI frame passes activation to its active child, which sets the focus instead.
  if (TCustomForm* document = ActiveMDIChild()) {
    document->SetActive(true);
    return;
  }
  if (!FActiveControl && !ComponentState().Contains(csDesigning))
    FActiveControl = FindNextControl(nullptr, true, true, false);
  SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
  TWinControl* target = FActiveControl ? FActiveControl : this;
  // A control without a window cannot take focus, so nothing is focused then; the form itself is
  // always focused through its own handle.
  if (target->HandleAllocated() || target == this) ::SetFocus(target->Handle());
}

void TCustomForm::CMActivate(TMessage&) { Activate(); }

void TCustomForm::CMDeactivate(TMessage&) { Deactivate(); }

void TCustomForm::SetFocus() {
  // An active form already holds the focus; otherwise it must be visible and enabled.
  if (FActive) return;
  if (!Visible() || !Enabled()) throw EInvalidOperation(CannotFocus);
  SetWindowFocus();
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  bool loading = ComponentState().Contains(csLoading);
  // The control must belong to this form and be focusable; while loading, focusability is not
  // checked, since controls are not ready yet.
  if (Control && (Control == this || GetParentForm(Control) != this || (!loading && !Control->CanFocus())))
    throw EInvalidOperation(CannotFocus);
  FActiveControl = Control;
  // Focus moves only for an active form outside loading; otherwise the control waits as the active
  // one.
  if (!loading && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  bool wasActive = FActive;
  // SetActiveControl focuses only when already active, so an inactive form is focused afterwards.
  SetActiveControl(Control);
  if (!wasActive) SetFocus();
}

// A form being freed takes no focus: its windows going must not activate it.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  // A control already in the middle of taking focus is refused, so nested calls for it do not
  // recurse.
  if (ComponentState().Contains(csDestroying) || Control->ControlState().Contains(csFocusing)) return false;
  // Each call bumps the counter; if a handler below starts another focus change, the counts differ
  // and this call gives up.
  int change = ++FFocusChanges;
  FActiveControl = Control != this ? Control : nullptr;
  if (Screen) Screen->FocusMovedTo(Control, this);
  TWeakRef watch(Control);
  Control->SetControlState(Control->ControlState() + csFocusing);
  // The csFocusing mark is removed on every exit, but only if the control still exists.
  auto done = [&](bool Result) {
    if (watch.Alive()) Control->SetControlState(Control->ControlState() - csFocusing);
    return Result;
  };
  try {
    // Focus arriving from another form first deactivates that form and activates this one.
    if (Screen && Screen->FocusedForm() != this) {
      if (TCustomForm* former = Screen->FocusedForm()) {
        Screen->SetFocusedForm(nullptr);
        former->Perform(CM_DEACTIVATE);
        if (change != FFocusChanges) return done(false);
      }
      Screen->SetFocusedForm(this);
      Perform(CM_ACTIVATE);
      if (change != FFocusChanges || !watch.Alive()) return done(false);
    }
    if (!FFocusedControl) FFocusedControl = this;
    // Climbs from the old focus to the nearest container that also holds the new control, sending
    // CM_EXIT at each step.
    while (FFocusedControl != Control && !FFocusedControl->ContainsControl(Control)) {
      TWinControl* leaving = FFocusedControl;
      try {
        leaving->Perform(CM_EXIT);
      } catch (...) {
        // The control that refused to let go takes the focus back.
        FActiveControl = leaving != this ? leaving : nullptr;
        if (leaving->HandleAllocated()) ::SetFocus(leaving->HandleOrNull());
        throw;
      }
      if (change != FFocusChanges || !watch.Alive()) return done(false);
      FFocusedControl = FFocusedControl->Parent() ? FFocusedControl->Parent() : this;
    }
    // Descends toward the new control, entering each container on its parent chain. For example
    // from Edit1 in Panel1 to Edit2 in Panel2: exit Edit1, exit Panel1, reach the form, enter
    // Panel2, enter Edit2.
    while (FFocusedControl != Control) {
      TWinControl* next = Control;
      while (next->Parent() != FFocusedControl) next = next->Parent();
      FFocusedControl = next;
      next->Perform(CM_ENTER);
      if (change != FFocusChanges || !watch.Alive()) return done(false);
    }
  } catch (...) {
    done(false);
    throw;
  }
  // Reached only when no nested change or free interrupted the move.
  Perform(CM_FOCUSCHANGED, 0, PackRecord<CM_FOCUSCHANGED>(Control));
  return done(true);
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  // If the focused control is inside one being removed, focus bookkeeping falls back to that
  // control's parent.
  if (Removing && Control->ContainsControl(FFocusedControl)) FFocusedControl = Control->Parent();
  if (Control->ContainsControl(FActiveControl)) {
    FActiveControl = nullptr;
    // If it really held the focus, the form's own window takes it, so focus does not stay in a
    // control being removed.
    if (FActive && !ComponentState().Contains(csDestroying) && HandleAllocated() && Control->Focused())
      ::SetFocus(HandleOrNull());
  }
}

void TCustomForm::SendCancelMode(TControl* Sender) {
  // Only the active control of an active form hears CM_CANCELMODE, with the sender packed in.
  if (FActive && FActiveControl) FActiveControl->Perform(CM_CANCELMODE, 0, PackRecord<CM_CANCELMODE>(Sender));
}

// --- dialog keys ------------------------------------------------------------------

// Where Tab starts from: a control that is no tab stop (an editor shown in a
// grid's cell) moves on as its nearest tab-stop container would, or the
// container would be the next stop before it.
namespace {
TWinControl* TabStopOrigin(const TCustomForm* Form, TWinControl* Control) {
  // Climbs from the control toward the form and returns the first tab stop met, or the control
  // itself if none is.
  for (TWinControl* c = Control; c && c != Form; c = c->Parent())
    if (c->TabStop()) return c;
  return Control;
}
}  // namespace

void TCustomForm::CMDialogKey(TMessage& Message) {
  // With Alt held every key goes to the base handling.
  if (!IsKeyDown(VK_MENU)) {
    bool ctrl = IsKeyDown(VK_CONTROL);
    bool shift = IsKeyDown(VK_SHIFT);
    switch (Message.WParam) {
      case VK_TAB:
        // Ctrl+Tab is a page control's first, when the focus is on one.
        if (ctrl) {
          TWinControl::CMDialogKey(Message);
          // A nonzero result means a page control took Ctrl+Tab; otherwise it moves the focus like
          // Tab.
          if (Message.Result != 0) return;
        }
        // Shift+Tab moves backwards; the key is always consumed.
        SelectNext(TabStopOrigin(this, FActiveControl), !shift, true);
        Message.Result = 1;
        return;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        // Arrows step among the active control's siblings; with no active control or parent the
        // key is left unhandled.
        if (FActiveControl && FActiveControl->Parent()) {
          bool forward = Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN;
          FActiveControl->Parent()->SelectNext(FActiveControl, forward, false);
          Message.Result = 1;
        }
        return;
      case VK_RETURN:
      case VK_ESCAPE:
        // Enter and Esc with Ctrl or Shift, or with no button to press, fall through to the base.
        if (!ctrl && !shift && PressDialogButton(Message.WParam == VK_ESCAPE)) {
          Message.Result = 1;
          return;
        }
        break;
    }
  }
  TWinControl::CMDialogKey(Message);
}

namespace {
bool CanPress(const IDialogButton* Button) {
  auto* control = dynamic_cast<const TControl*>(Button);
  // A button must be a visible, enabled control; a windowed one must also be able to take focus.
  if (!control || !control->Visible() || !control->Enabled()) return false;
  auto* window = dynamic_cast<const TWinControl*>(control);
  return !window || window->CanFocus();
}

IDialogButton* FindFlagged(const TWinControl* Parent, bool Cancel) {
  // Searches depth first in child order, so the first flagged pressable button wins.
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* control = Parent->Controls(i);
    auto* button = dynamic_cast<IDialogButton*>(control);
    if (button && (Cancel ? button->IsCancelButton() : button->IsDefaultButton()) && CanPress(button)) return button;
    if (auto* window = dynamic_cast<TWinControl*>(control))
      if (IDialogButton* inner = FindFlagged(window, Cancel)) return inner;
  }
  return nullptr;
}
}  // namespace

// Enter presses the focused button, else the default one; Esc the cancel one.
IDialogButton* TCustomForm::FindDialogButton(bool Cancel) const {
  if (!Cancel)
    if (auto* focused = dynamic_cast<IDialogButton*>(FActiveControl); focused && CanPress(focused)) return focused;
  return FindFlagged(this, Cancel);
}

bool TCustomForm::PressDialogButton(bool Cancel) {
  IDialogButton* button = FindDialogButton(Cancel);
  if (!button) return false;
  button->PressForDialogKey();
  return true;
}

// --- closing ----------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // A modal form is only flagged: the ShowModal loop sees the result and calls CloseModal.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  TWeakRef watch(this);
  // OnCloseQuery can refuse or free the form; either ends the close.
  if (!CloseQuery() || !watch.Alive()) return;
  // An MDI child is freed by default, any other form hidden; OnClose may change this.
  TCloseAction action = FFormStyle == fsMDIChild ? caFree : caHide;
  DoClose(action);
  if (action == caNone || !watch.Alive()) return;
  // Closing the main form ends the application whatever action was chosen.
  if (Application && Application->MainForm() == this) Application->Terminate();
  else if (action == caHide) Hide();
  else if (action == caMinimize) SetWindowState(wsMinimized);
  else Release();
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::Release() {
  // The form is freed later, when CM_RELEASE is dispatched, so handlers still running on it finish
  // first.
  PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CMRelease(TMessage&) { Free(); }

void TCustomForm::CloseModal() {
  TWeakRef watch(this);
  TCloseAction action = caNone;
  // The close action starts as caHide, so a modal form is hidden by the loop's end unless OnClose
  // asks otherwise.
  if (CloseQuery() && watch.Alive()) {
    action = caHide;
    DoClose(action);
  }
  if (!watch.Alive()) return;
  // A refused close clears the result so the modal loop keeps running; a caFree close also
  // releases the form.
  if (action == caNone) FModalResult = mrNone;
  else if (action == caFree) Release();
}

// The active top-level window, else the shown main form; never the dialog.
HWND TCustomForm::ModalOwner(HWND Active) {
  // The former active window must be another, visible window.
  if (Active && Active != Handle() && IsWindowVisible(Active)) return Active;
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  if (main && main != this && main->HandleAllocated() && IsWindowVisible(main->Handle())) return main->Handle();
  return nullptr;
}

TModalResult TCustomForm::ShowModal() {
  // A shown, disabled or already modal form cannot be run modally.
  if (Visible() || !Enabled() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  // Any mouse capture is cancelled and released so no drag or tracking survives into the dialog.
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  HWND formerActive = GetActiveWindow();
  HWND formerOwner = GetWindow(Handle(), GW_OWNER);
  // The dialog belongs to the window it was opened from while it runs: the
  // window manager keeps it above that window, and activating that window
  // brings the dialog forward.
  SetWindowLongPtr(Handle(), GWLP_HWNDPARENT, HandleToLParam(ModalOwner(formerActive)));
  // The other forms are disabled while the dialog runs; the list says which to enable again.
  std::vector<HWND> disabled = Screen ? Screen->DisableFormsExcept(this) : std::vector<HWND>();
  TWeakRef watch(this);
  TModalResult result = mrCancel;
  auto finish = [&] {
    // Runs on both normal and exceptional exit: re-enables the disabled windows, hides the form,
    // restores its owner and reactivates the former window.
    for (HWND window : disabled) EnableWindow(window, true);
    if (watch.Alive()) {
      Hide();
      FModal = false;
      SetWindowLongPtr(Handle(), GWLP_HWNDPARENT, HandleToLParam(formerOwner));
    }
    if (formerActive && IsWindow(formerActive)) SetActiveWindow(formerActive);
  };
  FModal = true;
  try {
    Show();
    FModalResult = mrNone;
    // Handles one message at a time and checks the result after each; freeing the form ends the
    // loop with mrCancel.
    while (watch.Alive()) {
      Application->HandleMessage();
      if (!watch.Alive()) break;
      // A terminating application ends the dialog with mrCancel.
      if (Application->Terminated()) FModalResult = mrCancel;
      else if (FModalResult != mrNone) CloseModal();
      if (watch.Alive() && FModalResult != mrNone) {
        result = FModalResult;
        break;
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

// --- painting, actions, messages --------------------------------------------------

void TCustomForm::PaintWindow(HDC DC) {
  // The canvas draws on the paint DC only for the duration of OnPaint.
  TCanvasPaintScope scope(FCanvas.get(), DC);
  Paint();
}

namespace {
void UpdateClientActions(TWinControl* Container) {
  // Hidden containers and their children are skipped.
  if (!Container->Showing()) return;
  for (int i = 0; i < Container->ControlCount(); ++i) {
    TControl* control = Container->Controls(i);
    // Visible action clients at every depth of the tree update their actions.
    if (control->ControlStyle().Contains(csActionClient) && control->Visible()) control->InitiateAction();
    if (auto* window = dynamic_cast<TWinControl*>(control)) UpdateClientActions(window);
  }
}
}  // namespace

void TCustomForm::UpdateActions() {
  if (ComponentState().Contains(csDesigning) || !Showing()) return;
  InitiateAction();
  UpdateClientActions(this);
}

bool TCustomForm::IsShortCut(WORD Key, TShiftState Shift) {
  // Only the form's main menu is asked about shortcuts.
  TMainMenu* menu = FormMenu(this);
  return menu && menu->IsShortCut(Key, Shift);
}

// The program turning active or inactive reaches the application.
void TCustomForm::WMActivateApp(TMessage& Message) {
  DefaultHandler(Message);
  // The notice is posted, so the application learns of it after this message is done.
  if (Application) PostMessage(Application->Handle(), Message.WParam ? CM_ACTIVATE : CM_DEACTIVATE, 0, 0);
}

// Alt (or Alt with a key) in a form other than the main form goes to the
// application, which opens the main form's menu.
void TCustomForm::WMSysCommand(TMessage& Message) {
  WPARAM key = WPARAM(Message.LParam);
  // The low four bits of the command are masked off; Alt+Space and Alt+- open window menus, so
  // they keep the default handling.
  bool keyMenu = (Message.WParam & 0xFFF0) == SC_KEYMENU && key != VK_SPACE && key != '-';
  if (keyMenu && !IsIconic(Handle()) && !GetCapture() && Application && Application->MainForm() != this &&
      Perform(CM_APPSYSCOMMAND, 0, PackRecord<CM_APPSYSCOMMAND>(&Message)) != 0)
    return;
  DefaultHandler(Message);
}

void TCustomForm::CMAppSysCommand(TMessage& Message) {
  Message.Result = 0;
  // A form with its own menu, a designing one, or no application leaves the result 0 so the
  // default handling runs.
  if (!Application || ComponentState().Contains(csDesigning) || FormMenu(this)) return;
  auto* command = RecordOf<CM_APPSYSCOMMAND>(Message.LParam);
  // Any modal state of the active control is cancelled before the application opens the main
  // form's menu.
  SendCancelMode(nullptr);
  Message.Result = SendMessage(Application->Handle(), CM_APPSYSCOMMAND, command->WParam, command->LParam);
}

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ACTIVATE: WMActivate(Message); return;
    case WM_ACTIVATEAPP: WMActivateApp(Message); return;
    case WM_SYSCOMMAND: WMSysCommand(Message); return;
    case WM_MDIACTIVATE: WMMDIActivate(Message); return;
    case WM_GETICON: WMGetIcon(Message); return;
    case CM_APPSYSCOMMAND: CMAppSysCommand(Message); return;
    case WM_CLOSE: WMClose(Message); return;
    case CM_ACTIVATE: CMActivate(Message); return;
    case CM_DEACTIVATE: CMDeactivate(Message); return;
    case CM_RELEASE: CMRelease(Message); return;
    case WM_SYSCOLORCHANGE:
      // Colour and setting changes go to the controls first, then to the default handling.
      Perform(CM_SYSCOLORCHANGE);
      DefaultHandler(Message);
      return;
    case WM_SETTINGCHANGE:
      Perform(CM_WININICHANGE, Message.WParam, Message.LParam);
      DefaultHandler(Message);
      return;
  }
  TWinControl::Dispatch(Message);
}
