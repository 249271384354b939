// Unit qvInspRw.
#include "inspector/rows/dropdown_row.h"

#include "platform/controls/edit.h"
#include "platform/core/properties.h"
#include "platform/gfx/bitmap.h"

const TEnumInfo PopupBorderInfo{"pbDefault", "pbSingle", "pbFrame3D", "pbFlat"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorDropDownEdit, TqvInplaceDropDownEdit)

namespace {

using R = TqvInspectorDropDownRow;
using E = TqvInplaceDropDownEdit;

void EnterDropDownRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Event("OnEditButtonClick", &R::OnEditButtonClick);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorDropDownRow, TqvInspectorRow, &EnterDropDownRowProperties);

// The glyph is the row's own look: no copy takes it.
const R::TSettings& TqvInspectorDropDownRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Integer("DropDownRows", &R::FDropDownRows, 7).To(&E::SetDropDownRows);
    s.Integer("DropDownWidth", &R::FDropDownWidth, 0).To(&E::SetDropDownWidth);
    s.Bool("ImmediateDropDown", &R::FImmediateDropDown, false).To(&E::SetImmediateDropDown);
    s.Bool("ImmediatePopup", &R::FImmediatePopup, false).To(&E::SetImmediatePopup);
    s.Enum("PopupAlignment", &R::FPopupAlignment, AlignmentInfo, taLeftJustify).To(&E::SetPopupAlignment);
    s.Enum("PopupBorder", &R::FPopupBorder, PopupBorderInfo, pbDefault).To(&E::SetPopupBorder);
    return s;
  }();
  return settings;
}

void TqvInspectorDropDownRow::PublishButtonGlyph(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Object<TBitmap>("ButtonGlyph", &R::ButtonGlyph).SetStoredRule([](const TObject* o) {
    return static_cast<const R*>(o)->HasButtonGlyph();
  });
}

void TqvInspectorDropDownRow::PublishDropDownSize(TMetaClass& cls) {
  Settings().Publish(cls, {"DropDownRows", "DropDownWidth"});
}

void TqvInspectorDropDownRow::PublishListWidth(TMetaClass& cls) {
  TPropertyBuilder<R>(cls)
      .Integer("ListWidth", &R::DropDownWidth, &R::SetDropDownWidth, 0)
      .SetStoredRule([](const TObject*) { return false; });
}

void TqvInspectorDropDownRow::PublishImmediateDropDown(TMetaClass& cls, bool Default) {
  TPropertyBuilder<R> p(cls);
  p.Bool("ImmediateDropDown", &R::ImmediateDropDown, &R::SetImmediateDropDown, Default);
}

void TqvInspectorDropDownRow::PublishPopupPlacement(TMetaClass& cls) {
  Settings().Publish(cls, {"PopupAlignment", "PopupBorder"});
}

void TqvInspectorDropDownRow::SetButtonGlyph(TBitmap* Value) {
  FButtonGlyph.Set(Value && !Value->Empty() ? Value : nullptr);
  Changed();
}

void TqvInspectorDropDownRow::DoEditButtonClick(TObject* Sender) {
  if (OnEditButtonClick.Assigned()) OnEditButtonClick(this);
}

const TqvInplaceEditClass& TqvInspectorDropDownRow::GetEditorClass() {
  return TqvInspectorDropDownEdit::StaticEditorClass();
}

void TqvInspectorDropDownRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceDropDownEdit*>(Editor);
  if (!editor) return;
  editor->SetButtonGlyph(FButtonGlyph.Image());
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
