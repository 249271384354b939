// The lookup editor: storing a chosen key, the list of the lookup data
// set's records, stepping with the wheel, clearing, and the search by the
// typed beginning of a result.
// Unit qvDBEdtr.

#include "editors/lists/lookup_editor.h"

#include "editors/framework/value_assigning.h"

#include <algorithm>

#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

IMPLEMENT_COMPONENT(TqvInplaceLookupEdit, TqvInplaceDropDownEdit, nullptr);
IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorLookupEdit, TqvInplaceLookupEdit)

const TqvInplaceEditClass& TqvInplaceLookupEdit::StaticEditorClass() {
  // Built once, on first call, and chained to the drop-down edit's descriptor.
  static const TqvDropDownEditClass descriptor(StaticClass(), &TqvInplaceDropDownEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceLookupEdit::TqvInplaceLookupEdit(TComponent* AOwner) : TqvInplaceLookupEdit(AOwner, StaticEditorClass()) {}

TqvInplaceLookupEdit::TqvInplaceLookupEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceDropDownEdit(AOwner, EditorClass), FListSource(new TDataSource(nullptr)) {
  FPopupList = new TPopupDBLookupListBox(this);
  FPopupList->SetVisible(false);
  FPopupList->OnMouseUp = {this, &TqvInplaceDropDownEdit::PopupListMouseUp};
  SetPopupWindow(FPopupList);
  SetPopupFollowsText(true);
  // Starts with no key chosen.
  FKeyValue = Null();
}

// The list leaves its source before the source goes.
TqvInplaceLookupEdit::~TqvInplaceLookupEdit() {
  FPopupList->SetListSource(nullptr);
  FListSource.reset();
}

void TqvInplaceLookupEdit::SetField(TField* Value) {
  // Setting the same field again returns early. A new field is registered for a free notification,
  // so Notification clears FField when that field is freed.
  if (FField == Value) return;
  if (FField) FField->RemoveFreeNotification(this);
  FField = Value;
  if (FField) FField->FreeNotification(this);
}

void TqvInplaceLookupEdit::SetListFieldName(const std::string& Value) {
  if (FListFieldName == Value) return;
  FListFieldName = Value;
  ListLinkChanged();
}

void TqvInplaceLookupEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TqvInplaceDropDownEdit::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FField) FField = nullptr;
}

// --- derived values ---------------------------------------------------------------------

TField* TqvInplaceLookupEdit::KeyField() const {
  // The field of the edited data set named by the lookup field's KeyFields. Null without a field
  // or a data set.
  return FField && FField->DataSet() ? FField->DataSet()->FindField(FField->KeyFields()) : nullptr;
}

TDataSet* TqvInplaceLookupEdit::LookupDataSet() const { return FField ? FField->LookupDataSet() : nullptr; }

std::string TqvInplaceLookupEdit::DisplayText(bool FromList) const {
  TDataSet* lookup = LookupDataSet();
  // With FromList, reads the lookup data set's result field at its current record, which is the
  // record Search just located. Otherwise reads the bound field's text.
  if (FromList && lookup) return lookup->FieldByName(FField->LookupResultField())->DisplayText();
  return FField ? FField->DisplayText() : std::string();
}

bool TqvInplaceLookupEdit::CanChooseKey() { return !GetReadOnly() && FField && FField->Lookup(); }

// Compares the selection with the text's length in characters, as counted by Utf8Length.
bool TqvInplaceLookupEdit::WholeTextSelected() { return GetSelLength() == int(Utf8Length(GetValueText())); }

bool TqvInplaceLookupEdit::BindingReadOnly() {
  TField* key = KeyField();
  return !key || !key->CanModify();
}

// --- storing a key -------------------------------------------------------------------------

bool TqvInplaceLookupEdit::SetKeyValue(TVariant& Value) {
  TField* key = KeyField();
  // A refused store changes nothing and answers false. Search uses this answer to choose which
  // text to show.
  if (!key || !key->CanModify() || !IsEditable()) return false;
  // The key field is written before DisplayText(false) is read, so the shown text follows the new
  // key.
  if (Value.IsNull()) key->Clear();
  else key->SetValue(Value);
  {
    TqvAssigningScope quiet(this);
    FKeyValue = Value;
    SetMaskValue(DisplayText(false));
  }
  // The text above was written quietly, so the change is signalled once, here.
  SetModified(true);
  EditChanged();
  return true;
}

void TqvInplaceLookupEdit::ClearValue() {
  if (!FField) return;
  TVariant none = Null();
  SetKeyValue(none);
  // The text is rewritten even when SetKeyValue refused, so it always matches the bound field.
  SetMaskValue(DisplayText(false));
  EndSearch();
  SelectAllText();
}

void TqvInplaceLookupEdit::AssignEditValue(const TVariant& Value) {
  // While Search holds KeepingPrefix, values assigned from outside are dropped, so the typed
  // prefix and its completion stay shown.
  if (KeepingPrefix()) return;
  TqvInplaceDropDownEdit::AssignEditValue(Value);
  EndSearch();
}

void TqvInplaceLookupEdit::FocusChanged(bool Focused) {
  TqvInplaceDropDownEdit::FocusChanged(Focused);
  // Any focus change ends the search, so the next character starts a new prefix.
  EndSearch();
}

void TqvInplaceLookupEdit::EndSearch() {
  FSearching = false;
  FSearchText.clear();
}

// Typed characters reach the value only through the search.
void TqvInplaceLookupEdit::ApplyReadOnly(bool Value) {
  TqvInplaceDropDownEdit::ApplyReadOnly(Value);
  // Sends 1 whatever Value is, so the text window is always read-only.
  if (UsesTextWindow()) SendToWindow(EM_SETREADONLY, 1);
}

// --- the list ---------------------------------------------------------------------------------

// The list shows the lookup data set through the internal source only
// while it is open; a list that cannot be set up is left without source.
void TqvInplaceLookupEdit::PrepareList() {
  FPopupList->SetPopupBorder(GetPopupBorder());
  FPopupList->SetColor(Color());
  FPopupList->Font()->Assign(Font());
  FPopupList->SetShadow(Style()->Shadow());
  FPopupList->SetWidth(DropDownWidth() ? DropDownWidth() : Width());
  FPopupList->SetRowCount(DropDownRows());
  // The list is detached before its data set and fields change, and reattached only when all are
  // set. FField is assumed set here; DropDown checks it through CanChooseKey.
  FPopupList->SetListSource(nullptr);
  FListSource->SetDataSet(LookupDataSet());
  FPopupList->SetKeyField(FField->LookupKeyFields());
  FPopupList->SetListField(FListFieldName.empty() ? FField->LookupResultField() : FListFieldName);
  FPopupList->SetListSource(FListSource.get());
  FPopupList->SetKeyValue(FField->DataSet()->FieldByName(FField->KeyFields())->Value());
  TDataSet* list = FPopupList->ListDataSet();
  int records = list ? list->RecordCount() : 0;
  // Example: 8 drop-down rows over 3 records give 3 rows. With 0 records the list keeps 8.
  if (records > 0 && records < FPopupList->RowCount()) FPopupList->SetRowCount(records);
}

void TqvInplaceLookupEdit::DropDown() {
  if (!CanChooseKey() || !HandleAllocated()) return;
  // Focus is tried once. An editor still unfocused afterwards does not drop down.
  if (!TqvInplaceEdit::IsFocused()) ::SetFocus(HandleOrNull());
  if (!TqvInplaceEdit::IsFocused()) return;
  DoEditButtonClick();
  PrepareList();
  SetPopupWindow(FPopupList);
  ShowPopupWindow();
}

void TqvInplaceLookupEdit::CloseUp(bool Accept) {
  if (!DroppedDown()) return;
  EndSearch();
  HidePopupWindow();
  // The chosen key is taken before the list loses its source, and the lookup data set is released
  // from the internal source.
  TVariant value = FPopupList->KeyValue();
  FPopupList->SetListSource(nullptr);
  FListSource->SetDataSet(nullptr);
  // The close-up handler may free the editor. The weak reference shows whether it is still alive
  // before anything more is stored.
  TWeakRef self(this);
  OnLookupCloseUp(this, value, Accept);
  if (!self || !Accept) return;
  SetKeyValue(value);
  // If SetKeyValue refused the key, the text is put back to the bound field's text.
  if (FField && GetValueText() != DisplayText(false)) SetMaskValue(DisplayText(false));
  SelectAllText();
}

void TqvInplaceLookupEdit::PopupTextChanged(const std::string&) {
  TField* key = KeyField();
  // Keeps the list's highlighted row on the current key, or on none without a key field.
  FPopupList->SetKeyValue(key ? key->Value() : Null());
}

// --- stepping and keys -------------------------------------------------------------------------

// The wheel steps through the lookup data set's records; a key it does not
// hold starts at the first one.
void TqvInplaceLookupEdit::SelectNext(int Delta, bool Cycle) {
  if (!CanChooseKey()) return;
  EndSearch();
  TDataSet* lookup = LookupDataSet();
  const std::string& keys = FField->LookupKeyFields();
  TField* listKey = lookup && !keys.empty() ? lookup->FindField(keys) : nullptr;
  if (!listKey) return;
  TField* key = KeyField();
  TVariant current = key ? key->Value() : listKey->Value();
  // Example: the key is at the last record and Delta is 1. The lookup data set reaches Eof, and
  // with Cycle it goes back to the first record. Without Cycle, chosen equals current, so nothing
  // is stored.
  if (lookup->Locate(keys, current, {})) {
    lookup->MoveBy(Delta);
    if (lookup->Eof() && Cycle) lookup->First();
  } else {
    lookup->First();
  }
  TVariant chosen = listKey->Value();
  if (!VarEqual(current, chosen)) SetKeyValue(chosen);
  SelectAllText();
}

void TqvInplaceLookupEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) EndSearch();
  // Delete clears only when the whole text is selected and FCanDeleteText allows it.
  if (Key == VK_DELETE && WholeTextSelected() && FCanDeleteText) ClearValue();
  TShortCut shortCut = ShortCut(Key, Shift);
  // A zero shortcut never matches, so an unset FClearKey clears nothing.
  if (shortCut != 0 && shortCut == FClearKey) ClearValue();
  TqvInplaceDropDownEdit::KeyDown(Key, Shift);
}

void TqvInplaceLookupEdit::KeyPress(char32_t& Key) {
  // Read-only swallows every character. Otherwise, with a field, backspace and printable
  // characters go to the search and are swallowed, so the text window never edits the text itself.
  // Other control characters and all characters without a field pass on unchanged.
  if (GetReadOnly()) {
    Key = 0;
  } else if (FField) {
    if (Key == U'\b') TypeBackspace();
    else if (Key > 31) TypeSearchCharacter(Key);
    Key = 0;
  }
  TqvInplaceDropDownEdit::KeyPress(Key);
}

void TqvInplaceLookupEdit::TypeBackspace() {
  if (WholeTextSelected() && FCanDeleteText) {
    ClearValue();
    return;
  }
  // Outside a search, a caret past the start begins one from the whole shown text. Example:
  // "Berlin" becomes "Berli", with the selection from character 5 to the end.
  if (!FSearching && GetSelStart() > 0) {
    FSearching = true;
    FSearchText = GetValueText();
  }
  if (!FSearching) return;
  // std::max keeps an empty search text empty instead of underflowing the length.
  FSearchText = Utf8Copy(FSearchText, 0, std::max<std::size_t>(Utf8Length(FSearchText), 1) - 1);
  if (FSearchText.empty() && FCanDeleteText) {
    ClearValue();
    return;
  }
  SetSelStart(int(Utf8Length(FSearchText)));
  SetSelLength(int(Utf8Length(GetValueText())) - GetSelStart());
  char32_t none = 0;
  // A zero Key is passed because Search may set it and type it again.
  Search(none);
}

void TqvInplaceLookupEdit::TypeSearchCharacter(char32_t Key) {
  TDataSet* lookup = LookupDataSet();
  if (!lookup || !lookup->FindField(FField->LookupResultField())) return;
  // A character typed after a finished search starts a new prefix instead of extending the old
  // one.
  if (!FSearching) FSearchText.clear();
  FSearching = true;
  Utf8Append(FSearchText, Key);
  Search(Key);
  if (ImmediateDropDown() && !DroppedDown()) {
    DropDown();
    PopupTextChanged(GetValueText());
  }
}

// The key of the first result that starts with the search text (without
// case) is stored; a character that finds nothing is taken back and the
// former prefix is searched again.
void TqvInplaceLookupEdit::Search(char32_t& Key) {
  TDataSet* lookup = LookupDataSet();
  ShowQuietly(FSearchText);
  bool found = false;
  try {
    // Searches the shown text, that is, the prefix. A Locate that throws counts as nothing found.
    found = lookup->Locate(FField->LookupResultField(), TVariant(GetValueText()), {loCaseInsensitive, loPartialKey});
  } catch (const std::exception&) {
    found = false;
  }
  if (found) {
    TVariant key = lookup->FieldByName(FField->LookupKeyFields())->Value();
    // KeepingPrefix is held around the store and reset even when the store throws.
    SetKeepingPrefix(true);
    bool accepted = false;
    try {
      accepted = SetKeyValue(key);
    } catch (...) {
      SetKeepingPrefix(false);
      throw;
    }
    SetKeepingPrefix(false);
    // If the store was refused, the bound field's unchanged text is shown instead of the found
    // record's text.
    ShowQuietly(DisplayText(accepted));
    SelectAfterPrefix();
    return;
  }
  std::size_t length = Utf8Length(FSearchText);
  // Example: "Bex" finds nothing. Key becomes 'e' and the search text becomes "B", and KeyPress
  // types 'e' again, so "Be" is searched. A single character that finds nothing ends the search.
  if (FSearching && length > 1) {
    std::size_t at = Utf8Offset(FSearchText, length - 2);
    Key = Utf8Decode(FSearchText, at);
    FSearchText = Utf8Copy(FSearchText, 0, length - 2);
    ShowQuietly(DisplayText(false));
    KeyPress(Key);
    return;
  }
  EndSearch();
  ShowQuietly(DisplayText(false));
}

// The search shows its prefix and the results it finds; only a key
// stored is a change.
void TqvInplaceLookupEdit::ShowQuietly(const std::string& Text) {
  // The assigning scope keeps these texts from counting as typing or firing a change.
  TqvAssigningScope quiet(this);
  SetMaskValue(Text);
}

// The completed part is selected with the caret after the typed prefix, so
// the next character replaces it.
void TqvInplaceLookupEdit::SelectAfterPrefix() {
  int prefix = int(Utf8Length(FSearchText));
  int length = int(Utf8Length(GetValueText()));
  SetSelStart(prefix);
  SetSelLength(length - prefix);
  // The start is sent as the text's end and the end as the prefix, which leaves the caret after
  // the prefix. Example: "Ber" typed with "Berlin" shown selects characters 3 to 6.
  if (UsesTextWindow()) SendToWindow(EM_SETSEL, WPARAM(length), LPARAM(prefix));
}
