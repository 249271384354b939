// The text editor's settings, value, selection and clipboard requests.
// Each request goes to the text-edit window when one stands behind the
// editor, else to the editor's own fields.
// Unit qvEditor.

#include <algorithm>
#include <climits>

#include "editors/text/text_editor.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/controls/text_edit/text_edit_model.h"
#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/win/message_send.h"

namespace {

using TextEdit = TqvInplaceTextEdit;

void EnterTextEditProperties(TMetaClass& cls) {
  TextEdit::Settings().Publish(cls);
  TPropertyBuilder<TextEdit>(cls, TVisibility::Protected).Event("OnSelectionChange", &TextEdit::OnSelectionChange);
}

}  // namespace

// Registers the class with its settings and OnSelectionChange as properties.
IMPLEMENT_COMPONENT(TqvInplaceTextEdit, TqvInplaceEdit, &EnterTextEditProperties);

const TqvInplaceEditClass& TqvInplaceTextEdit::StaticEditorClass() {
  // One descriptor, made on the first call, chains to the base editor's class.
  static const TqvInplaceTextEditClass descriptor(TqvInplaceTextEdit::StaticClass(), &TqvInplaceEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceTextEdit::TqvInplaceTextEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceEdit(AOwner, EditorClass) {
  Settings().Initialize(*this);
}

TqvInplaceTextEdit::~TqvInplaceTextEdit() = default;

// --- settings ---------------------------------------------------------------------

// Entered as protected: the editors that show them publish them.
const TextEdit::TSettings& TqvInplaceTextEdit::Settings() {
  // Built once. Each entry names a field and its default, and where Through is given, the setter
  // that changes go through.
  static const auto settings = [] {
    TextEdit::TSettings s(TVisibility::Protected);
    s.Bool("AutoSelect", &TextEdit::FAutoSelect, true);
    s.Enum("CharCase", &TextEdit::FCharCase, EditCharCaseInfo, ecNormal).Through(&TextEdit::SetCharCase);
    s.Integer("MaxLength", &TextEdit::FMaxLength, 0).Through(&TextEdit::SetMaxLength);
    s.Char("PasswordChar", &TextEdit::FPasswordChar, 0).Through(&TextEdit::SetPasswordChar);
    s.Bool("SelectionBar", &TextEdit::FSelectionBar, false).Through(&TextEdit::SetSelectionBar);
    return s;
  }();
  return settings;
}

void TqvInplaceTextEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  ApplyCharCaseToText();
}

void TqvInplaceTextEdit::SetMaxLength(int Value) {
  // Setting MaxLength marks it as stored. StoreMaxLength, which RestoreDefaultValues uses, changes
  // the value without that mark.
  SetStoredValues(StoredValues() | StoredBit(svMaxLength));
  StoreMaxLength(Value);
}

void TqvInplaceTextEdit::StoreMaxLength(int Value) {
  // Negative limits become 0, and an unchanged value sends nothing.
  Value = std::max(Value, 0);
  if (FMaxLength == Value) return;
  FMaxLength = Value;
  ApplyMaxLength(Value);
}

// Applied only when the window's limit differs: a new text (a spin step)
// sends nothing.
void TqvInplaceTextEdit::ApplyMaxLength(int Value) {
  if (!UsesTextWindow()) return;
  const TTextEditModel* model = WindowModel();
  // When no model can be read, the limit is sent anyway.
  if (!model || !model->LimitIs(std::size_t(Value))) SendToWindow(EM_EXLIMITTEXT, 0, LPARAM(Value));
}

// The window repaints with the new character itself; setting its text
// again would clear Modified and the undo history of the value being edited.
void TqvInplaceTextEdit::SetPasswordChar(char32_t Value) {
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  // Without a window only the field changes; BuildViewData carries it on to painting.
  if (UsesTextWindow()) SendToWindow(EM_SETPASSWORDCHAR, WPARAM(Value));
}

void TqvInplaceTextEdit::SetSelectionBar(bool Value) {
  if (FSelectionBar == Value) return;
  FSelectionBar = Value;
  // A change rebuilds the window rather than sending it a message.
  RecreateWnd();
}

void TqvInplaceTextEdit::ApplyReadOnly(bool Value) {
  TqvInplaceEdit::ApplyReadOnly(Value);
  // Read-only is set on the base editor first, then on the window if there is one.
  if (UsesTextWindow()) SendToWindow(EM_SETREADONLY, Value);
}

void TqvInplaceTextEdit::RestoreDefaultValues() {
  TqvInplaceEdit::RestoreDefaultValues();
  // Each subclass's DefaultMaxLength supplies the restored limit; the base answers 0.
  StoreMaxLength(DefaultMaxLength());
}

// --- value and Modified -------------------------------------------------------------

void TqvInplaceTextEdit::AssignEditValue(const TVariant& Value) {
  // The previous flag is restored after assigning, even when an exception is thrown, so a nested
  // assignment keeps the outer state.
  bool former = AssigningValue();
  SetAssigningValue(true);
  try {
    TqvInplaceEdit::AssignEditValue(Value);
  } catch (...) {
    SetAssigningValue(former);
    throw;
  }
  SetAssigningValue(former);
  // Emptying the undo buffer keeps Undo from going back past the assigned value.
  ClearUndoBuffer();
}

// The flag is the window's; its model is read and set with no message, as
// nothing on the way to it handles these.
bool TqvInplaceTextEdit::GetModified() {
  // The model is read first. A message is sent only when no model is found, and without a window
  // the base flag is used.
  if (const TTextEditModel* model = WindowModel()) return model->Modified();
  return UsesTextWindow() ? SendToWindow(EM_GETMODIFY) != 0 : TqvInplaceEdit::GetModified();
}

void TqvInplaceTextEdit::SetModified(bool Value) {
  if (!UsesTextWindow())
    TqvInplaceEdit::SetModified(Value);
  else if (!SetTextEditModified(Handle(), Value))
    SendToWindow(EM_SETMODIFY, Value);
}

void TqvInplaceTextEdit::TextChanged() {
  // Counted before any early return, so changes the editor makes itself are counted too.
  ++FTextChanges;
  // CharCase is applied unless the component is loading or the change came from that conversion
  // itself.
  if (!ComponentState().Contains(csLoading) && !FCharCaseChanging) ApplyCharCaseToText();
  // Changes made during creation, value assignment or case conversion never reach EditChanged.
  if (FCreating || AssigningValue() || FCharCaseChanging) return;
  // Only a text-edit window keeps its own modify flag.
  if (!HasTextWindow()) TqvInplaceEdit::SetModified(true);
  EditChanged();
}

void TqvInplaceTextEdit::SelectionChanged() {
  if (OnSelectionChange) OnSelectionChange(this);
}

// --- char case ----------------------------------------------------------------------

char32_t ApplyCharCase(char32_t Ch, TEditCharCase Case) {
  switch (Case) {
    case ecUpperCase: return UpperChar(Ch);
    case ecLowerCase: return LowerChar(Ch);
    default: return Ch;
  }
}

std::string ApplyCharCase(const std::string& Text, TEditCharCase Case) {
  switch (Case) {
    case ecUpperCase: return UpperCase(Text);
    case ecLowerCase: return LowerCase(Text);
    default: return Text;
  }
}

void TqvInplaceTextEdit::ApplyCharCaseToText() {
  // ecNormal converts nothing, and neither does a text that already fits its case, such as "ABC"
  // under ecUpperCase.
  if (FCharCase == ecNormal) return;
  std::string text = Text();
  std::string converted = ApplyCharCase(text, FCharCase);
  if (converted == text) return;
  // While FCharCaseChanging is set, TextChanged neither converts again nor reports a change; the
  // flag is cleared on every path.
  FCharCaseChanging = true;
  try {
    // The selection and Modified are read before the text is replaced and put back afterwards, so
    // the conversion does not look like an edit.
    int start = GetSelStart();
    int length = GetSelLength();
    bool modified = GetModified();
    SetTextValue(converted);
    SetModified(modified);
    KeepSelection(start, length);
  } catch (...) {
    FCharCaseChanging = false;
    throw;
  }
  FCharCaseChanging = false;
}

void TqvInplaceTextEdit::KeepSelection(int Start, int Length) {
  // The start comes first: SetSelStart collapses the selection, and SetSelLength then measures
  // from the new start.
  SetSelStart(Start);
  SetSelLength(Length);
}

// --- selection and text ---------------------------------------------------------------

LRESULT TqvInplaceTextEdit::SendToWindow(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return SendMessage(Handle(), Msg, WParam, LParam);
}

const TTextEditModel* TqvInplaceTextEdit::WindowModel() {
  return UsesTextWindow() ? TextEditModelOf(Handle()) : nullptr;
}

void TqvInplaceTextEdit::GetSelection(int& Start, int& Stop) {
  // A model gives both ends with no message. Otherwise the fields are clamped to the text:
  // FSelStart 8 and FSelLength 5 on a 10-character text give 8 and 10.
  if (const TTextEditModel* model = WindowModel()) {
    Start = int(model->SelStart());
    Stop = int(model->SelEnd());
    return;
  }
  const int length = GetTextLength();
  Start = std::min(FSelStart, length);
  Stop = Start + std::clamp(FSelLength, 0, length - Start);
}

int TqvInplaceTextEdit::GetSelStart() {
  int start = 0, stop = 0;
  GetSelection(start, stop);
  return start;
}

int TqvInplaceTextEdit::GetSelLength() {
  int start = 0, stop = 0;
  GetSelection(start, stop);
  return stop - start;
}

// The window hands the selected text over whole, so no buffer is sized here.
std::string TqvInplaceTextEdit::GetSelText() {
  // Without a window, the selected characters are copied out of Text by UTF-8 position.
  if (!UsesTextWindow()) return Utf8Copy(Text(), std::size_t(GetSelStart()), std::size_t(GetSelLength()));
  std::string text;
  SendToWindow(EM_GETSELTEXT, 0, PackRecord<EM_GETSELTEXT>(&text));
  return text;
}

int TqvInplaceTextEdit::GetSelTextBuf(std::string& Buffer, int BufSize) {
  std::string text = GetSelText();
  // A negative BufSize copies nothing; the answer counts characters, not bytes.
  Buffer = Utf8Copy(text, 0, std::size_t(std::max(BufSize, 0)));
  return int(Utf8Length(Buffer));
}

void TqvInplaceTextEdit::SetSelStart(int Value) {
  if (UsesTextWindow()) {
    // EM_SETSEL with both ends equal places the caret and leaves nothing selected.
    SendToWindow(EM_SETSEL, WPARAM(Value), Value);
    return;
  }
  FSelStart = std::clamp(Value, 0, GetTextLength());
  FSelLength = 0;
}

void TqvInplaceTextEdit::SetSelLength(int Value) {
  int start = GetSelStart();
  if (UsesTextWindow())
    SendToWindow(EM_SETSEL, WPARAM(start), start + Value);
  else
    FSelLength = std::clamp(Value, 0, GetTextLength() - start);
}

void TqvInplaceTextEdit::SelectAllText() {
  if (UsesTextWindow()) {
    // The range 0 to -1 selects the whole text.
    SendToWindow(EM_SETSEL, 0, -1);
    return;
  }
  FSelStart = 0;
  FSelLength = GetTextLength();
}

void TqvInplaceTextEdit::CaretToEnd() {
  if (UsesTextWindow()) {
    // A start past the end is clamped to the end, so the caret lands there with nothing selected.
    SendToWindow(EM_SETSEL, WPARAM(INT_MAX), -1);
    return;
  }
  FSelStart = GetTextLength();
  FSelLength = 0;
}

int TqvInplaceTextEdit::GetTextLength() {
  // Without a window, the length is the UTF-8 character count of Text.
  if (!UsesTextWindow()) return int(Utf8Length(Text()));
  GETTEXTLENGTHEX ask;
  return int(SendToWindow(EM_GETTEXTLENGTHEX, WPARAM(LPARAM(PackRecord<EM_GETTEXTLENGTHEX>(&ask)))));
}

void TqvInplaceTextEdit::ClearUndoBuffer() {
  if (UsesTextWindow()) SendToWindow(EM_EMPTYUNDOBUFFER);
}

void TqvInplaceTextEdit::ResetWindowText() { SetTextValue(std::string()); }

// --- clipboard and undo -----------------------------------------------------------------

void TqvInplaceTextEdit::CopyToClipboard() {
  // The clipboard, undo and clear requests do nothing without a text window.
  if (UsesTextWindow()) SendToWindow(WM_COPY);
}

void TqvInplaceTextEdit::CutToClipboard() {
  if (UsesTextWindow()) SendToWindow(WM_CUT);
}

void TqvInplaceTextEdit::PasteFromClipboard() {
  if (UsesTextWindow()) SendToWindow(WM_PASTE);
}

void TqvInplaceTextEdit::ClearSelection() {
  if (UsesTextWindow()) SendToWindow(WM_CLEAR);
}

void TqvInplaceTextEdit::Undo() {
  if (UsesTextWindow()) SendToWindow(EM_UNDO);
}

void TqvInplaceTextEdit::Redo() {
  if (UsesTextWindow()) SendToWindow(EM_REDO);
}
