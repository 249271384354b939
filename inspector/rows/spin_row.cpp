// Unit qvInspRw.
#include "inspector/rows/spin_row.h"

#include "editors/numbers/spin_buttons.h"
#include "platform/core/numbers.h"

const TEnumInfo ValueTypeInfo{"vtInt", "vtFloat"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorSpinEdit, TqvInplaceSpinEdit)

namespace {

using R = TqvInspectorSpinRow;

void EnterSpinRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Bool("EditorEnabled", &R::EditorEnabled, &R::SetEditorEnabled, true);
  p.Float("Increment", &R::Increment, &R::SetIncrement, 1.0);
  PublishMinValue<R>(cls);
  PublishMaxValue<R>(cls);
  p.Bool("UseCtrlIncrement", &R::UseCtrlIncrement, &R::SetUseCtrlIncrement, true);
}

void EnterTextSpinRowProperties(TMetaClass& cls) {
  EnterTextTwinProperties<TqvInspectorTextSpinRow>(cls);
  TPropertyBuilder<TqvInspectorTextSpinRow> p(cls);
  p.Enum("ValueType", &TqvInspectorTextSpinRow::ValueType, &TqvInspectorTextSpinRow::SetValueType, ValueTypeInfo,
         vtInt);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorSpinRow, TqvInspectorRow, &EnterSpinRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN_WITH(TqvInspectorTextSpinRow, TqvInspectorSpinRow, &EnterTextSpinRowProperties);

// Copied limits are always assigned, even where they equal the defaults.
void TqvInspectorSpinRow::Assign(TPersistent* Source) {
  TqvInspectorRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorSpinRow*>(Source);
  if (!source) return;
  FEditorEnabled = source->FEditorEnabled;
  FIncrement = source->FIncrement;
  SetMinValue(source->MinValue());
  SetMaxValue(source->MaxValue());
  FUseCtrlIncrement = source->FUseCtrlIncrement;
}

void TqvInspectorSpinRow::RestoreDefaults() {
  TqvInspectorRow::RestoreDefaults();
  FLimits.Clear();
  FEditorEnabled = true;
  FIncrement = 1.0;
  FUseCtrlIncrement = true;
}

const TqvInplaceEditClass& TqvInspectorSpinRow::GetEditorClass() { return TqvInspectorSpinEdit::StaticEditorClass(); }

void TqvInspectorSpinRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceSpinEdit*>(Editor);
  if (!editor) return;
  editor->SetEditorEnabled(FEditorEnabled);
  editor->SetIncrement(FIncrement);
  editor->SetMinMax(MaxValue(), MinValue());
  editor->SetUseCtrlIncrement(FUseCtrlIncrement);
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
  if (!text.empty() && !TryStrToFloat(text, number)) {
    editor->SetValue(0);
    Value = TVariant(text);
    return;
  }
  editor->SetValue(number);
  Value = TVariant(editor->GetValue());
}

void TqvInspectorSpinRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceSpinEdit*>(Editor)) {
    const double number = editor->GetValue();
    SetEditText(editor->ValueType() == vtFloat ? FloatToStr(number) : IntToStr(RoundHalfEven(number)));
  }
  Value = TVariant(EditText());
}

// Idle cells show no spin buttons.
void TqvInspectorSpinRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  if (auto* data = dynamic_cast<TqvSpinEditViewData*>(&ViewData)) data->ShowButton = false;
}

void TqvInspectorTextSpinRow::Assign(TPersistent* Source) {
  TqvInspectorSpinRow::Assign(Source);
  if (auto* source = dynamic_cast<TqvInspectorTextSpinRow*>(Source)) FValueType = source->FValueType;
}

void TqvInspectorTextSpinRow::RestoreDefaults() {
  TqvInspectorSpinRow::RestoreDefaults();
  FValueType = vtInt;
}
