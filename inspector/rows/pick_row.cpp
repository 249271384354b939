// Unit qvInspRw.
#include "inspector/rows/pick_row.h"

#include "platform/core/properties.h"

namespace {

using R = TqvInspectorPickRow;

// A pick row drops its list down as soon as a character is typed.
void EnterPickRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Bool("CanDeleteText", &R::CanDeleteText, &R::SetCanDeleteText, false);
  p.Bool("DropDownListStyle", &R::DropDownListStyle, &R::SetDropDownListStyle, false);
  p.Object<TStrings>("Items", &R::Items);
  p.Bool("Revertable", &R::Revertable, &R::SetRevertable, true);
  p.Bool("Sorted", &R::Sorted, &R::SetSorted, false);
  p.Event("OnCloseUp", &R::OnCloseUp);
  R::PublishDropDownSize(cls);
  R::PublishImmediateDropDown(cls, true);
  R::PublishButtonGlyph(cls);
  R::PublishPopupPlacement(cls);
}

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorPickEdit, TqvInplacePickEdit)
IMPLEMENT_ABSTRACT(TqvInspectorPickRow, TqvInspectorDropDownRow, &EnterPickRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextPickRow, TqvInspectorPickRow);

TqvInspectorPickRow::TqvInspectorPickRow(TComponent* AOwner)
    : TqvInspectorDropDownRow(AOwner), FItems(new TStringList) {
  SetImmediateDropDown(true);
}

void TqvInspectorPickRow::SetItems(TStrings* Value) {
  FItems->Assign(Value);
  Changed();
}

void TqvInspectorPickRow::DoCloseUp(TObject* Sender, std::string& Value, bool& Accept) {
  if (!OnCloseUp.Assigned()) return;
  TVariant value(Value);
  OnCloseUp(this, value, Accept);
  Value = value.IsNull() ? std::string() : value.AsString();
}

void TqvInspectorPickRow::RestoreDefaults() {
  TqvInspectorDropDownRow::RestoreDefaults();
  SetImmediateDropDown(true);
  FCanDeleteText = false;
  FDropDownListStyle = false;
  FRevertable = true;
  FSorted = false;
}

void TqvInspectorPickRow::Assign(TPersistent* Source) {
  TqvInspectorDropDownRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorPickRow*>(Source);
  if (!source) return;
  FCanDeleteText = source->FCanDeleteText;
  FDropDownListStyle = source->FDropDownListStyle;
  SetItems(source->Items());
  FRevertable = source->FRevertable;
  FSorted = source->FSorted;
}

const TqvInplaceEditClass& TqvInspectorPickRow::GetEditorClass() { return TqvInspectorPickEdit::StaticEditorClass(); }

// Sorted comes before Items: the one editor serves every pick row, and a
// list copied while the former row's Sorted still held would stay sorted.
void TqvInspectorPickRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorDropDownRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplacePickEdit*>(Editor);
  if (!editor) return;
  editor->SetDropDownListStyle(FDropDownListStyle);
  editor->SetSorted(FSorted);
  editor->SetItems(FItems.get());
  editor->SetCanDeleteText(FCanDeleteText);
  editor->SetRevertable(FRevertable);
}
