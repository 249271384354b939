#pragma once
// The characters of a text-edit window, one code point per position. Line
// breaks are stored in the window's own form: one CR (the rich-edit
// flavour) or CR LF (the edit flavour), so a break counts one or two
// positions, as it does in the text the window hands out. Text coming in
// may break lines with CR, LF or CR LF and may hold invalid UTF-8, which
// becomes U+FFFD. No position lies inside a CR LF pair.

#include <cstddef>
#include <string>
#include <string_view>

enum class TLineBreakStyle { CR, CRLF };

class TTextBuffer {
public:
  explicit TTextBuffer(TLineBreakStyle Style) : FStyle(Style) {}

  TLineBreakStyle BreakStyle() const { return FStyle; }
  const std::u32string& Chars() const { return FChars; }
  std::size_t Length() const { return FChars.size(); }
  char32_t At(std::size_t Pos) const { return FChars[Pos]; }

  std::string Utf8() const { return Utf8(0, FChars.size()); }
  std::string Utf8(std::size_t Start, std::size_t Count) const;
  // Incoming UTF-8 as characters of this buffer, breaks in its form.
  std::u32string Normalize(std::string_view Text) const;

  void Replace(std::size_t Start, std::size_t Count, std::u32string_view Chars);

  // Positions: clamped to the text, moved off the middle of a CR LF pair.
  std::size_t Snap(std::size_t Pos) const;
  // The length of the break starting at Pos, 0 when none does.
  std::size_t BreakLengthAt(std::size_t Pos) const;
  std::size_t NextPosition(std::size_t Pos) const;
  std::size_t PreviousPosition(std::size_t Pos) const;

  // Word movement as Ctrl+Left and Ctrl+Right do it: to the start of the
  // word before, or the start of the next word (a break stops both).
  std::size_t PreviousWordStart(std::size_t Pos) const;
  std::size_t NextWordStart(std::size_t Pos) const;
  // The run of one kind (word, blanks, other) around Pos, for double clicks.
  void WordAt(std::size_t Pos, std::size_t& Start, std::size_t& End) const;

private:
  enum class TCharKind { Word, Blank, Break, Other };
  TCharKind KindAt(std::size_t Pos) const;

  TLineBreakStyle FStyle;
  std::u32string FChars;
};

bool IsLineBreakChar(char32_t Char);
// The first line of a text: everything before its first break.
std::u32string_view FirstLine(std::u32string_view Chars);
