// Unit qvInspRw.
#include "inspector/rows/button_row.h"

#include "platform/gfx/bitmap.h"

const TEnumInfo EditButtonStyleInfo{"ebsSimple", "ebsEllipsis", "ebsDown", "ebsGlyph"};

namespace {

using R = TqvInspectorButtonRow;

void EnterButtonRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Bool("ButtonOnly", &R::ButtonOnly, &R::SetButtonOnly, false);
  p.Object<TqvEditButtons>("Buttons", &R::Buttons);
  p.Integer("ClickKey", &R::ClickKey, &R::SetClickKey, DefaultButtonClickKey);
  p.Enum("EditButtonStyle", &R::EditButtonStyle, &R::SetEditButtonStyle, EditButtonStyleInfo, ebsEllipsis);
  p.Object<TBitmap>("Glyph", &R::Glyph).SetStoredRule([](const TObject* o) {
    return static_cast<const R*>(o)->HasGlyph();
  });
  p.Bool("HideEditCursor", &R::HideEditCursor, &R::SetHideEditCursor, false);
  p.Event("OnButtonClick", &R::OnButtonClick);
}

TqvEditButtonKind KindOf(TqvEditButtonStyle Style) {
  switch (Style) {
    case ebsDown: return bkDown;
    case ebsGlyph: return bkGlyph;
    default: return bkEllipsis;
  }
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvRowEditButtons, TqvEditButtons, nullptr);
IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorButtonEdit, TqvInplaceButtonEdit)
IMPLEMENT_ABSTRACT(TqvInspectorButtonRow, TqvInspectorDropDownRow, &EnterButtonRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextButtonRow, TqvInspectorButtonRow);

TqvRowEditButtons::TqvRowEditButtons(TqvInspectorButtonRow* Row) : TqvEditButtons(Row, TqvEditButton::StaticClass()) {}

// A row on its way out frees its buttons: nothing to relay out then.
void TqvRowEditButtons::Update(TCollectionItem* Item) {
  TqvEditButtons::Update(Item);
  auto* row = dynamic_cast<TqvInspectorButtonRow*>(Owner());
  if (row && !row->ComponentState().Contains(csDestroying)) row->Changed();
}

TqvInspectorButtonRow::TqvInspectorButtonRow(TComponent* AOwner)
    : TqvInspectorDropDownRow(AOwner), FButtons(new TqvRowEditButtons(this)) {
  FButtons->Add();
}

void TqvInspectorButtonRow::SetButtonOnly(bool Value) {
  if (Value == FButtonOnly) return;
  FButtonOnly = Value;
  Changed();
}

void TqvInspectorButtonRow::SetEditButtonStyle(TqvEditButtonStyle Value) {
  if (Value == FEditButtonStyle) return;
  FEditButtonStyle = Value;
  if (Value == ebsSimple)
    FButtons->Clear();
  else {
    if (FButtons->Count() == 0) FButtons->Add();
    FButtons->Items(0)->SetKind(KindOf(Value));
  }
  Changed();
}

void TqvInspectorButtonRow::SetGlyph(TBitmap* Value) {
  FGlyph.Set(Value);
  if (FButtons->Count() > 0) FButtons->Items(0)->SetGlyph(Value);
}

void TqvInspectorButtonRow::SetHideEditCursor(bool Value) {
  if (Value == FHideEditCursor) return;
  FHideEditCursor = Value;
  Changed();
}

void TqvInspectorButtonRow::DoButtonClick(TObject* Sender, int AbsoluteIndex) {
  if (OnButtonClick.Assigned()) OnButtonClick(this, AbsoluteIndex);
}

void TqvInspectorButtonRow::RestoreDefaults() {
  TqvInspectorDropDownRow::RestoreDefaults();
  FButtonOnly = false;
  FButtons->Clear();
  FButtons->Add();
  FEditButtonStyle = ebsEllipsis;
  FClickKey = DefaultButtonClickKey;
  FGlyph.Set(nullptr);
  FHideEditCursor = false;
}

void TqvInspectorButtonRow::Assign(TPersistent* Source) {
  TqvInspectorDropDownRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorButtonRow*>(Source);
  if (!source) return;
  SetButtonOnly(source->ButtonOnly());
  SetButtons(source->Buttons());
  SetEditButtonStyle(source->EditButtonStyle());
  SetClickKey(source->ClickKey());
  SetGlyph(source->FGlyph.Image());
  SetHideEditCursor(source->HideEditCursor());
}

const TqvInplaceEditClass& TqvInspectorButtonRow::GetEditorClass() {
  return TqvInspectorButtonEdit::StaticEditorClass();
}

void TqvInspectorButtonRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorDropDownRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceButtonEdit*>(Editor);
  if (!editor) return;
  editor->SetButtons(FButtons.get());
  editor->SetClickKey(FClickKey);
  editor->SetViewStyle(FButtonOnly ? bvsButtonsOnly : FHideEditCursor ? bvsHideEditCursor : bvsNormal);
  editor->OnButtonClick = {this, &TqvInspectorButtonRow::DoButtonClick};
}

// Idle cells show no buttons, as every drop-down row's.
void TqvInspectorButtonRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorDropDownRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvButtonEditViewData*>(&ViewData);
  if (!data) return;
  data->ButtonsOnly = false;
  data->EditButtons = nullptr;
  data->NoTextWindow = FHideEditCursor;
}
