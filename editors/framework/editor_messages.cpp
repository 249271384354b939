// The editor's messages: focus, keys handed to the container, the
// activation double click, the wheel, and the mouse entering and leaving.
// Unit qvCntner.

#include "editors/framework/container.h"

#include "platform/controls/form.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/brush.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"

void TqvInplaceEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: WMSetFocusMessage(Message); return;
    case WM_KILLFOCUS: HandleFocusLost(Message); break;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
      if (ContainerBlocksKeys()) return;
      break;
    case WM_LBUTTONDOWN: WMLButtonDown(Message); break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // Windowless editors have no window procedure that would focus them.
      if (!HasTextWindow() && !ComponentState().Contains(csDesigning) && HandleAllocated())
        ::SetFocus(HandleOrNull());
      break;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); break;
  }
  TWinControl::WndProc(Message);
}

// The form's focused control is the container: the message is handled
// only when the form takes the container (or the container is taking the
// focus itself); the container hears of the change either way.
void TqvInplaceEdit::WMSetFocusMessage(TMessage& Message) {
  TCustomqvContainer* container = GetContainer();
  if (!container) {
    TWinControl::WndProc(Message);
    HandleFocusGot();
    return;
  }
  TCustomForm* form = GetParentForm(this);
  if (!form || form->SetFocusedControl(container) || container->ControlState().Contains(csFocusing))
    Dispatch(Message);
  container->EditorFocusChanged();
  HandleFocusGot();
}

bool TqvInplaceEdit::ContainerBlocksKeys() const {
  TCustomqvContainer* container = GetContainer();
  return container && container->BlocksEditorKeys();
}

// The first left click after activation: a double click when it follows
// the activating click closely and the container tracks that.
void TqvInplaceEdit::WMLButtonDown(TMessage& Message) {
  TCustomqvContainer* container = GetContainer();
  if (container && container->TracksEditorDblClick() && GetMessageTime() - FActivationTime < GetDoubleClickTime())
    Message.Msg = WM_LBUTTONDBLCLK;
  FActivationTime = 0;
  if (!HasTextWindow() && !ComponentState().Contains(csDesigning) && HandleAllocated() && !IsFocused())
    ::SetFocus(HandleOrNull());
}

void TqvInplaceEdit::WMMouseWheel(TMessage& Message) {
  TCustomqvContainer* container = GetContainer();
  if (WantsMouseWheel() || !container) return;
  container->Perform(CM_CANCELMODE, 0, 0);
  container->Perform(WM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

void TqvInplaceEdit::HandleFocusGot() {
  RefreshHotState();
  if (RepaintsOnFocus()) Invalidate();
}

void TqvInplaceEdit::HandleFocusLost(TMessage& Message) {
  RefreshHotState();
  if (RepaintsOnFocus()) Invalidate();
  TCustomqvContainer* container = GetContainer();
  if (!container) return;
  HWND gaining = HandleFromParam<HWND>(Message.WParam);
  if (!container->HandleAllocated() || gaining != container->HandleOrNull()) container->EditorFocusChanged();
}

void TqvInplaceEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: WMNCCalcSize(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    case WM_CUT:
    case WM_CLEAR:
    case WM_PASTE:
      if (IsEditable()) TWinControl::Dispatch(Message);
      return;
    case WM_IME_COMPOSITION:
      if (!HasTextWindow() || IsEditable()) TWinControl::Dispatch(Message);
      return;
    // The editor's own paint and the text window's each fill the whole
    // client, so neither is filled first; the display text is drawn on an
    // opaque cell, which fills it too.
    case WM_ERASEBKGND:
      if (PaintsThroughTextWindow()) DefaultHandler(Message);
      else if (!HasTextWindow() || !Transparent()) Message.Result = 1;
      else break;
      return;
    case CM_TEXTCHANGED:
      TWinControl::Dispatch(Message);
      if (!HasTextWindow()) Invalidate();
      return;
  }
  TWinControl::Dispatch(Message);
}

void TqvInplaceEdit::WMGetDlgCode(TMessage& Message) {
  TWinControl::Dispatch(Message);
  Message.Result |= DLGC_WANTCHARS | DLGC_WANTALLKEYS;
  TCustomqvContainer* container = GetContainer();
  if (container && container->EditorWantsTab())
    Message.Result |= DLGC_WANTTAB;
  else
    Message.Result &= ~LRESULT(DLGC_WANTTAB);
}

// Enter's character, and Tab's unless wanted, never reach the editor.
void TqvInplaceEdit::WMKeyDown(TMessage& Message) {
  WPARAM key = Message.WParam;
  TWeakRef self(this);
  TWinControl::WMKeyDown(Message);
  if (!self || !HandleAllocated()) return;
  if (key == VK_RETURN || (key == VK_TAB && !WantsTab()))
    RemovePendingMessage(HandleOrNull(), WM_CHAR);
}

void TqvInplaceEdit::CMEnter(TMessage& Message) {
  FocusChanged(true);
  TWinControl::CMEnter(Message);
}

// A refused value raises here, and the focus stays.
void TqvInplaceEdit::CMExit(TMessage& Message) {
  TWeakRef self(this);
  CheckValue();
  if (!self) return;
  FocusChanged(false);
  TWinControl::CMExit(Message);
}

void TqvInplaceEdit::CMMouseEnter(TMessage& Message) {
  TWinControl::CMMouseEnter(Message);
  SetHotState(true);
  RefreshHotState();
  if (OnMouseEnter) OnMouseEnter(this);
}

void TqvInplaceEdit::CMMouseLeave(TMessage& Message) {
  TWinControl::CMMouseLeave(Message);
  SetHotState(false);
  RefreshHotState();
  if (OnMouseLeave) OnMouseLeave(this);
}

void TqvInplaceEdit::CMColorChanged(TMessage& Message) {
  TWinControl::CMColorChanged(Message);
  FBrush->SetColor(Color());
  StyleChanged();
}

void TqvInplaceEdit::CMEnabledChanged(TMessage& Message) {
  TWinControl::CMEnabledChanged(Message);
  StyleChanged();
}

void TqvInplaceEdit::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  UpdateBoundsAndRegion();
}

// Editors show and hide only through ShowEditor and HideEditor.
void TqvInplaceEdit::CMShowingChanged(TMessage&) {}

void TqvInplaceEdit::WMSize(TMessage& Message) {
  TWinControl::WMSize(Message);
  UpdateBoundsAndRegion();
}

void RemovePendingMessage(HWND Window, UINT Msg) {
  MSG pending;
  if (!PeekMessage(&pending, Window, Msg, Msg, PM_REMOVE)) return;
  if (pending.message == WM_QUIT) PostQuitMessage(int(pending.wParam));
}
