// Unit qvInspRw.
#include "inspector/rows/popup_row.h"

#include <algorithm>

const TEnumInfo PopupEditFormBorderStyleInfo{"pbsDialog", "pbsDialogHelp", "pbsSimple", "pbsSysPanel"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorPopupEdit, TqvInplacePopupEdit)

namespace {

using R = TqvInspectorPopupRow;
using E = TqvInplacePopupEdit;

void EnterPopupRowProperties(TMetaClass& cls) {
  R::Settings().Publish(cls);
  TPropertyBuilder<R> p(cls);
  p.Event("OnCloseQuery", &R::OnCloseQuery);
  p.Event("OnCloseUp", &R::OnCloseUp);
  p.Event("OnInitPopup", &R::OnInitPopup);
  p.Event("OnPopup", &R::OnPopup);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorPopupRow, TqvInspectorDropDownRow, &EnterPopupRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextPopupRow, TqvInspectorPopupRow);

// The minimums are read and copied first, so a stored size below the
// default minimums reads back as it was written, and a copied size is
// clamped by the source's minimums, not by the ones this row had.
const R::TSettings& TqvInspectorPopupRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Bool("HideEditCursor", &R::FHideEditCursor, false).To(&E::SetHideEditCursor);
    s.Bool("PopupAutoSize", &R::FPopupAutoSize, true).To(&E::SetPopupAutoSize);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<R>(cls).Reference<TControl>("PopupControl", &R::PopupControl, &R::SetPopupControl);
    });
    s.Enum("PopupFormBorderStyle", &R::FPopupFormBorderStyle, PopupEditFormBorderStyleInfo, pbsDialog)
        .To(&E::SetPopupFormBorderStyle);
    s.String("PopupFormCaption", &R::FPopupFormCaption).KeptByRestore().To(&E::SetPopupFormCaption);
    s.Bool("PopupFormClientEdge", &R::FPopupFormClientEdge, false).To(&E::SetPopupFormClientEdge);
    s.Bool("PopupFormFlatBorder", &R::FPopupFormFlatBorder, true).To(&E::SetPopupFormFlatBorder);
    s.Bool("PopupFormSizeable", &R::FPopupFormSizeable, true).To(&E::SetPopupFormSizeable);
    s.Integer("PopupMinHeight", &R::FPopupMinHeight, 100).Through(&R::SetPopupMinHeight).To(&E::SetPopupMinHeight);
    s.Integer("PopupMinWidth", &R::FPopupMinWidth, 100).Through(&R::SetPopupMinWidth).To(&E::SetPopupMinWidth);
    s.Integer("PopupHeight", &R::FPopupHeight, 200).Through(&R::SetPopupHeight).To(&E::SetPopupHeight);
    s.Integer("PopupWidth", &R::FPopupWidth, 250).Through(&R::SetPopupWidth).To(&E::SetPopupWidth);
    return s;
  }();
  return settings;
}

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

void TqvInspectorPopupRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  if (auto* source = dynamic_cast<TqvInspectorPopupRow*>(Source)) SetPopupControl(source->FPopupControl);
}

const TqvInplaceEditClass& TqvInspectorPopupRow::GetEditorClass() {
  return TqvInspectorPopupEdit::StaticEditorClass();
}

// One editor serves every popup row: its minimums are this row's before
// the sizes are set, or the former row's minimums would clamp them.
void TqvInspectorPopupRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplacePopupEdit*>(Editor);
  if (!editor) return;
  editor->SetPopupControl(FPopupControl);
  editor->OnCloseQuery = {this, &TqvInspectorPopupRow::DoCloseQuery};
  editor->OnInitPopup = {this, &TqvInspectorPopupRow::DoInitPopup};
  editor->OnPopup = {this, &TqvInspectorPopupRow::DoPopup};
}
