/*
 * Converts numbers to and from text under the process-wide format settings. Every float or
 * currency value first becomes a TDecimal, holding a sign, a digit string and a decimal exponent.
 * That value is rounded on its digits and then laid out, either by FormatDecimal for FloatToStrF
 * and CurrToStrF or by FormatFloat's section analysis and TSectionWriter for picture formats.
 * Parsing runs the other way: ScanDecimal reads text into a TDecimal. PlainNotation then hands
 * that value to the C library for floats, and CurrencyOf turns it into a currency scaled by four
 * decimals. Integers are scanned separately, with magnitude limits for each width.
 */
#include "platform/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace {

// The highest precision callers may ask for, and the number of significant digits DecimalOf takes
// from the C library.
constexpr int MaxFloatPrecision = 18;
// Significant digits for currency: the precision CurrToStrF rounds to, and the most digits
// CurrencyOf will accumulate before it refuses a value.
constexpr int CurrencyPrecision = 19;
// A decimal count large enough that Rounded is limited by precision alone.
constexpr int AllDecimals = 9999;
// Non-scientific FormatFloat output switches to the general format above
// this many integer digits.
constexpr int MaxFixedIntegerDigits = 18;

// A value as decimal digits: 0.Digits x 10^Exponent. Digits has no leading
// or trailing zeros and is empty for zero.
struct TDecimal {
  bool Negative = false;
  // For infinities and NaN the digits and exponent are not used; only Negative matters, and only
  // for infinity.
  bool Infinite = false;
  bool NotANumber = false;
  // Exponent places the point: Digits "125" with Exponent 1 is 1.25, and with Exponent -1 it is
  // 0.0125.
  int Exponent = 0;
  std::string Digits;

  bool IsZero() const { return Digits.empty(); }
  bool IsSpecial() const { return Infinite || NotANumber; }
};

// Strips leading zeros and lowers Exponent by their count, so the value stays the same, then
// strips trailing zeros, which change nothing. Example: "00120" with Exponent 3 (1.2) becomes "12"
// with Exponent 1.
void Normalize(TDecimal& d) {
  size_t lead = d.Digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.Digits.clear();
  } else {
    d.Digits.erase(0, lead);
    d.Exponent -= static_cast<int>(lead);
    d.Digits.erase(d.Digits.find_last_not_of('0') + 1);
  }
  // Zero keeps no exponent and no sign, so a rounded-away negative never prints as "-0".
  if (d.IsZero()) {
    d.Exponent = 0;
    d.Negative = false;
  }
}

// Keeps `count` digits, rounding half away from zero on the digit string.
void RoundDigits(TDecimal& d, int count) {
  // Nothing is dropped when count covers all the digits.
  if (count >= static_cast<int>(d.Digits.size())) return;
  // A negative count means every digit lies below the kept place, so the value is less than half a
  // unit there and becomes zero: 0.06 rounded to 0 decimals gives count -1.
  if (count < 0) {
    d.Digits.clear();
    Normalize(d);
    return;
  }
  // Only the first dropped digit decides, away from zero on the magnitude: "1249" to two digits
  // gives "12", and "125" gives "13".
  bool up = d.Digits[count] >= '5';
  d.Digits.resize(count);
  if (up) {
    // The carry runs through the nines. When all kept digits were 9 the value gains a digit: "996"
    // (996) to two digits becomes "100" with Exponent 4, which is 1000.
    int i = count - 1;
    while (i >= 0 && d.Digits[i] == '9') d.Digits[i--] = '0';
    if (i >= 0) {
      ++d.Digits[i];
    } else {
      d.Digits.insert(0, "1");
      ++d.Exponent;
    }
  }
  // Normalize removes the zeros the carry leaves behind.
  Normalize(d);
}

// Keeps at most precision significant digits and at most decimals digits after the point,
// whichever cuts first. Exponent + decimals is the number of digits ahead of the decimal cutoff.
// Example: 123.456 (Exponent 3) with precision 15 and 2 decimals keeps 5 digits, giving 123.46.
TDecimal Rounded(TDecimal d, int precision, int decimals) {
  if (!d.IsSpecial() && !d.IsZero()) RoundDigits(d, std::min(precision, d.Exponent + decimals));
  return d;
}

// The value to 18 significant digits, correctly rounded.
TDecimal DecimalOf(long double value) {
  TDecimal d;
  if (std::isnan(value)) {
    d.NotANumber = true;
    return d;
  }
  // signbit records the sign of -0.0 and of -INF; Normalize later clears it for zero.
  d.Negative = std::signbit(value);
  if (std::isinf(value)) {
    d.Infinite = true;
    return d;
  }
  char buffer[64];
  // %.17Le prints one digit, a point and 17 more, 18 in all, followed by an exponent counted from
  // the first digit.
  std::snprintf(buffer, sizeof buffer, "%.*Le", MaxFloatPrecision - 1, std::fabs(value));
  // The decimal point is the C library's locale's; only digits are taken.
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.Digits += *p;
  // The printed exponent is for d.ddd form; adding one converts it to 0.ddd form. For example,
  // 1.5e+02 (150) gives Exponent 3.
  d.Exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
  // This drops the zero padding of the 18 printed digits, and clears a zero mantissa.
  Normalize(d);
  return d;
}

// Scaled is the amount times 10^4, so its digits already spell the value with the point four
// places from the right. Scaled 12345 gives "12345" with Exponent 1, which is 1.2345.
TDecimal DecimalOf(Currency value) {
  TDecimal d;
  d.Negative = value.Scaled < 0;
  // Negating in unsigned arithmetic keeps the most negative Scaled representable, where negating
  // the signed value would overflow.
  uint64_t magnitude = d.Negative ? 0 - static_cast<uint64_t>(value.Scaled) : value.Scaled;
  d.Digits = std::to_string(magnitude);
  d.Exponent = static_cast<int>(d.Digits.size()) - 4;
  Normalize(d);
  return d;
}

// Positions outside the digit string read as '0', so callers can pad to any width without bounds
// checks.
char DigitAt(const TDecimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.Digits.size()) ? d.Digits[index] : '0';
}

// Puts the separator after each digit whose distance from the right end is a positive multiple of
// three, so "1234567" becomes "1,234,567". A NUL separator turns grouping off.
std::string GroupThousands(const std::string& integerDigits) {
  char separator = FormatSettings().ThousandSeparator;
  if (separator == '\0') return integerDigits;
  std::string out;
  int count = static_cast<int>(integerDigits.size());
  for (int i = 0; i < count; ++i) {
    out += integerDigits[i];
    int position = count - 1 - i;
    if (position > 0 && position % 3 == 0) out += separator;
  }
  return out;
}

// Digits of a rounded value with exactly `decimals` decimals.
std::string FixedText(const TDecimal& d, int decimals, bool thousands) {
  // The integer part is the first Exponent digits, or "0" when the value is below one.
  std::string integerDigits = "0";
  if (d.Exponent > 0) {
    integerDigits.clear();
    for (int i = 0; i < d.Exponent; ++i) integerDigits += DigitAt(d, i);
  }
  std::string text = thousands ? GroupThousands(integerDigits) : integerDigits;
  if (decimals > 0) {
    text += FormatSettings().DecimalSeparator;
    // Decimals start right after the integer digits, and DigitAt fills zeros on both sides: Digits
    // "5" with Exponent -1 and 2 decimals gives "0.05".
    for (int i = 0; i < decimals; ++i) text += DigitAt(d, d.Exponent + i);
  }
  return text;
}

// Pads the magnitude with zeros to minDigits, then adds "-" for negatives and "+" only when
// plusSign: (-5, 3, false) gives "-005", and (7, 2, true) gives "+07".
std::string ExponentText(int exponent, int minDigits, bool plusSign) {
  std::string number = std::to_string(std::abs(exponent));
  if (static_cast<int>(number.size()) < minDigits) number.insert(0, minDigits - number.size(), '0');
  return (exponent < 0 ? "-" : plusSign ? "+" : "") + number;
}

std::string SpecialText(const TDecimal& d) {
  if (d.NotANumber) return "NAN";
  return d.Negative ? "-INF" : "INF";
}

std::string SignOf(const TDecimal& d) { return d.Negative ? "-" : ""; }

// `d` rounded to `precision` significant digits.
std::string GeneralText(const TDecimal& d, int precision, int exponentDigits) {
  if (d.IsSpecial()) return SpecialText(d);
  if (d.IsZero()) return "0";
  int digitCount = static_cast<int>(d.Digits.size());
  // Scientific form is used when the integer part needs more digits than precision, or when the
  // value is below 0.0001 (Exponent < -3).
  if (d.Exponent > precision || d.Exponent < -3) {
    // The digits are shown as d.ddd with exponent Exponent-1: Digits "15" with Exponent 20 gives
    // "1.5E19".
    std::string text = SignOf(d) + d.Digits[0];
    if (digitCount > 1) text += FormatSettings().DecimalSeparator + d.Digits.substr(1);
    return text + "E" + ExponentText(d.Exponent - 1, exponentDigits, false);
  }
  // Fixed form shows exactly the digits after the point as decimals, so Digits "125" with Exponent
  // 1 gives "1.25", and integers get no point.
  return SignOf(d) + FixedText(d, std::max(0, digitCount - d.Exponent), false);
}

// Always shows precision significant digits, padded with zeros, and a signed exponent: 1.5 at
// precision 4 with 2 exponent digits gives "1.500E+00".
std::string ExponentFormatText(const TDecimal& d, int precision, int exponentDigits) {
  if (d.IsSpecial()) return SpecialText(d);
  std::string text = SignOf(d) + DigitAt(d, 0);
  if (precision > 1) {
    text += FormatSettings().DecimalSeparator;
    for (int i = 1; i < precision; ++i) text += DigitAt(d, i);
  }
  return text + "E" + ExponentText(d.IsZero() ? 0 : d.Exponent - 1, exponentDigits, true);
}

// Values outside the documented ranges fall to the default cases, which give the layouts "$1" and
// "($1)".
std::string PlaceCurrency(const std::string& amount, bool negative) {
  const TFormatSettings& fs = FormatSettings();
  const std::string& c = fs.CurrencyString;
  if (!negative) {
    switch (fs.CurrencyFormat) {
      case 1: return amount + c;
      case 2: return c + " " + amount;
      case 3: return amount + " " + c;
      default: return c + amount;
    }
  }
  switch (fs.NegCurrFormat) {
    case 1: return "-" + c + amount;
    case 2: return c + "-" + amount;
    case 3: return c + amount + "-";
    case 4: return "(" + amount + c + ")";
    case 5: return "-" + amount + c;
    case 6: return amount + "-" + c;
    case 7: return amount + c + "-";
    case 8: return "-" + amount + " " + c;
    case 9: return "-" + c + " " + amount;
    case 10: return amount + " " + c + "-";
    case 11: return c + " " + amount + "-";
    case 12: return c + " -" + amount;
    case 13: return amount + "- " + c;
    case 14: return "(" + c + " " + amount + ")";
    case 15: return "(" + amount + " " + c + ")";
    default: return "(" + c + amount + ")";
  }
}

// For the general and exponent formats, digits is the minimum exponent width, clamped to 0..4, and
// rounding uses precision alone. For the other formats, digits is the decimal count, clamped to
// 0..18, and both limits apply.
std::string FormatDecimal(const TDecimal& value, TFloatFormat format, int precision, int digits) {
  if (value.IsSpecial()) return SpecialText(value);
  if (format == ffGeneral)
    return GeneralText(Rounded(value, precision, AllDecimals), precision, std::clamp(digits, 0, 4));
  if (format == ffExponent)
    return ExponentFormatText(Rounded(value, precision, AllDecimals), precision, std::clamp(digits, 0, 4));
  int decimals = std::clamp(digits, 0, 18);
  // A value that rounds to zero has lost its sign in Normalize, so it shows as "0.00" rather than
  // "-0.00".
  TDecimal d = Rounded(value, precision, decimals);
  // When the integer part has more digits than precision, a fixed layout would show digits that
  // precision dropped, so general format takes over. For example, 1e20 at precision 15 prints
  // "1E20".
  if (d.Exponent > precision) return GeneralText(Rounded(value, precision, AllDecimals), precision, 0);
  if (format == ffFixed) return SignOf(d) + FixedText(d, decimals, false);
  if (format == ffNumber) return SignOf(d) + FixedText(d, decimals, true);
  // Any remaining format is laid out as grouped currency, and the sign is placed by NegCurrFormat
  // rather than by a leading minus.
  return PlaceCurrency(FixedText(d, decimals, true), d.Negative);
}

// ---- FormatFloat sections ----

size_t SkipQuoted(std::string_view text, size_t quote) {
  // Returns the index just past the closing quote of the same kind; an unclosed quote runs to the
  // end of the text.
  size_t end = text.find(text[quote], quote + 1);
  return end == std::string_view::npos ? text.size() : end + 1;
}

// At most three sections; ";" inside quotes does not split.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '\'' || format[i] == '"') {
      i = SkipQuoted(format, i);
    } else if (format[i] == ';') {
      sections.push_back(format.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  // The last piece is always pushed, so there is at least one section, possibly empty: "0;" gives
  // "0" and "".
  sections.push_back(format.substr(start));
  // Sections after the third are dropped.
  if (sections.size() > 3) sections.resize(3);
  return sections;
}

// Only an E followed by a sign marks scientific notation; a bare E is copied as a literal.
bool IsExponentMark(std::string_view s, size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

struct TSectionLayout {
  // The '0' and '#' places before the point.
  int IntegerPlaces = 0;
  // The places from the first integer '0' to the point; these are always shown.
  int MinIntegerDigits = 0;
  // Every place after the point.
  int MaxDecimals = 0;
  // The count up to the last '0' after the point, so in "0.#0" both decimals are required.
  int MinDecimals = 0;
  bool Thousands = false;
  bool Scientific = false;
};

// Only the part before an exponent mark is measured. Example: "#,##0.0#" gives IntegerPlaces 4,
// MinIntegerDigits 1, MaxDecimals 2, MinDecimals 1, and Thousands set.
TSectionLayout AnalyseSection(std::string_view section) {
  TSectionLayout layout;
  bool afterPoint = false;
  int firstIntegerZero = -1;
  size_t i = 0;
  while (i < section.size()) {
    char c = section[i];
    if (c == '\'' || c == '"') {
      i = SkipQuoted(section, i);
      continue;
    }
    if (IsExponentMark(section, i)) {
      layout.Scientific = true;
      // The zeros after the exponent mark set the exponent width; they are not digit places.
      break;
    }
    if (c == '0' || c == '#') {
      if (afterPoint) {
        ++layout.MaxDecimals;
        if (c == '0') layout.MinDecimals = layout.MaxDecimals;
      } else {
        if (c == '0' && firstIntegerZero < 0) firstIntegerZero = layout.IntegerPlaces;
        ++layout.IntegerPlaces;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      layout.Thousands = true;
    }
    ++i;
  }
  // Places before the first integer '0' are optional, so "#0" requires one digit and "00" requires
  // two.
  if (firstIntegerZero >= 0) layout.MinIntegerDigits = layout.IntegerPlaces - firstIntegerZero;
  return layout;
}

// What a section shows: integer digits, decimals and, for scientific
// notation, the exponent.
struct TSectionDigits {
  std::string Integer;
  std::string Fraction;
  // The power of ten left over once the digits are split: a decimal exponent, not the count of
  // places.
  int Exponent = 0;
};

std::string FractionDigits(const TDecimal& d, int firstIndex, const TSectionLayout& layout) {
  std::string fraction;
  for (int i = 0; i < layout.MaxDecimals; ++i) fraction += DigitAt(d, firstIndex + i);
  while (static_cast<int>(fraction.size()) > layout.MinDecimals && fraction.back() == '0') fraction.pop_back();
  return fraction;
}

// The integer digits are the first Exponent digits (none below one), padded on the left to
// MinIntegerDigits. For 0.25, "0.00" gives integer "0", while "#.00" gives an empty integer part
// and prints ".25".
TSectionDigits FixedDigits(const TDecimal& d, const TSectionLayout& layout) {
  TSectionDigits digits;
  for (int i = 0; i < d.Exponent; ++i) digits.Integer += DigitAt(d, i);
  if (static_cast<int>(digits.Integer.size()) < layout.MinIntegerDigits)
    digits.Integer.insert(0, layout.MinIntegerDigits - digits.Integer.size(), '0');
  digits.Fraction = FractionDigits(d, d.Exponent, layout);
  return digits;
}

// Puts IntegerPlaces digits before the point and lowers the exponent to match: 1234.5 with
// "00.0E+00" rounds to "123", Exponent 4, and shows 12.3E+02.
TSectionDigits ScientificDigits(const TDecimal& d, const TSectionLayout& layout) {
  TSectionDigits digits;
  for (int i = 0; i < layout.IntegerPlaces; ++i) digits.Integer += DigitAt(d, i);
  digits.Fraction = FractionDigits(d, layout.IntegerPlaces, layout);
  digits.Exponent = d.IsZero() ? 0 : d.Exponent - layout.IntegerPlaces;
  return digits;
}

// A scientific section shows one significant digit per place, with at least one even when the
// section has no places.
int ScientificPrecision(const TSectionLayout& layout) {
  return std::clamp(layout.IntegerPlaces + layout.MaxDecimals, 1, MaxFloatPrecision);
}

TDecimal RoundForSection(const TDecimal& value, const TSectionLayout& layout) {
  if (layout.Scientific) return Rounded(value, ScientificPrecision(layout), AllDecimals);
  // Fixed sections round at their last decimal place, to at most 18 significant digits.
  return Rounded(value, MaxFloatPrecision, layout.MaxDecimals);
}

// Walks the section once, copying literals and replacing places with digits. It holds references
// to the layout and the digits, so both must outlive the writer, as the locals of WriteSection do
// during its single Write call.
class TSectionWriter {
public:
  TSectionWriter(const TSectionLayout& layout, const TSectionDigits& digits) : FLayout(layout), FDigits(digits) {}

  std::string Write(std::string_view section) {
    size_t i = 0;
    while (i < section.size()) {
      char c = section[i];
      if (c == '\'' || c == '"') {
        size_t close = section.find(c, i + 1);
        // Quoted text is copied without its quotes; an unclosed quote copies up to the end of the
        // section.
        size_t contentEnd = close == std::string_view::npos ? section.size() : close;
        FOut.append(section.substr(i + 1, contentEnd - i - 1));
        i = contentEnd + 1;
      } else if (FLayout.Scientific && IsExponentMark(section, i)) {
        i = WriteExponent(section, i);
      } else {
        WriteChar(c);
        ++i;
      }
    }
    // A section with neither a point nor places still gets its integer digits at the end, so "x"
    // for 5 shows "x5".
    if (!FPointSeen) FlushIntegerWithoutPlaces();
    return FOut;
  }

private:
  void WriteChar(char c) {
    if (c == '0' || c == '#') {
      if (FPointSeen) WriteFractionDigit();
      else WriteIntegerPlace();
    } else if (c == '.') {
      // A second point is ignored, and a ',' is never copied, because grouping comes from
      // Thousands.
      if (FPointSeen) return;
      FlushIntegerWithoutPlaces();
      FPointSeen = true;
      // The separator appears only when fraction digits remain, so 2 with "0.##" prints "2", not
      // "2.".
      if (!FDigits.Fraction.empty()) FOut += FormatSettings().DecimalSeparator;
    } else if (c != ',') {
      FOut += c;
    }
  }

  // The first place takes every digit beyond the places; each later place
  // its own digit.
  void WriteIntegerPlace() {
    int length = static_cast<int>(FDigits.Integer.size());
    // Places are numbered from the right, and position is the power of ten of the digit a place
    // stands for. With "00" and integer "1234", the first place writes positions 3 down to 1
    // ("123") and the second writes position 0 ("4"); '#' places beyond the digits write nothing.
    int position = FLayout.IntegerPlaces - 1 - FIntegerPlace++;
    if (FIntegerPlace == 1) {
      for (int p = length - 1; p >= position; --p) WriteIntegerDigit(p);
    } else if (position < length) {
      WriteIntegerDigit(position);
    }
  }

  void WriteIntegerDigit(int position) {
    int length = static_cast<int>(FDigits.Integer.size());
    // A position outside the digits writes nothing and adds no separator.
    if (position < 0 || position >= length) return;
    FOut += FDigits.Integer[length - 1 - position];
    char separator = FormatSettings().ThousandSeparator;
    // The separator follows a digit whose position is a positive multiple of three, so 1234567
    // with "#,##0" shows "1,234,567". Scientific sections never group.
    if (FLayout.Thousands && !FLayout.Scientific && separator != '\0' && position > 0 && position % 3 == 0)
      FOut += separator;
  }

  // A section without integer places still shows the integer digits, before
  // the decimal point.
  void FlushIntegerWithoutPlaces() {
    if (FLayout.IntegerPlaces > 0 || FIntegerFlushed) return;
    // The flag keeps the flush to one, even though the point, the exponent and the end of Write
    // may each trigger it.
    FIntegerFlushed = true;
    for (int p = static_cast<int>(FDigits.Integer.size()) - 1; p >= 0; --p) WriteIntegerDigit(p);
  }

  void WriteFractionDigit() {
    // A place beyond the kept fraction writes nothing but still advances, so optional '#' decimals
    // disappear.
    if (FFractionIndex < FDigits.Fraction.size()) FOut += FDigits.Fraction[FFractionIndex];
    ++FFractionIndex;
  }

  // Writes the mark letter as given, then the exponent padded to the number of '0's after the
  // sign, at most 4. With '+' a plus sign is shown for positive exponents; with '-' only negatives
  // get a sign.
  size_t WriteExponent(std::string_view section, size_t i) {
    FlushIntegerWithoutPlaces();
    bool plusSign = section[i + 1] == '+';
    FOut += section[i];
    i += 2;
    int minDigits = 0;
    while (i < section.size() && section[i] == '0') {
      ++minDigits;
      ++i;
    }
    FOut += ExponentText(FDigits.Exponent, std::min(minDigits, 4), plusSign);
    return i;
  }

  const TSectionLayout& FLayout;
  const TSectionDigits& FDigits;
  std::string FOut;
  bool FPointSeen = false;
  bool FIntegerFlushed = false;
  int FIntegerPlace = 0;
  size_t FFractionIndex = 0;
};

std::string WriteSection(std::string_view section, const TSectionLayout& layout, const TDecimal& rounded) {
  // Scientific sections split the digits by IntegerPlaces; fixed sections split them by the
  // decimal exponent.
  TSectionDigits digits = layout.Scientific ? ScientificDigits(rounded, layout) : FixedDigits(rounded, layout);
  return TSectionWriter(layout, digits).Write(section);
}

// ---- Parsing ----

// [sign] digits [separator digits] [E [sign] digits] between blanks.
std::optional<TDecimal> ScanDecimal(std::string_view s, char decimalSeparator) {
  size_t i = 0;
  size_t n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  TDecimal d;
  if (i < n && (s[i] == '+' || s[i] == '-')) d.Negative = s[i++] == '-';
  int integerDigits = 0;
  bool anyDigit = false;
  // Integer and fraction digits go into one string, and integerDigits remembers where the point
  // was. "12.50e1" gives "1250" with Exponent 2 + 1 = 3, which normalises to "125", that is 125.
  for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++integerDigits, anyDigit = true) d.Digits += s[i];
  if (i < n && s[i] == decimalSeparator) {
    for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i, anyDigit = true) d.Digits += s[i];
  }
  // One digit on either side of the separator is enough: ".5" and "5." pass, but "." and "" fail.
  if (!anyDigit) return std::nullopt;
  long exponent = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    // An exponent mark must be followed by at least one digit, so "1e" and "1e+" fail.
    if (i >= n || s[i] < '0' || s[i] > '9') return std::nullopt;
    // The exponent saturates at 1000000, so a long run of digits cannot overflow the accumulator.
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000L);
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && IsBlank(s[i])) ++i;
  // Trailing blanks are allowed; any other leftover character rejects the text.
  if (i != n) return std::nullopt;
  d.Exponent = integerDigits + static_cast<int>(exponent);
  Normalize(d);
  return d;
}

// The C library's notation for `d` without a decimal point, which would
// follow the C library's locale.
std::string PlainNotation(const TDecimal& d) {
  if (d.IsZero()) return "0";
  // Writes the digits as an integer mantissa with an exponent, so no decimal point is needed:
  // Digits "125" with Exponent 1 gives "125e-2", which is 1.25.
  return SignOf(d) + d.Digits + "e" + std::to_string(d.Exponent - static_cast<int>(d.Digits.size()));
}

// Magnitude limits for a positive decimal, a negative decimal, and a hex bit pattern.
struct TIntegerRange {
  uint64_t MaxPositive;
  uint64_t MaxNegative;
  uint64_t MaxHex;
};

// Needs at least one digit and rejects any other character, signs and blanks included. The test
// before multiplying rejects values above limit without overflow: with limit 255, "256" fails at
// its last digit, since 25 > (255 - 6) / 10 = 24.
std::optional<uint64_t> ScanDigits(std::string_view s, size_t i, int base, uint64_t limit) {
  if (i >= s.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
    if (digit < 0) return std::nullopt;
    if (value > (limit - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

// The two's complement value of `magnitude`, negated when `negative`.
std::optional<int64_t> ScanInteger(std::string_view s, const TIntegerRange& range) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  // Only spaces and tabs are skipped, and only before the sign; trailing blanks fail in
  // ScanDigits.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool hex = false;
  // A "$" or "0x" prefix after the sign selects hex.
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (hex) {
    auto value = ScanDigits(s, i, 16, range.MaxHex);
    if (!value) return std::nullopt;
    // Hex spells the bits: "$FFFFFFFF" is -1 as a 32-bit value.
    int64_t bits = range.MaxHex == UINT32_MAX ? static_cast<int32_t>(static_cast<uint32_t>(*value))
                                              : static_cast<int64_t>(*value);
    return negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(bits)) : bits;
  }
  // A negative decimal may reach one more than the positive limit, so "-2147483648" fits in 32
  // bits.
  auto value = ScanDigits(s, i, 10, negative ? range.MaxNegative : range.MaxPositive);
  if (!value) return std::nullopt;
  // The negation is done in unsigned arithmetic, so the largest negative magnitude does not
  // overflow.
  return negative ? static_cast<int64_t>(0 - *value) : static_cast<int64_t>(*value);
}

// Limits for the 32-bit and 64-bit scanners; hex may use every bit of the width.
constexpr TIntegerRange Int32Range{INT32_MAX, uint64_t(INT32_MAX) + 1, UINT32_MAX};
constexpr TIntegerRange Int64Range{INT64_MAX, uint64_t(INT64_MAX) + 1, UINT64_MAX};

// Rounds the digits beyond four decimals half to even.
std::optional<Currency> CurrencyOf(const TDecimal& d) {
  if (d.IsZero()) return Currency{};
  // kept counts the digits down to the fourth decimal. 12.34567 (Exponent 2) keeps 6 digits,
  // 123456, and the next digit 7 rounds that to 123457, which is 12.3457.
  int kept = d.Exponent + 4;
  // More than 19 digits cannot fit in 64 bits, so such values are refused before any accumulation.
  if (kept > CurrencyPrecision) return std::nullopt;
  unsigned __int128 magnitude = 0;
  for (int i = 0; i < kept; ++i) magnitude = magnitude * 10 + (DigitAt(d, i) - '0');
  int digitCount = static_cast<int>(d.Digits.size());
  if (kept >= 0 && kept < digitCount) {
    char next = d.Digits[kept];
    bool tail = d.Digits.find_first_not_of('0', kept + 1) != std::string::npos;
    // An exact half (a 5 with no nonzero digit after it) rounds up only when the last kept digit
    // is odd. So 0.00015 becomes 0.0002, and 0.00005 becomes 0.
    if (next > '5' || (next == '5' && (tail || magnitude % 2 == 1))) ++magnitude;
  } else if (kept < 0) {
    magnitude = 0;
  }
  // A negative value may reach one more than the positive limit.
  unsigned __int128 limit = d.Negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
  if (magnitude > limit) return std::nullopt;
  uint64_t bits = static_cast<uint64_t>(magnitude);
  return Currency{static_cast<int64_t>(d.Negative ? 0 - bits : bits)};
}

}  // namespace

// The 2^63 bound keeps the scaled value inside int64 before the cast. nearbyint rounds in the
// current floating mode, which by default is half to even.
Currency Currency::FromFloat(long double value) {
  long double scaled = value * Scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p63L)
    throw EConvertError("'" + FloatToStr(value) + "' is not a valid currency value");
  return Currency{static_cast<int64_t>(std::nearbyint(scaled))};
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

// Prints the value reinterpreted as unsigned, so negatives show their two's complement bits.
// digits is a minimum width, zero-padded and clamped to 0..32.
std::string IntToHex(int value, int digits) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%0*X", std::clamp(digits, 0, 32), static_cast<unsigned>(value));
  return buffer;
}

// The same for 64 bits, with the same width clamp.
std::string IntToHex(int64_t value, int digits) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%0*llX", std::clamp(digits, 0, 32),
                static_cast<unsigned long long>(value));
  return buffer;
}

// value is left unchanged when the text fails or is out of range.
bool TryStrToInt(std::string_view s, int& value) {
  auto result = ScanInteger(s, Int32Range);
  if (result) value = static_cast<int>(*result);
  return result.has_value();
}

int StrToInt(std::string_view s) {
  int value = 0;
  if (!TryStrToInt(s, value)) throw EConvertError(InvalidText(s, "integer value"));
  return value;
}

// Any text that fails to parse, including the empty string, yields defaultValue.
int StrToIntDef(std::string_view s, int defaultValue) {
  int value = 0;
  return TryStrToInt(s, value) ? value : defaultValue;
}

bool TryStrToInt64(std::string_view s, int64_t& value) {
  auto result = ScanInteger(s, Int64Range);
  if (result) value = *result;
  return result.has_value();
}

int64_t StrToInt64(std::string_view s) {
  int64_t value = 0;
  if (!TryStrToInt64(s, value)) throw EConvertError(InvalidText(s, "integer value"));
  return value;
}

// Parses with the settings' separator, then passes strtold a notation without a point, so the C
// library's locale cannot interfere. A result that overflows to infinity counts as failure and
// leaves value unchanged.
bool TryStrToFloat(std::string_view s, long double& value) {
  auto d = ScanDecimal(s, FormatSettings().DecimalSeparator);
  if (!d) return false;
  long double result = std::strtold(PlainNotation(*d).c_str(), nullptr);
  if (std::isinf(result)) return false;
  value = result;
  return true;
}

// The same as the long double version, converted with strtod.
bool TryStrToFloat(std::string_view s, double& value) {
  auto d = ScanDecimal(s, FormatSettings().DecimalSeparator);
  if (!d) return false;
  double result = std::strtod(PlainNotation(*d).c_str(), nullptr);
  if (std::isinf(result)) return false;
  value = result;
  return true;
}

double StrToFloat(std::string_view s) {
  double value = 0;
  if (!TryStrToFloat(s, value)) throw EConvertError(InvalidText(s, "floating point value"));
  return value;
}

// General format with 15 significant digits.
std::string FloatToStr(long double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits) {
  // Precision is clamped to 1..18.
  return FormatDecimal(DecimalOf(value), format, std::clamp(precision, 1, MaxFloatPrecision), digits);
}

// Sections are positive;negative;zero. NaN, infinities and an empty first section fall back to
// FloatToStr. A negative value uses the second section when it is present and non-empty, and that
// section supplies its own sign: ("0.00;(0.00)", -1.5) gives "(1.50)". Otherwise the first section
// is used, with a leading "-".
std::string FormatFloat(std::string_view format, long double value) {
  if (!std::isfinite(value)) return FloatToStr(value);
  std::vector<std::string_view> sections = SplitSections(format);
  if (sections[0].empty()) return FloatToStr(value);
  TDecimal exact = DecimalOf(value);
  bool negativeSection = exact.Negative && sections.size() > 1 && !sections[1].empty();
  std::string_view section = negativeSection ? sections[1] : sections[0];
  TSectionLayout layout = AnalyseSection(section);
  TDecimal rounded = RoundForSection(exact, layout);
  // Rounding follows the chosen section's layout, so -0.004 with "0.00" rounds to zero and prints
  // "0.00".
  if (rounded.IsZero()) {
    // A value that rounds to zero shows the zero section, never a sign.
    section = sections.size() > 2 && !sections[2].empty() ? sections[2] : sections[0];
    return WriteSection(section, AnalyseSection(section), TDecimal{});
  }
  // Fixed sections pass values with more than 18 integer digits to FloatToStr.
  if (!layout.Scientific && rounded.Exponent > MaxFixedIntegerDigits) return FloatToStr(value);
  std::string sign = rounded.Negative && !negativeSection ? "-" : "";
  return sign + WriteSection(section, layout, rounded);
}

std::string CurrToStr(Currency value) { return CurrToStrF(value, ffGeneral, 0); }

std::string CurrToStrF(Currency value, TFloatFormat format, int digits) {
  return FormatDecimal(DecimalOf(value), format, CurrencyPrecision, digits);
}

// Digits beyond four decimals round half to even. Values too large for the scaled form fail and
// leave value unchanged.
bool TryStrToCurr(std::string_view s, Currency& value) {
  auto d = ScanDecimal(s, FormatSettings().DecimalSeparator);
  if (!d) return false;
  auto result = CurrencyOf(*d);
  if (result) value = *result;
  return result.has_value();
}

Currency StrToCurr(std::string_view s) {
  Currency value;
  if (!TryStrToCurr(s, value)) throw EConvertError(InvalidText(s, "currency value"));
  return value;
}

// nearbyint follows the current rounding mode; under the default, 2.5 gives 2 and 3.5 gives 4. The
// range test comes before the cast, because converting an out-of-range float to an integer is
// undefined.
int64_t RoundHalfEven(long double value) {
  long double rounded = std::nearbyint(value);
  if (!std::isfinite(rounded) || rounded >= 0x1p63L || rounded < -0x1p63L)
    throw EConvertError("'" + FloatToStr(value) + "' is out of the integer range");
  return static_cast<int64_t>(rounded);
}

// Multiplies in 64 bits, so a * b cannot overflow, then divides the magnitudes with halves rounded
// away from zero: MulDiv(5, 3, 2) is 8, and MulDiv(-5, 3, 2) is -8.
int MulDiv(int a, int b, int c) {
  // A zero divisor returns -1.
  if (c == 0) return -1;
  int64_t product = static_cast<int64_t>(a) * b;
  uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : product;
  uint64_t divisor = c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : c;
  uint64_t quotient = (magnitude + divisor / 2) / divisor;
  bool negative = (product < 0) != (c < 0);
  // A quotient outside the int range also returns -1; the negative side allows one more than the
  // positive.
  if (quotient > (negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX))) return -1;
  return negative ? static_cast<int>(0 - static_cast<int64_t>(quotient)) : static_cast<int>(quotient);
}
