// Unit qvInspRw.
#include "inspector/rows/currency_row.h"

#include "inspector/core/row_update.h"
#include "platform/controls/application.h"
#include "platform/core/numbers.h"

namespace {

using R = TqvInspectorCurrencyRow;

void EnterCurrencyRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Integer("DecimalPlaces", &R::DecimalPlaces, &R::SetDecimalPlaces, 2);
  p.String("DisplayFormat", &R::DisplayFormat, &R::SetDisplayFormat, std::nullopt)
      .SetStoredRule([](const TObject* o) { return static_cast<const R*>(o)->DisplayFormatAssigned(); });
  PublishMaxValue<R>(cls);
  PublishMinValue<R>(cls);
  p.Bool("UseThousandSeparator", &R::UseThousandSeparator, &R::SetUseThousandSeparator, false);
}

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorCurrencyEdit, TqvInplaceCurrencyEdit)
IMPLEMENT_ABSTRACT(TqvInspectorCurrencyRow, TqvInspectorRow, &EnterCurrencyRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextCurrencyRow, TqvInspectorCurrencyRow);

TqvInspectorCurrencyRow::TqvInspectorCurrencyRow(TComponent* AOwner)
    : TqvInspectorRow(AOwner), FDisplayFormat(GetDefaultCurrencyDisplayFormat()) {}

// --- settings ----------------------------------------------------------------------

void TqvInspectorCurrencyRow::SetDisplayFormat(const std::string& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  FDisplayFormatAssigned = true;
  Changed();
}

void TqvInspectorCurrencyRow::SetNullable(bool Value) {
  if (Value == FNullable) return;
  FNullable = Value;
  Changed();
}

void TqvInspectorCurrencyRow::SetNullString(const std::string& Value) {
  if (Value == FNullString) return;
  FNullString = Value;
  Changed();
}

// The application has read the locale again: a format the program did not
// set follows it.
void TqvInspectorCurrencyRow::SettingsChanged() {
  if (FDisplayFormatAssigned || !Application || !Application->UpdateFormatSettings()) return;
  const std::string format = GetDefaultCurrencyDisplayFormat();
  if (format == FDisplayFormat) return;
  FDisplayFormat = format;
  Changed();
}

void TqvInspectorCurrencyRow::RestoreDefaults() {
  TqvInspectorRow::RestoreDefaults();
  FLimits.Clear();
  FDecimalPlaces = 2;
  FDisplayFormat = GetDefaultCurrencyDisplayFormat();
  FDisplayFormatAssigned = false;
  FNullable = false;
  FNullString.clear();
  FUseThousandSeparator = false;
}

void TqvInspectorCurrencyRow::Assign(TPersistent* Source) {
  TqvInspectorRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorCurrencyRow*>(Source);
  if (!source) return;
  SetDecimalPlaces(source->DecimalPlaces());
  if (source->DisplayFormatAssigned()) SetDisplayFormat(source->DisplayFormat());
  SetMinValue(source->MinValue());
  SetMaxValue(source->MaxValue());
  SetNullable(source->Nullable());
  SetNullString(source->NullString());
  SetUseThousandSeparator(source->UseThousandSeparator());
}

// --- editing -----------------------------------------------------------------------

const TqvInplaceEditClass& TqvInspectorCurrencyRow::GetEditorClass() {
  return TqvInspectorCurrencyEdit::StaticEditorClass();
}

// The shown editor displays the plain amount: its display format is set empty.
void TqvInspectorCurrencyRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceCurrencyEdit*>(Editor);
  if (!editor) return;
  editor->SetDecimalPlaces(FDecimalPlaces);
  editor->SetDisplayFormatExplicit("");
  editor->SetMinMax(MaxValue(), MinValue());
  editor->SetNullable(FNullable);
  editor->SetNullString(FNullString);
  editor->SetUseThousandSeparator(FUseThousandSeparator);
}

// Text that is no amount loads as 0 and is kept as the loaded value.
void TqvInspectorCurrencyRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TqvInspectorRow::LoadEditorValue(Editor, Value);
  auto* editor = dynamic_cast<TqvInplaceCurrencyEdit*>(Editor);
  if (!editor) return;
  const std::string text = Value.AsString();
  editor->SetMaskValue("");
  double amount = 0;
  if (!text.empty() && !ParseCurrencyText(text, amount)) {
    editor->SetValue(0);
    return;
  }
  editor->SetValue(amount);
  if (text.empty() && editor->Nullable()) editor->SetMaskValue("");
  Value = TVariant(editor->GetValue());
}

void TqvInspectorCurrencyRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceCurrencyEdit*>(Editor)) {
    TVariant amount;
    editor->FetchTextValue(amount);
    if (amount.IsNull())
      SetEditText("");
    else
      SetEditText(editor->GetValue() != 0 ? editor->GetEditText() : "0");
  }
  std::string text;
  GetEditText(text);
  Value = TVariant(text);
}

void TqvInspectorCurrencyRow::GetCurrencyValue(TVariant& Value) {
  std::string text;
  GetEditText(text);
  Value = text.empty() ? Null() : TVariant(StrToFloat(text));
}

// The idle cell shows the amount in DisplayFormat; text that is no amount
// shows as it is.
void TqvInspectorCurrencyRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  if (FDisplayFormat.empty()) return;
  TVariant amount;
  try {
    GetCurrencyValue(amount);
  } catch (const EConvertError&) {
    return;
  }
  if (amount.IsNull() || amount.VarType() == varString) {
    std::string text = amount.IsNull() ? std::string() : amount.AsString();
    if (text.empty() && FNullable) text = FNullString;
    ViewData.Value = TVariant(text);
  } else
    ViewData.Value = TVariant(FormatFloat(FDisplayFormat, amount.AsFloat()));
}
