// Unit qvDBInRw.
#include "inspector/data_rows/field_limits.h"

#include "platform/core/numbers.h"
#include "platform/data/fields/float_fields.h"
#include "platform/data/fields/integer_fields.h"

namespace {

// The value goes through general format at Precision significant digits and back; for example,
// 1234.5678 at precision 6 becomes "1234.57" and then 1234.57.
double AtPrecision(double Value, int Precision) {
  return StrToFloat(FloatToStrF(Value, ffGeneral, Precision, 0));
}

// Each limit is fetched through the member-function pointer for the field's class, and the first
// matching cast wins, in the order integer, float, BCD.
template <class IntegerLimit, class FloatLimit, class BCDLimit>
double FieldLimit(TField* Field, IntegerLimit OfInteger, FloatLimit OfFloat, BCDLimit OfBCD) {
  if (auto* field = dynamic_cast<TIntegerField*>(Field)) return (field->*OfInteger)();
  if (auto* field = dynamic_cast<TFloatField*>(Field)) return AtPrecision((field->*OfFloat)(), field->Precision());
  if (auto* field = dynamic_cast<TBCDField*>(Field)) return static_cast<double>((field->*OfBCD)().ToFloat());
  // A null field or a field of any other class gives 0.
  return 0;
}

}  // namespace

double FieldMinValue(TField* Field) {
  return FieldLimit(Field, &TIntegerField::MinValue, &TFloatField::MinValue, &TBCDField::MinValue);
}

double FieldMaxValue(TField* Field) {
  return FieldLimit(Field, &TIntegerField::MaxValue, &TFloatField::MaxValue, &TBCDField::MaxValue);
}

TqvValueType FieldValueType(TField* Field) {
  return dynamic_cast<TFloatField*>(Field) || dynamic_cast<TBCDField*>(Field) ? vtFloat : vtInt;
}
