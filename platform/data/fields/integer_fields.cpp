/*
 * Integer fields parse and range-check every write in 64 bits. The check uses the type's own
 * bounds, set by the subclass constructors, or MinValue and MaxValue once either is set.
 */
#include "platform/data/fields/integer_fields.h"

#include <cmath>

#include "platform/core/numbers.h"
#include "platform/core/properties.h"

namespace {
void PublishIntegerProperties(TMetaClass& cls) {
  TPropertyBuilder<TIntegerField> p(cls);
  p.Integer("MaxValue", &TIntegerField::MaxValue, &TIntegerField::SetMaxValue, 0);
  p.Integer("MinValue", &TIntegerField::MinValue, &TIntegerField::SetMinValue, 0);
}
}  // namespace

IMPLEMENT_COMPONENT(TIntegerField, TField, PublishIntegerProperties);
IMPLEMENT_COMPONENT(TSmallintField, TIntegerField, nullptr);
IMPLEMENT_COMPONENT(TWordField, TIntegerField, nullptr);
IMPLEMENT_COMPONENT(TAutoIncField, TIntegerField, nullptr);

TIntegerField::TIntegerField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftInteger); }

void TIntegerField::SetRange(int64_t Low, int64_t High) {
  FLow = Low;
  FHigh = High;
}

// Accepts no decimal separator or exponent, unlike the float fields.
bool TIntegerField::IsValidChar(char32_t Ch) const { return (Ch >= '0' && Ch <= '9') || Ch == '+' || Ch == '-'; }

TVariant TIntegerField::ConvertValue(const TVariant& NewValue) const {
  int64_t value;
  if (NewValue.VarType() == varString) {
    std::string text = NewValue.AsString();
    if (!TryStrToInt64(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
  } else {
    value = NewValue.AsInteger();
  }
  // Type bounds apply unless a user limit is set; a Smallint field given 40000 raises a range
  // error naming -32768 and 32767.
  int64_t low = FLow, high = FHigh;
  if (FMinValue != 0 || FMaxValue != 0) {
    low = FMinValue;
    high = FMaxValue;
  }
  // Checking in 64 bits lets text beyond the 32-bit range reach this test instead of overflowing.
  if (value < low || value > high) RaiseRangeError(IntToStr(value), IntToStr(low), IntToStr(high));
  return value;
}

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner) {
  SetDataType(ftSmallint);
  SetRange(INT16_MIN, INT16_MAX);
}

TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner) {
  SetDataType(ftWord);
  SetRange(0, UINT16_MAX);
}

// Keeps the default 32-bit bounds.
TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftAutoInc); }
