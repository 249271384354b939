// The popup edit form editor: settings, hosting the program's control in
// the popup form for the time of the popup, placing the form beside the
// editor, and turning the closed popup into the editor's text.
// Unit qvExEdtr.

#include "editors/dropdown/popup_editor.h"

#include <algorithm>

#include "editors/framework/drawing.h"
#include "platform/core/exceptions.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

// Hosts a control chosen by the program inside a reused popup form while the popup runs. DropDown
// only posts QVM_SHOWPOPUPEDITOR, and Dispatch answers it with ShowPopup. ShowPopup focuses the
// editor and builds the form once. It then runs InitPopupForm (init event, circularity check, form
// settings, hosting, placement) and blocks in the form's RunPopup. The TEnd guard's EndPopup then
// returns the control to its saved parent and clears the popup window. The form reports its close
// through FinishPopup, which keeps the form's size and writes accepted text.
IMPLEMENT_COMPONENT(TqvInplacePopupEdit, TqvInplaceDropDownEdit, nullptr);

namespace {
constexpr const char* CircularReference = "Circular referencing is not allowed";
}

const TqvInplaceEditClass& TqvInplacePopupEdit::StaticEditorClass() {
  // One descriptor for the class, chained to the drop-down editor's class descriptor.
  static const TqvDropDownEditClass descriptor(StaticClass(), &TqvInplaceDropDownEdit::StaticEditorClass());
  return descriptor;
}

// The popup form takes the focus and its keys.
TqvInplacePopupEdit::TqvInplacePopupEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceDropDownEdit(AOwner, EditorClass) {
  SetEditorKeepsFocus(false);
}

TqvInplacePopupEdit::~TqvInplacePopupEdit() = default;

// --- settings ----------------------------------------------------------------------------

void TqvInplacePopupEdit::SetHideEditCursor(bool Value) {
  if (FHideEditCursor == Value) return;
  FHideEditCursor = Value;
  // Hiding the cursor makes a click anywhere open the popup; the window is recreated because its
  // style changes.
  SetClickOpensPopup(Value);
  if (HandleAllocated()) RecreateWnd();
}

void TqvInplacePopupEdit::SetPopupControl(TControl* Value) {
  // Same pairing as the form's editor: Notification clears FPopupControl when the control is
  // destroyed.
  if (FPopupControl == Value) return;
  if (FPopupControl) FPopupControl->RemoveFreeNotification(this);
  FPopupControl = Value;
  if (FPopupControl) FPopupControl->FreeNotification(this);
}

// Widths never fall below the minimum. With a minimum of 150, SetPopupWidth(100) stores 150, and
// raising the minimum re-clamps the stored width.
void TqvInplacePopupEdit::SetPopupWidth(int Value) { FPopupWidth = std::max(Value, FPopupMinWidth); }

void TqvInplacePopupEdit::SetPopupHeight(int Value) { FPopupHeight = std::max(Value, FPopupMinHeight); }

void TqvInplacePopupEdit::SetPopupMinWidth(int Value) {
  FPopupMinWidth = std::max(Value, 0);
  SetPopupWidth(FPopupWidth);
}

void TqvInplacePopupEdit::SetPopupMinHeight(int Value) {
  FPopupMinHeight = std::max(Value, 0);
  SetPopupHeight(FPopupHeight);
}

void TqvInplacePopupEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TqvInplaceDropDownEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // FHostedControl is cleared too, so RestorePopupControl never touches a destroyed control.
  if (AComponent == FHostedControl) FHostedControl = nullptr;
  if (AComponent == FPopupControl) FPopupControl = nullptr;
}

// --- state ---------------------------------------------------------------------------------

void TqvInplacePopupEdit::HideEditor() {
  // An open popup is closed without accepting before the base hides the editor.
  if (FPopupShown && FPopupForm && FPopupForm->Visible()) FPopupForm->ClosePopup(false);
  TqvInplaceDropDownEdit::HideEditor();
}

// While the popup runs the editor counts as focused when its form, or a
// popup form opened from an editor on it, is active.
bool TqvInplacePopupEdit::IsFocused() {
  if (TqvInplaceDropDownEdit::IsFocused()) return true;
  if (!FPopupShown || !FPopupForm) return false;
  if (FPopupForm->Active()) return true;
  // A nested popup counts when its editor's parent form is this editor's popup form.
  return std::ranges::any_of(TqvPopupEditForm::OpenForms(), [&](TqvPopupEditForm* Form) {
    return Form->Active() && Form->Editor() && GetParentForm(Form->Editor()) == FPopupForm.get();
  });
}

void TqvInplacePopupEdit::DropDown() {
  // Posting defers ShowPopup, which does not return until the popup closes, to the message loop
  // instead of running inside the caller.
  if (HandleAllocated()) PostMessage(HandleOrNull(), QVM_SHOWPOPUPEDITOR, 0, 0);
}

void TqvInplacePopupEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == QVM_SHOWPOPUPEDITOR) {
    ShowPopup();
    return;
  }
  TqvInplaceDropDownEdit::Dispatch(Message);
}

// --- the popup ------------------------------------------------------------------------------

void TqvInplacePopupEdit::DoInitPopup() {
  if (OnInitPopup) OnInitPopup(this);
}

void TqvInplacePopupEdit::DoPopup() {
  if (OnPopup) OnPopup(this, GetValueText());
}

bool TqvInplacePopupEdit::DoCloseQuery() {
  // The handler may set canClose to false; with no handler, closing is allowed.
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TqvInplacePopupEdit::DoCloseUp(TqvPopupEditForm* Form, std::string& Text, bool& Accept) {
  // The final size goes through the clamping setters, so a popup that is not auto-sized opens at
  // the size it was left at.
  SetPopupHeight(Form->Height());
  SetPopupWidth(Form->Width());
  DoCloseUp(Text, Accept);
}

void TqvInplacePopupEdit::FinishPopup(TqvPopupEditForm* Form, bool Accept) {
  std::string text = GetValueText();
  DoCloseUp(Form, text, Accept);
  // The handler may change Text or Accept. Text is written only when accepted, writable, editable
  // and actually different, and only then is the editor marked modified.
  if (!Accept || !IsWritable() || text == GetValueText() || !IsEditable()) return;
  SetMaskValue(text);
  SetModified(true);
}

void TqvInplacePopupEdit::ShowPopup() {
  // A popup already shown, or an editor without a window, is ignored. If the editor cannot get the
  // focus, no popup opens.
  if (FPopupShown || !HandleAllocated()) return;
  if (!TqvInplaceDropDownEdit::IsFocused()) ::SetFocus(HandleOrNull());
  if (!TqvInplaceDropDownEdit::IsFocused()) return;
  DoEditButtonClick();
  if (!FPopupForm) {
    // The form has no owner and is kept for later popups.
    FPopupForm.reset(new TqvPopupEditForm(nullptr));
    FPopupForm->AfterConstruction();
  }
  FPopupForm->SetEditor(this);
  SetPopupWindow(FPopupForm.get());
  // The guard is set up before InitPopupForm, so an exception there still runs EndPopup and
  // restores the control.
  struct TEnd {
    TqvInplacePopupEdit* Editor;
    ~TEnd() { Editor->EndPopup(); }
  } end{this};
  InitPopupForm(FPopupForm.get());
  FPopupShown = true;
  SetDroppedDownState(false);
  FPopupForm->RunPopup();
}

void TqvInplacePopupEdit::EndPopup() {
  FPopupShown = false;
  RestorePopupControl();
  SetPopupWindow(nullptr);
}

void TqvInplacePopupEdit::InitPopupForm(TqvPopupEditForm* Form) {
  DoInitPopup();
  // The check runs after OnInitPopup, so a control the handler sets is checked too.
  CheckNotCircular(Form);
  ApplyFormSettings(Form);
  HostPopupControl(Form);
  PositionPopupForm(Form);
  PositionPopup(Form, false);
  // SetGripCorner does not recreate the window, yet the bar's side depends on the corner, so the
  // form is rebuilt after placement.
  if (Form->HandleAllocated()) Form->RecreateWnd();
  DoPopup();
}

void TqvInplacePopupEdit::CheckNotCircular(TqvPopupEditForm* Form) {
  if (!FPopupControl) return;
  // Hosting the form itself, the editor or one of its parents would reparent an ancestor into the
  // popup.
  bool circular = FPopupControl == Form;
  for (TControl* control = this; control && !circular; control = control->Parent())
    circular = control == FPopupControl;
  if (circular) throw Exception(CircularReference);
}

void TqvInplacePopupEdit::ApplyFormSettings(TqvPopupEditForm* Form) {
  Form->SetPopupBorderStyle(FPopupFormBorderStyle);
  Form->SetClientEdge(FPopupFormClientEdge);
  Form->SetFlatBorder(FPopupFormFlatBorder);
  Form->SetSizeable(FPopupFormSizeable);
  Form->SetCaption(FPopupFormCaption);
  Form->SetMinWidth(FPopupMinWidth);
  Form->SetMinHeight(FPopupMinHeight);
}

void TqvInplacePopupEdit::HostPopupControl(TqvPopupEditForm* Form) {
  TControl* control = FPopupControl;
  if (!control) return;
  FHostedControl = control;
  control->FreeNotification(this);
  // bsNone is a placeholder; only a hosted form overwrites it with its real border style.
  FSaved = {control->Align(), bsNone, control->BoundsRect(), control->Parent(), control->Visible()};
  control->SetVisible(false);
  if (auto* form = dynamic_cast<TCustomForm*>(control)) {
    FSaved.BorderStyle = form->BorderStyle();
    form->SetBorderStyle(bsNone);
  }
  // The control moves to the origin and keeps its size. Auto-size fits the form's client area to
  // it; otherwise the stored popup width and height apply.
  control->SetBounds(0, 0, control->Width(), control->Height());
  if (FPopupAutoSize) Form->SetClientSize(control->Width(), control->Height());
  else Form->SetBounds(Form->Left(), Form->Top(), FPopupWidth, FPopupHeight);
  control->SetAlign(alClient);
  control->SetParent(Form);
  control->SetVisible(true);
}

void TqvInplacePopupEdit::RestorePopupControl() {
  TControl* control = FHostedControl;
  if (!control) return;
  FHostedControl = nullptr;
  // Border, align, bounds and visibility come back before the parent.
  if (auto* form = dynamic_cast<TCustomForm*>(control)) form->SetBorderStyle(FSaved.BorderStyle);
  control->SetAlign(FSaved.Align);
  control->SetBoundsRect(FSaved.Bounds);
  control->SetVisible(FSaved.Visible);
  control->SetParent(FSaved.Parent);
}

// Under the editor and to its right where the work area allows, else
// shifted left or put above it; the size grip goes to the corner away from
// the editor.
void TqvInplacePopupEdit::PositionPopupForm(TqvPopupEditForm* Form) {
  TRect editor;
  GetWindowRect(Handle(), &editor);
  TRect form = Bounds(editor.Left, editor.Bottom, Form->Width(), Form->Height());
  TRect work = GetMonitorWorkArea({editor.Left, editor.Top});
  bool below = true, right = true;
  // Editor from 900 to 1000, work area 0 to 1200, form width 400: the right edge 1300 overflows,
  // and 300 pixels to the right is less than 1000 to the left. The offset 900+100-1300 = -300 puts
  // the form at 600 to 1000, ending with the editor.
  if (Width() < form.Width() && form.Right > work.Right && work.Right - editor.Left < editor.Right - work.Left) {
    OffsetRect(form, editor.Left + Width() - form.Right, 0);
    right = false;
  }
  // Moved above, the form's bottom meets the editor's top, but only when there is more room above
  // than below.
  if (form.Bottom > work.Bottom && work.Bottom - editor.Bottom < editor.Top - work.Top) {
    OffsetRect(form, 0, editor.Top - form.Bottom);
    below = false;
  }
  Form->SetGripCorner(static_cast<TqvGripCorner>(CornerOf(below, right)));
  Form->SetBounds(form.Left, form.Top, form.Width(), form.Height());
}
