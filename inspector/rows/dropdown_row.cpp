// Unit qvInspRw.
#include "inspector/rows/dropdown_row.h"

#include "platform/controls/edit.h"
#include "platform/core/properties.h"
#include "platform/gfx/bitmap.h"

// Value names for publishing PopupBorder.
const TEnumInfo PopupBorderInfo{"pbDefault", "pbSingle", "pbFrame3D", "pbFlat"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorDropDownEdit, TqvInplaceDropDownEdit)

namespace {

using DropDownRow = TqvInspectorDropDownRow;
using DropDownEdit = TqvInplaceDropDownEdit;

void EnterDropDownRowProperties(TMetaClass& cls) {
  TPropertyBuilder<DropDownRow> p(cls);
  // Only the event is published here. The table's settings are published piecemeal by the
  // subclasses through the Publish helpers below.
  p.Event("OnEditButtonClick", &DropDownRow::OnEditButtonClick);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorDropDownRow, TqvInspectorRow, &EnterDropDownRowProperties);

// The glyph is the row's own look: no copy takes it.
const DropDownRow::TSettings& TqvInspectorDropDownRow::Settings() {
  static const auto settings = [] {
    DropDownRow::TSettings s;
    // Defaults: seven rows in the popup, and width 0.
    s.Integer("DropDownRows", &DropDownRow::FDropDownRows, 7).To(&DropDownEdit::SetDropDownRows);
    s.Integer("DropDownWidth", &DropDownRow::FDropDownWidth, 0).To(&DropDownEdit::SetDropDownWidth);
    s.Bool("ImmediateDropDown", &DropDownRow::FImmediateDropDown, false).To(&DropDownEdit::SetImmediateDropDown);
    s.Bool("ImmediatePopup", &DropDownRow::FImmediatePopup, false).To(&DropDownEdit::SetImmediatePopup);
    s.Enum("PopupAlignment", &DropDownRow::FPopupAlignment, AlignmentInfo, taLeftJustify)
        .To(&DropDownEdit::SetPopupAlignment);
    s.Enum("PopupBorder", &DropDownRow::FPopupBorder, PopupBorderInfo, pbDefault).To(&DropDownEdit::SetPopupBorder);
    return s;
  }();
  return settings;
}

void TqvInspectorDropDownRow::PublishButtonGlyph(TMetaClass& cls) {
  TPropertyBuilder<DropDownRow> p(cls);
  // The glyph is stored only while an image exists, so a row without a glyph writes nothing for
  // it.
  p.Object<TBitmap>("ButtonGlyph", &DropDownRow::ButtonGlyph).SetStoredRule([](const TObject* o) {
    return static_cast<const DropDownRow*>(o)->HasButtonGlyph();
  });
}

void TqvInspectorDropDownRow::PublishDropDownSize(TMetaClass& cls) {
  // Publishes only the named table entries. A subclass chooses them, as the date row does with
  // PublishPopupPlacement.
  Settings().Publish(cls, {"DropDownRows", "DropDownWidth"});
}

void TqvInspectorDropDownRow::PublishListWidth(TMetaClass& cls) {
  // ListWidth reads and writes DropDownWidth, and its stored rule always returns false, so it is
  // read from streams but never written.
  TPropertyBuilder<DropDownRow>(cls)
      .Integer("ListWidth", &DropDownRow::DropDownWidth, &DropDownRow::SetDropDownWidth, 0)
      .SetStoredRule([](const TObject*) { return false; });
}

void TqvInspectorDropDownRow::PublishImmediateDropDown(TMetaClass& cls, bool Default) {
  TPropertyBuilder<DropDownRow> p(cls);
  // Each subclass gives its own default for ImmediateDropDown.
  p.Bool("ImmediateDropDown", &DropDownRow::ImmediateDropDown, &DropDownRow::SetImmediateDropDown, Default);
}

void TqvInspectorDropDownRow::PublishPopupPlacement(TMetaClass& cls) {
  Settings().Publish(cls, {"PopupAlignment", "PopupBorder"});
}

void TqvInspectorDropDownRow::SetButtonGlyph(TBitmap* Value) {
  // Null or an empty bitmap clears the glyph, so HasButtonGlyph turns false. Changed is called
  // even when nothing differs.
  FButtonGlyph.Set(Value && !Value->Empty() ? Value : nullptr);
  Changed();
}

void TqvInspectorDropDownRow::DoEditButtonClick(TObject* Sender) {
  // The handler receives the row, not the editor, as sender.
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
  // Close-up goes to the virtual DoCloseUp, which does nothing in this class.
  editor->OnCloseUp = {this, &TqvInspectorDropDownRow::DoCloseUp};
  editor->OnEditButtonClick = {this, &TqvInspectorDropDownRow::DoEditButtonClick};
}

// Idle cells of every drop-down row show no buttons.
void TqvInspectorDropDownRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  // View data of another type keeps what the base set.
  auto* data = dynamic_cast<TqvDropDownEditViewData*>(&ViewData);
  if (!data) return;
  data->Glyph = FButtonGlyph.Image();
  data->ButtonsHidden = true;
  // -1 means no button is hot or pressed.
  data->HotButton = -1;
  data->PressedButton = -1;
}
