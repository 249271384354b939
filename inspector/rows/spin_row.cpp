// Unit qvInspRw.
#include "inspector/rows/spin_row.h"

#include "editors/numbers/spin_buttons.h"
#include "platform/core/numbers.h"

const TEnumInfo ValueTypeInfo{"vtInt", "vtFloat"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorSpinEdit, TqvInplaceSpinEdit)

namespace {

using SpinRow = TqvInspectorSpinRow;
using SpinEdit = TqvInplaceSpinEdit;

void EnterSpinRowProperties(TMetaClass& cls) { SpinRow::Settings().Publish(cls); }

// The twin publishes its Text, then the ValueType from its own table.
void EnterTextSpinRowProperties(TMetaClass& cls) {
  EnterTextTwinProperties<TqvInspectorTextSpinRow>(cls);
  TqvInspectorTextSpinRow::Settings().Publish(cls);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorSpinRow, TqvInspectorRow, &EnterSpinRowProperties);
// Registered with its own property step instead of the default one, so that ValueType is published
// beside Text.
IMPLEMENT_INSPECTOR_TEXT_TWIN_WITH(TqvInspectorTextSpinRow, TqvInspectorSpinRow, &EnterTextSpinRowProperties);

const SpinRow::TSettings& TqvInspectorSpinRow::Settings() {
  static const auto settings = [] {
    SpinRow::TSettings s;
    s.Bool("EditorEnabled", &SpinRow::FEditorEnabled, true).To(&SpinEdit::SetEditorEnabled);
    s.Float("Increment", &SpinRow::FIncrement, 1.0).To(&SpinEdit::SetIncrement);
    // The limits are published by steps because their defaults come from the virtual GetDefault
    // functions; Assign, RestoreDefaults and InitEditor handle them outside the table.
    s.Publishing(&PublishMinValue<SpinRow>).Publishing(&PublishMaxValue<SpinRow>);
    s.Bool("UseCtrlIncrement", &SpinRow::FUseCtrlIncrement, true).To(&SpinEdit::SetUseCtrlIncrement);
    return s;
  }();
  return settings;
}

// Copied limits are always assigned, even where they equal the defaults.
void TqvInspectorSpinRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorSpinRow*>(Source);
  if (!source) return;
  // The source's effective limits, which are its defaults where none were assigned, become
  // assigned limits of this row.
  SetMinValue(source->MinValue());
  SetMaxValue(source->MaxValue());
}

void TqvInspectorSpinRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
  // Clearing the assigned limits makes MinValue and MaxValue answer GetDefaultMinValue and
  // GetDefaultMaxValue again.
  FLimits.Clear();
}

const TqvInplaceEditClass& TqvInspectorSpinRow::GetEditorClass() { return TqvInspectorSpinEdit::StaticEditorClass(); }

void TqvInspectorSpinRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceSpinEdit*>(Editor);
  if (!editor) return;
  editor->SetMinMax(MaxValue(), MinValue());
  // The type comes from the virtual GetValueType: vtInt for the spin row, and the twin's ValueType
  // for the text twin.
  editor->SetValueTypeExplicit(GetValueType());
}

// A text that is no number loads 0 and stays the loaded value, so the
// row's text is not replaced unless the user changes the number.
void TqvInspectorSpinRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TqvInspectorRow::LoadEditorValue(Editor, Value);
  auto* editor = dynamic_cast<TqvInplaceSpinEdit*>(Editor);
  if (!editor) return;
  const std::string text = EditText();
  double number = 0;
  // An empty text counts as 0, not as a text that is no number.
  if (!text.empty() && !TryStrToFloat(text, number)) {
    editor->SetValue(0);
    Value = TVariant(text);
    return;
  }
  editor->SetValue(number);
  // Value is what the editor reports back after taking the number, not the row's text.
  Value = TVariant(editor->GetValue());
}

void TqvInspectorSpinRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceSpinEdit*>(Editor)) {
    const double number = editor->GetValue();
    // Whole numbers round halves to even, so 2.5 gives "2" and 3.5 gives "4"; floating numbers go
    // through FloatToStr.
    SetEditText(editor->ValueType() == vtFloat ? FloatToStr(number) : IntToStr(RoundHalfEven(number)));
  }
  // With any other editor, the row's text is returned unchanged.
  Value = TVariant(EditText());
}

// Idle cells show no spin buttons.
void TqvInspectorSpinRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  // Only spin view data has this flag; other view data keeps the base preparation.
  if (auto* data = dynamic_cast<TqvSpinEditViewData*>(&ViewData)) data->ShowButton = false;
}

// The editor takes the value type through GetValueType.
const TqvInspectorTextSpinRow::TSettings& TqvInspectorTextSpinRow::Settings() {
  static const auto settings = [] {
    TSettings s;
    // The default vtInt is the type the spin row answers, so a new twin behaves as the typed row
    // until ValueType is set.
    s.Enum("ValueType", &TqvInspectorTextSpinRow::FValueType, ValueTypeInfo, vtInt);
    return s;
  }();
  return settings;
}
