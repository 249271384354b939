// The mask editor's keys and window messages: moving between input
// positions, typing, deleting, cutting and pasting through the mask.
// Unit qvEditor.

#include "editors/text/mask_editor.h"

#include <utility>

#include "editors/text/mask_editing.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/win/bell.h"
#include "platform/win/clipboard.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"

namespace {

bool IsPasteKey(WORD Key, TShiftState Shift) {
  return (Key == 'V' && Shift == TShiftState{ssCtrl}) || (Key == VK_INSERT && Shift == TShiftState{ssShift});
}

// Ctrl+C, Ctrl+V and Ctrl+X go on to the window as clipboard requests.
bool IsClipboardChar(char32_t Key) { return Key == 3 || Key == 22 || Key == 24; }

}  // namespace

// --- writing into the window -----------------------------------------------------------

// Only the changed run is replaced, with text of its own length, so the
// window keeps one undo step and its modify flag; the run is selected
// unless it is already, as when a key replaces the input it covers. Former
// is the text the edit started from; the caret lands on its input position
// at once, so the window moves its selection once.
bool TqvInplaceMaskEdit::ApplyEditing(const std::u32string& Former, const std::u32string& Text, int Caret) {
  TWeakRef self(this);
  if (Former.size() == Text.size() && Former != Text) {
    std::size_t first = 0, last = Text.size();
    while (Former[first] == Text[first]) ++first;
    while (Former[last - 1] == Text[last - 1]) --last;
    if (!SelectionIs(int(first), int(last))) SetSel(int(first), int(last));
    std::string replacement = CodePointsToUtf8(std::u32string_view(Text).substr(first, last - first));
    SendToWindow(EM_REPLACESEL, 1, PackRecord<EM_REPLACESEL>(&replacement));
  } else if (Former != Text) {
    SetText(CodePointsToUtf8(Text));
    if (self) SetModified(true);
  }
  if (!self) return false;
  SelectInputFrom(Caret);
  return true;
}

template <class F>
bool TqvInplaceMaskEdit::EditThroughMask(int Start, int Stop, F&& Edit) {
  std::u32string former = EditChars();
  TqvMaskEditing editing(FMask, former, Start, Stop);
  Edit(editing);
  return ApplyEditing(former, editing.Text(), editing.Caret());
}

void TqvInplaceMaskEdit::InputChar(char32_t Ch) {
  int start = 0, stop = 0;
  GetSel(start, stop);
  EditThroughMask(start, stop, [&](TqvMaskEditing& Editing) {
    if (Editing.Input(Ch) == TqvMaskInput::Refused) MessageBeep(0);
  });
}

void TqvInplaceMaskEdit::DeleteThroughMask(bool Backward) {
  if (!IsWritable()) return;
  int start = 0, stop = 0;
  GetSel(start, stop);
  EditThroughMask(start, stop, [&](TqvMaskEditing& Editing) {
    if (Backward)
      Editing.Backspace();
    else
      Editing.Delete();
  });
}

// WM_CLEAR clears the whole selection, one character included.
void TqvInplaceMaskEdit::ClearThroughMask() {
  int start = 0, stop = 0;
  GetSel(start, stop);
  if (stop - start <= 1) return DeleteThroughMask(false);
  EditThroughMask(start, stop, [](TqvMaskEditing& Editing) { Editing.Delete(); });
}

void TqvInplaceMaskEdit::PasteThroughMask() {
  int start = 0, stop = 0;
  GetSel(start, stop);
  std::u32string pasted = Utf8ToCodePoints(GetClipboardText());
  if (!EditThroughMask(start, stop, [&](TqvMaskEditing& Editing) { Editing.Paste(pasted); })) return;
  SetModified(true);
  CheckValue();
}

void TqvInplaceMaskEdit::HandleClipboardMessage(UINT Msg) {
  if (Msg == WM_PASTE) return PasteThroughMask();
  if (Msg == WM_CUT) CopyToClipboard();
  ClearThroughMask();
}

// --- keys ---------------------------------------------------------------------------------

void TqvInplaceMaskEdit::KeyDown(WORD& Key, TShiftState Shift) {
  FKeyRefused = false;
  if (IsPasteKey(Key, Shift)) {
    PostMessage(Handle(), WM_PASTE, 0, 0);
    Key = 0;
  }
  TqvInplaceTextEdit::KeyDown(Key, Shift);
  if (!IsMasked() || Shift.Contains(ssAlt) || Key == 0) return;
  if (HandleMaskedKey(Key, Shift)) Key = 0;
}

// Answers whether the key was used up.
bool TqvInplaceMaskEdit::HandleMaskedKey(WORD Key, TShiftState Shift) {
  bool extend = Shift.Contains(ssShift);
  bool plain = !extend && !Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
      if (Shift.Contains(ssCtrl)) return false;
      MoveSelection(Key == VK_LEFT ? FMask.PreviousInput(SelectionEnd()) : FMask.NextInput(SelectionEnd() + 1), extend);
      return true;
    case VK_UP:
    case VK_DOWN: return true;
    case VK_HOME:
    case VK_END: MoveToEdge(Key == VK_HOME ? 0 : FMask.Length(), extend); return true;
    case VK_BACK:
    case VK_DELETE:
      if (Key == VK_DELETE && !plain) return false;
      if (IsEditable()) DeleteThroughMask(Key == VK_BACK);
      return true;
    default: PlaceCaretOnInput(); return false;
  }
}

// The end of the selection that moves: the one away from the anchor.
int TqvInplaceMaskEdit::SelectionEnd() {
  int start = 0, stop = 0;
  GetSel(start, stop);
  if (stop - start <= 1) return start;
  return start == FSelAnchor ? stop : start;
}

void TqvInplaceMaskEdit::MoveSelection(int End, bool Extend) {
  int start = 0, stop = 0;
  GetSel(start, stop);
  if (End < 0) End = FMask.NextInput(0);
  if (!Extend) {
    SetSel(End, End);
    return PlaceCaretOnInput();
  }
  if (stop - start <= 1) FSelAnchor = start;
  SetSel(std::min(FSelAnchor, End), std::max(FSelAnchor, End));
}

// Home and End put the caret at an edge of the text itself, a literal
// included.
void TqvInplaceMaskEdit::MoveToEdge(int End, bool Extend) {
  if (Extend) return MoveSelection(End, true);
  SetSel(End, End);
}

void TqvInplaceMaskEdit::KeyUp(WORD& Key, TShiftState Shift) {
  if ((Key == VK_LEFT || Key == VK_RIGHT) && Shift.Contains(ssCtrl)) PlaceCaretOnInput();
  TqvInplaceTextEdit::KeyUp(Key, Shift);
}

void TqvInplaceMaskEdit::KeyPress(char32_t& Key) {
  TqvInplaceTextEdit::KeyPress(Key);
  if (!IsMasked() || Key == 0 || IsClipboardChar(Key)) return;
  if (IsEditable() && IsWritable() && Key != '\b') InputChar(Key);
  Key = 0;
}

// --- messages -------------------------------------------------------------------------------

void TqvInplaceMaskEdit::CMEnter(TMessage& Message) {
  if (!IsMasked()) return TqvInplaceTextEdit::CMEnter(Message);
  if (FFocusReturned) {
    FFocusReturned = false;
    TqvInplaceEdit::CMEnter(Message);
  } else {
    TqvInplaceTextEdit::CMEnter(Message);
  }
  PlaceCaretOnInput();
}

void TqvInplaceMaskEdit::Dispatch(TMessage& Message) {
  if (IsMasked() && HandleMaskMessage(Message)) return;
  TqvInplaceTextEdit::Dispatch(Message);
}

// Answers whether the message was handled here in full.
bool TqvInplaceMaskEdit::HandleMaskMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_LBUTTONUP:
    case CM_TEXTCHANGED:
      TqvInplaceTextEdit::Dispatch(Message);
      PlaceCaretOnInput();
      return true;
    case CM_WANTSPECIALKEY:
      if (Message.WParam != VK_ESCAPE || !GetModified()) return false;
      Message.Result = 1;
      return true;
    case CN_COMMAND:
      if (HIWORD(Message.WParam) == EN_CHANGE && !std::exchange(FLengthKept, false)) RepadWindowText();
      return false;
    case EM_REPLACESEL:
      if (ReplacementFits(Message)) ReplaceKeepingLength(Message);
      return true;
    case WM_CLEAR:
    case WM_CUT:
    case WM_PASTE:
      if (IsWritable() && IsEditable()) HandleClipboardMessage(Message.Msg);
      return true;
    default: return false;
  }
}

// A text of the wrong length (the window lost or gained a character) is put
// into the mask again as the text it is: one that holds the literals.
void TqvInplaceMaskEdit::RepadWindowText() {
  std::u32string text = EditChars();
  if (int(text.size()) == FMask.Length()) return;
  SetEditText(CodePointsToUtf8(FMask.PadLiteralText(text)));
  SetModified(true);
}

// A replacement as long as the selection keeps the text's length: the
// change notice it brings needs no re-padding, nor a read of the text.
void TqvInplaceMaskEdit::ReplaceKeepingLength(TMessage& Message) {
  FLengthKept = true;
  TWeakRef self(this);
  TqvInplaceTextEdit::Dispatch(Message);
  if (self) FLengthKept = false;
}

bool TqvInplaceMaskEdit::ReplacementFits(const TMessage& Message) {
  int start = 0, stop = 0;
  GetSel(start, stop);
  const std::string* text = RecordOf<EM_REPLACESEL>(Message.LParam);
  return text && int(Utf8Length(*text)) == stop - start;
}
