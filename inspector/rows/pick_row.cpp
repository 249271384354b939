// Unit qvInspRw.
#include "inspector/rows/pick_row.h"

#include "platform/core/properties.h"

namespace {

using R = TqvInspectorPickRow;
using E = TqvInplacePickEdit;

void EnterPickRowProperties(TMetaClass& cls) { R::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorPickEdit, TqvInplacePickEdit)
IMPLEMENT_ABSTRACT(TqvInspectorPickRow, TqvInspectorDropDownRow, &EnterPickRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextPickRow, TqvInspectorPickRow);

// A pick row drops its list down as soon as a character is typed.
const R::TSettings& TqvInspectorPickRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Bool("CanDeleteText", &R::FCanDeleteText, false).To(&E::SetCanDeleteText);
    s.Bool("DropDownListStyle", &R::FDropDownListStyle, false).To(&E::SetDropDownListStyle);
    s.Publishing([](TMetaClass& cls) { TPropertyBuilder<R>(cls).Object<TStrings>("Items", &R::Items); });
    s.Bool("Revertable", &R::FRevertable, true).To(&E::SetRevertable);
    s.Bool("Sorted", &R::FSorted, false).To(&E::SetSorted);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<R>(cls).Event("OnCloseUp", &R::OnCloseUp);
      R::PublishDropDownSize(cls);
      R::PublishImmediateDropDown(cls, true);
      R::PublishButtonGlyph(cls);
      R::PublishPopupPlacement(cls);
    });
    return s;
  }();
  return settings;
}

TqvInspectorPickRow::TqvInspectorPickRow(TComponent* AOwner) : TqvRowWithSettings(AOwner), FItems(new TStringList) {
  Settings().Initialize(*this);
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
  TqvRowWithSettings::RestoreDefaults();
  SetImmediateDropDown(true);
}

void TqvInspectorPickRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  if (auto* source = dynamic_cast<TqvInspectorPickRow*>(Source)) SetItems(source->Items());
}

const TqvInplaceEditClass& TqvInspectorPickRow::GetEditorClass() { return TqvInspectorPickEdit::StaticEditorClass(); }

// Items come after Sorted: the one editor serves every pick row, and a
// list copied while the former row's Sorted still held would stay sorted.
void TqvInspectorPickRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  if (auto* editor = dynamic_cast<TqvInplacePickEdit*>(Editor)) editor->SetItems(FItems.get());
}
