#pragma once
// Text utilities. Strings are UTF-8; wherever a caller counts characters it
// counts code points. An invalid byte sequence (a maximal ill-formed subpart)
// counts as one character and reads as U+FFFD.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// A blank or control character: the bytes up to 32 that trimming removes.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The message of a failed conversion: 's' is not a valid <kind>.
std::string InvalidText(std::string_view s, const char* kind);

// Removes the blanks and control characters (bytes up to 32) at the ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Case mapping per character: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic; other characters stay as they are.
char32_t UpperChar(char32_t ch);
char32_t LowerChar(char32_t ch);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Case-insensitive comparison by code points: < 0, 0 or > 0.
int AnsiCompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Whether `text` begins with `subText`, ignoring case.
bool AnsiStartsText(std::string_view subText, std::string_view text);

// Reads the code point at `pos` and moves `pos` past it.
char32_t Utf8Decode(std::string_view s, std::size_t& pos);
void Utf8Append(std::string& out, char32_t ch);
std::string Utf8Encode(std::u32string_view text);
std::size_t Utf8Length(std::string_view s);
// The byte offset of code point `index` (0-based); the size for an index at
// or past the end.
std::size_t Utf8Offset(std::string_view s, std::size_t index);
// `count` code points from code point `start` (0-based), clipped to the text.
std::string Utf8Copy(std::string_view s, std::size_t start, std::size_t count);
bool Utf8IsValid(std::string_view s);
// The text with every invalid sequence replaced by U+FFFD.
std::string Utf8Sanitize(std::string_view s);

// One argument of Format: an integer, a floating-point number or a string.
class TFormatArg {
public:
  enum TKind { fkInteger, fkUnsigned, fkFloat, fkString };

  template <std::integral T>
    requires(!std::same_as<T, bool>)
  TFormatArg(T value) {
    if constexpr (std::is_unsigned_v<T>) {
      FKind = fkUnsigned;
      FInteger = static_cast<int64_t>(static_cast<uint64_t>(value));
    } else {
      FKind = fkInteger;
      FInteger = value;
    }
  }
  TFormatArg(bool) = delete;
  TFormatArg(double value) : FKind(fkFloat), FFloat(value) {}
  TFormatArg(long double value) : FKind(fkFloat), FFloat(value) {}
  TFormatArg(const char* value) : FKind(fkString), FString(value ? value : "") {}
  TFormatArg(std::string_view value) : FKind(fkString), FString(value) {}
  TFormatArg(const std::string& value) : FKind(fkString), FString(value) {}

  TKind Kind() const { return FKind; }
  int64_t Integer() const { return FInteger; }
  long double Float() const { return FFloat; }
  std::string_view String() const { return FString; }

private:
  TKind FKind;
  int64_t FInteger = 0;
  long double FFloat = 0;
  std::string_view FString;
};

// printf-like formatting as the class library does it:
// "%" [index ":"] ["-"] [width] ["." precision] type, with the types
// d (decimal; precision = minimum digits), u, x (upper-case hex), e, f, g, n
// (fixed with thousand separators), m (currency), s (precision = maximum
// characters) and "%%". Numbers use the current format settings. A missing
// or unsuitable argument raises EConvertError.
std::string FormatArgs(std::string_view format, std::initializer_list<TFormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatArgs(format, {TFormatArg(args)...});
}
