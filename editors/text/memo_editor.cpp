// Unit qvExEdtr.
#include "editors/text/memo_editor.h"

#include "platform/controls/edit_styles.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/properties.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_send.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

using MemoEdit = TqvInplaceMemoEdit;

void PublishLines(TMetaClass& cls) {
  // The lines are published as an object property at protected visibility.
  TPropertyBuilder<MemoEdit>(cls, TVisibility::Protected).Object<TStrings>("Lines", &MemoEdit::Lines);
}

void EnterMemoProperties(TMetaClass& cls) { MemoEdit::Settings().Publish(cls); }

bool IsLineKey(WORD Key) { return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN; }

}  // namespace

IMPLEMENT_COMPONENT(TqvInplaceMemoEdit, TqvInplaceTextEdit, &EnterMemoProperties);

const TqvInplaceEditClass& TqvInplaceMemoEdit::StaticEditorClass() {
  static const TqvInplaceTextEditClass descriptor(TqvInplaceMemoEdit::StaticClass(),
                                                  &TqvInplaceTextEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceMemoEdit::TqvInplaceMemoEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceTextEdit(AOwner, EditorClass), FLines(new TqvMemoStrings(this)) {
  // The settings' defaults are written into the new editor before its size and selection bar are
  // set.
  Settings().Initialize(*this);
  SetBounds(Left(), Top(), 185, 89);
  SetSelectionBar(true);
}

TqvInplaceMemoEdit::~TqvInplaceMemoEdit() = default;

// Entered as protected, as the text editor's; the lines, an object, keep
// their own code.
const MemoEdit::TSettings& TqvInplaceMemoEdit::Settings() {
  // The settings are built once, on the first call, and shared by every memo editor.
  static const auto settings = [] {
    MemoEdit::TSettings s(TVisibility::Protected);
    // The settings that pass through a setter change the window's style, and each of those setters
    // makes the window again.
    s.Bool("HideScrollBars", &MemoEdit::FHideScrollBars, true).Through(&MemoEdit::SetHideScrollBars);
    s.Publishing(&PublishLines);
    s.Enum("ScrollBars", &MemoEdit::FScrollBars, ScrollStyleInfo, ssNone).Through(&MemoEdit::SetScrollBars);
    s.Bool("WordWrap", &MemoEdit::FWordWrap, true).Through(&MemoEdit::SetWordWrap);
    // WantReturns and WantTabs have no setter: they are read while keys and dialog codes are
    // handled, so no new window is needed.
    s.Bool("WantReturns", &MemoEdit::FWantReturns, true);
    s.Bool("WantTabs", &MemoEdit::FWantTabs, false);
    return s;
  }();
  return settings;
}

void TqvInplaceMemoEdit::SetHideScrollBars(bool Value) {
  // An unchanged value keeps the window as it is.
  if (FHideScrollBars == Value) return;
  FHideScrollBars = Value;
  RecreateWnd();
}

void TqvInplaceMemoEdit::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  RecreateWnd();
}

void TqvInplaceMemoEdit::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  RecreateWnd();
}

// Selecting everything also shows the text from its first line.
void TqvInplaceMemoEdit::SelectAllText() {
  TqvInplaceTextEdit::SelectAllText();
  if (!UsesTextWindow()) return;
  // A very large negative line count scrolls to the first line; the line-up scroll follows it.
  SendToWindow(EM_LINESCROLL, 0, -0x7FFFFFF);
  SendToWindow(EM_SCROLL, SB_LINEUP);
}

// The value's line breaks are written as CR LF pairs.
std::string TqvInplaceMemoEdit::GetValueText() { return WithCrLfBreaks(Text()); }

void TqvInplaceMemoEdit::FetchTextValue(TVariant& Value) { Value = TVariant(GetValueText()); }

std::unique_ptr<TqvEditViewData> TqvInplaceMemoEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceTextEdit::BuildViewData();
  data->LineMode = lmWordBreak;
  return data;
}

// A memo read from a form starts unchanged.
void TqvInplaceMemoEdit::Loaded() {
  TqvInplaceTextEdit::Loaded();
  SetModified(false);
}

void TqvInplaceMemoEdit::CreateParams(TCreateParams& Params) {
  TqvInplaceTextEdit::CreateParams(Params);
  // With word wrap the horizontal auto scroll is taken off, so long lines wrap at the edge instead
  // of scrolling sideways.
  if (FWordWrap) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
  Params.Style |= ScrollBarsStyle(FScrollBars);
  // While scroll bars are not hidden they stay visible, disabled, when there is nothing to scroll.
  if (!FHideScrollBars) Params.Style |= ES_DISABLENOSCROLL;
  Params.Style |= ES_MULTILINE;
}

// A new window must not move or resize the editor.
void TqvInplaceMemoEdit::CreateWindowHandle(const TCreateParams& Params) {
  TRect bounds = BoundsRect();
  TqvInplaceTextEdit::CreateWindowHandle(Params);
  // The bounds are set again only when making the window changed them.
  if (BoundsRect() != bounds) SetBoundsRect(bounds);
}

// --- keys ----------------------------------------------------------------------------------

bool TqvInplaceMemoEdit::WholeTextSelected() { return GetSelLength() == GetTextLength(); }

void TqvInplaceMemoEdit::OfferToContainer(WORD& Key, TShiftState Shift) {
  if (TCustomqvContainer* container = GetContainer()) container->EditorKeyDown(Key, Shift);
}

void TqvInplaceMemoEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // Enter without Ctrl in a writable memo is used up; the line break goes in only when the memo is
  // also editable. Ctrl+Enter goes on to the base handling.
  if (Key == VK_RETURN && !Shift.Contains(ssCtrl) && IsWritable()) {
    if (IsEditable()) SendToWindow(WM_CHAR, '\r');
    Key = 0;
    return;
  }
  bool anyShiftKey = Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt);
  // The memo keeps Page Up, Page Down, Up and Down unless the whole text is selected and no Shift,
  // Ctrl or Alt is held; in that one case they go to the text editor's handling.
  bool ownLineKey = IsLineKey(Key) && (!WholeTextSelected() || anyShiftKey);
  if (ownLineKey || (Key == VK_TAB && FWantTabs)) {
    OfferToContainer(Key, Shift);
    // The container may use up the key by zeroing it; otherwise the key skips the text editor's
    // own KeyDown.
    if (Key != 0) TWinControl::KeyDown(Key, Shift);
    return;
  }
  TqvInplaceTextEdit::KeyDown(Key, Shift);
}

// Without WantReturns, Enter and its character never reach the text.
void TqvInplaceMemoEdit::WMKeyDown(TMessage& Message) {
  // Enter without Ctrl goes to the parent window instead, and the character it would bring is
  // taken out of the queue so no line break is typed.
  if (!FWantReturns && Message.WParam == VK_RETURN && !IsKeyDown(VK_CONTROL)) {
    SendMessage(GetParent(Handle()), WM_KEYDOWN, Message.WParam, Message.LParam);
    // The window is checked again after the parent has handled the key, before its queue is
    // touched.
    if (HandleAllocated()) RemovePendingMessage(HandleOrNull(), WM_CHAR);
    return;
  }
  TqvInplaceTextEdit::WMKeyDown(Message);
}

void TqvInplaceMemoEdit::Dispatch(TMessage& Message) {
  TqvInplaceTextEdit::Dispatch(Message);
  if (Message.Msg != WM_GETDLGCODE) return;
  // The dialog code is adjusted after the base answer: tabs are claimed only with WantTabs.
  if (FWantTabs) Message.Result |= DLGC_WANTTAB;
  // Without WantReturns the memo stops claiming all keys, so the dialog gets Enter.
  if (!FWantReturns) Message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
}
