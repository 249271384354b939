#pragma once
// Tokens of a form description: identifiers (dotted), numbers, strings,
// and the symbols = : [ ] ( ) < > { } , . The position of every token is
// kept so that errors can say where they are.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/exceptions.h"

// A malformed token; the reader adds where it is.
DECLARE_EXCEPTION(EParserError, EReadError);

enum class TTokenKind { Eof, Ident, Integer, Float, String, Symbol, HexData };

struct TToken {
  TTokenKind Kind = TTokenKind::Eof;
  std::string Text;   // identifier, decoded string, symbol, or hex digits
  int64_t Int = 0;
  long double Float = 0;
  int Line = 1;
};

class TParser {
public:
  explicit TParser(std::string_view source);

  const TToken& Token() const { return FToken; }
  int Line() const { return FToken.Line; }
  // Moves to the next token; `{` starts a hex block that is read whole.
  void Next();
  bool IsSymbol(char c) const { return FToken.Kind == TTokenKind::Symbol && FToken.Text[0] == c; }
  bool IsIdent(std::string_view ident) const;
  // Raise EParserError when the current token is not what is expected.
  void ExpectSymbol(char c);
  std::string ExpectIdent();

  [[noreturn]] void Error(const std::string& message) const;

private:
  void SkipBlanks();
  void ReadIdent();
  void ReadNumber();
  void ReadString();
  void ReadHex();

  std::string_view FSource;
  size_t FPos = 0;
  int FLine = 1;
  TToken FToken;
};
