// Unit qvInspRw.
#include "inspector/rows/popup_row.h"

#include <algorithm>

const TEnumInfo PopupEditFormBorderStyleInfo{"pbsDialog", "pbsDialogHelp", "pbsSimple", "pbsSysPanel"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorPopupEdit, TqvInplacePopupEdit)

namespace {

using R = TqvInspectorPopupRow;

void EnterPopupRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Bool("HideEditCursor", &R::HideEditCursor, &R::SetHideEditCursor, false);
  p.Bool("PopupAutoSize", &R::PopupAutoSize, &R::SetPopupAutoSize, true);
  p.Reference<TControl>("PopupControl", &R::PopupControl, &R::SetPopupControl);
  p.Enum("PopupFormBorderStyle", &R::PopupFormBorderStyle, &R::SetPopupFormBorderStyle, PopupEditFormBorderStyleInfo,
         pbsDialog);
  p.String("PopupFormCaption", &R::PopupFormCaption, &R::SetPopupFormCaption);
  p.Bool("PopupFormClientEdge", &R::PopupFormClientEdge, &R::SetPopupFormClientEdge, false);
  p.Bool("PopupFormFlatBorder", &R::PopupFormFlatBorder, &R::SetPopupFormFlatBorder, true);
  p.Bool("PopupFormSizeable", &R::PopupFormSizeable, &R::SetPopupFormSizeable, true);
  // The minimums are read first, so a stored size below the default
  // minimums reads back as it was written.
  p.Integer("PopupMinHeight", &R::PopupMinHeight, &R::SetPopupMinHeight, 100);
  p.Integer("PopupMinWidth", &R::PopupMinWidth, &R::SetPopupMinWidth, 100);
  p.Integer("PopupHeight", &R::PopupHeight, &R::SetPopupHeight, 200);
  p.Integer("PopupWidth", &R::PopupWidth, &R::SetPopupWidth, 250);
  p.Event("OnCloseQuery", &R::OnCloseQuery);
  p.Event("OnCloseUp", &R::OnCloseUp);
  p.Event("OnInitPopup", &R::OnInitPopup);
  p.Event("OnPopup", &R::OnPopup);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorPopupRow, TqvInspectorDropDownRow, &EnterPopupRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextPopupRow, TqvInspectorPopupRow);

void TqvInspectorPopupRow::SetPopupControl(TControl* Value) {
  FPopupControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TqvInspectorPopupRow::SetPopupHeight(int Value) { FPopupHeight = std::max(Value, FPopupMinHeight); }

void TqvInspectorPopupRow::SetPopupMinHeight(int Value) {
  FPopupMinHeight = std::max(Value, 0);
  SetPopupHeight(FPopupHeight);
}

void TqvInspectorPopupRow::SetPopupMinWidth(int Value) {
  FPopupMinWidth = std::max(Value, 0);
  SetPopupWidth(FPopupWidth);
}

void TqvInspectorPopupRow::SetPopupWidth(int Value) { FPopupWidth = std::max(Value, FPopupMinWidth); }

void TqvInspectorPopupRow::Notification(TComponent* AComponent, TOperation Operation) {
  TqvInspectorDropDownRow::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupControl) FPopupControl = nullptr;
}

void TqvInspectorPopupRow::DoCloseQuery(TObject* Sender, bool& CanClose) {
  if (OnCloseQuery.Assigned()) OnCloseQuery(this, CanClose);
}

void TqvInspectorPopupRow::DoCloseUp(TObject* Sender, std::string& Text, bool& Accept) {
  if (OnCloseUp.Assigned()) OnCloseUp(this, Text, Accept);
}

void TqvInspectorPopupRow::DoInitPopup(TObject* Sender) {
  if (OnInitPopup.Assigned()) OnInitPopup(this);
}

void TqvInspectorPopupRow::DoPopup(TObject* Sender, const std::string& EditText) {
  if (OnPopup.Assigned()) OnPopup(this, EditText);
}

// The minimums go first, so the sizes are clamped by the source's
// minimums and not by the ones this row had.
void TqvInspectorPopupRow::Assign(TPersistent* Source) {
  TqvInspectorDropDownRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorPopupRow*>(Source);
  if (!source) return;
  FHideEditCursor = source->FHideEditCursor;
  FPopupAutoSize = source->FPopupAutoSize;
  SetPopupMinHeight(source->FPopupMinHeight);
  SetPopupMinWidth(source->FPopupMinWidth);
  SetPopupHeight(source->FPopupHeight);
  SetPopupWidth(source->FPopupWidth);
  FPopupFormBorderStyle = source->FPopupFormBorderStyle;
  FPopupFormCaption = source->FPopupFormCaption;
  FPopupFormClientEdge = source->FPopupFormClientEdge;
  FPopupFormFlatBorder = source->FPopupFormFlatBorder;
  FPopupFormSizeable = source->FPopupFormSizeable;
  SetPopupControl(source->FPopupControl);
}

// The control and the caption are the program's, not settings with a default.
void TqvInspectorPopupRow::RestoreDefaults() {
  TqvInspectorDropDownRow::RestoreDefaults();
  FHideEditCursor = false;
  FPopupAutoSize = true;
  FPopupHeight = 200;
  FPopupWidth = 250;
  FPopupMinHeight = 100;
  FPopupMinWidth = 100;
  FPopupFormBorderStyle = pbsDialog;
  FPopupFormClientEdge = false;
  FPopupFormFlatBorder = true;
  FPopupFormSizeable = true;
}

const TqvInplaceEditClass& TqvInspectorPopupRow::GetEditorClass() {
  return TqvInspectorPopupEdit::StaticEditorClass();
}

// One editor serves every popup row: its minimums are this row's before
// the sizes are set, or the former row's minimums would clamp them.
void TqvInspectorPopupRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorDropDownRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplacePopupEdit*>(Editor);
  if (!editor) return;
  editor->SetHideEditCursor(FHideEditCursor);
  editor->SetPopupAutoSize(FPopupAutoSize);
  editor->SetPopupControl(FPopupControl);
  editor->SetPopupFormBorderStyle(FPopupFormBorderStyle);
  editor->SetPopupFormCaption(FPopupFormCaption);
  editor->SetPopupFormClientEdge(FPopupFormClientEdge);
  editor->SetPopupFormFlatBorder(FPopupFormFlatBorder);
  editor->SetPopupMinHeight(FPopupMinHeight);
  editor->SetPopupMinWidth(FPopupMinWidth);
  editor->SetPopupHeight(FPopupHeight);
  editor->SetPopupFormSizeable(FPopupFormSizeable);
  editor->SetPopupWidth(FPopupWidth);
  editor->OnCloseQuery = {this, &TqvInspectorPopupRow::DoCloseQuery};
  editor->OnInitPopup = {this, &TqvInspectorPopupRow::DoInitPopup};
  editor->OnPopup = {this, &TqvInspectorPopupRow::DoPopup};
}
