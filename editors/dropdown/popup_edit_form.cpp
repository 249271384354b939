// The popup edit form: its frame by border style, sizing only at the edges
// of the grip corner, its own message loop and how it closes.
// Unit qvExEdtr.

#include "editors/dropdown/popup_edit_form.h"

#include <algorithm>

#include "editors/dropdown/popup_editor.h"
#include "platform/controls/application.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_record.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/styles.h"
#include "platform/win/system_menu.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

// Keeps one process-wide list of open popup forms: RunPopup pushes the form, and LeaveOpenForms
// erases it when the form closes, is destroyed or RunPopup ends. Deactivate, CloseLaterForms, the
// activation handler and the click filter all walk that list. Dispatch hands frame and bar
// messages to DispatchBar first, then routes hit testing, sizing limits, activation and close
// requests, and swallows the keyboard menu and Alt+Enter. RunPopup pumps
// Application->HandleMessage while the form is visible, and turns a lost activation or a set
// ModalResult into ClosePopup. ClosePopup closes later forms, hides this one and passes the result
// to the editor's FinishPopup.
IMPLEMENT_COMPONENT(TqvPopupEditForm, TCustomForm, nullptr);

namespace {

// A function-local static, so the list exists before any form is built; entries keep the order
// RunPopup pushed them, so the latest opened is last.
std::vector<TqvPopupEditForm*>& OpenFormList() {
  static std::vector<TqvPopupEditForm*> forms;
  return forms;
}

bool IsOpen(TqvPopupEditForm* Form) { return std::ranges::find(OpenFormList(), Form) != OpenFormList().end(); }

// Depends on HTLEFT through HTBOTTOMRIGHT being one contiguous range of the Windows hit-test
// codes.
bool IsSizingCode(int HitCode) { return HitCode >= HTLEFT && HitCode <= HTBOTTOMRIGHT; }

bool IsEditorClick(UINT Message) {
  return Message == WM_LBUTTONDOWN || Message == WM_LBUTTONDBLCLK || Message == WM_NCLBUTTONDOWN ||
         Message == WM_NCLBUTTONDBLCLK;
}

// The sizing zone of a window point: bands as wide as the scroll bars at
// the edges, the corners first.
int SizingZone(TSize Window, TPoint P) {
  // With 17-pixel bands and a 300x200 window, (5,190) is both left and bottom, so the corner
  // checks come first and give HTBOTTOMLEFT; (150,100) is in no band and gives HTNOWHERE.
  int bandX = GetSystemMetrics(SM_CXVSCROLL);
  int bandY = GetSystemMetrics(SM_CYHSCROLL);
  bool left = P.X < bandX, right = P.X >= Window.cx - bandX;
  bool top = P.Y < bandY, bottom = P.Y >= Window.cy - bandY;
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (top) return HTTOP;
  if (right) return HTRIGHT;
  if (bottom) return HTBOTTOM;
  if (left) return HTLEFT;
  return HTNOWHERE;
}

}  // namespace

TqvPopupEditForm::TqvPopupEditForm(TComponent* AOwner) : TCustomForm(AOwner, TCreation::New) {
  // bsDialog matches the default pbsDialog, so the base style agrees with FPopupBorderStyle before
  // any setter runs.
  SetBorderStyle(bsDialog);
}

// Takes the form out of the open list, so Deactivate and WMActivatePopup never walk a destroyed
// form.
TqvPopupEditForm::~TqvPopupEditForm() { LeaveOpenForms(); }

const std::vector<TqvPopupEditForm*>& TqvPopupEditForm::OpenForms() { return OpenFormList(); }

void TqvPopupEditForm::SetEditor(TqvInplacePopupEdit* Value) {
  // The old editor's free notification is dropped before the new one is registered, so
  // Notification clears FEditor only for the editor actually served.
  if (FEditor == Value) return;
  if (FEditor) FEditor->RemoveFreeNotification(this);
  FEditor = Value;
  if (FEditor) FEditor->FreeNotification(this);
}

void TqvPopupEditForm::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FEditor) FEditor = nullptr;
}

// --- frame ----------------------------------------------------------------------------

void TqvPopupEditForm::SetPopupBorderStyle(TqvPopupEditFormBorderStyle Value) {
  if (FPopupBorderStyle == Value) return;
  FPopupBorderStyle = Value;
  // Simple and system-panel styles get bsNone, and the own-frame handlers draw their frame. Styles
  // are fixed when the window is made, so a live window is recreated.
  bool dialog = Value == pbsDialog || Value == pbsDialogHelp;
  SetBorderStyle(dialog ? bsDialog : bsNone);
  TBorderIcons icons = BorderIcons();
  SetBorderIcons(Value == pbsDialogHelp ? icons + biHelp : icons - biHelp);
  if (HandleAllocated()) RecreateWnd();
}

void TqvPopupEditForm::SetFrameFlag(bool& Flag, bool Value) {
  if (Flag == Value) return;
  Flag = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TqvPopupEditForm::CreateParams(TCreateParams& Params) {
  TCustomForm::CreateParams(Params);
  if (FPopupBorderStyle == pbsDialog || FPopupBorderStyle == pbsDialogHelp) {
    if (FClientEdge) Params.ExStyle |= WS_EX_CLIENTEDGE;
    if (FSizeable) Params.Style |= WS_THICKFRAME;
    return;
  }
  // A flat border with a client edge adds no window style, so the only border is the edge
  // WMNCPaint draws. A flat border alone is a thin WS_BORDER; a raised one gets a dialog frame
  // plus a thick frame.
  if (FClientEdge && FFlatBorder) return;
  if (FFlatBorder) {
    Params.Style |= WS_BORDER;
  } else {
    Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    Params.Style |= WS_THICKFRAME;
  }
}

void TqvPopupEditForm::CreateWnd() {
  TCustomForm::CreateWnd();
  ApplySystemMenu();
}

// The form stays where the editor put it; it is sized only when sizeable,
// from the top of the menu.
void TqvPopupEditForm::ApplySystemMenu() {
  HMENU menu = GetSystemMenu(Handle(), false);
  if (!menu) return;
  DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
  MENUITEMINFO size{};
  size.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  // The size item is read before it is deleted. It is put back only when it existed and the form
  // is sizeable.
  bool hadSize = GetMenuItemInfo(menu, SC_SIZE, false, &size);
  DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
  if (hadSize && FSizeable) InsertMenuItem(menu, 0, true, size);
}

bool TqvPopupEditForm::GripAllowsSizing(TqvGripCorner Corner, int HitCode) {
  // For gcBottomRight, both corner flags are false: HTLEFT and every top code fail, so only
  // HTRIGHT, HTBOTTOM and HTBOTTOMRIGHT pass. Non-sizing codes fall through to IsSizingCode and
  // give false.
  bool left = HitCode == HTLEFT || HitCode == HTTOPLEFT || HitCode == HTBOTTOMLEFT;
  bool right = HitCode == HTRIGHT || HitCode == HTTOPRIGHT || HitCode == HTBOTTOMRIGHT;
  bool top = HitCode == HTTOP || HitCode == HTTOPLEFT || HitCode == HTTOPRIGHT;
  bool bottom = HitCode == HTBOTTOM || HitCode == HTBOTTOMLEFT || HitCode == HTBOTTOMRIGHT;
  bool cornerLeft = !IsRightCorner(Corner);
  bool cornerTop = !IsBottomCorner(Corner);
  if ((left && !cornerLeft) || (right && cornerLeft)) return false;
  if ((top && !cornerTop) || (bottom && cornerTop)) return false;
  return IsSizingCode(HitCode);
}

void TqvPopupEditForm::WMNCHitTest(TMessage& Message) {
  // The base answer is filtered through the sizing rules first; the system panel's grip and close
  // button then override it.
  TCustomForm::Dispatch(Message);
  TPoint p = ToWindowPoint(LParamToPoint(Message.LParam));
  Message.Result = SizingHitTest(int(Message.Result), p);
  if (FPopupBorderStyle == pbsSysPanel) HitTestBar(Message, p);
}

// Idle frame answers the sizing zone under the point; sizing is kept only
// at the edges the grip allows.
int TqvPopupEditForm::SizingHitTest(int HitCode, TPoint WindowPoint) {
  // A form that is not sizeable turns every sizing code from the base into HTNOWHERE, so no edge
  // can be dragged.
  if (!FSizeable) return IsSizingCode(HitCode) ? HTNOWHERE : HitCode;
  if (HitCode == HTNOWHERE || HitCode == HTBORDER) {
    TRect window;
    GetWindowRect(Handle(), &window);
    int zone = SizingZone({window.Width(), window.Height()}, WindowPoint);
    if (zone == HTNOWHERE) return HitCode;
    HitCode = zone;
  }
  if (IsSizingCode(HitCode)) return GripAllowsSizing(FGripCorner, HitCode) ? HitCode : HTNOWHERE;
  return HitCode;
}

// WMSZ_ edges are the sizing hit codes less 9.
void TqvPopupEditForm::WMSizing(TMessage& Message) {
  TCustomForm::Dispatch(Message);
  // WMSZ_BOTTOMRIGHT (8) maps to HTBOTTOMRIGHT (17). Writing back the current bounds cancels
  // sizing from an edge the grip forbids when that sizing did not start at the filtered hit test,
  // such as from the size menu command.
  if (FSizeable && !GripAllowsSizing(FGripCorner, int(Message.WParam) + HTLEFT - WMSZ_LEFT))
    *RecordOf<WM_SIZING>(Message.LParam) = BoundsRect();
}

void TqvPopupEditForm::WMGetMinMaxInfo(TMessage& Message) {
  TCustomForm::Dispatch(Message);
  // Minimum track size comes from FMinWidth and FMinHeight, which the editor copies from its own
  // minimums.
  RecordOf<WM_GETMINMAXINFO>(Message.LParam)->ptMinTrackSize = {FMinWidth, FMinHeight};
}

// While a popup form is active, the forms of the editors keep their
// captions active and their containers hear that the editor's focus
// changed.
void TqvPopupEditForm::WMActivatePopup(TMessage& Message) {
  TCustomForm::Dispatch(Message);
  // Each open form's editor gets its parent form's caption set to match this form's activation.
  // The loop runs over a copy, so handlers that close popups do not upset the walk.
  bool active = LOWORD(Message.WParam) != WA_INACTIVE;
  for (TqvPopupEditForm* form : std::vector(OpenFormList())) {
    TqvInplacePopupEdit* editor = form->Editor();
    if (!editor) continue;
    TCustomForm* owner = GetParentForm(editor);
    if (owner && owner->HandleAllocated()) SendMessage(owner->HandleOrNull(), WM_NCACTIVATE, active, 0);
    if (TCustomqvContainer* container = editor->GetContainer()) container->EditorFocusChanged();
  }
}

// The close message (and the end of the session) go through the editor's
// close query; a popup that may close ends without accepting.
void TqvPopupEditForm::WMCloseQuery(TMessage& Message) {
  // No editor means closing is allowed. For WM_QUERYENDSESSION the answer is the result itself,
  // and false holds the session open. A refused WM_CLOSE is dropped, so the form stays up.
  bool allowed = !FEditor || FEditor->DoCloseQuery();
  if (Message.Msg == WM_QUERYENDSESSION) {
    Message.Result = allowed;
    return;
  }
  if (!allowed) return;
  if (IsOpen(this)) ClosePopup(false);
  else TCustomForm::Dispatch(Message);
}

void TqvPopupEditForm::Dispatch(TMessage& Message) {
  if (DispatchBar(Message)) return;
  switch (Message.Msg) {
    case WM_NCHITTEST: WMNCHitTest(Message); return;
    case WM_SIZING: WMSizing(Message); return;
    case WM_GETMINMAXINFO: WMGetMinMaxInfo(Message); return;
    case WM_ACTIVATE: WMActivatePopup(Message); return;
    case WM_CLOSE:
    case WM_QUERYENDSESSION: WMCloseQuery(Message); return;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off before comparing. Swallowing SC_KEYMENU
      // stops Alt or F10 from opening the system menu; Alt+Enter and a lone Alt are dropped too.
      if ((Message.WParam & 0xFFF0) == SC_KEYMENU) return;
      break;
    case WM_SYSKEYDOWN:
      if (Message.WParam == VK_RETURN || Message.WParam == VK_MENU) return;
      break;
  }
  TCustomForm::Dispatch(Message);
}

// --- the popup's life ------------------------------------------------------------------

// Another window taking the activation from the popup forms closes them
// all, the latest first.
void TqvPopupEditForm::Deactivate() {
  TCustomForm::Deactivate();
  // Activation moving to another open popup form, such as a nested one, keeps them all. Otherwise
  // they close from a reversed copy, and IsOpen skips those that an earlier ClosePopup already
  // closed through CloseLaterForms.
  HWND active = GetActiveWindow();
  const auto& forms = OpenFormList();
  if (std::ranges::any_of(forms, [&](TqvPopupEditForm* F) { return F->HandleAllocated() && F->HandleOrNull() == active; }))
    return;
  for (TqvPopupEditForm* form : std::vector(forms.rbegin(), forms.rend()))
    if (IsOpen(form)) form->ClosePopup(false);
}

void TqvPopupEditForm::LeaveOpenForms() { std::erase(OpenFormList(), this); }

void TqvPopupEditForm::CloseLaterForms() {
  auto& forms = OpenFormList();
  auto self = std::ranges::find(forms, this);
  if (self == forms.end()) return;
  // The later forms are copied out because each ClosePopup erases itself from the list; disabled
  // forms are left open.
  std::vector<TqvPopupEditForm*> later(self + 1, forms.end());
  for (auto it = later.rbegin(); it != later.rend(); ++it)
    if (IsOpen(*it) && (*it)->Enabled()) (*it)->ClosePopup(false);
}

void TqvPopupEditForm::ClosePopup(bool Accept) {
  // Hiding and FinishPopup can lead to Deactivate or WM_CLOSE calling ClosePopup again, and
  // FClosing makes that a no-op. The guard clears the flag on every exit, including the refused
  // accept and exceptions.
  if (FClosing) return;
  FClosing = true;
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{FClosing};
  if (Accept && FEditor && !FEditor->DoCloseQuery()) {
    // Resetting ModalResult stops RunPopup from retrying the accept on every pass while the form
    // stays open.
    SetModalResult(mrNone);
    return;
  }
  // Later forms close before this one hides, and the form leaves the list before FinishPopup, so
  // the editor sees it as closed.
  CloseLaterForms();
  Hide();
  LeaveOpenForms();
  if (FEditor) FEditor->FinishPopup(this, Accept);
}

// A click waiting for an editor whose popup is open, on its button (or on
// an editor that is all button), would open that popup again.
bool TqvPopupEditForm::ClickGoesToEditorButton(const MSG& Message) {
  // The click's window is matched against the editors of all open forms, then this form's own
  // editor. It counts only when that editor has a hot button other than -1 or hides its edit
  // cursor.
  if (!IsEditorClick(Message.message) || !Message.hwnd) return false;
  TqvInplacePopupEdit* editor = nullptr;
  for (TqvPopupEditForm* form : OpenFormList())
    if (form->Editor() && form->Editor()->HandleAllocated() && form->Editor()->HandleOrNull() == Message.hwnd)
      editor = form->Editor();
  if (!editor && FEditor && FEditor->HandleAllocated() && FEditor->HandleOrNull() == Message.hwnd) editor = FEditor;
  return editor && (editor->HotButton() != -1 || editor->HideEditCursor());
}

void TqvPopupEditForm::DropPendingInput() {
  MSG message{};
  // Only the first queued message is peeked, and it is removed only when it is such a click, so
  // other input keeps its place.
  if (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) && ClickGoesToEditorButton(message))
    PeekMessage(&message, message.hwnd, message.message, message.message, PM_REMOVE);
  if (PeekMessage(&message, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) && message.wParam == VK_RETURN)
    PeekMessage(&message, message.hwnd, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
}

void TqvPopupEditForm::RunPopup() {
  // The form joins the list before Show, so the activation it gets while showing is recognised as
  // a popup's. The guard removes it again on any exit from the loop, including exceptions.
  OpenFormList().push_back(this);
  struct TGuard {
    TqvPopupEditForm* Form;
    ~TGuard() { Form->LeaveOpenForms(); }
  } guard{this};
  Show();
  // The form is reused across popups, so a result left from the last run is cleared first.
  SetModalResult(mrNone);
  while (Visible() && FEditor && !Application->Terminated()) {
    DropPendingInput();
    // Losing the program's activation cancels. mrOk accepts, and any other nonzero result closes
    // without accepting. Visible is checked again before HandleMessage, because a closed form must
    // not wait for another message.
    if (!Application->Active()) ClosePopup(false);
    else if (ModalResult() != mrNone) ClosePopup(ModalResult() == mrOk);
    if (!Visible()) break;
    Application->HandleMessage();
  }
}
