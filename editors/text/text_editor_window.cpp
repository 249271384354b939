// The text editor's window: creation on the "RichEdit20A" class (or a
// plain "NoEdit" one), what the editor pushes into it, and the messages it
// sees before and after the text-edit window.
// Unit qvEditor.

#include "editors/text/text_editor.h"
#include "platform/controls/edit_styles.h"
#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

void TqvInplaceTextEdit::CreateParams(TCreateParams& Params) {
  TqvInplaceEdit::CreateParams(Params);
  if (!HasTextWindow()) {
    Params.WinClassName += "NoEdit";
    return;
  }
  RegisterTextEditClasses();
  CreateSubClass(Params, RichEditClassName);
  Params.Style |= ES_AUTOVSCROLL | ES_AUTOHSCROLL | CharCaseStyle(FCharCase) | AlignmentStyle(Alignment());
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
  if (!IsWritable()) Params.Style |= ES_READONLY;
  if (FSelectionBar) Params.Style |= ES_SELECTIONBAR;
}

// The text the window is made with is no change; Modified comes back from
// the field that kept it while no window stood.
void TqvInplaceTextEdit::CreateWnd() {
  FCreating = true;
  try {
    std::string text = Text();
    TqvInplaceEdit::CreateWnd();
    if (HasTextWindow()) {
      ResetWindowText();
      SendToWindow(EM_SETTEXTMODE, TM_PLAINTEXT);
      SetTextValue(text);
      ApplyMaxLength(FMaxLength);
      SendToWindow(EM_SETEVENTMASK, 0, LPARAM(ENM_CHANGE | ENM_DRAGDROPDONE | ENM_SELCHANGE));
      Perform(CM_COLORCHANGED);
      if (FPasswordChar) SendToWindow(EM_SETPASSWORDCHAR, WPARAM(FPasswordChar));
      if (UsesOleCallback()) SendToWindow(EM_SETOLECALLBACK);
      SendToWindow(EM_SETMODIFY, TqvInplaceEdit::GetModified());
    }
  } catch (...) {
    FCreating = false;
    throw;
  }
  FCreating = false;
}

void TqvInplaceTextEdit::DestroyWnd() {
  if (UsesTextWindow()) TqvInplaceEdit::SetModified(SendToWindow(EM_GETMODIFY) != 0);
  TqvInplaceEdit::DestroyWnd();
}

void TqvInplaceTextEdit::Loaded() {
  TqvInplaceEdit::Loaded();
  ApplyCharCaseToText();
}

// --- what the editor pushes into the window ---------------------------------------------

void SetDefaultTextColor(HWND Window, TColor Color) {
  CHARFORMAT format;
  format.dwMask = CFM_COLOR;
  if (Color == clWindowText || Color == clDefault)
    format.dwEffects = CFE_AUTOCOLOR;
  else
    format.crTextColor = ColorToRGB(Color);
  SendMessage(Window, EM_SETCHARFORMAT, SCF_DEFAULT, PackRecord<EM_SETCHARFORMAT>(&format));
}

void TqvInplaceTextEdit::ApplyDefaultCharFormat() {
  if (UsesTextWindow()) SetDefaultTextColor(HandleOrNull(), Font()->Color());
}

// The window lays its text out where an idle cell paints it.
void TqvInplaceTextEdit::ApplyFormatRect() {
  if (!UsesTextWindow()) return;
  bool selectionBar = (GetWindowLongPtr(Handle(), GWL_STYLE) & ES_SELECTIONBAR) != 0;
  TRect r = TqvInplaceTextEditClass::TextRect(ClientRect(), selectionBar, TextOffsets(), Alignment());
  SendToWindow(EM_SETRECT, 0, PackRecord<EM_SETRECT>(&r));
}

void TqvInplaceTextEdit::SetBackgroundColor() {
  if (UsesTextWindow()) SendToWindow(EM_SETBKGNDCOLOR, 0, LPARAM(ColorToRGB(Color())));
}

void TqvInplaceTextEdit::WMSize(TMessage& Message) {
  TqvInplaceEdit::WMSize(Message);
  ApplyFormatRect();
}

void TqvInplaceTextEdit::CMColorChanged(TMessage& Message) {
  TqvInplaceEdit::CMColorChanged(Message);
  SetBackgroundColor();
}

// Entering selects the text, unless a click is placing the caret.
void TqvInplaceTextEdit::CMEnter(TMessage& Message) {
  if (FAutoSelect && !IsKeyDown(VK_LBUTTON)) SelectAllText();
  TqvInplaceEdit::CMEnter(Message);
}

// --- messages ---------------------------------------------------------------------------

void TqvInplaceTextEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CHAR:
      if (FCharCase != ecNormal) Message.WParam = WPARAM(ApplyCharCase(char32_t(Message.WParam), FCharCase));
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      bool hadFocus = IsFocused();
      TqvInplaceEdit::WndProc(Message);
      ReleaseCaptureAfterPress(Message, hadFocus);
      return;
    }
    case WM_RBUTTONUP: {
      TPoint screen = ClientToScreen(LParamToPoint(Message.LParam));
      PostMessage(Handle(), WM_CONTEXTMENU, HandleToWParam(Handle()), PointToLParam(screen));
      break;
    }
  }
  TqvInplaceEdit::WndProc(Message);
}

// A press that left the focus elsewhere (a container refused it) must not
// leave the window holding the mouse.
void TqvInplaceTextEdit::ReleaseCaptureAfterPress(const TMessage& Message, bool HadFocus) {
  if (HadFocus || ComponentState().Contains(csDesigning) || Dragging()) return;
  if (!HandleAllocated() || IsFocused()) return;
  if (GetCapture() == HandleOrNull()) ReleaseCapture();
  if (Message.Msg == WM_MBUTTONDOWN) PostMessage(HandleOrNull(), WM_MBUTTONUP, Message.WParam, Message.LParam);
}

void TqvInplaceTextEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      if (HIWORD(Message.WParam) == EN_CHANGE) TextChanged();
      return;
    case CN_NOTIFY:
      if (RecordOf<WM_NOTIFY>(Message.LParam)->code == EN_SELCHANGE && !ComponentState().Contains(csLoading))
        SelectionChanged();
      return;
    case CM_TEXTCHANGED:
      TqvInplaceEdit::Dispatch(Message);
      if (!HasTextWindow()) TextChanged();
      return;
    case WM_SETFONT:
      TqvInplaceEdit::Dispatch(Message);
      ApplyDefaultCharFormat();
      return;
    case WM_SETTEXT: {
      // The new text's OnChange may free the editor. The window keeps its
      // limit through a new text.
      TWeakRef self(this);
      TqvInplaceEdit::Dispatch(Message);
      if (self) ApplyMaxLength(FMaxLength);
      return;
    }
    case CM_SYSCOLORCHANGE:
      TqvInplaceEdit::Dispatch(Message);
      Perform(CM_COLORCHANGED);
      return;
  }
  TqvInplaceEdit::Dispatch(Message);
}

// The window's own handling would ask for the context menu a second time.
void TqvInplaceTextEdit::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_RBUTTONUP) return;
  TqvInplaceEdit::DefaultHandler(Message);
}
