// Unit qvInspRw.
#include "inspector/rows/dropdown_row.h"

#include "platform/controls/edit.h"
#include "platform/core/properties.h"
#include "platform/gfx/bitmap.h"

const TEnumInfo PopupBorderInfo{"pbDefault", "pbSingle", "pbFrame3D", "pbFlat"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorDropDownEdit, TqvInplaceDropDownEdit)

namespace {

using R = TqvInspectorDropDownRow;

void EnterDropDownRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Event("OnEditButtonClick", &R::OnEditButtonClick);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorDropDownRow, TqvInspectorRow, &EnterDropDownRowProperties);

void TqvInspectorDropDownRow::PublishButtonGlyph(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Object<TBitmap>("ButtonGlyph", &R::ButtonGlyph).SetStoredRule([](const TObject* o) {
    return static_cast<const R*>(o)->HasButtonGlyph();
  });
}

void TqvInspectorDropDownRow::PublishDropDownSize(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Integer("DropDownRows", &R::DropDownRows, &R::SetDropDownRows, 7);
  p.Integer("DropDownWidth", &R::DropDownWidth, &R::SetDropDownWidth, 0);
}

void TqvInspectorDropDownRow::PublishImmediateDropDown(TMetaClass& cls, bool Default) {
  TPropertyBuilder<R> p(cls);
  p.Bool("ImmediateDropDown", &R::ImmediateDropDown, &R::SetImmediateDropDown, Default);
}

void TqvInspectorDropDownRow::PublishPopupPlacement(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Enum("PopupAlignment", &R::PopupAlignment, &R::SetPopupAlignment, AlignmentInfo, taLeftJustify);
  p.Enum("PopupBorder", &R::PopupBorder, &R::SetPopupBorder, PopupBorderInfo, pbDefault);
}

void TqvInspectorDropDownRow::SetButtonGlyph(TBitmap* Value) {
  FButtonGlyph.Set(Value && !Value->Empty() ? Value : nullptr);
  Changed();
}

void TqvInspectorDropDownRow::DoEditButtonClick(TObject* Sender) {
  if (OnEditButtonClick.Assigned()) OnEditButtonClick(this);
}

// The glyph is the row's own look and stays.
void TqvInspectorDropDownRow::Assign(TPersistent* Source) {
  TqvInspectorRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorDropDownRow*>(Source);
  if (!source) return;
  FDropDownRows = source->FDropDownRows;
  FDropDownWidth = source->FDropDownWidth;
  FImmediateDropDown = source->FImmediateDropDown;
  FImmediatePopup = source->FImmediatePopup;
  FPopupAlignment = source->FPopupAlignment;
  FPopupBorder = source->FPopupBorder;
}

void TqvInspectorDropDownRow::RestoreDefaults() {
  TqvInspectorRow::RestoreDefaults();
  FDropDownRows = 7;
  FDropDownWidth = 0;
  FImmediateDropDown = false;
  FImmediatePopup = false;
  FPopupAlignment = taLeftJustify;
  FPopupBorder = pbDefault;
}

const TqvInplaceEditClass& TqvInspectorDropDownRow::GetEditorClass() {
  return TqvInspectorDropDownEdit::StaticEditorClass();
}

void TqvInspectorDropDownRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceDropDownEdit*>(Editor);
  if (!editor) return;
  editor->SetButtonGlyph(FButtonGlyph.Image());
  editor->SetImmediateDropDown(FImmediateDropDown);
  editor->SetDropDownRows(FDropDownRows);
  editor->SetDropDownWidth(FDropDownWidth);
  editor->SetImmediatePopup(FImmediatePopup);
  editor->SetPopupAlignment(FPopupAlignment);
  editor->SetPopupBorder(FPopupBorder);
  editor->OnCloseUp = {this, &TqvInspectorDropDownRow::DoCloseUp};
  editor->OnEditButtonClick = {this, &TqvInspectorDropDownRow::DoEditButtonClick};
}

// Idle cells of every drop-down row show no buttons.
void TqvInspectorDropDownRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvDropDownEditViewData*>(&ViewData);
  if (!data) return;
  data->Glyph = FButtonGlyph.Image();
  data->ButtonsHidden = true;
  data->HotButton = -1;
  data->PressedButton = -1;
}
