// Unit qvInspRw.
#include "inspector/rows/pick_row.h"

#include "platform/core/properties.h"

namespace {

using PickRow = TqvInspectorPickRow;
using PickEdit = TqvInplacePickEdit;

void EnterPickRowProperties(TMetaClass& cls) { PickRow::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorPickEdit, TqvInplacePickEdit)
IMPLEMENT_ABSTRACT(TqvInspectorPickRow, TqvInspectorDropDownRow, &EnterPickRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextPickRow, TqvInspectorPickRow);

// A pick row drops its list down as soon as a character is typed.
const PickRow::TSettings& TqvInspectorPickRow::Settings() {
  static const auto settings = [] {
    PickRow::TSettings s;
    s.Bool("CanDeleteText", &PickRow::FCanDeleteText, false).To(&PickEdit::SetCanDeleteText);
    s.Bool("DropDownListStyle", &PickRow::FDropDownListStyle, false).To(&PickEdit::SetDropDownListStyle);
    // Items is an owned list, published as an object and copied in Assign rather than through a
    // table field.
    s.Publishing([](TMetaClass& cls) { TPropertyBuilder<PickRow>(cls).Object<TStrings>("Items", &PickRow::Items); });
    s.Bool("Revertable", &PickRow::FRevertable, true).To(&PickEdit::SetRevertable);
    s.Bool("Sorted", &PickRow::FSorted, false).To(&PickEdit::SetSorted);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<PickRow>(cls).Event("OnCloseUp", &PickRow::OnCloseUp);
      PickRow::PublishDropDownSize(cls);
      // The true here matches the constructor and RestoreDefaults; the MRU row publishes false.
      PickRow::PublishImmediateDropDown(cls, true);
      PickRow::PublishButtonGlyph(cls);
      PickRow::PublishPopupPlacement(cls);
    });
    return s;
  }();
  return settings;
}

TqvInspectorPickRow::TqvInspectorPickRow(TComponent* AOwner) : TqvRowWithSettings(AOwner), FItems(new TStringList) {
  Settings().Initialize(*this);
  // Set after Initialize, so it holds whatever the table's initialization left.
  SetImmediateDropDown(true);
}

void TqvInspectorPickRow::SetItems(TStrings* Value) {
  // Copies the strings into the row's own list; Changed runs even when the content is the same.
  FItems->Assign(Value);
  Changed();
}

void TqvInspectorPickRow::DoCloseUp(TObject* Sender, std::string& Value, bool& Accept) {
  if (!OnCloseUp.Assigned()) return;
  // The handler works on a TVariant, and a Null it leaves comes back as an empty string. E.g. a
  // handler that clears the value yields "".
  TVariant value(Value);
  OnCloseUp(this, value, Accept);
  Value = value.IsNull() ? std::string() : value.AsString();
}

void TqvInspectorPickRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
  // Set after the inherited restore, so the pick row's true holds.
  SetImmediateDropDown(true);
}

void TqvInspectorPickRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  // Items are outside the settings table, so Assign copies them explicitly.
  if (auto* source = dynamic_cast<TqvInspectorPickRow*>(Source)) SetItems(source->Items());
}

const TqvInplaceEditClass& TqvInspectorPickRow::GetEditorClass() { return TqvInspectorPickEdit::StaticEditorClass(); }

// Items come after Sorted: the one editor serves every pick row, and a
// list copied while the former row's Sorted still held would stay sorted.
void TqvInspectorPickRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  if (auto* editor = dynamic_cast<TqvInplacePickEdit*>(Editor)) editor->SetItems(FItems.get());
}
