#pragma once
// TVariant: a value of one of a few kinds, as data fields, keys and editor
// values carry them.
//
// Kinds: Unassigned (empty: "no value yet"), Null (the database's missing
// value), a 64-bit integer, a double, Currency, a date (TDateTime), a
// boolean, a string (8-bit clean: any bytes, embedded zeros included) and a
// non-owning reference to an object (a picture travelling to a blob field).
// Empty is not Null.
//
// Conversions (As...):
//   - Null converts to nothing: EVariantError. Empty reads as "", 0, 0.0,
//     False or the date 0. An object reference converts only to itself.
//   - A string converts by the current format settings; text that is not a
//     number, a boolean ("True"/"False" in any case, or a number) or a date
//     raises EConvertError naming the text (the conversion error, which the
//     date editor catches).
//   - A double, currency or date read as an integer rounds halves to even;
//     a value outside the 64-bit range raises EVariantError.
//   - True reads as the integer -1, False as 0; numbers are True when not 0.
//
// Comparison:
//   - Null equals Null and nothing else (Null never equals 0); Empty equals
//     Empty and nothing else.
//   - Integers, doubles, currency and dates compare by value; a string
//     compared with one of them is read as a number. Strings compare by
//     their bytes, booleans with booleans (False < True), object
//     references by identity.
//   - Ordering Null or Empty (Null against Null too), ordering object references, and comparing
//     kinds that do not meet (a boolean with a number, a string that is not
//     a number with a number, a NaN) raise EVariantError.
//
// Arithmetic (+, -) is for numbers: Null with anything gives Null, Empty
// counts as 0, integers stay integers (overflow raises EVariantError),
// currency stays currency, a date plus or minus a number is a date, and two
// dates subtracted give a double. Other kinds raise EVariantError.

#include <cstdint>
#include <concepts>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/core/numbers.h"

class TObject;

enum TVarType : uint16_t {
  varEmpty = 0,
  varNull = 1,
  varDouble = 5,
  varCurrency = 6,
  varDate = 7,
  varBoolean = 11,
  varInteger = 20,  // 64-bit
  varObject = 0x4000,
  varString = 0x100,
};

class TVariant {
public:
  TVariant() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  TVariant(T value) : FType(varInteger), FInteger(static_cast<int64_t>(value)) {}
  TVariant(bool value) : FType(varBoolean), FInteger(value) {}
  TVariant(double value) : FType(varDouble), FDouble(value) {}
  TVariant(long double value) : FType(varDouble), FDouble(static_cast<double>(value)) {}
  TVariant(Currency value) : FType(varCurrency), FInteger(value.Scaled) {}
  TVariant(std::string value) : FType(varString), FString(std::move(value)) {}
  TVariant(std::string_view value) : FType(varString), FString(value) {}
  TVariant(const char* value) : FType(varString), FString(value ? value : "") {}

  static TVariant FromDate(TDateTime value);
  static TVariant FromObject(TObject* object);

  TVarType VarType() const { return FType; }
  bool IsNull() const { return FType == varNull; }
  bool IsEmpty() const { return FType == varEmpty; }
  bool IsNumeric() const;

  std::string AsString() const;
  int64_t AsInteger() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  bool AsBoolean() const;
  TDateTime AsDate() const;
  TObject* AsObject() const;

  friend bool operator==(const TVariant& a, const TVariant& b);
  friend bool operator<(const TVariant& a, const TVariant& b);
  friend bool operator>(const TVariant& a, const TVariant& b);
  friend bool operator<=(const TVariant& a, const TVariant& b);
  friend bool operator>=(const TVariant& a, const TVariant& b);
  friend TVariant operator+(const TVariant& a, const TVariant& b);
  friend TVariant operator-(const TVariant& a, const TVariant& b);
  friend TVariant Null();

private:
  TVarType FType = varEmpty;
  union {
    int64_t FInteger = 0;  // integers, booleans, currency (scaled)
    double FDouble;        // doubles and dates
    TObject* FObject;
  };
  std::string FString;
};

TVariant Null();
TVariant Unassigned();

inline TVarType VarType(const TVariant& v) { return v.VarType(); }
inline bool VarIsNull(const TVariant& v) { return v.IsNull(); }
inline bool VarIsEmpty(const TVariant& v) { return v.IsEmpty(); }
// Empty, or an object reference to nothing.
bool VarIsClear(const TVariant& v);
// The value as text; Null gives "".
std::string VarToStr(const TVariant& v);

// -1, 0 or 1; raises EVariantError where ordering is undefined (see above).
int VarCompare(const TVariant& a, const TVariant& b);
// Whether the values compare equal; False also when comparing them raises.
bool VarEqual(const TVariant& a, const TVariant& b);
