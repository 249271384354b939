#pragma once
// An edit mask read into its positions: the mask editor's own copy of the
// class library's edit-mask rules. Every position is one code point of the
// edit text, literal or input; directives take no position.
//
// Mask text: "mask[;save-literals[;blank]]", the ';' recognised only within
// the last four characters (so a ';' further left is a literal). A save field
// "0" leaves the literals out of the value; the blank character defaults to
// '_'. Directives: '!' fills optional positions from the right, '>' upper
// case, '<' lower case, "<>" no case, '\' makes the next character a literal.
// Input kinds: L/l letter, A/a letter or digit, C/c any character, 0/9 digit,
// '#' digit, space, '+' or '-' (upper case letters are required positions).
// ':' and '/' stand for the locale's time and date separators.
// Unit qvEditor.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TqvMaskKind : uint8_t { Literal, Letter, LetterOrDigit, AnyChar, Digit, DigitOrSign };
enum class TqvMaskCase : uint8_t { None, Upper, Lower };

struct TqvMaskPosition {
  TqvMaskKind Kind = TqvMaskKind::Literal;
  bool Required = false;
  TqvMaskCase Case = TqvMaskCase::None;
  bool ReverseFill = false;
  char32_t Literal = 0;
};

// The text "Invalid input value.  Use escape key to abandon changes".
extern const char* const MaskInvalidInputText;

class TqvEditMask {
public:
  TqvEditMask() = default;
  explicit TqvEditMask(std::string_view EditMask);

  // Input positions plus literals.
  int Length() const { return static_cast<int>(FPositions.size()); }
  bool SavesLiterals() const { return FSavesLiterals; }
  char32_t Blank() const { return FBlank; }
  const TqvMaskPosition& At(int Pos) const { return FPositions[Pos]; }
  bool IsInput(int Pos) const;

  // The first input position at or after Pos (Length() when none), the last
  // one before Pos (-1 when none).
  int NextInput(int Pos) const;
  int PreviousInput(int Pos) const;
  // The first literal Ch after Pos, or -1.
  int LiteralAfter(int Pos, char32_t Ch) const;

  // Ch as it stands at Pos (case converted), or nothing when Pos refuses it.
  std::optional<char32_t> Accept(int Pos, char32_t Ch) const;

  // Every input position blank.
  std::u32string BlankText() const;
  // A value put into the mask: holding the literals when the mask saves them,
  // else only the input characters. A space becomes the blank, as the
  // value shows a blank as a space.
  std::u32string Format(std::u32string_view Value) const;
  // Text that holds the literals, whatever the save field says, put into
  // the mask again: how an edit text of the wrong length is repaired.
  std::u32string PadLiteralText(std::u32string_view Text) const;
  // The value of an edit text: blanks become spaces, except the leading ones
  // under '!', which are dropped; literals only when the mask saves them.
  std::u32string Unformat(std::u32string_view EditText) const;
  // The same with the literals or without them, whatever the mask saves.
  std::u32string Unformat(std::u32string_view EditText, bool WithLiterals) const;

  // The first required position that holds a blank (unless IgnoreBlank) or
  // a space where spaces are not allowed; -1 when every one is filled.
  int FirstMissingInput(std::u32string_view EditText, bool IgnoreBlank) const;

private:
  std::vector<TqvMaskPosition> FPositions;
  bool FSavesLiterals = true;
  char32_t FBlank = U'_';

  void ReadFields(std::u32string_view Fields);
  void ReadMask(std::u32string_view Mask);
  char32_t Placed(int Pos, char32_t Ch) const;
  std::u32string FormatInputsOnly(std::u32string_view Value) const;
  std::u32string FormatWithLiterals(std::u32string_view Value) const;
  int FieldEnd(int Start) const;
};

std::u32string Utf8ToCodePoints(std::string_view Text);
std::string CodePointsToUtf8(std::u32string_view Text);
