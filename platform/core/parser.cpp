/*
 * Tokenises form-description text, keeping one token ahead in FToken: the constructor reads the
 * first token, and each Next skips blanks, records the line, and dispatches on the first character
 * to read an identifier, number, string, hex block or single-character symbol. ExpectSymbol and
 * ExpectIdent check the current token and advance past it, raising EParserError otherwise. FLine
 * is counted as newlines are passed, so each token carries the line it starts on.
 */
#include "platform/core/parser.h"

#include <cctype>
#include <charconv>

#include "platform/core/exceptions.h"
#include "platform/core/ident.h"
#include "platform/core/text.h"

namespace {
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)); }
}  // namespace

TParser::TParser(std::string_view source) : FSource(source) { Next(); }

void TParser::Error(const std::string& message) const { throw EParserError(message); }

bool TParser::IsIdent(std::string_view ident) const {
  return FToken.Kind == TTokenKind::Ident && SameIdent(FToken.Text, ident);
}

void TParser::ExpectSymbol(char c) {
  if (!IsSymbol(c)) Error(std::string("'") + c + "' expected");
  Next();
}

std::string TParser::ExpectIdent() {
  if (FToken.Kind != TTokenKind::Ident) Error("Identifier expected");
  std::string ident = FToken.Text;
  Next();
  return ident;
}

void TParser::SkipBlanks() {
  while (FPos < FSource.size()) {
    char c = FSource[FPos];
    if (c == '\n') ++FLine;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
    ++FPos;
  }
}

void TParser::Next() {
  SkipBlanks();
  // Resetting clears the previous token's text and values; at the end of the source, this default
  // token is what remains.
  FToken = TToken();
  FToken.Line = FLine;
  if (FPos >= FSource.size()) return;
  char c = FSource[FPos];
  if (IsIdentStart(c)) return ReadIdent();
  // A leading '-' or '$' always starts a number, so a lone '-' is an error rather than a symbol.
  if (IsDigit(c) || c == '-' || c == '$') return ReadNumber();
  if (c == '\'' || c == '#') return ReadString();
  if (c == '{') return ReadHex();
  FToken.Kind = TTokenKind::Symbol;
  FToken.Text = std::string(1, c);
  ++FPos;
}

void TParser::ReadIdent() {
  size_t start = FPos;
  // A dot joins the identifier only when an identifier start follows it, so a dotted path such as
  // Form1.Button1 is one identifier, while a dot before a digit ends the identifier.
  while (FPos < FSource.size() && (IsIdentChar(FSource[FPos]) ||
                                   (FSource[FPos] == '.' && FPos + 1 < FSource.size() &&
                                    IsIdentStart(FSource[FPos + 1]))))
    ++FPos;
  FToken.Kind = TTokenKind::Ident;
  FToken.Text = std::string(FSource.substr(start, FPos - start));
}

void TParser::ReadNumber() {
  size_t start = FPos;
  bool negative = FSource[FPos] == '-';
  if (negative) ++FPos;
  if (FPos < FSource.size() && FSource[FPos] == '$') {
    size_t digits = ++FPos;
    while (FPos < FSource.size() && std::isxdigit(static_cast<unsigned char>(FSource[FPos]))) ++FPos;
    uint64_t value = 0;
    auto [p, ec] = std::from_chars(FSource.data() + digits, FSource.data() + FPos, value, 16);
    if (ec != std::errc() || FPos == digits) Error("Invalid hexadecimal number");
    // Hexadecimal is a bit pattern up to 64 bits; a negative one must have a
    // 64-bit value, and is negated without overflow.
    constexpr uint64_t kMostNegative = uint64_t(1) << 63;
    // Example: -$8000000000000000 is exactly 2^63 and becomes the smallest 64-bit value; anything
    // larger is rejected. Unsigned values above the signed maximum wrap, so $FFFFFFFFFFFFFFFF
    // reads as -1.
    if (negative && value > kMostNegative) Error("Invalid hexadecimal number");
    FToken.Kind = TTokenKind::Integer;
    FToken.Int = negative ? int64_t(0 - value) : int64_t(value);
    return;
  }
  bool isFloat = false;
  // The scan collects digits, dots, exponent letters and a sign directly after e or E; stold and
  // stoll decide what the text means, and their failures are reported as an invalid number.
  while (FPos < FSource.size()) {
    char c = FSource[FPos];
    if (IsDigit(c)) {
      ++FPos;
    } else if (c == '.' || c == 'e' || c == 'E' ||
               ((c == '+' || c == '-') && (FSource[FPos - 1] == 'e' || FSource[FPos - 1] == 'E'))) {
      isFloat = true;
      ++FPos;
    } else {
      break;
    }
  }
  std::string text(FSource.substr(start, FPos - start));
  if (text == "-") Error("Number expected");
  FToken.Text = text;
  try {
    if (isFloat) {
      FToken.Kind = TTokenKind::Float;
      FToken.Float = std::stold(text);
    } else {
      FToken.Kind = TTokenKind::Integer;
      FToken.Int = std::stoll(text);
    }
  } catch (const std::exception&) {
    Error("Invalid number " + text);
  }
}

// 'text' with '' for a quote, #nn for a character by code, + joining parts
// across lines.
void TParser::ReadString() {
  std::string value;
  for (;;) {
    if (FPos < FSource.size() && FSource[FPos] == '\'') {
      ++FPos;
      for (;;) {
        // A newline inside quotes is an error, so text can span lines only through '+'.
        if (FPos >= FSource.size() || FSource[FPos] == '\n') Error("Unterminated string");
        char c = FSource[FPos++];
        if (c == '\'') {
          if (FPos < FSource.size() && FSource[FPos] == '\'') {
            value += '\'';
            ++FPos;
            continue;
          }
          break;
        }
        value += c;
      }
    } else if (FPos < FSource.size() && FSource[FPos] == '#') {
      size_t digits = ++FPos;
      while (FPos < FSource.size() && IsDigit(FSource[FPos])) ++FPos;
      uint32_t code = 0;
      auto [p, ec] = std::from_chars(FSource.data() + digits, FSource.data() + FPos, code);
      // Codes above 0x10FFFF are rejected; the rest are appended as UTF-8.
      if (ec != std::errc() || FPos == digits || code > 0x10FFFF) Error("Invalid character code");
      Utf8Append(value, code);
    } else {
      break;
    }
    // Pieces that touch, such as 'a'#9'b', join with no '+' needed.
    if (FPos < FSource.size() && (FSource[FPos] == '\'' || FSource[FPos] == '#')) continue;
    // Blanks are skipped here only to look for '+'; when none follows, position and line go back
    // together so that Next counts those newlines once.
    size_t save = FPos;
    int saveLine = FLine;
    SkipBlanks();
    if (FPos < FSource.size() && FSource[FPos] == '+') {
      ++FPos;
      SkipBlanks();
      if (FPos < FSource.size() && (FSource[FPos] == '\'' || FSource[FPos] == '#')) continue;
      Error("String expected after '+'");
    }
    FPos = save;
    FLine = saveLine;
    break;
  }
  FToken.Kind = TTokenKind::String;
  FToken.Text = std::move(value);
}

void TParser::ReadHex() {
  // Blanks and newlines between digits are ignored, though newlines are still counted; Text holds
  // only the digits, whose count must be even.
  ++FPos;
  std::string digits;
  for (;;) {
    if (FPos >= FSource.size()) Error("Unterminated binary block");
    char c = FSource[FPos++];
    if (c == '}') break;
    if (c == '\n') ++FLine;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) Error("Invalid character in binary block");
    digits += c;
  }
  if (digits.size() % 2) Error("Odd number of digits in binary block");
  FToken.Kind = TTokenKind::HexData;
  FToken.Text = std::move(digits);
}
