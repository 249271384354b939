/*
 * Works on UTF-8 text held in std::string. DecodeOne is the single decoder: Utf8Decode, the
 * length, offset and copy helpers, validation, sanitising, comparison and case mapping all step
 * through strings with it, and Utf8Append is the matching encoder. Case mapping covers only the
 * CaseRuns table and a few single mappings. FormatArgs copies a format string, replacing each %
 * directive with an argument's text once ReadDirective has parsed the directive and ArgumentText
 * has checked the argument's kind.
 */
#include "platform/core/text.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/exceptions.h"
#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"

namespace {

// Decodes one code point; `valid` tells a real U+FFFD from a replaced
// sequence. An invalid sequence is skipped as its maximal ill-formed subpart.
char32_t DecodeOne(std::string_view s, std::size_t& pos, bool& valid) {
  // pos must lie inside s. E2 82 AC decodes to 0x20AC and advances three bytes; E2 82 41 answers
  // U+FFFD as invalid after two bytes, leaving 41 to decode next as 'A'.
  unsigned char lead = static_cast<unsigned char>(s[pos]);
  valid = true;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int continuation = 0;
  char32_t ch = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuation = 1;
    ch = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuation = 2;
    ch = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuation = 3;
    ch = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    // Any other lead (80 to C1, F5 to FF) is invalid and costs one byte.
    ++pos;
    valid = false;
    return 0xFFFD;
  }
  // Only the first continuation byte has the narrowed range; later ones are reset to 80 to BF. A
  // bad or missing byte ends the sequence before itself, so that byte is decoded afresh.
  std::size_t p = pos + 1;
  for (int i = 0; i < continuation; ++i, ++p) {
    unsigned char b = p < s.size() ? static_cast<unsigned char>(s[p]) : 0;
    if (p >= s.size() || b < low || b > high) {
      pos = p;
      valid = false;
      return 0xFFFD;
    }
    ch = (ch << 6) | (b & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  pos = p;
  return ch;
}

// A run of letters with a fixed distance between the cases. With a stride
// of 2 only every second code point from `UpperFirst` is an upper-case one.
struct TCaseRun {
  char32_t UpperFirst;
  char32_t UpperLast;
  char32_t Delta;
  char32_t Stride;
};

constexpr TCaseRun CaseRuns[] = {
    {U'A', U'Z', 32, 1},        {0xC0, 0xD6, 32, 1},        {0xD8, 0xDE, 32, 1},
    {0x100, 0x12E, 1, 2},       {0x132, 0x136, 1, 2},       {0x139, 0x147, 1, 2},
    {0x14A, 0x176, 1, 2},       {0x179, 0x17D, 1, 2},       {0x386, 0x386, 38, 1},
    {0x388, 0x38A, 37, 1},      {0x38C, 0x38C, 64, 1},      {0x38E, 0x38F, 63, 1},
    {0x391, 0x3A1, 32, 1},      {0x3A3, 0x3AB, 32, 1},      {0x400, 0x40F, 80, 1},
    {0x410, 0x42F, 32, 1},
};

// With first 10, last 20 and stride 2, 14 lies in the run and 15 does not.
bool InRun(char32_t ch, char32_t first, char32_t last, char32_t stride) {
  return ch >= first && ch <= last && (ch - first) % stride == 0;
}

template <class Map>
std::string MapCharacters(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t start = pos;
    bool valid = true;
    char32_t ch = DecodeOne(s, pos, valid);
    // Malformed bytes are copied through unchanged rather than becoming U+FFFD; a mapped character
    // may need a different number of bytes than the original.
    if (valid) Utf8Append(out, map(ch));
    else out.append(s.substr(start, pos - start));
  }
  return out;
}

std::string QuoteFormat(std::string_view format, std::size_t start, std::size_t end) {
  return "Format '" + std::string(format.substr(start, end - start)) + "' invalid or incompatible with argument";
}

// One "%..." directive of Format.
struct TDirective {
  // -1 takes the argument after the one used last.
  int Index = -1;
  bool LeftAlign = false;
  int Width = 0;
  // -1 means no precision was given.
  int Precision = -1;
  // Always lower case.
  char Type = 0;
};

int ReadNumber(std::string_view format, std::size_t& i) {
  int value = 0;
  // Clamped at 1 << 20 after every digit, so a long run of digits cannot overflow int: "99999999"
  // reads as 1048576.
  while (i < format.size() && format[i] >= '0' && format[i] <= '9')
    value = std::min(value * 10 + (format[i++] - '0'), 1 << 20);
  return value;
}

bool IsDigitAt(std::string_view s, std::size_t i) { return i < s.size() && IsDigit(s[i]); }

// Reads the directive after "%" at `i`; false when it is malformed.
bool ReadDirective(std::string_view format, std::size_t& i, TDirective& d) {
  // Digits followed by ':' are an argument index; without the colon the scan rewinds and they are
  // read again as the width. "%1:5d" has index 1 and width 5, "%5d" width 5.
  if (IsDigitAt(format, i)) {
    std::size_t save = i;
    int number = ReadNumber(format, i);
    if (i < format.size() && format[i] == ':') {
      d.Index = number;
      ++i;
    } else {
      i = save;
    }
  }
  if (i < format.size() && format[i] == '-') {
    d.LeftAlign = true;
    ++i;
  }
  d.Width = ReadNumber(format, i);
  if (i < format.size() && format[i] == '.') {
    ++i;
    d.Precision = ReadNumber(format, i);
  }
  // The format ended before a type letter, as with a trailing "%".
  if (i >= format.size()) return false;
  // Upper-case type letters count as lower case, so %D acts as %d.
  d.Type = static_cast<char>(format[i] >= 'A' && format[i] <= 'Z' ? format[i] + 32 : format[i]);
  ++i;
  return true;
}

std::string ZeroPad(std::string digits, int minimum) {
  // Precision is a minimum digit count: -1 adds nothing, and 42 under "%.4d" gives 0042.
  if (static_cast<int>(digits.size()) < minimum) digits.insert(0, minimum - digits.size(), '0');
  return digits;
}

std::string IntegerText(const TFormatArg& arg, const TDirective& d) {
  int64_t value = arg.Integer();
  if (d.Type == 'x') {
    char buffer[24];
    // Hex shows the 64-bit pattern, so -1 prints as sixteen F.
    std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
    return ZeroPad(buffer, d.Precision);
  }
  bool isUnsigned = d.Type == 'u' || arg.Kind() == TFormatArg::fkUnsigned;
  // Negating in unsigned arithmetic keeps the most negative int64 from overflowing. The sign goes
  // before the padding: -42 under "%.4d" gives -0042.
  uint64_t magnitude = isUnsigned || value >= 0 ? static_cast<uint64_t>(value) : 0 - static_cast<uint64_t>(value);
  std::string sign = !isUnsigned && value < 0 ? "-" : "";
  return sign + ZeroPad(std::to_string(magnitude), d.Precision);
}

std::string FloatText(long double value, const TDirective& d) {
  int precision = d.Precision;
  switch (d.Type) {
    // A missing precision defaults per type: 15 digits for e and g, 2 decimals for f and n, and
    // FormatSettings' currency decimals for m, the only type that reaches default.
    case 'e': return FloatToStrF(value, ffExponent, precision < 0 ? 15 : precision, 3);
    case 'f': return FloatToStrF(value, ffFixed, 18, precision < 0 ? 2 : precision);
    case 'g': return FloatToStrF(value, ffGeneral, precision < 0 ? 15 : precision, 0);
    case 'n': return FloatToStrF(value, ffNumber, 18, precision < 0 ? 2 : precision);
    default:
      return FloatToStrF(value, ffCurrency, 18, precision < 0 ? FormatSettings().CurrencyDecimals : precision);
  }
}

// The argument's text, or nothing when the directive does not suit it.
bool ArgumentText(const TFormatArg& arg, const TDirective& d, std::string& text) {
  bool integer = arg.Kind() == TFormatArg::fkInteger || arg.Kind() == TFormatArg::fkUnsigned;
  switch (d.Type) {
    case 'd':
    case 'u':
    case 'x':
      // Kinds are never converted: a float under %d or an integer under %f is refused, and
      // FormatArgs raises EConvertError.
      if (!integer) return false;
      text = IntegerText(arg, d);
      return true;
    case 'e':
    case 'f':
    case 'g':
    case 'n':
    case 'm':
      if (arg.Kind() != TFormatArg::fkFloat) return false;
      text = FloatText(arg.Float(), d);
      return true;
    case 's':
      if (arg.Kind() != TFormatArg::fkString) return false;
      // Precision cuts the string to that many code points, not bytes.
      text = d.Precision >= 0 ? Utf8Copy(arg.String(), 0, d.Precision) : std::string(arg.String());
      return true;
    default:
      return false;
  }
}

std::string Justify(std::string text, const TDirective& d) {
  // Width counts code points; longer text is never cut.
  std::size_t length = Utf8Length(text);
  if (static_cast<int>(length) >= d.Width) return text;
  std::string padding(d.Width - length, ' ');
  return d.LeftAlign ? text + padding : padding + text;
}

}  // namespace

std::string TrimLeft(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size() && IsBlank(s[start])) ++start;
  return std::string(s.substr(start));
}

std::string TrimRight(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) --end;
  return std::string(s.substr(0, end));
}

// InvalidText("x1", "integer") gives 'x1' is not a valid integer.
std::string InvalidText(std::string_view s, const char* kind) {
  return "'" + std::string(s) + "' is not a valid " + kind;
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

char32_t LowerChar(char32_t ch) {
  // Two single mappings outside the runs are checked first; then the first run holding ch adds its
  // Delta.
  if (ch == 0x130) return U'i';
  if (ch == 0x178) return 0xFF;
  for (const TCaseRun& run : CaseRuns)
    if (InRun(ch, run.UpperFirst, run.UpperLast, run.Stride)) return ch + run.Delta;
  return ch;
}

char32_t UpperChar(char32_t ch) {
  switch (ch) {
    case 0xFF: return 0x178;
    case 0x131: return U'I';
    case 0x17F: return U'S';
    case 0x3C2: return 0x3A3;  // final sigma
    default: break;
  }
  // A run's lower-case letters lie Delta above its upper ones, so each run is tested shifted by
  // Delta: 'a' lies between 'A'+32 and 'Z'+32 and maps back to 'A'.
  for (const TCaseRun& run : CaseRuns)
    if (InRun(ch, run.UpperFirst + run.Delta, run.UpperLast + run.Delta, run.Stride)) return ch - run.Delta;
  return ch;
}

std::string UpperCase(std::string_view s) { return MapCharacters(s, UpperChar); }
std::string LowerCase(std::string_view s) { return MapCharacters(s, LowerChar); }

// Compares lower-cased code points by number, with no locale; ill-formed bytes count as U+FFFD.
// When one text is a prefix of the other the shorter sorts first: "ab" against "ABC" answers -1.
int AnsiCompareText(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x = LowerChar(Utf8Decode(a, i));
    char32_t y = LowerChar(Utf8Decode(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

bool SameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

// An empty subText matches any text; text running out first answers false.
bool AnsiStartsText(std::string_view subText, std::string_view text) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < subText.size()) {
    if (j >= text.size()) return false;
    if (LowerChar(Utf8Decode(subText, i)) != LowerChar(Utf8Decode(text, j))) return false;
  }
  return true;
}

char32_t Utf8Decode(std::string_view s, std::size_t& pos) {
  bool valid = true;
  return DecodeOne(s, pos, valid);
}

// The leading ASCII run, mostly all of it, is written straight across.
std::string Utf8Encode(std::u32string_view text) {
  std::size_t ascii = 0;
  while (ascii < text.size() && text[ascii] < 0x80) ++ascii;
  std::string out(ascii, '\0');
  for (std::size_t i = 0; i < ascii; ++i) out[i] = static_cast<char>(text[i]);
  for (char32_t ch : text.substr(ascii)) Utf8Append(out, ch);
  return out;
}

void Utf8Append(std::string& out, char32_t ch) {
  // Surrogates and values past 0x10FFFF become U+FFFD, so the bytes written are well-formed.
  // 0x20AC takes the three-byte branch and gives E2 82 AC.
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Each ill-formed subpart counts as one code point.
std::size_t Utf8Length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); ++count) Utf8Decode(s, pos);
  return count;
}

// An index past the end gives s.size().
std::size_t Utf8Offset(std::string_view s, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos < s.size(); ++i) Utf8Decode(s, pos);
  return pos;
}

// start and count are in code points; a start past the end gives "".
std::string Utf8Copy(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t first = Utf8Offset(s, start);
  std::string_view rest = s.substr(first);
  return std::string(rest.substr(0, Utf8Offset(rest, count)));
}

bool Utf8IsValid(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    bool valid = true;
    DecodeOne(s, pos, valid);
    if (!valid) return false;
  }
  return true;
}

std::string Utf8Sanitize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // Each ill-formed subpart becomes the three bytes of U+FFFD, so the result can be longer than s.
  for (std::size_t pos = 0; pos < s.size();) Utf8Append(out, Utf8Decode(s, pos));
  return out;
}

std::string FormatArgs(std::string_view format, std::initializer_list<TFormatArg> args) {
  std::string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    std::size_t percent = format.find('%', i);
    // Copies the literal text up to the next '%', or all the rest when there is none.
    out.append(format.substr(i, percent == std::string_view::npos ? std::string_view::npos : percent - i));
    if (percent == std::string_view::npos) break;
    i = percent + 1;
    // "%%" writes one percent sign and uses no argument.
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    TDirective d;
    if (!ReadDirective(format, i, d)) throw EConvertError(QuoteFormat(format, percent, i));
    // An explicit index also moves the sequence on: "%1:s %s" uses argument 1, then 2.
    if (d.Index >= 0) next = d.Index;
    if (next >= args.size())
      throw EConvertError("No argument for format '" + std::string(format.substr(percent, i - percent)) + "'");
    std::string text;
    // "%-5s|" with "ab" gives "ab   |".
    if (!ArgumentText(args.begin()[next++], d, text)) throw EConvertError(QuoteFormat(format, percent, i));
    out += Justify(std::move(text), d);
  }
  return out;
}
