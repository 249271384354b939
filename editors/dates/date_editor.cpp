// The date editor's value: the date kept in step with its text, and the
// check that reads the typed text back into a date.
// Unit qvExEdtr.

#include "editors/dates/date_editor.h"

#include "editors/framework/value_assigning.h"
#include "editors/dates/date_text.h"
#include "platform/controls/application.h"
#include "platform/core/string_table.h"
#include "platform/core/weak_ref.h"
#include "platform/win/bell.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"

IMPLEMENT_COMPONENT(TqvInplaceDateEdit, TqvInplaceDropDownEdit, nullptr);

const TqvInplaceEditClass& TqvInplaceDateEdit::StaticEditorClass() {
  static const TqvDropDownEditClass descriptor(StaticClass(), &TqvInplaceDropDownEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceDateEdit::TqvInplaceDateEdit(TComponent* AOwner) : TqvInplaceDateEdit(AOwner, StaticEditorClass()) {}

// The window text is the date's, not a caption; the calendar takes the
// focus and handles its own keys.
TqvInplaceDateEdit::TqvInplaceDateEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceDropDownEdit(AOwner, EditorClass) {
  SetControlStyle(ControlStyle() - csSetCaption);
  SetEditorKeepsFocus(false);
}

TqvInplaceDateEdit::~TqvInplaceDateEdit() = default;

void TqvInplaceDateEdit::AssignEditValue(const TVariant& Value) {
  TqvAssigningScope assigning(this);
  bool empty = Value.IsEmpty() || Value.IsNull() || (Value.VarType() == varString && Value.AsString().empty());
  StoreDate(empty ? NullDate : Value.AsFloat());
}

void TqvInplaceDateEdit::FetchTextValue(TVariant& Value) {
  Value = IsNullDate(FDate) ? Null() : TVariant::FromDate(FDate);
}

void TqvInplaceDateEdit::EditChanged() {
  if (AssigningValue()) return;
  TqvInplaceDropDownEdit::EditChanged();
  FTextTyped = true;
}

void TqvInplaceDateEdit::SetDate(TDateTime Value) {
  if (Value == FDate && !FTextTyped) return;
  TCustomqvContainer* container = GetContainer();
  if ((container && container->EditorLoading()) || IsEditable()) StoreDate(Value);
}

void TqvInplaceDateEdit::StoreDate(TDateTime Value) {
  bool changed = Value != FDate;
  FDate = Value;
  SetMaskValue(DateToEditText(IsMasked(), Value));
  FTextTyped = false;
  if (!AssigningValue() && changed && OnDateChange) OnDateChange(this);
}

void TqvInplaceDateEdit::SetUseEditMask(bool Value) {
  if (FUseEditMask == Value) return;
  FUseEditMask = Value;
  UpdateEditMask();
}

void TqvInplaceDateEdit::UpdateEditMask() {
  TqvAssigningScope assigning(this);
  Clear();
  SetEditMask(FUseEditMask ? GetDateEditMask() : std::string());
  if (!FUseEditMask) SetStoredValues(StoredValues() & ~StoredBit(svEditMask));
  StoreDate(FDate);
}

// A locale change the application takes over rebuilds the mask and the text.
void TqvInplaceDateEdit::CMSettingsChanged(TMessage& Message) {
  TqvInplaceDropDownEdit::CMSettingsChanged(Message);
  if (Application && Application->UpdateFormatSettings()) UpdateEditMask();
}

bool TqvInplaceDateEdit::ShowsBlankMask() {
  return IsMasked() && EditChars() == Mask().BlankText();
}

void TqvInplaceDateEdit::DoDateValidateInput(const std::string& AText, TDateTime& ADate, std::string& AMessage,
                                             bool& AError) {
  if (OnDateValidateInput) OnDateValidateInput(this, AText, ADate, AMessage, AError);
}

bool TqvInplaceDateEdit::ReadTypedDate(const std::string& Text, TDateTime& Value) {
  if (ShowsBlankMask() || (!IsMasked() && Text.empty())) {
    Value = NullDate;
    return true;
  }
  return TextToDate(Text, Value);
}

// While the container writes the value back, a text that needs the
// handler's word is dropped and the former date stays; otherwise the
// handler decides, and a refusal keeps the text and the focus.
void TqvInplaceDateEdit::CheckValue() {
  if (GetModified()) {
    TDateTime result = FDateOnError == deNull ? NullDate : Date();
    std::string text = GetEditText();
    bool valid = ReadTypedDate(text, result);
    if (!valid || FDateValidation) {
      if (ApplyingValue()) {
        RestoreSavedText();
        SetText("");
        return;
      }
      bool error = !valid && FDateValidation;
      std::string message = LoadStr(SqvInvalidDate);
      TWeakRef self(this);
      DoDateValidateInput(text, result, message, error);
      if (!self) return;
      if (error) RefuseDate(message);
    }
    SetDate(result);
    SetModified(true);
  }
  TqvInplaceDropDownEdit::CheckValue();
}

void TqvInplaceDateEdit::RefuseDate(const std::string& Message) {
  SetFocusReturned();
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) ::SetFocus(HandleOrNull());
  MessageBeep(0);
  throw Exception(Message);
}
