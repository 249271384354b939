/*
 * Converts, checks and formats floating-point and fixed-point field values. Text is parsed with
 * the library conversions, and a range applies only when a limit is set. Edit text differs from
 * shown text only for a float field with Currency on.
 */
#include "platform/data/fields/float_fields.h"

#include <cmath>

#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/core/properties.h"

namespace {

void PublishFloatProperties(TMetaClass& cls) {
  TPropertyBuilder<TFloatField> p(cls);
  p.Bool("Currency", &TFloatField::Currency, &TFloatField::SetCurrency, false);
  p.Float("MaxValue", &TFloatField::MaxValue, &TFloatField::SetMaxValue);
  p.Float("MinValue", &TFloatField::MinValue, &TFloatField::SetMinValue);
  p.Integer("Precision", &TFloatField::Precision, &TFloatField::SetPrecision, 15);
}

// Accepts digits, signs, exponent letters and the decimal separator in effect at the time of the
// call; thousand separators are refused.
bool IsNumberChar(char32_t ch) {
  return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == 'e' || ch == 'E' ||
         ch == char32_t(FormatSettings().DecimalSeparator);
}

}  // namespace

IMPLEMENT_COMPONENT(TFloatField, TField, PublishFloatProperties);
IMPLEMENT_COMPONENT(TCurrencyField, TFloatField, nullptr);
IMPLEMENT_COMPONENT(TBCDField, TField, nullptr);

TFloatField::TFloatField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftFloat); }

bool TFloatField::IsValidChar(char32_t Ch) const { return IsNumberChar(Ch); }

TVariant TFloatField::ConvertValue(const TVariant& NewValue) const {
  double value;
  if (NewValue.VarType() == varString) {
    std::string text = NewValue.AsString();
    if (!TryStrToFloat(text, value)) throw EConvertError("'" + text + "' is not a valid floating point value");
  } else {
    value = NewValue.AsFloat();
  }
  // Limits are off only while both are 0: with MinValue 0 and MaxValue 100, writing 150 raises a
  // range error.
  if ((FMinValue != 0 || FMaxValue != 0) && (value < FMinValue || value > FMaxValue))
    RaiseRangeError(FloatToStr(value), FloatToStr(FMinValue), FloatToStr(FMaxValue));
  return value;
}

std::string TFloatField::FormatText(const TVariant& Stored, bool Display) const {
  double value = Stored.AsFloat();
  // Only shown text uses money format with the currency decimals; edit text stays in general
  // format with Precision significant digits.
  if (Display && FCurrency) return FloatToStrF(value, ffCurrency, FPrecision, FormatSettings().CurrencyDecimals);
  return FloatToStrF(value, ffGeneral, FPrecision, 0);
}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
  SetDataType(ftCurrency);
  SetCurrency(true);
}

TBCDField::TBCDField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftBCD);
  SetSize(4);
}

bool TBCDField::IsValidChar(char32_t Ch) const { return IsNumberChar(Ch); }

TVariant TBCDField::ConvertValue(const TVariant& NewValue) const {
  ::Currency value;
  if (NewValue.VarType() == varString) {
    std::string text = NewValue.AsString();
    if (!TryStrToCurr(text, value)) throw EConvertError("'" + text + "' is not a valid floating point value");
  } else {
    value = NewValue.AsCurrency();
  }
  // As with floats, the range applies only when either limit is non-zero.
  if ((FMinValue.Scaled != 0 || FMaxValue.Scaled != 0) && (value < FMinValue || value > FMaxValue))
    RaiseRangeError(CurrToStr(value), CurrToStr(FMinValue), CurrToStr(FMaxValue));
  return value;
}

// Shown and edited text are the same.
std::string TBCDField::FormatText(const TVariant& Stored, bool Display) const { return CurrToStr(Stored.AsCurrency()); }
