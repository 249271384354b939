#pragma once
// Number conversion and formatting with the class library's output. Every
// routine reads the current format settings (decimal and thousand
// separators, currency conventions). Malformed text raises EConvertError
// naming the text.
//
// Rounding: formatting rounds the decimal digits of the value half away from
// zero, after first taking the value to 18 significant digits (so 0.125
// formats as "0.13" with two decimals, while 2.675, held as 2.67499999...,
// gives "2.67"). Conversions to whole numbers (RoundHalfEven, a float
// variant read as an integer, a float stored as Currency) round halves to
// the even neighbour.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// A fixed-point amount: a 64-bit count of ten-thousandths.
struct Currency {
  static constexpr int64_t Scale = 10000;

  int64_t Scaled = 0;

  static constexpr Currency FromScaled(int64_t scaled) { return Currency{scaled}; }
  // Rounds to the nearest ten-thousandth, halves to even; raises
  // EConvertError outside the range or for infinity and NaN.
  static Currency FromFloat(long double value);
  long double ToFloat() const { return static_cast<long double>(Scaled) / Scale; }

  friend constexpr auto operator<=>(Currency, Currency) = default;
};

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

std::string IntToStr(int64_t value);
// Upper-case hex with at least `digits` digits; a negative value shows its
// two's complement at the width of its type.
std::string IntToHex(int value, int digits);
std::string IntToHex(int64_t value, int digits);

// Decimal digits after an optional sign, or hex after "$" or "0x"; leading
// blanks are skipped, nothing may follow.
int StrToInt(std::string_view s);
int StrToIntDef(std::string_view s, int defaultValue);
bool TryStrToInt(std::string_view s, int& value);
int64_t StrToInt64(std::string_view s);
bool TryStrToInt64(std::string_view s, int64_t& value);

// [sign] digits [decimal separator digits] [E [sign] digits] between blanks,
// with the current decimal separator. Overflow is malformed; underflow is 0.
double StrToFloat(std::string_view s);
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, long double& value);

// The general format with 15 significant digits.
std::string FloatToStr(long double value);
// `precision` is the number of significant digits (1..18). `digits` is the
// minimum number of exponent digits (0..4) for ffGeneral and ffExponent and
// the number of decimals (0..18) for the other formats. Infinity gives "INF"
// or "-INF", not-a-number "NAN".
std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits);
// Up to three ";"-separated sections (positive, negative, zero) of "0" and
// "#" digit places, "," (thousands), "." (decimal point), "E+", "E-", "e+",
// "e-" (scientific notation) and literals, quoted with ' or " or as they
// stand. An empty format or positive section gives FloatToStr.
std::string FormatFloat(std::string_view format, long double value);

// The general format, all significant decimals.
std::string CurrToStr(Currency value);
std::string CurrToStrF(Currency value, TFloatFormat format, int digits);
Currency StrToCurr(std::string_view s);
bool TryStrToCurr(std::string_view s, Currency& value);

// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4);
// raises EConvertError outside the 64-bit range or for NaN.
int64_t RoundHalfEven(long double value);

// a * b / c with a 64-bit intermediate, rounded to the nearest integer
// (halves away from zero); -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);
