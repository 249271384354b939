// Unit qvInspRw.
#include "inspector/rows/currency_row.h"

#include "inspector/core/row_update.h"
#include "platform/controls/application.h"
#include "platform/core/numbers.h"

namespace {

using CurrencyRow = TqvInspectorCurrencyRow;
using CurrencyEdit = TqvInplaceCurrencyEdit;

// Registers DisplayFormat with no default and stores it only while DisplayFormatAssigned is true,
// so a format that still follows the locale is not written out, and a loaded row keeps the locale
// format its constructor took.
void PublishDisplayFormat(TMetaClass& cls) {
  TPropertyBuilder<CurrencyRow>(cls)
      .String("DisplayFormat", &CurrencyRow::DisplayFormat, &CurrencyRow::SetDisplayFormat, std::nullopt)
      .SetStoredRule([](const TObject* o) { return static_cast<const CurrencyRow*>(o)->DisplayFormatAssigned(); });
}

// Publishes the whole table, including its Publishing entries for DisplayFormat and the two
// limits.
void EnterCurrencyRowProperties(TMetaClass& cls) { CurrencyRow::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorCurrencyEdit, TqvInplaceCurrencyEdit)
IMPLEMENT_ABSTRACT(TqvInspectorCurrencyRow, TqvInspectorRow, &EnterCurrencyRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextCurrencyRow, TqvInspectorCurrencyRow);

// The display format follows the locale until assigned and the limits
// follow the row's defaults: they keep their own code. Only the data-bound
// row shows the null settings.
const CurrencyRow::TSettings& TqvInspectorCurrencyRow::Settings() {
  // Function-local static: the table is built once, on the first call, and every currency row
  // shares it. The constructor's Initialize reads from it.
  static const auto settings = [] {
    CurrencyRow::TSettings s;
    // DecimalPlaces starts at 2 and is relayed to the editor's SetDecimalPlaces.
    s.Integer("DecimalPlaces", &CurrencyRow::FDecimalPlaces, 2u).To(&CurrencyEdit::SetDecimalPlaces);
    s.Publishing(&PublishDisplayFormat)
        .Publishing(&PublishMaxValue<CurrencyRow>)
        .Publishing(&PublishMinValue<CurrencyRow>);
    // Nullable and NullString go through the row's setters, which call Changed only when the value
    // really differs.
    s.Bool("Nullable", &CurrencyRow::FNullable, false)
        .Through(&CurrencyRow::SetNullable)
        .PublishedByName()
        .To(&CurrencyEdit::SetNullable);
    s.String("NullString", &CurrencyRow::FNullString)
        .Through(&CurrencyRow::SetNullString)
        .PublishedByName()
        .To(&CurrencyEdit::SetNullString);
    s.Bool("UseThousandSeparator", &CurrencyRow::FUseThousandSeparator, false)
        .To(&CurrencyEdit::SetUseThousandSeparator);
    return s;
  }();
  return settings;
}

TqvInspectorCurrencyRow::TqvInspectorCurrencyRow(TComponent* AOwner)
    : TqvRowWithSettings(AOwner), FDisplayFormat(GetDefaultCurrencyDisplayFormat()) {
  // Fills the fields from the table's defaults, for example FDecimalPlaces to 2 and FNullable to
  // false. FDisplayFormat has no table entry, so the initializer list sets it.
  Settings().Initialize(*this);
}

// --- settings ----------------------------------------------------------------------

void TqvInspectorCurrencyRow::SetDisplayFormat(const std::string& Value) {
  // An equal value returns here without setting FDisplayFormatAssigned. Setting the format the
  // locale already gives therefore leaves the row following the locale.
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
  // Returns when the program assigned a format, when there is no Application object, or when
  // UpdateFormatSettings returns false.
  if (FDisplayFormatAssigned || !Application || !Application->UpdateFormatSettings()) return;
  const std::string format = GetDefaultCurrencyDisplayFormat();
  // An unchanged locale format calls no Changed.
  if (format == FDisplayFormat) return;
  FDisplayFormat = format;
  Changed();
}

void TqvInspectorCurrencyRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
  // With the limits cleared, MinValue and MaxValue fall back to GetDefaultMinValue and
  // GetDefaultMaxValue, which are both 0 here.
  FLimits.Clear();
  FDisplayFormat = GetDefaultCurrencyDisplayFormat();
  FDisplayFormatAssigned = false;
}

// Copied limits are always assigned, even where they equal the defaults.
void TqvInspectorCurrencyRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorCurrencyRow*>(Source);
  if (!source) return;
  // A source still following the locale passes no format, so this row keeps its own format and its
  // assigned flag.
  if (source->DisplayFormatAssigned()) SetDisplayFormat(source->DisplayFormat());
  SetMinValue(source->MinValue());
  SetMaxValue(source->MaxValue());
}

// --- editing -----------------------------------------------------------------------

const TqvInplaceEditClass& TqvInspectorCurrencyRow::GetEditorClass() {
  return TqvInspectorCurrencyEdit::StaticEditorClass();
}

// The shown editor displays the plain amount: its display format is set empty.
void TqvInspectorCurrencyRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceCurrencyEdit*>(Editor);
  if (!editor) return;
  editor->SetDisplayFormatExplicit("");
  editor->SetMinMax(MaxValue(), MinValue());
}

// Text that is no amount loads as 0 and is kept as the loaded value.
void TqvInspectorCurrencyRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TqvInspectorRow::LoadEditorValue(Editor, Value);
  auto* editor = dynamic_cast<TqvInplaceCurrencyEdit*>(Editor);
  if (!editor) return;
  const std::string text = Value.AsString();
  // The mask value is cleared before the amount is set, on every path that reaches an editor.
  editor->SetMaskValue("");
  double amount = 0;
  // Worked cases: "abc" fails to parse, so the editor gets 0 and the function returns with Value
  // still "abc". "" skips parsing and loads 0. "12.5" loads 12.5.
  if (!text.empty() && !ParseCurrencyText(text, amount)) {
    editor->SetValue(0);
    return;
  }
  editor->SetValue(amount);
  // This runs after SetValue, so for an empty text in a nullable editor, clearing the mask is the
  // last step.
  if (text.empty() && editor->Nullable()) editor->SetMaskValue("");
  // Value becomes the editor's value, so the caller gets the amount from the editor rather than
  // the text.
  Value = TVariant(editor->GetValue());
}

void TqvInspectorCurrencyRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceCurrencyEdit*>(Editor)) {
    TVariant amount;
    // A null text value empties the row's text. A nonzero value keeps the editor's text, and a
    // zero value is stored as "0".
    editor->FetchTextValue(amount);
    if (amount.IsNull())
      SetEditText("");
    else
      SetEditText(editor->GetValue() != 0 ? editor->GetEditText() : "0");
  }
  // Value is always the row's edit text as a string, whether or not the editor was a currency
  // editor.
  std::string text;
  GetEditText(text);
  Value = TVariant(text);
}

void TqvInspectorCurrencyRow::GetCurrencyValue(TVariant& Value) {
  std::string text;
  GetEditText(text);
  // Empty text gives Null. Otherwise StrToFloat converts the text, and text that is not a number
  // raises EConvertError.
  Value = text.empty() ? Null() : TVariant(StrToFloat(text));
}

// The idle cell shows the amount in DisplayFormat; text that is no amount
// shows as it is.
void TqvInspectorCurrencyRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  // With no display format, the base view data stands unchanged.
  if (FDisplayFormat.empty()) return;
  TVariant amount;
  try {
    GetCurrencyValue(amount);
  } catch (const EConvertError&) {
    return;
  }
  // The base GetCurrencyValue gives only Null or a float. The varString branch covers an override
  // that returns text.
  if (amount.IsNull() || amount.VarType() == varString) {
    std::string text = amount.IsNull() ? std::string() : amount.AsString();
    // Example: empty text with Nullable true and NullString "(none)" shows "(none)". A
    // non-nullable row shows the empty text.
    if (text.empty() && FNullable) text = FNullString;
    ViewData.Value = TVariant(text);
  } else
    ViewData.Value = TVariant(FormatFloat(FDisplayFormat, amount.AsFloat()));
}
