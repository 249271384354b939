// Unit qvEditor.
#include "editors/text/edit_mask.h"

#include <algorithm>

#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "platform/gfx/font_face.h"

const char* const MaskInvalidInputText = "Invalid input value.  Use escape key to abandon changes";

namespace {

// Only a ';' this close to the end separates the fields.
constexpr std::size_t FieldSeparatorReach = 4;

bool IsDigit(char32_t Ch) { return Ch >= U'0' && Ch <= U'9'; }

// Letters are the characters that have a case, plus the large scripts
// without one.
bool IsLetter(char32_t Ch) {
  // ASCII letters are settled here without a case lookup; any other ASCII character is no letter.
  if ((Ch >= U'a' && Ch <= U'z') || (Ch >= U'A' && Ch <= U'Z')) return true;
  if (Ch < 0x80) return false;
  if (UpperChar(Ch) != Ch || LowerChar(Ch) != Ch) return true;
  return (Ch >= 0x05D0 && Ch <= 0x05EA) || (Ch >= 0x0620 && Ch <= 0x064A) ||
         (Ch >= 0x3041 && Ch <= 0x30FF) || (Ch >= 0x3400 && Ch <= 0x9FFF) ||
         (Ch >= 0xAC00 && Ch <= 0xD7A3);
}

// Whether Ch may stand in a position of this kind; a literal position takes no typed character.
bool KindAccepts(TqvMaskKind Kind, char32_t Ch) {
  switch (Kind) {
    case TqvMaskKind::Letter: return IsLetter(Ch);
    case TqvMaskKind::LetterOrDigit: return IsLetter(Ch) || IsDigit(Ch);
    case TqvMaskKind::AnyChar: return Ch >= U' ';
    case TqvMaskKind::Digit: return IsDigit(Ch);
    case TqvMaskKind::DigitOrSign: return IsDigit(Ch) || Ch == U' ' || Ch == U'+' || Ch == U'-';
    case TqvMaskKind::Literal: return false;
  }
  return false;
}

char32_t InCase(TqvMaskCase Case, char32_t Ch) {
  if (Case == TqvMaskCase::Upper) return UpperChar(Ch);
  if (Case == TqvMaskCase::Lower) return LowerChar(Ch);
  return Ch;
}

// The input kind a mask character stands for, and whether it is required; any other character
// yields nothing and becomes a literal.
std::optional<TqvMaskPosition> InputPosition(char32_t Ch) {
  switch (Ch) {
    case U'L': return TqvMaskPosition{TqvMaskKind::Letter, true};
    case U'l': return TqvMaskPosition{TqvMaskKind::Letter, false};
    case U'A': return TqvMaskPosition{TqvMaskKind::LetterOrDigit, true};
    case U'a': return TqvMaskPosition{TqvMaskKind::LetterOrDigit, false};
    case U'C': return TqvMaskPosition{TqvMaskKind::AnyChar, true};
    case U'c': return TqvMaskPosition{TqvMaskKind::AnyChar, false};
    case U'0': return TqvMaskPosition{TqvMaskKind::Digit, true};
    case U'9': return TqvMaskPosition{TqvMaskKind::Digit, false};
    case U'#': return TqvMaskPosition{TqvMaskKind::DigitOrSign, false};
    default: return std::nullopt;
  }
}

char32_t LiteralOf(char32_t Ch) {
  // The separator is one byte, widened through unsigned char so a byte above 127 gives a positive
  // code point.
  if (Ch == U':') return static_cast<unsigned char>(FormatSettings().TimeSeparator);
  if (Ch == U'/') return static_cast<unsigned char>(FormatSettings().DateSeparator);
  return Ch;
}

// The index of the field separator, or the mask's length when it has none.
std::size_t FieldSeparator(std::u32string_view Mask) {
  // For "00-00;1;_" (9 long) reach is 5 and the ';' at 5 qualifies; in "a;b;cdef" (8 long, reach
  // 4) neither ';' does, so both stay literals.
  std::size_t reach = Mask.size() > FieldSeparatorReach ? Mask.size() - FieldSeparatorReach : 0;
  for (std::size_t i = 0; i < Mask.size(); ++i) {
    if (Mask[i] == U'\\') {
      ++i;
    } else if (Mask[i] == U';' && i >= reach) {
      return i;
    }
  }
  return Mask.size();
}

}  // namespace

std::u32string Utf8ToCodePoints(std::string_view Text) { return DecodeUtf8(Text); }

std::string CodePointsToUtf8(std::u32string_view Text) { return Utf8Encode(Text); }

// Decoding first makes each mask character one position; "00-00;1;_" gives the mask "00-00" and
// the fields "1;_".
TqvEditMask::TqvEditMask(std::string_view EditMask) {
  std::u32string text = Utf8ToCodePoints(EditMask);
  std::size_t separator = FieldSeparator(text);
  ReadMask(std::u32string_view(text).substr(0, separator));
  if (separator < text.size()) ReadFields(std::u32string_view(text).substr(separator + 1));
}

void TqvEditMask::ReadFields(std::u32string_view Fields) {
  // An empty save field keeps the default; any first character other than '0' saves the literals.
  if (!Fields.empty() && Fields[0] != U';') FSavesLiterals = Fields[0] != U'0';
  std::size_t next = Fields.find(U';');
  // Only the one character after the next ';' becomes the blank: "0;*" gives no literals and '*',
  // while "0;" keeps '_'.
  if (next != std::u32string_view::npos && next + 1 < Fields.size()) FBlank = Fields[next + 1];
}

// Directives set the case and fill direction for all later positions; '!' cannot be switched off
// again.
void TqvEditMask::ReadMask(std::u32string_view Mask) {
  TqvMaskCase caseNow = TqvMaskCase::None;
  bool reverse = false;
  for (std::size_t i = 0; i < Mask.size(); ++i) {
    char32_t ch = Mask[i];
    TqvMaskPosition position;
    if (ch == U'!') {
      reverse = true;
      continue;
    }
    if (ch == U'>') {
      caseNow = TqvMaskCase::Upper;
      continue;
    }
    if (ch == U'<') {
      bool noCase = i + 1 < Mask.size() && Mask[i + 1] == U'>';
      caseNow = noCase ? TqvMaskCase::None : TqvMaskCase::Lower;
      i += noCase ? 1 : 0;
      continue;
    }
    if (ch == U'\\') {
      if (++i == Mask.size()) break;
      // The escaped character is taken as it is, without the separator mapping, so "\/" is a
      // literal slash.
      position.Literal = Mask[i];
    } else if (auto input = InputPosition(ch)) {
      position = *input;
    } else {
      position.Literal = LiteralOf(ch);
    }
    position.Case = caseNow;
    position.ReverseFill = reverse;
    FPositions.push_back(position);
  }
}

bool TqvEditMask::IsInput(int Pos) const {
  return Pos >= 0 && Pos < Length() && FPositions[Pos].Kind != TqvMaskKind::Literal;
}

int TqvEditMask::NextInput(int Pos) const {
  for (int i = std::max(Pos, 0); i < Length(); ++i)
    if (IsInput(i)) return i;
  return Length();
}

int TqvEditMask::PreviousInput(int Pos) const {
  for (int i = std::min(Pos, Length()) - 1; i >= 0; --i)
    if (IsInput(i)) return i;
  return -1;
}

int TqvEditMask::LiteralAfter(int Pos, char32_t Ch) const {
  for (int i = std::max(Pos + 1, 0); i < Length(); ++i)
    if (!IsInput(i) && FPositions[i].Literal == Ch) return i;
  return -1;
}

std::optional<char32_t> TqvEditMask::Accept(int Pos, char32_t Ch) const {
  if (!IsInput(Pos) || !KindAccepts(FPositions[Pos].Kind, Ch)) return std::nullopt;
  return InCase(FPositions[Pos].Case, Ch);
}

// Only the case is applied; the character is not checked against the position's kind, and a space
// always becomes the blank.
char32_t TqvEditMask::Placed(int Pos, char32_t Ch) const {
  return Ch == U' ' ? FBlank : InCase(FPositions[Pos].Case, Ch);
}

std::u32string TqvEditMask::BlankText() const {
  std::u32string text;
  for (const TqvMaskPosition& position : FPositions)
    text.push_back(position.Kind == TqvMaskKind::Literal ? position.Literal : FBlank);
  return text;
}

std::u32string TqvEditMask::Format(std::u32string_view Value) const {
  return FSavesLiterals ? FormatWithLiterals(Value) : FormatInputsOnly(Value);
}

std::u32string TqvEditMask::PadLiteralText(std::u32string_view Text) const { return FormatWithLiterals(Text); }

// The value's characters go into the input positions in order; under '!'
// the last one goes into the last position, and what does not fit is the
// value's start.
std::u32string TqvEditMask::FormatInputsOnly(std::u32string_view Value) const {
  std::u32string text = BlankText();
  std::vector<int> inputs;
  for (int i = 0; i < Length(); ++i)
    if (IsInput(i)) inputs.push_back(i);
  std::size_t count = std::min(Value.size(), inputs.size());
  // The direction comes from the last input position, so a '!' anywhere before it right-aligns the
  // whole value.
  bool fromRight = !inputs.empty() && FPositions[inputs.back()].ReverseFill;
  // For mask "!999" and value "7": count 1, firstInput 2, firstChar 0, giving "__7"; value "12345"
  // gives count 3, firstChar 2 and "345".
  std::size_t firstInput = fromRight ? inputs.size() - count : 0;
  std::size_t firstChar = fromRight ? Value.size() - count : 0;
  for (std::size_t k = 0; k < count; ++k) {
    int pos = inputs[firstInput + k];
    text[pos] = Placed(pos, Value[firstChar + k]);
  }
  return text;
}

int TqvEditMask::FieldEnd(int Start) const {
  int end = Start;
  while (IsInput(end)) ++end;
  return end;
}

// Each run of input positions takes the value's characters up to the
// literal that follows it in the mask (or as many as it holds when the
// value lacks that literal), padded with blanks: after them, or before them
// under '!'. A literal of the value is passed over where the mask has it.
std::u32string TqvEditMask::FormatWithLiterals(std::u32string_view Value) const {
  std::u32string text = BlankText();
  std::size_t next = 0;
  for (int pos = 0; pos < Length();) {
    if (!IsInput(pos)) {
      // The value's literal is consumed only when it stands next; otherwise that character is left
      // for the following run.
      if (next < Value.size() && Value[next] == FPositions[pos].Literal) ++next;
      ++pos;
      continue;
    }
    int end = FieldEnd(pos);
    std::size_t width = end - pos;
    std::size_t stop = end < Length() ? Value.find(FPositions[end].Literal, next) : std::u32string_view::npos;
    std::u32string_view field =
        stop == std::u32string_view::npos ? Value.substr(std::min(next, Value.size()), width) : Value.substr(next, stop - next);
    // With a literal found, next jumps to it, so characters cut off below are dropped, not carried
    // into the next run.
    next = stop == std::u32string_view::npos ? next + field.size() : stop;
    bool fromRight = FPositions[end - 1].ReverseFill;
    if (field.size() > width) field = fromRight ? field.substr(field.size() - width) : field.substr(0, width);
    int first = fromRight ? end - static_cast<int>(field.size()) : pos;
    for (std::size_t k = 0; k < field.size(); ++k) text[first + k] = Placed(first + static_cast<int>(k), field[k]);
    pos = end;
  }
  return text;
}

std::u32string TqvEditMask::Unformat(std::u32string_view EditText) const { return Unformat(EditText, FSavesLiterals); }

// A literal position gives the mask's literal, whatever the text holds
// there. Under '!' the leading blanks are no part of the value, as it is
// filled from the right: each field's with the literals, the whole value's
// without them (Format places it so).
std::u32string TqvEditMask::Unformat(std::u32string_view EditText, bool WithLiterals) const {
  std::u32string value;
  // fieldStart marks that no input character of the current field has been kept yet; only with
  // literals does a literal begin a new field.
  bool fieldStart = true;
  for (int i = 0; i < Length(); ++i) {
    if (!IsInput(i)) {
      if (WithLiterals) value.push_back(FPositions[i].Literal);
      fieldStart = fieldStart || WithLiterals;
      continue;
    }
    // Text shorter than the mask reads as blanks in the missing positions.
    char32_t ch = static_cast<std::size_t>(i) < EditText.size() ? EditText[i] : FBlank;
    // Mask "!99-99", text "_1-_3": with literals both leading blanks are dropped, giving "1-3";
    // without them only the first is, giving "1 3".
    if (ch == FBlank && fieldStart && FPositions[i].ReverseFill) continue;
    fieldStart = false;
    value.push_back(ch == FBlank ? U' ' : ch);
  }
  return value;
}

int TqvEditMask::FirstMissingInput(std::u32string_view EditText, bool IgnoreBlank) const {
  for (int i = 0; i < Length(); ++i) {
    const TqvMaskPosition& position = FPositions[i];
    if (!IsInput(i) || !position.Required) continue;
    char32_t ch = static_cast<std::size_t>(i) < EditText.size() ? EditText[i] : FBlank;
    // With IgnoreBlank a blank passes, but a space still counts as missing except at an
    // any-character position.
    bool blank = ch == FBlank && !IgnoreBlank;
    bool space = ch == U' ' && position.Kind != TqvMaskKind::AnyChar;
    if (blank || space) return i;
  }
  return -1;
}
