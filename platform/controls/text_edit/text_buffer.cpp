/*
 * Holds the text as UTF-32 code points and gives the rules for positions that the rest of the
 * editor builds on. Normalize turns incoming UTF-8 into characters with this buffer's break form.
 * Snap and the Next/Previous pair keep positions from landing inside a CR LF pair. KindAt sorts
 * characters into word, blank, break and other runs, which the word movement and the double-click
 * selection scan.
 */
#include "platform/controls/text_edit/text_buffer.h"

#include <algorithm>

#include "platform/core/text.h"

bool IsLineBreakChar(char32_t Char) { return Char == U'\r' || Char == U'\n'; }

std::u32string_view FirstLine(std::u32string_view Chars) {
  std::size_t end = 0;
  while (end < Chars.size() && !IsLineBreakChar(Chars[end])) ++end;
  return Chars.substr(0, end);
}

std::string TTextBuffer::Utf8(std::size_t Start, std::size_t Count) const {
  // A Start at or past the end gives an empty string; a Count that reaches past the end is cut off
  // by substr.
  return Start < FChars.size() ? Utf8Encode(std::u32string_view(FChars).substr(Start, Count)) : std::string();
}

std::u32string TTextBuffer::Normalize(std::string_view Text) const {
  std::u32string out;
  out.reserve(Text.size());
  std::size_t pos = 0;
  while (pos < Text.size()) {
    char32_t c = Utf8Decode(Text, pos);
    if (c == U'\n' || c == U'\r') {
      // A CR directly followed by LF is one break: the LF is skipped, so "a\r\nb" yields one break
      // in the buffer's style, not two.
      if (c == U'\r' && pos < Text.size() && Text[pos] == '\n') ++pos;
      out += FStyle == TLineBreakStyle::CR ? U"\r" : U"\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

void TTextBuffer::Replace(std::size_t Start, std::size_t Count, std::u32string_view Chars) {
  FChars.replace(Start, Count, Chars);
}

std::size_t TTextBuffer::Snap(std::size_t Pos) const {
  Pos = std::min(Pos, FChars.size());
  // Example: in "a\r\nb" position 2 lies between the CR and the LF, so it becomes 1.
  if (Pos > 0 && Pos < FChars.size() && FChars[Pos - 1] == U'\r' && FChars[Pos] == U'\n') --Pos;
  return Pos;
}

std::size_t TTextBuffer::BreakLengthAt(std::size_t Pos) const {
  if (Pos >= FChars.size() || !IsLineBreakChar(FChars[Pos])) return 0;
  // A lone CR or a lone LF counts 1.
  return Pos + 1 < FChars.size() && FChars[Pos] == U'\r' && FChars[Pos + 1] == U'\n' ? 2 : 1;
}

std::size_t TTextBuffer::NextPosition(std::size_t Pos) const {
  if (Pos >= FChars.size()) return FChars.size();
  return Pos + std::max<std::size_t>(1, BreakLengthAt(Pos));
}

std::size_t TTextBuffer::PreviousPosition(std::size_t Pos) const {
  if (Pos == 0) return 0;
  // From just after a CR LF, Pos - 1 lands between the pair and Snap moves it back to the CR, so
  // one step crosses the whole break.
  return Snap(Pos - 1);
}

TTextBuffer::TCharKind TTextBuffer::KindAt(std::size_t Pos) const {
  // Precondition: Pos < Length(); nothing here checks bounds.
  char32_t c = FChars[Pos];
  if (IsLineBreakChar(c)) return TCharKind::Break;
  if (c == U' ' || c == U'\t' || c == 0xA0) return TCharKind::Blank;
  bool asciiWord = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_';
  if (asciiWord || (c >= 0xC0 && c != 0xD7 && c != 0xF7)) return TCharKind::Word;
  return TCharKind::Other;
}

std::size_t TTextBuffer::PreviousWordStart(std::size_t Pos) const {
  Pos = Snap(Pos);
  if (Pos == 0) return 0;
  std::size_t p = PreviousPosition(Pos);
  // A break just before the caret is a stop of its own; the result is where that break starts.
  if (KindAt(p) == TCharKind::Break) return p;
  while (p > 0 && KindAt(p) == TCharKind::Blank) --p;
  // The blanks led back to a break, so the word start is just after it: in CR style "x\r  " with
  // the caret at 4, the result is 2.
  if (KindAt(p) == TCharKind::Break) return p + 1;
  TCharKind kind = KindAt(p);
  while (p > 0 && KindAt(p - 1) == kind) --p;
  // Example "ab  cd": caret 6 gives 4, and caret 4 gives 0.
  return p;
}

std::size_t TTextBuffer::NextWordStart(std::size_t Pos) const {
  Pos = Snap(Pos);
  if (Pos >= FChars.size()) return FChars.size();
  // On a break, the move only steps over that break.
  if (KindAt(Pos) == TCharKind::Break) return NextPosition(Pos);
  TCharKind kind = KindAt(Pos);
  std::size_t p = Pos;
  // From a word or other run, the run is skipped and then the blanks after it; from blanks, only
  // the blanks are skipped. Example "ab  cd" from 0 gives 4.
  if (kind != TCharKind::Blank)
    while (p < FChars.size() && KindAt(p) == kind) ++p;
  while (p < FChars.size() && KindAt(p) == TCharKind::Blank) ++p;
  return p;
}

void TTextBuffer::WordAt(std::size_t Pos, std::size_t& Start, std::size_t& End) const {
  Pos = Snap(Pos);
  if (Pos >= FChars.size() || KindAt(Pos) == TCharKind::Break) {
    // At the end or on a break, the run before is used if one exists, so a double click past a
    // line's last character selects that line's last run.
    if (Pos > 0 && KindAt(PreviousPosition(Pos)) != TCharKind::Break) Pos = PreviousPosition(Pos);
    else {
      // Otherwise, at the start of the text or right after another break, the range is empty.
      Start = End = Pos;
      return;
    }
  }
  TCharKind kind = KindAt(Pos);
  Start = End = Pos;
  while (Start > 0 && KindAt(Start - 1) == kind) --Start;
  while (End < FChars.size() && KindAt(End) == kind) ++End;
}
