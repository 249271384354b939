/*
 * Implements TVariant's conversions, comparison and arithmetic. Compare answers less, equal,
 * greater or unordered: == accepts only equal, while VarCompare and the ordering operators raise
 * on unordered and on Null or Empty. Numbers compare as exact scaled integers when both sides are
 * integers or currency, and as long doubles otherwise. Arithmetic turns Empty into 0 and rejects
 * other non-numbers, then takes a floating, currency or integer path, each checked for overflow.
 */
#include "platform/core/variant.h"

#include <cmath>

#include "platform/core/exceptions.h"
#include "platform/core/text.h"

namespace {

// Unordered covers pairs that can be tested for equality but not ordered: Null against Empty or
// against a value, and two different object references.
enum class TRelation { Less, Equal, Greater, Unordered };

const char* KindName(TVarType type) {
  switch (type) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varBoolean: return "Boolean";
    case varInteger: return "Integer";
    case varObject: return "Object";
    case varString: return "String";
  }
  return "Unknown";
}

[[noreturn]] void CannotConvert(TVarType from, const char* to) {
  throw EVariantError(std::string("Could not convert variant of type (") + KindName(from) + ") into type (" + to +
                      ")");
}

[[noreturn]] void InvalidOperation() { throw EVariantError("Invalid variant operation"); }

[[noreturn]] void Overflow() { throw EVariantError("Overflow while executing variant operation"); }

bool IsNumberKind(TVarType type) {
  return type == varInteger || type == varDouble || type == varCurrency || type == varDate;
}

template <class T>
TRelation RelationOf(const T& a, const T& b) {
  if (a < b) return TRelation::Less;
  return b < a ? TRelation::Greater : TRelation::Equal;
}

// Integers and currency compare exactly, as ten-thousandths.
__int128 ScaledOf(const TVariant& v) {
  // Widened to 128 bits so an integer times the scale cannot overflow. Example: integer 3 against
  // currency 2.5 compares 30000 with 25000, so the integer is greater.
  if (v.VarType() == varCurrency) return v.AsCurrency().Scaled;
  return static_cast<__int128>(v.AsInteger()) * Currency::Scale;
}

long double LongDoubleOf(const TVariant& v) {
  switch (v.VarType()) {
    case varInteger: return static_cast<long double>(v.AsInteger());
    case varCurrency: return v.AsCurrency().ToFloat();
    case varString: {
      long double value = 0;
      // Raises EVariantError rather than EConvertError, so a non-numeric string compared with a
      // number counts as kinds that do not meet.
      if (!TryStrToFloat(v.AsString(), value)) InvalidOperation();
      return value;
    }
    default: return v.AsFloat();
  }
}

TRelation CompareNumbers(const TVariant& a, const TVariant& b) {
  TVarType ta = a.VarType();
  TVarType tb = b.VarType();
  if (ta == varInteger && tb == varInteger) return RelationOf(a.AsInteger(), b.AsInteger());
  bool exact = (ta == varInteger || ta == varCurrency) && (tb == varInteger || tb == varCurrency);
  if (exact) return RelationOf(ScaledOf(a), ScaledOf(b));
  long double x = LongDoubleOf(a);
  long double y = LongDoubleOf(b);
  // RelationOf reports Equal when neither side is less, which a NaN would reach, so a NaN is
  // refused here instead.
  if (std::isnan(x) || std::isnan(y)) InvalidOperation();
  return RelationOf(x, y);
}

bool IsClearKind(TVarType type) { return type == varNull || type == varEmpty; }

TRelation Compare(const TVariant& a, const TVariant& b) {
  TVarType ta = a.VarType();
  TVarType tb = b.VarType();
  // Null against Null or Empty against Empty is Equal; any other pairing with them is Unordered,
  // so Null never equals 0.
  if (IsClearKind(ta) || IsClearKind(tb)) return ta == tb ? TRelation::Equal : TRelation::Unordered;
  if (ta == varObject || tb == varObject) {
    if (ta != tb) InvalidOperation();
    // Two references are Equal only when they point to the same object; they are never less or
    // greater.
    return a.AsObject() == b.AsObject() ? TRelation::Equal : TRelation::Unordered;
  }
  if (ta == varBoolean || tb == varBoolean) {
    if (ta != tb) InvalidOperation();
    return RelationOf(a.AsBoolean(), b.AsBoolean());
  }
  if (ta == varString && tb == varString) return RelationOf(a.AsString(), b.AsString());
  return CompareNumbers(a, b);
}

TVariant Operand(const TVariant& v) {
  // Empty becomes the integer 0; strings, booleans and objects raise. Null never gets here,
  // because Arithmetic returns Null first.
  if (v.IsEmpty()) return TVariant(0);
  if (!IsNumberKind(v.VarType())) InvalidOperation();
  return v;
}

Currency CurrencyOrOverflow(__int128 scaled) {
  if (scaled > INT64_MAX || scaled < INT64_MIN) Overflow();
  return Currency::FromScaled(static_cast<int64_t>(scaled));
}

TVariant Arithmetic(const TVariant& left, const TVariant& right, bool subtract) {
  if (left.IsNull() || right.IsNull()) return Null();
  TVariant a = Operand(left);
  TVariant b = Operand(right);
  TVarType ta = a.VarType();
  TVarType tb = b.VarType();
  if (ta == varDate || tb == varDate || ta == varDouble || tb == varDouble) {
    long double x = LongDoubleOf(a);
    long double y = LongDoubleOf(b);
    double result = static_cast<double>(subtract ? x - y : x + y);
    // A date results when exactly one side is a date, or when two dates are added. Example: date
    // 45000.5 minus date 45000.0 gives the double 0.5, while date 45000 plus integer 1 gives the
    // date 45001.
    bool date = (ta == varDate) != (tb == varDate) || (ta == varDate && !subtract);
    return date ? TVariant::FromDate(result) : TVariant(result);
  }
  if (ta == varCurrency || tb == varCurrency) {
    // Both sides become scaled values, so integer 2 plus currency 2.5 gives 20000 + 25000 = 45000,
    // the currency 4.5.
    __int128 x = ScaledOf(a);
    __int128 y = ScaledOf(b);
    return TVariant(CurrencyOrOverflow(subtract ? x - y : x + y));
  }
  int64_t result = 0;
  bool overflow = subtract ? __builtin_sub_overflow(a.AsInteger(), b.AsInteger(), &result)
                           : __builtin_add_overflow(a.AsInteger(), b.AsInteger(), &result);
  if (overflow) Overflow();
  return TVariant(result);
}

int64_t RoundedInteger(long double value) {
  long double rounded = std::nearbyint(value);
  // The negated test also rejects NaN, because every comparison with NaN is false. In the default
  // rounding mode nearbyint sends 2.5 to 2 and 3.5 to 4.
  if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) Overflow();
  return static_cast<int64_t>(rounded);
}

int64_t IntegerOfText(const std::string& text) {
  int64_t integer = 0;
  if (TryStrToInt64(text, integer)) return integer;
  long double value = 0;
  // Text that is not a whole number is read as a float and rounded, so "2.5" gives 2. Unreadable
  // or out-of-range text raises EConvertError, not the EVariantError of RoundedInteger.
  if (TryStrToFloat(text, value)) {
    long double rounded = std::nearbyint(value);
    if (rounded >= -0x1p63L && rounded < 0x1p63L) return static_cast<int64_t>(rounded);
  }
  throw EConvertError("'" + text + "' is not a valid integer value");
}

}  // namespace

TVariant Null() {
  TVariant v;
  v.FType = varNull;
  return v;
}

TVariant Unassigned() { return TVariant(); }

TVariant TVariant::FromDate(TDateTime value) {
  TVariant v(value);
  v.FType = varDate;
  return v;
}

TVariant TVariant::FromObject(TObject* object) {
  TVariant v;
  v.FType = varObject;
  v.FObject = object;
  return v;
}

bool TVariant::IsNumeric() const { return IsNumberKind(FType); }

std::string TVariant::AsString() const {
  switch (FType) {
    case varEmpty: return "";
    case varInteger: return IntToStr(FInteger);
    case varDouble: return FloatToStr(FDouble);
    case varCurrency: return CurrToStr(Currency::FromScaled(FInteger));
    case varDate: return DateTimeToStr(FDouble);
    case varBoolean: return FInteger ? "True" : "False";
    case varString: return FString;
    default: CannotConvert(FType, "String");
  }
}

int64_t TVariant::AsInteger() const {
  switch (FType) {
    case varEmpty: return 0;
    case varInteger: return FInteger;
    case varBoolean: return FInteger ? -1 : 0;
    case varDouble:
    case varDate: return RoundedInteger(FDouble);
    // Currency goes through floating point, so it rounds like a double: currency 2.5 gives 2.
    case varCurrency: return RoundedInteger(Currency::FromScaled(FInteger).ToFloat());
    case varString: return IntegerOfText(FString);
    default: CannotConvert(FType, "Integer");
  }
}

double TVariant::AsFloat() const {
  switch (FType) {
    case varEmpty: return 0;
    case varInteger: return static_cast<double>(FInteger);
    case varBoolean: return FInteger ? -1 : 0;
    case varDouble:
    case varDate: return FDouble;
    case varCurrency: return static_cast<double>(Currency::FromScaled(FInteger).ToFloat());
    case varString: return StrToFloat(FString);
    default: CannotConvert(FType, "Double");
  }
}

Currency TVariant::AsCurrency() const {
  switch (FType) {
    case varEmpty: return Currency{};
    case varInteger: return CurrencyOrOverflow(static_cast<__int128>(FInteger) * Currency::Scale);
    case varBoolean: return Currency::FromScaled(FInteger ? -Currency::Scale : 0);
    case varCurrency: return Currency::FromScaled(FInteger);
    case varDouble:
    case varDate: {
      long double scaled = static_cast<long double>(FDouble) * Currency::Scale;
      // Checked before FromFloat: 1e15 scales to 1e19, above 2^63 (about 9.2e18), and raises. NaN
      // fails this test too.
      if (!(scaled > -0x1p63L && scaled < 0x1p63L)) Overflow();
      return Currency::FromFloat(FDouble);
    }
    case varString: return StrToCurr(FString);
    default: CannotConvert(FType, "Currency");
  }
}

bool TVariant::AsBoolean() const {
  switch (FType) {
    case varEmpty: return false;
    case varInteger:
    case varBoolean:
    case varCurrency: return FInteger != 0;
    case varDouble:
    case varDate: return FDouble != 0;
    case varString: {
      if (SameText(FString, "True")) return true;
      if (SameText(FString, "False")) return false;
      // The names are tried first, in any case; other text counts as a number, so "0.0" is False.
      long double value = 0;
      if (TryStrToFloat(FString, value)) return value != 0;
      throw EConvertError("'" + FString + "' is not a valid boolean value");
    }
    default: CannotConvert(FType, "Boolean");
  }
}

TDateTime TVariant::AsDate() const {
  switch (FType) {
    case varEmpty: return 0;
    case varInteger:
    case varCurrency:
    case varDouble:
    // Currency converts through AsFloat; a boolean is not listed and raises, as Null and objects
    // do.
    case varDate: return AsFloat();
    case varString: return StrToDateTime(FString);
    default: CannotConvert(FType, "Date");
  }
}

TObject* TVariant::AsObject() const {
  if (FType != varObject) CannotConvert(FType, "Object");
  return FObject;
}

// Compare is used directly, so Null == Null is true and Null == 0 is false without raising.
bool operator==(const TVariant& a, const TVariant& b) { return Compare(a, b) == TRelation::Equal; }
bool operator<(const TVariant& a, const TVariant& b) { return VarCompare(a, b) < 0; }
bool operator>(const TVariant& a, const TVariant& b) { return VarCompare(a, b) > 0; }
bool operator<=(const TVariant& a, const TVariant& b) { return VarCompare(a, b) <= 0; }
bool operator>=(const TVariant& a, const TVariant& b) { return VarCompare(a, b) >= 0; }
TVariant operator+(const TVariant& a, const TVariant& b) { return Arithmetic(a, b, false); }
TVariant operator-(const TVariant& a, const TVariant& b) { return Arithmetic(a, b, true); }

bool VarIsClear(const TVariant& v) {
  return v.IsEmpty() || (v.VarType() == varObject && v.AsObject() == nullptr);
}

// Null is checked first because AsString raises for it.
std::string VarToStr(const TVariant& v) { return v.IsNull() ? std::string() : v.AsString(); }

int VarCompare(const TVariant& a, const TVariant& b) {
  // Needed because Compare calls Null against Null Equal; without this, Null <= Null would be true
  // instead of raising.
  if (IsClearKind(a.VarType()) || IsClearKind(b.VarType())) InvalidOperation();
  switch (Compare(a, b)) {
    case TRelation::Less: return -1;
    case TRelation::Equal: return 0;
    case TRelation::Greater: return 1;
    default: InvalidOperation();
  }
}

bool VarEqual(const TVariant& a, const TVariant& b) {
  try {
    return a == b;
  } catch (const EVariantError&) {
    return false;
  }
}
