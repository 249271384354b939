// Unit qvInspRw.
#include "inspector/rows/popup_row.h"

#include <algorithm>

// The published names of the popup form's border styles, used by the PopupFormBorderStyle setting;
// the header declares it extern.
const TEnumInfo PopupEditFormBorderStyleInfo{"pbsDialog", "pbsDialogHelp", "pbsSimple", "pbsSysPanel"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorPopupEdit, TqvInplacePopupEdit)

namespace {

using PopupRow = TqvInspectorPopupRow;
using PopupEdit = TqvInplacePopupEdit;

// Publishes the table's entries in their declared order, then the four events, which are no table
// entries and so are untouched by the table's Restore, Assign and Init.
void EnterPopupRowProperties(TMetaClass& cls) {
  PopupRow::Settings().Publish(cls);
  TPropertyBuilder<PopupRow> p(cls);
  p.Event("OnCloseQuery", &PopupRow::OnCloseQuery);
  p.Event("OnCloseUp", &PopupRow::OnCloseUp);
  p.Event("OnInitPopup", &PopupRow::OnInitPopup);
  p.Event("OnPopup", &PopupRow::OnPopup);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorPopupRow, TqvInspectorDropDownRow, &EnterPopupRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextPopupRow, TqvInspectorPopupRow);

// The minimums are read and copied first, so a stored size below the
// default minimums reads back as it was written, and a copied size is
// clamped by the source's minimums, not by the ones this row had.
const PopupRow::TSettings& TqvInspectorPopupRow::Settings() {
  // Built once, on the first call, and shared by every row of the family. Example of the order:
  // copying a source with PopupMinHeight 50 and PopupHeight 60 sets the minimum to 50 first, then
  // the height to max(60, 50) = 60; with the height first and this row's minimum of 100, it would
  // be max(60, 100) = 100.
  static const auto settings = [] {
    PopupRow::TSettings s;
    s.Bool("HideEditCursor", &PopupRow::FHideEditCursor, false).To(&PopupEdit::SetHideEditCursor);
    s.Bool("PopupAutoSize", &PopupRow::FPopupAutoSize, true).To(&PopupEdit::SetPopupAutoSize);
    // A publishing step does nothing on restore, copy or editor setup, so Assign and InitEditor
    // pass PopupControl by hand.
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<PopupRow>(cls).Reference<TControl>("PopupControl", &PopupRow::PopupControl,
                                                          &PopupRow::SetPopupControl);
    });
    s.Enum("PopupFormBorderStyle", &PopupRow::FPopupFormBorderStyle, PopupEditFormBorderStyleInfo, pbsDialog)
        .To(&PopupEdit::SetPopupFormBorderStyle);
    s.String("PopupFormCaption", &PopupRow::FPopupFormCaption).KeptByRestore().To(&PopupEdit::SetPopupFormCaption);
    s.Bool("PopupFormClientEdge", &PopupRow::FPopupFormClientEdge, false).To(&PopupEdit::SetPopupFormClientEdge);
    s.Bool("PopupFormFlatBorder", &PopupRow::FPopupFormFlatBorder, true).To(&PopupEdit::SetPopupFormFlatBorder);
    s.Bool("PopupFormSizeable", &PopupRow::FPopupFormSizeable, true).To(&PopupEdit::SetPopupFormSizeable);
    // Through sends form reads and Assign through the clamping setter, while a new or restored row
    // writes the defaults 100, 100, 200 and 250 straight to the fields, where each size is already
    // at or above its minimum.
    s.Integer("PopupMinHeight", &PopupRow::FPopupMinHeight, 100)
        .Through(&PopupRow::SetPopupMinHeight)
        .To(&PopupEdit::SetPopupMinHeight);
    s.Integer("PopupMinWidth", &PopupRow::FPopupMinWidth, 100)
        .Through(&PopupRow::SetPopupMinWidth)
        .To(&PopupEdit::SetPopupMinWidth);
    s.Integer("PopupHeight", &PopupRow::FPopupHeight, 200)
        .Through(&PopupRow::SetPopupHeight)
        .To(&PopupEdit::SetPopupHeight);
    s.Integer("PopupWidth", &PopupRow::FPopupWidth, 250)
        .Through(&PopupRow::SetPopupWidth)
        .To(&PopupEdit::SetPopupWidth);
    return s;
  }();
  return settings;
}

// Asks the control to notify this row when it is freed, so Notification can drop the reference; a
// null control only clears it.
void TqvInspectorPopupRow::SetPopupControl(TControl* Value) {
  FPopupControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TqvInspectorPopupRow::SetPopupHeight(int Value) { FPopupHeight = std::max(Value, FPopupMinHeight); }

void TqvInspectorPopupRow::SetPopupMinHeight(int Value) {
  // Example: a minimum of -5 becomes 0; raising the minimum to 150 with a height of 120 lifts the
  // height to 150, while lowering the minimum leaves the height as it is.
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
  // Clearing the reference keeps the row from handing a freed control to an editor later.
  if (Operation == opRemove && AComponent == FPopupControl) FPopupControl = nullptr;
}

void TqvInspectorPopupRow::DoCloseQuery(TObject* Sender, bool& CanClose) {
  // The handler gets the row as sender, not the editor; with no handler, CanClose stays as the
  // editor set it.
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
  // The control is copied outside the table and through its setter, so this row also registers for
  // the control's free notification.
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
  // The handlers are bound to this row on each InitEditor, so an editor shared by several rows
  // calls back into the row it was last set up for.
  editor->OnCloseQuery = {this, &TqvInspectorPopupRow::DoCloseQuery};
  editor->OnInitPopup = {this, &TqvInspectorPopupRow::DoInitPopup};
  editor->OnPopup = {this, &TqvInspectorPopupRow::DoPopup};
}
