// The mask editor's mask, value and check.
// Unit qvEditor.

#include "editors/text/mask_editor.h"

#include <algorithm>

#include "platform/controls/text_edit/edit_messages.h"
#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/core/exceptions.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/win/bell.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"

IMPLEMENT_COMPONENT(TqvInplaceMaskEdit, TqvInplaceTextEdit, nullptr);

const TqvInplaceEditClass& TqvInplaceMaskEdit::StaticEditorClass() {
  static const TqvInplaceTextEditClass descriptor(StaticClass(), &TqvInplaceTextEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceMaskEdit::TqvInplaceMaskEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceTextEdit(AOwner, EditorClass) {}

// --- the mask ---------------------------------------------------------------------------

void TqvInplaceMaskEdit::SetEditMask(const std::string& Value) {
  // The bit is set before the mask is applied, so a mask equal to the current one still counts as
  // set, although ApplyEditMask then returns at once.
  SetStoredValues(StoredValues() | StoredBit(svEditMask));
  ApplyEditMask(Value);
}

// The value goes over into the new mask, with its literals only when both
// masks save them, so that no literal lands in an input position; the
// window is made again for the new limit and drag rule.
void TqvInplaceMaskEdit::ApplyEditMask(const std::string& Mask) {
  if (Mask == FEditMask) return;
  int start = 0, stop = 0;
  // The selection is read before the mask changes; only its start is used again, as the caret once
  // the new value is in.
  GetSel(start, stop);
  TqvEditMask mask(Mask);
  const bool withLiterals = FMask.SavesLiterals() && mask.SavesLiterals();
  // The value is read through the old mask, which is still in FMask here; without a mask the plain
  // text is the value.
  std::string value =
      IsMasked() ? CodePointsToUtf8(FMask.Unformat(EditChars(), withLiterals)) : Text();
  FEditMask = Mask;
  FMask = mask;
  // With the new mask in place, StoreMaxLength stores its length and ignores the 0; an empty mask
  // stores 0, no limit.
  StoreMaxLength(0);
  SetMaskValue(value);
  if (HandleAllocated() && IsFocused()) SetSel(start, start);
  if (HandleAllocated()) RecreateWnd();
}

int TqvInplaceMaskEdit::DefaultMaxLength() { return IsMasked() ? FMask.Length() : 0; }

void TqvInplaceMaskEdit::StoreMaxLength(int Value) {
  // A masked editor's limit is always the mask's length, whatever value is stored.
  TqvInplaceTextEdit::StoreMaxLength(IsMasked() ? FMask.Length() : Value);
}

void TqvInplaceMaskEdit::RestoreDefaultValues() {
  TqvInplaceTextEdit::RestoreDefaultValues();
  // ApplyEditMask returns early when the default mask is already the current one.
  ApplyEditMask(DefaultEditMask());
}

// --- text and value -----------------------------------------------------------------------

std::string TqvInplaceMaskEdit::GetEditText() {
  // The window's own buffer is read when there is one; before that the component's text stands for
  // it.
  if (const TTextEditModel* model = WindowModel()) return model->Buffer().Utf8();
  return Text();
}

std::u32string TqvInplaceMaskEdit::EditChars() {
  if (const TTextEditModel* model = WindowModel()) return model->Buffer().Chars();
  return Utf8ToCodePoints(Text());
}

void TqvInplaceMaskEdit::SetEditText(const std::string& S) {
  if (GetEditText() != S) {
    // SetText can destroy the editor, so the weak reference stops the caret step in that case.
    TWeakRef self(this);
    SetText(S);
    if (!self) return;
  }
  PlaceCaretOnInput();
}

std::string TqvInplaceMaskEdit::GetMaskValue() { return MaskValueOf(GetEditText()); }

std::string TqvInplaceMaskEdit::MaskValueOf(const std::string& EditText) const {
  if (!IsMasked()) return EditText;
  return CodePointsToUtf8(FMask.Unformat(Utf8ToCodePoints(EditText)));
}

void TqvInplaceMaskEdit::SetMaskValue(const std::string& S) {
  if (!IsMasked()) return SetText(S);
  SetEditText(CodePointsToUtf8(FMask.Format(Utf8ToCodePoints(S))));
}

void TqvInplaceMaskEdit::Clear() { SetMaskValue(std::string()); }

std::string TqvInplaceMaskEdit::GetValueText() {
  // With blanks ignored, the value is the raw edit text, literals and blanks included.
  if (FIgnoreMaskBlank) return GetEditText();
  // A text still equal to the mask's blank text gives an empty value rather than blanks and
  // literals.
  if (IsMasked() && EditChars() == FMask.BlankText()) return {};
  return GetMaskValue();
}

void TqvInplaceMaskEdit::AssignEditValue(const TVariant& Value) {
  if (!IsMasked()) return TqvInplaceTextEdit::AssignEditValue(Value);
  bool former = AssigningValue();
  SetAssigningValue(true);
  // The former assigning flag comes back whether or not SetMaskValue throws; the undo buffer is
  // cleared only after it succeeds.
  try {
    SetMaskValue(Value.IsNull() ? std::string() : VarToStr(Value));
  } catch (...) {
    SetAssigningValue(former);
    throw;
  }
  SetAssigningValue(former);
  ClearUndoBuffer();
}

void TqvInplaceMaskEdit::FetchTextValue(TVariant& Value) {
  if (!IsMasked()) return TqvInplaceTextEdit::FetchTextValue(Value);
  Value = TVariant(GetMaskValue());
}

// --- selection ------------------------------------------------------------------------------

void TqvInplaceMaskEdit::GetSel(int& Start, int& Stop) {
  if (!HandleAllocated()) {
    // Without a window the selection reads as an empty one at position 0.
    Start = Stop = 0;
    return;
  }
  GetSelection(Start, Stop);
}

// The editor passes EM_SETSEL on untouched: its window selects without the
// message going round the editor's handlers.
void TqvInplaceMaskEdit::SetSel(int Start, int Stop) {
  if (!HandleAllocated()) return;
  // EM_SETSEL is the fallback when the editor uses no text window or that window's selection call
  // fails.
  if (!UsesTextWindow() || !SelectInTextEditWindow(Handle(), Start, Stop))
    SendToWindow(EM_SETSEL, WPARAM(Start), LPARAM(Stop));
}

bool TqvInplaceMaskEdit::SelectionIs(int Anchor, int Caret) {
  const TTextEditModel* model = WindowModel();
  // Without a window model the answer is false.
  return model && model->Anchor() == std::size_t(Anchor) && model->Caret() == std::size_t(Caret);
}

void TqvInplaceMaskEdit::PlaceCaretOnInput() {
  if (!HandleAllocated() || !IsMasked()) return;
  int start = 0, stop = 0;
  GetSel(start, stop);
  // Only a bare caret becomes the one-character selection; a selection already made is left alone.
  if (start == stop) SelectInputFrom(start);
}

void TqvInplaceMaskEdit::SelectInputFrom(int Pos) {
  // The position is held to the mask's length.
  int input = std::min(FMask.NextInput(Pos), FMask.Length());
  SetSel(input, input + 1);
}

// --- the check ------------------------------------------------------------------------------

void TqvInplaceMaskEdit::CheckValue() {
  if (!IsMasked()) return TqvInplaceTextEdit::CheckValue();
  // An unmodified text is never checked: the missing position is then -1 and the base check runs.
  int missing = GetModified() ? FMask.FirstMissingInput(EditChars(), FIgnoreMaskBlank) : -1;
  if (missing < 0) {
    PlaceCaretOnInput();
    return TqvInplaceTextEdit::CheckValue();
  }
  // While a value is being applied, the saved text comes back instead of an error.
  if (ApplyingValue()) return RestoreSavedText();
  if (!ComponentState().Contains(csDesigning)) RefuseValue(missing);
}

void TqvInplaceMaskEdit::RefuseValue(int Position) {
  // The flag makes the next CMEnter keep the missing position selected instead of placing the
  // caret again.
  FFocusReturned = true;
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) ::SetFocus(HandleOrNull());
  SetSel(Position, Position + 1);
  MessageBeep(0);
  FKeyRefused = true;
  // The missing position is selected and the bell sounded before the exception, so the user sees
  // which input is empty.
  throw EDBEditError(MaskInvalidInputText);
}
