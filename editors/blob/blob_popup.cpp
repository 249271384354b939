// The blob popup's content: the memo window and its settings, the
// picture, the modified state, and the keys that close it.
// Unit qvExEdtr.

#include "editors/blob/blob_popup.h"

#include "editors/text/text_editor.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/controls/edit_styles.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/shortcuts.h"
#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/picture.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/picture_clipboard.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

// Runs the blob editor's drop-down: a popup that is itself a plain-text rich-edit window in memo
// mode, or paints a picture otherwise. Settings that change the window's shape recreate it, and
// FSavedText and FSavedModified carry the text and the modified flag across each recreation,
// filled by DestroyWnd and read back by CreateWnd. Keys pass through KeyDown to CloseKey, then to
// the base class, then to ClipboardKey. Closing goes through CloseWithResult or ClosePopup to
// DoAccept, where FDone lets only one accept run per showing. Dispatch routes the non-client,
// scroll, capture and notification messages to the popup's own handlers.
IMPLEMENT_COMPONENT(TCustomqvBlobPopup, TqvInplacePopupControl, nullptr);

TCustomqvBlobPopup::TCustomqvBlobPopup(TComponent* AOwner)
    : TqvInplacePopupControl(AOwner), FClipboardFormat(PictureClipboardFormat()) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents});
  SetBounds(Left(), Top(), 185, 89);
  SetTabStop(true);
  SetParentColor(false);
  SetVisible(false);
  SetPopupMode(true);
  SetFramePainting(false);
}

TCustomqvBlobPopup::~TCustomqvBlobPopup() = default;

// --- settings -------------------------------------------------------------------------

void TCustomqvBlobPopup::ChangeAndRecreate(bool& Field, bool Value) {
  // An unchanged value makes no new window.
  if (Field == Value) return;
  Field = Value;
  RecreateWnd();
}

void TCustomqvBlobPopup::SetKind(TqvBlobPopupKind Value) {
  if (FKind == Value) return;
  // The text is saved before the kind changes, because the DestroyWnd run by RecreateWnd saves it
  // only while IsMemo() still answers true.
  if (IsMemo()) FSavedText = MemoText();
  FKind = Value;
  RecreateWnd();
}

void TCustomqvBlobPopup::SetReadOnly(bool Value) {
  // A bit per button: read-only gives only 1<<bpbClose (4), otherwise the OK and Cancel bits (3).
  // The buttons are set even when ReadOnly does not change.
  FButtons = Value ? (1u << bpbClose) : (1u << bpbOK) | (1u << bpbCancel);
  ChangeAndRecreate(FReadOnly, Value);
}

void TCustomqvBlobPopup::SetSizeable(bool Value) { ChangeAndRecreate(FSizeable, Value); }
void TCustomqvBlobPopup::SetPictureAutoSize(bool Value) { ChangeAndRecreate(FPictureAutoSize, Value); }

bool TqvBlobMemoOptions::SameWindowAs(const TqvBlobMemoOptions& Other) const {
  return CharCase == Other.CharCase && HideScrollBars == Other.HideScrollBars && ScrollBars == Other.ScrollBars &&
         SelectionBar == Other.SelectionBar && WordWrap == Other.WordWrap;
}

void TCustomqvBlobPopup::SetMemo(const TqvBlobMemoOptions& Value) {
  // Compared before the assignment; afterwards FMemo would equal Value.
  bool sameWindow = FMemo.SameWindowAs(Value);
  FMemo = Value;
  if (!sameWindow) {
    RecreateWnd();
    return;
  }
  // Options outside SameWindowAs need no new window. MaxLength is sent again with a negative value
  // clamped to 0, and WantReturns and WantTabs are read only when keys arrive.
  SendToMemo(EM_LIMITTEXT, WPARAM(std::max(FMemo.MaxLength, 0)));
}

// --- the memo window ------------------------------------------------------------------

LRESULT TCustomqvBlobPopup::SendToMemo(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The popup's own handle gets the message because in memo mode that window is the rich edit. The
  // call answers 0 in picture mode or without a window.
  return MemoWindow() ? SendMessage(HandleOrNull(), Msg, WParam, LParam) : 0;
}

void TCustomqvBlobPopup::CreateParams(TCreateParams& Params) {
  TqvInplacePopupControl::CreateParams(Params);
  DWORD style = Params.Style;
  if (IsMemo()) {
    RegisterTextEditClasses();
    // The text-edit classes are registered before the popup's class is subclassed from the
    // rich-edit class.
    CreateSubClass(Params, RichEditClassName);
    style |= ES_MULTILINE | ES_AUTOVSCROLL | CharCaseStyle(FMemo.CharCase) | ScrollBarsStyle(FMemo.ScrollBars);
    if (!FMemo.WordWrap) style |= ES_AUTOHSCROLL;
    if (FReadOnly) style |= ES_READONLY;
    if (FMemo.SelectionBar) style |= ES_SELECTIONBAR;
    if (!FMemo.HideScrollBars) style |= ES_DISABLENOSCROLL;
  }
  // Child and border styles are removed so the window is a top-level popup.
  Params.Style = (style & ~DWORD(WS_CHILD | WS_BORDER)) | WS_POPUP;
  // Memo and picture popups register different window classes, the class name plus "Memo" or
  // "Pict".
  Params.WinClassName = std::string(ClassName()) + (IsMemo() ? "Memo" : "Pict");
  // With CS_SAVEBITS, Windows keeps the screen under the popup and restores it when the popup
  // hides.
  Params.WindowClass.style |= CS_SAVEBITS;
}

// The text the window is made with is no change of the user's.
void TCustomqvBlobPopup::CreateWnd() {
  // While FCreating is set, the EN_CHANGE raised by the initial text is not passed on as a Change.
  // The flag is cleared again if creation throws.
  FCreating = true;
  try {
    TqvInplacePopupControl::CreateWnd();
    if (IsMemo()) ApplyMemoSettings();
  } catch (...) {
    FCreating = false;
    throw;
  }
  FCreating = false;
  // Restores the modified flag that DestroyWnd kept, now that a window exists to take
  // EM_SETMODIFY.
  SetModified(FSavedModified);
  UpdateScrollBars();
}

void TCustomqvBlobPopup::ApplyMemoSettings() {
  // The rich edit accepts a text-mode change only while it holds no text, so this must come before
  // WM_SETTEXT.
  SendToMemo(EM_SETTEXTMODE, TM_PLAINTEXT);
  SendToMemo(WM_SETTEXT, 0, PackRecord<WM_SETTEXT>(&FSavedText));
  SendToMemo(EM_LIMITTEXT, WPARAM(std::max(FMemo.MaxLength, 0)));
  // Makes the rich edit send EN_CHANGE, handled under CN_COMMAND in Dispatch.
  SendToMemo(EM_SETEVENTMASK, 0, LPARAM(ENM_CHANGE | ENM_SELCHANGE | ENM_DRAGDROPDONE));
  SendToMemo(EM_SETBKGNDCOLOR, 0, LPARAM(ColorToRGB(Color())));
  ApplyDefaultCharFormat();
  TRect r = ClientRect();
  // Insets the formatting rectangle by 1 pixel, plus 8 on the left for the selection bar. A client
  // rect (0,0,100,50) becomes (1,1,99,49), or (9,1,99,49) with the bar.
  InflateRect(r, -1, -1);
  if (FMemo.SelectionBar) r.Left += 8;
  SendToMemo(EM_SETRECT, 0, PackRecord<EM_SETRECT>(&r));
  // The restored text may have been kept under an earlier CharCase, so the case is applied again.
  ApplyCharCase();
}

void TCustomqvBlobPopup::ApplyDefaultCharFormat() {
  if (MemoWindow()) SetDefaultTextColor(HandleOrNull(), Font()->Color());
}

void TCustomqvBlobPopup::DestroyWnd() {
  // Kept before the base destroys the window, so MemoText and GetModified can still read it.
  if (IsMemo()) FSavedText = MemoText();
  FSavedModified = GetModified();
  TqvInplacePopupControl::DestroyWnd();
}

std::string TCustomqvBlobPopup::MemoText() {
  if (!MemoWindow()) return FSavedText;
  std::string text;
  SendToMemo(WM_GETTEXT, 0, PackRecord<WM_GETTEXT>(&text));
  return text;
}

void TCustomqvBlobPopup::SetMemoText(const std::string& Value) {
  FSavedText = Value;
  // A programmatic text keeps the user's modified flag. FCreating stops the EN_CHANGE from
  // reaching Change, and the emptied undo buffer stops Undo from bringing back the old text.
  bool modified = GetModified();
  FCreating = true;
  SendToMemo(WM_SETTEXT, 0, PackRecord<WM_SETTEXT>(&FSavedText));
  FCreating = false;
  SendToMemo(EM_EMPTYUNDOBUFFER);
  SetModified(modified);
}

bool TCustomqvBlobPopup::GetModified() { return MemoWindow() ? SendToMemo(EM_GETMODIFY) != 0 : FSavedModified; }

void TCustomqvBlobPopup::SetModified(bool Value) {
  if (MemoWindow())
    SendToMemo(EM_SETMODIFY, Value);
  else
    FSavedModified = Value;
  // FModifiedMirror is the flag the frame was last painted with; the frame is redrawn only when it
  // changes.
  if (FModifiedMirror == Value) return;
  FModifiedMirror = Value;
  RedrawFrame();
}

int TCustomqvBlobPopup::GetSelStart() {
  CHARRANGE range;
  SendToMemo(EM_EXGETSEL, 0, PackRecord<EM_EXGETSEL>(&range));
  return range.cpMin;
}

int TCustomqvBlobPopup::GetSelLength() {
  CHARRANGE range;
  SendToMemo(EM_EXGETSEL, 0, PackRecord<EM_EXGETSEL>(&range));
  return range.cpMax - range.cpMin;
}

std::string TCustomqvBlobPopup::GetSelText() {
  std::string text;
  SendToMemo(EM_GETSELTEXT, 0, PackRecord<EM_GETSELTEXT>(&text));
  return text;
}

void TCustomqvBlobPopup::SetSelStart(int Value) { SendToMemo(EM_SETSEL, WPARAM(Value), LPARAM(Value)); }

void TCustomqvBlobPopup::SetSelLength(int Value) {
  int start = GetSelStart();
  // The length counts from the current start: with start 5 and Value 3, characters 5 to 8 are
  // selected.
  SendToMemo(EM_SETSEL, WPARAM(start), LPARAM(start + Value));
}

bool TCustomqvBlobPopup::CanUndo() { return SendToMemo(EM_CANUNDO) != 0; }
bool TCustomqvBlobPopup::CanRedo() { return SendToMemo(EM_CANREDO) != 0; }

// Converts the whole text as one edit the user can undo, keeping the
// selection where it was.
void TCustomqvBlobPopup::ApplyCharCase() {
  // FConvertingCase stops a second pass, because the replacement below raises EN_CHANGE, and
  // Dispatch calls back here.
  if (FMemo.CharCase == ecNormal || !MemoWindow() || FConvertingCase) return;
  std::string text = MemoText();
  std::string converted = ::ApplyCharCase(text, FMemo.CharCase);
  if (converted == text) return;
  FConvertingCase = true;
  CHARRANGE selection;
  SendToMemo(EM_EXGETSEL, 0, PackRecord<EM_EXGETSEL>(&selection));
  // Selects the whole text (0 to -1). The wParam 1 of EM_REPLACESEL makes the replacement
  // undoable.
  SendToMemo(EM_SETSEL, 0, -1);
  SendToMemo(EM_REPLACESEL, 1, PackRecord<EM_REPLACESEL>(&converted));
  SendToMemo(EM_EXSETSEL, 0, PackRecord<EM_EXSETSEL>(&selection));
  SendToMemo(EM_SCROLLCARET);
  FConvertingCase = false;
}

// --- the picture ----------------------------------------------------------------------

TPicture* TCustomqvBlobPopup::Picture() {
  if (!FPicture) {
    // Made on first use; its change event is bound so every new graphic goes through
    // PictureChanged.
    FPicture.reset(new TPicture());
    FPicture->OnChange = {this, &TCustomqvBlobPopup::PictureChanged};
  }
  return FPicture.get();
}

// Answers false for no picture, no graphic, or an empty graphic.
bool TCustomqvBlobPopup::HasGraphic() { return FPicture && FPicture->Graphic() && !FPicture->Graphic()->Empty(); }

// The forced transparency holds for every graphic the picture takes, also
// one loaded before the window is made.
void TCustomqvBlobPopup::PictureChanged(TObject*) {
  // The transparency is applied before the early return, so it also reaches a picture in memo mode
  // or without a window.
  ApplyGraphicTransparency(FPicture.get(), FPictureTransparency);
  if (IsMemo() || !HandleAllocated()) return;
  // A change made by SetPictureTransparency marks nothing as modified and raises no Change.
  if (!FTransparencyChanging) {
    SetModified(true);
    Change();
  }
  UpdateScrollBars();
  RedrawWindow(HandleOrNull(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TCustomqvBlobPopup::SetPictureTransparency(TqvGraphicEditTransparency Value) {
  FPictureTransparency = Value;
  FTransparencyChanging = true;
  PictureChanged(this);
  FTransparencyChanging = false;
}

// --- closing --------------------------------------------------------------------------

void TCustomqvBlobPopup::ShowPopup() {
  TqvInplacePopupControl::ShowPopup();
  // FDone is cleared after the base shows the popup, so this showing may accept again.
  FDone = false;
}

void TCustomqvBlobPopup::ClosePopup(bool Accept) {
  // The text is saved before the base closes the window.
  if (MemoWindow()) FSavedText = MemoText();
  // The size is reported only while the popup is visible, before the base hides it.
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) DoResized();
  TqvInplacePopupControl::ClosePopup(Accept);
  // With AlwaysSaveText every close tries DoAccept, which accepts only a modified content. After a
  // cancel, FDone is already set, so nothing is accepted.
  if (FAlwaysSaveText) DoAccept();
}

void TCustomqvBlobPopup::CloseWithResult(int Result) {
  // For OK, FDone stays clear. With AlwaysSaveText, ClosePopup accepts and the DoAccept below then
  // returns at once; without it, only the call below accepts.
  if (Result != bpbOK) FDone = true;
  ClosePopup(Result == bpbOK);
  if (Result == bpbOK) DoAccept();
}

// The handler may free the popup.
void TCustomqvBlobPopup::Change() {
  TWeakRef self(this);
  OnChange(this);
  // The handler may have freed the popup; no member is touched after that.
  if (!self) return;
  bool modified = GetModified();
  if (modified == FModifiedMirror) return;
  FModifiedMirror = modified;
  RedrawFrame();
}

void TCustomqvBlobPopup::DoResized() {
  if (OnResized) OnResized(this, Width(), Height());
}

void TCustomqvBlobPopup::DoAccept() {
  if (FDone) return;
  // FDone is set even when nothing is modified, so a later close in the same showing does not
  // accept.
  FDone = true;
  if (GetModified() && OnAccept) OnAccept(this);
}

void TCustomqvBlobPopup::RedrawFrame() {
  // A WM_NCPAINT with wParam 1 repaints the whole frame, and the button row with it.
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) SendMessage(HandleOrNull(), WM_NCPAINT, 1, 0);
}

// --- keys -----------------------------------------------------------------------------

bool TCustomqvBlobPopup::IsAccelerator(WORD Key, TqvBlobPopupButton Button) const {
  // Indexed by TqvBlobPopupButton, so the table must follow the order bpbOK, bpbCancel, bpbClose.
  static const TqvBlobButton captions[] = {bbOK, bbCancel, bbClose};
  return ButtonShown(Button) && IsAccel(Key, BlobButtonCaption(captions[Button]));
}

// Answers true when the key closed the popup.
bool TCustomqvBlobPopup::CloseKey(WORD Key, TShiftState Shift) {
  bool alt = Shift.Contains(ssAlt), ctrl = Shift.Contains(ssCtrl);
  if (Key == VK_TAB && !FMemo.WantTabs) {
    // Tab closes without accepting (AlwaysSaveText may still accept) and passes the container
    // whether Shift is held.
    ClosePopup(false);
    TCustomqvContainer* container = Editor() ? Editor()->GetContainer() : nullptr;
    if (container) container->EditorRequest(Shift.Contains(ssShift));
    return true;
  }
  if (Key == VK_F4 || (alt && (Key == VK_UP || Key == VK_DOWN))) {
    ClosePopup(false);
    return true;
  }
  if (alt && (IsAccelerator(Key, bpbCancel) || IsAccelerator(Key, bpbClose))) {
    // Clearing the modified flag first means the AlwaysSaveText accept inside ClosePopup finds
    // nothing to keep.
    SetModified(false);
    CloseByAccelerator(FReadOnly ? bpbClose : bpbCancel);
    return true;
  }
  if (Key == VK_ESCAPE) {
    SetModified(false);
    CloseWithResult(FReadOnly ? bpbClose : bpbCancel);
    return true;
  }
  if (alt && IsAccelerator(Key, bpbOK)) {
    CloseByAccelerator(bpbOK);
    return true;
  }
  // Enter passes to the text only in a memo that wants returns with Ctrl not held. In a picture
  // popup Enter always closes.
  bool enterAccepts = !(FMemo.WantReturns && !ctrl && IsMemo());
  if (Key == VK_RETURN && enterAccepts && ButtonShown(bpbOK)) {
    CloseWithResult(bpbOK);
    return true;
  }
  // Only Close is shown here (read-only), so Enter closes without accepting.
  if (Key == VK_RETURN && enterAccepts) {
    CloseWithResult(bpbClose);
    return true;
  }
  return false;
}

// The window goes after an Alt accelerator; the next drop-down makes it
// anew. The accept handler may have freed the popup.
void TCustomqvBlobPopup::CloseByAccelerator(int Result) {
  TWeakRef<TCustomqvBlobPopup> self(this);
  CloseWithResult(Result);
  if (self && HandleAllocated()) DestroyHandle();
}

// The picture's clipboard keys; the memo's are its window's own.
bool TCustomqvBlobPopup::ClipboardKey(WORD Key, TShiftState Shift) {
  if (IsMemo()) return false;
  bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  if (Key == VK_INSERT && shift) PasteContent();
  else if (Key == VK_INSERT && ctrl) CopyContent();
  else if (Key == VK_DELETE && shift) CutContent();
  else return false;
  return true;
}

void TCustomqvBlobPopup::KeyDown(WORD& Key, TShiftState Shift) {
  // The handle is taken before CloseKey, since an accelerator close destroys the window.
  HWND window = HandleOrNull();
  if (CloseKey(Key, Shift)) {
    Key = 0;
    MSG ignored;
    // Removes the WM_CHAR the closing key produced, so it is not handled after the close.
    if (window) PeekMessage(&ignored, window, WM_CHAR, WM_CHAR, PM_REMOVE);
    return;
  }
  TqvInplacePopupControl::KeyDown(Key, Shift);
  // Clipboard keys are tried only if the base left the key unhandled.
  if (Key != 0 && ClipboardKey(Key, Shift)) Key = 0;
}

// Ctrl+Enter accepts, so its line feed is no text.
void TCustomqvBlobPopup::KeyPress(char32_t& Key) {
  // Tab is also dropped when WantTabs is off.
  if ((Key == '\n' && ButtonShown(bpbOK)) || (Key == '\t' && !FMemo.WantTabs)) Key = 0;
  TqvInplacePopupControl::KeyPress(Key);
  if (IsMemo()) return;
  switch (Key) {
    // The ASCII control characters of Ctrl+C, Ctrl+V and Ctrl+X, handled only for the picture.
    case 3: CopyContent(); break;
    case 22: PasteContent(); break;
    case 24: CutContent(); break;
  }
}

// --- messages -------------------------------------------------------------------------

void TCustomqvBlobPopup::WndProc(TMessage& Message) {
  if (Message.Msg == WM_CHAR && FMemo.CharCase != ecNormal)
    Message.WParam = WPARAM(::ApplyCharCase(char32_t(Message.WParam), FMemo.CharCase));
  TqvInplacePopupControl::WndProc(Message);
}

// While a picture dialog runs the popup stays open without the focus.
void TCustomqvBlobPopup::WMKillFocus(TMessage& Message) {
  // While a dialog runs, the plain control handling replaces the in-place popup's own.
  if (FRunningDialog) TCustomControl::WMKillFocus(Message);
  else TqvInplacePopupControl::WMKillFocus(Message);
}

// A press on the popup while something else has the focus must not keep
// the mouse: the focused window goes on getting it.
void TCustomqvBlobPopup::ReleaseCaptureWhenUnfocused(TMessage& Message) {
  if (!HandleAllocated() || GetFocus() == HandleOrNull()) return;
  // For the middle button, a matching button-up message is posted to the popup before the capture
  // is released.
  if (Message.Msg == WM_MBUTTONDOWN) PostMessage(HandleOrNull(), WM_MBUTTONUP, Message.WParam, Message.LParam);
  ReleaseCapture();
}

void TCustomqvBlobPopup::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The base handles the press first; the capture is released afterwards.
      TqvInplacePopupControl::Dispatch(Message);
      ReleaseCaptureWhenUnfocused(Message);
      return;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // A memo scrolls by its edit window; the picture scrolls through WMScroll.
      if (IsMemo()) break;
      WMScroll(Message, Message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT);
      return;
    case WM_SIZE:
      TqvInplacePopupControl::Dispatch(Message);
      // The client size changed, so the picture's scroll ranges are recomputed.
      UpdateScrollBars();
      return;
    case WM_NCCALCSIZE: WMNCCalcSize(Message); return;
    case WM_NCHITTEST: WMNCHitTest(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: WMNCLButtonDown(Message); return;
    case WM_GETMINMAXINFO: WMGetMinMaxInfo(Message); return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (TrackPress(Message)) return;
      break;
    case WM_CAPTURECHANGED:
      // Button tracking ends when the capture goes to a window other than the popup.
      if (FTracking && HandleFromParam<HWND>(uintptr_t(Message.LParam)) != HandleOrNull()) StopTracking();
      break;
    case CN_COMMAND:
      // EN_CHANGE during a case conversion is ignored. During creation or SetMemoText, only the
      // case is applied and no Change is raised.
      if (HIWORD(Message.WParam) == EN_CHANGE && !FConvertingCase) {
        ApplyCharCase();
        if (!FCreating) Change();
      }
      return;
    case WM_SETFONT:
      TqvInplacePopupControl::Dispatch(Message);
      ApplyDefaultCharFormat();
      return;
    case CM_COLORCHANGED:
      TqvInplacePopupControl::Dispatch(Message);
      // Keeps the rich edit's background in step with the control's Color.
      SendToMemo(EM_SETBKGNDCOLOR, 0, LPARAM(ColorToRGB(Color())));
      return;
    case WM_PAINT:
    case WM_ERASEBKGND:
      if (IsMemo()) {
        // The memo's painting and erasing are the edit window's own.
        DefaultHandler(Message);
        return;
      }
      if (Message.Msg == WM_ERASEBKGND) {
        // For the picture, erasing is reported done without drawing, leaving all drawing to Paint.
        Message.Result = 1;
        return;
      }
      break;
    case WM_GETDLGCODE:
      TqvInplacePopupControl::Dispatch(Message);
      if (FMemo.WantTabs) Message.Result |= DLGC_WANTTAB; else Message.Result &= ~LRESULT(DLGC_WANTTAB);
      // Without WantReturns, the popup no longer asks for all keys.
      if (!FMemo.WantReturns) Message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
      return;
  }
  TqvInplacePopupControl::Dispatch(Message);
}
