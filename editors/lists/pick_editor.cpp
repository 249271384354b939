// Unit qvExEdtr.
#include "editors/lists/pick_editor.h"

#include <algorithm>

#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/text.h"
#include "platform/gfx/font.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"

// Implements a drop-down editor whose proposals are a string list, Items, copied into a popup list
// box on each drop-down. Typed characters and Backspace build a prefix that completes the text to
// the first item it begins, with the completed tail selected; SelectNext steps through Items by
// index, remembered in FStepPosition. A new edit value clears both the prefix and the step index,
// and a focus change clears the prefix. ClearTypedPrefix does nothing while KeepingPrefix is set,
// which DeleteText and CompleteTypedPrefix set around their own text changes. DropDownListStyle
// makes the text window read-only, so only choices change the text.
IMPLEMENT_COMPONENT(TqvInplacePickEdit, TqvInplaceDropDownEdit, nullptr);

const TqvInplaceEditClass& TqvInplacePickEdit::StaticEditorClass() {
  static const TqvDropDownEditClass descriptor(TqvInplacePickEdit::StaticClass(),
                                               &TqvInplaceDropDownEdit::StaticEditorClass());
  return descriptor;
}

TqvInplacePickEdit::TqvInplacePickEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceDropDownEdit(AOwner, EditorClass), FItems(new TStringList()) {
  FPopupList = new TqvPopupPickListBox(this);
  FPopupList->SetVisible(false);
  FPopupList->SetControlStyle(FPopupList->ControlStyle() + csReplicatable);
  FPopupList->OnMouseUp = {this, &TqvInplaceDropDownEdit::PopupListMouseUp};
  SetPopupFollowsText(true);
}

void TqvInplacePickEdit::SetDropDownListStyle(bool Value) {
  if (FDropDownListStyle == Value) return;
  FDropDownListStyle = Value;
  // The read-only state is applied again so the text window takes the new style.
  ApplyReadOnly(ReadOnly());
}

void TqvInplacePickEdit::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TqvInplacePickEdit::SetSorted(bool Value) {
  if (Sorted() == Value) return;
  // The open list is closed without accepting before the order of Items changes.
  CloseUp(false);
  FItems->SetSorted(Value);
}

void TqvInplacePickEdit::ApplyReadOnly(bool Value) {
  TqvInplaceDropDownEdit::ApplyReadOnly(Value);
  if (FDropDownListStyle && UsesTextWindow()) SendToWindow(EM_SETREADONLY, 1);
}

bool TqvInplacePickEdit::IsWritable() { return !FDropDownListStyle && TqvInplaceDropDownEdit::IsWritable(); }

void TqvInplacePickEdit::AssignEditValue(const TVariant& Value) {
  TqvInplaceDropDownEdit::AssignEditValue(Value);
  ClearTypedPrefix();
  FStepPosition = -1;
}

void TqvInplacePickEdit::FocusChanged(bool Focused) {
  TqvInplaceDropDownEdit::FocusChanged(Focused);
  ClearTypedPrefix();
}

int TqvInplacePickEdit::FindPrefix(const std::string& Text) {
  // An empty prefix matches nothing, so stepping from an empty text starts at the first item.
  if (Text.empty()) return -1;
  for (int i = 0; i < FItems->Count(); ++i)
    if (AnsiStartsText(Text, FItems->Strings(i))) return i;
  return -1;
}

void TqvInplacePickEdit::ChangeText(const std::string& Text) {
  // Setting the same text again neither rewrites it nor marks the editor modified.
  if (Text == GetValueText()) return;
  SetMaskValue(Text);
  SetModified(true);
}

void TqvInplacePickEdit::DeleteText() {
  if (!IsEditable()) return;
  SetKeepingPrefix(true);
  ChangeText("");
  SetKeepingPrefix(false);
}

// --- completion ---------------------------------------------------------------------------

void TqvInplacePickEdit::ClearTypedPrefix() {
  if (KeepingPrefix()) return;
  FPrefixActive = false;
  FTypedPrefix.clear();
}

void TqvInplacePickEdit::StartTypedPrefix(const std::string& Prefix) {
  FPrefixActive = true;
  FTypedPrefix = Prefix;
}

bool TqvInplacePickEdit::WholeTextSelected() {
  // Lengths are counted in characters, not bytes, to match the selection positions.
  return GetSelStart() == 0 && GetSelLength() == int(Utf8Length(GetValueText()));
}

void TqvInplacePickEdit::SelectFrom(int Start) {
  SetSelStart(Start);
  SetSelLength(int(Utf8Length(GetValueText())) - Start);
}

// The first proposal starting with the prefix becomes the text, the part
// after the prefix selected; without one the key is typed as it stands.
bool TqvInplacePickEdit::CompleteTypedPrefix() {
  int position = FindPrefix(FTypedPrefix);
  if (position == -1) return false;
  if (IsEditable()) {
    SetKeepingPrefix(true);
    ChangeText(FItems->Strings(position));
    SetKeepingPrefix(false);
  }
  // Example: prefix "ap" and item "Apple" give the text "Apple" with "ple" selected from position
  // 2; the selection is made even when the text cannot change.
  SelectFrom(int(Utf8Length(FTypedPrefix)));
  return true;
}

// A character goes on the prefix, or starts one from the text before the
// selection: after a completion the selected, completed part is replaced.
bool TqvInplacePickEdit::CompleteCharacter(char32_t Ch) {
  std::string text = GetValueText();
  int length = int(Utf8Length(text));
  if (GetSelStart() < length || length != int(Utf8Length(FTypedPrefix))) ClearTypedPrefix();
  if (FPrefixActive && (MaxLength() == 0 || length < MaxLength())) {
    Utf8Append(FTypedPrefix, Ch);
  } else {
    int start = GetSelStart();
    // Example: with Items "Apple", typing "a" into an empty text gives the prefix "a" and the text
    // "Apple" with "pple" selected; typing "p" then finds the caret before the end, drops the
    // prefix, and rebuilds it as "A" plus "p", which is "Ap".
    std::string prefix = Utf8Copy(text, 0, size_t(start)) + Utf8Copy(text, size_t(start + GetSelLength()), size_t(length));
    Utf8Append(prefix, Ch);
    StartTypedPrefix(prefix);
  }
  bool used = CompleteTypedPrefix();
  // With ImmediateDropDown the list opens on a typed character and then marks the row the text
  // matches.
  if (ImmediateDropDown() && !DroppedDown()) DropDown();
  PopupTextChanged(GetValueText());
  return used;
}

bool TqvInplacePickEdit::CompleteBackspace() {
  if (!FDropDownListStyle) {
    if (GetSelStart() < int(Utf8Length(GetValueText()))) ClearTypedPrefix();
  } else if (WholeTextSelected() && FCanDeleteText) {
    DeleteText();
    return true;
  } else if (!FPrefixActive) {
    // In list style the text itself becomes the prefix, so Backspace can shorten it although the
    // window cannot be edited.
    StartTypedPrefix(GetValueText());
  }
  if (!FPrefixActive) return false;
  size_t length = Utf8Length(FTypedPrefix);
  if (length > 0) FTypedPrefix = Utf8Copy(FTypedPrefix, 0, length - 1);
  // An emptied prefix clears the text, except in list style without CanDeleteText: there the text
  // stays, the whole of it is selected, and the empty prefix completes nothing.
  if (FTypedPrefix.empty() && !(FDropDownListStyle && !FCanDeleteText)) {
    DeleteText();
    return true;
  }
  SelectFrom(int(Utf8Length(FTypedPrefix)));
  return CompleteTypedPrefix();
}

void TqvInplacePickEdit::KeyPress(char32_t& Key) {
  // A read-only editor swallows every character.
  if (ReadOnly()) {
    Key = 0;
    return;
  }
  // Typing ends stepping, so the next step starts again from the text.
  FStepPosition = -1;
  bool used = false;
  if (Key == '\b') used = CompleteBackspace();
  else if (Key >= 32) used = CompleteCharacter(Key);
  if (used) Key = 0;
  else TqvInplaceDropDownEdit::KeyPress(Key);
}

void TqvInplacePickEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) ClearTypedPrefix();
  if (Key == VK_DELETE && FDropDownListStyle && FCanDeleteText && WholeTextSelected()) {
    DeleteText();
    Key = 0;
    return;
  }
  TqvInplaceDropDownEdit::KeyDown(Key, Shift);
}

void TqvInplacePickEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TqvInplaceDropDownEdit::MouseDown(Button, Shift, X, Y);
  // A left double click steps to the next item, wrapping around, only when FRevertable is set and
  // Items has at least two entries; an open list then marks the new item.
  if (Button != mbLeft || !Shift.Contains(ssDouble) || !FRevertable || FItems->Count() < 2) return;
  SelectNext(1, true);
  if (DroppedDown()) FPopupList->SetItemIndex(FStepPosition);
}

// --- stepping -------------------------------------------------------------------------------

void TqvInplacePickEdit::SelectNext(int Delta, bool Cycle) {
  if (ReadOnly() || FItems->Count() == 0) return;
  ClearTypedPrefix();
  int last = FItems->Count() - 1;
  // Stepping goes on from the last stepped index, or else from the first item that the text
  // begins.
  int start = FStepPosition != -1 ? FStepPosition : FindPrefix(GetValueText());
  // Example: with three items and Delta 1, a start at 2 gives 3, which becomes 0 with Cycle and 2
  // without it; a start that is not found begins at 0, and a negative Delta stops at 0.
  int next = start < 0 || start > last ? 0 : std::max(start + Delta, 0);
  if (next > last) next = Cycle ? 0 : last;
  if (IsEditable()) ChangeText(FItems->Strings(next));
  FStepPosition = next;
  // After a step the whole text is selected.
  SelectFrom(0);
}

// --- the list -------------------------------------------------------------------------------

// Rows for the items up to DropDownRows; the window DropDownWidth wide, or
// its client as wide as the widest item.
void TqvInplacePickEdit::SizePopupList() {
  int rows = std::min(FPopupList->Items()->Count(), DropDownRows());
  // Example: items at most 60 wide, rows 12 high, three items and DropDownRows 8 give a client 64
  // by 36.
  FPopupList->SetPopupClientSize(std::max(FPopupList->WidestItemWidth(), 10) + 4, rows * FPopupList->RowHeight(0));
  if (DropDownWidth() != 0) FPopupList->SetWidth(DropDownWidth());
}

void TqvInplacePickEdit::DropDown() {
  if (!HandleAllocated()) return;
  // The editor takes the focus first and gives up if it cannot get it.
  if (!TqvInplaceEdit::IsFocused()) ::SetFocus(HandleOrNull());
  if (!TqvInplaceEdit::IsFocused()) return;
  DoEditButtonClick();
  SetPopupWindow(FPopupList);
  // With no items the popup window is set but not shown.
  if (FItems->Count() == 0) return;
  FPopupList->SetColor(Color());
  FPopupList->Font()->Assign(Font());
  FPopupList->SetPopupBorder(GetPopupBorder());
  FPopupList->SetShadow(Style()->Shadow());
  FPopupList->Items()->Assign(FItems.get());
  SizePopupList();
  // The row whose item equals the text, as the string list compares, is selected.
  FPopupList->SetItemIndex(FItems->IndexOf(GetValueText()));
  ShowPopupWindow();
}

void TqvInplacePickEdit::PopupTextChanged(const std::string& Text) {
  if (!DroppedDown()) return;
  // While a prefix is being completed, or when the step index is beyond Items, the marked row
  // follows the text's prefix; otherwise the stepped row stays marked.
  bool followText = FPrefixActive || FStepPosition >= FItems->Count();
  FPopupList->SetItemIndex(followText ? FindPrefix(Text) : FStepPosition);
}

void TqvInplacePickEdit::CloseUp(bool Accept) {
  if (!DroppedDown()) return;
  ClearTypedPrefix();
  HidePopupWindow();
  int chosen = FPopupList->ItemIndex();
  std::string text = chosen >= 0 && chosen < FPopupList->Items()->Count() ? FPopupList->Items()->Strings(chosen)
                                                                          : GetValueText();
  DoCloseUp(text, Accept);
  // DoCloseUp sees every close, accepted or not; the text changes only when the choice is accepted
  // and the text can be edited.
  if (!Accept || !IsEditable()) return;
  ChangeText(text);
  SelectFrom(0);
}
