/*
 * A Boolean field with configurable true and false texts, which are used both to show values and
 * to read typed text.
 */
#include "platform/data/fields/boolean_field.h"

#include "platform/core/properties.h"
#include "platform/core/text.h"

IMPLEMENT_COMPONENT(TBooleanField, TField, [](TMetaClass& cls) {
  TPropertyBuilder<TBooleanField> p(cls);
  p.String("DisplayValues", &TBooleanField::DisplayValues, &TBooleanField::SetDisplayValues);
});

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftBoolean); }

void TBooleanField::SetDisplayValues(const std::string& Value) {
  size_t semicolon = Value.find(';');
  // An empty value restores True/False, and a value without a semicolon throws before any text
  // changes. "Yes;No" gives the true text "Yes" and the false text "No".
  if (Value.empty() || semicolon == std::string::npos) {
    if (!Value.empty()) throw EDatabaseError("'" + Value + "' is not a valid boolean display value");
    FTrueText = "True";
    FFalseText = "False";
  } else {
    FTrueText = Value.substr(0, semicolon);
    FFalseText = Value.substr(semicolon + 1);
  }
  FDisplayValues = Value;
}

// A text matches when it starts one of the display texts.
TVariant TBooleanField::ConvertValue(const TVariant& NewValue) const {
  // Non-string values convert directly and bypass the display texts.
  if (NewValue.VarType() != varString) return NewValue.AsBoolean();
  std::string text = Trim(NewValue.AsString());
  // The true text is tried first, so with the defaults "t" gives true and "f" gives false; an
  // empty text throws.
  if (!text.empty() && AnsiStartsText(text, FTrueText)) return true;
  if (!text.empty() && AnsiStartsText(text, FFalseText)) return false;
  throw EConvertError("'" + text + "' is not a valid boolean value for field '" + DisplayName() + "'");
}

std::string TBooleanField::FormatText(const TVariant& Stored, bool Display) const {
  return Stored.AsBoolean() ? FTrueText : FFalseText;
}
