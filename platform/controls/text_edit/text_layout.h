#pragma once
// Lines of a text-edit window: the text cut at its breaks and, with word
// wrap, at the last blank that fits the width (a word wider than the line
// is cut where it overflows). Widths come from a measurer, so layout with
// the graphics library's measurer matches what is drawn. An edit relays
// out only the paragraphs it touched; the lines after them move.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/controls/text_edit/text_buffer.h"

class TTextMeasurer {
public:
  virtual ~TTextMeasurer() = default;
  virtual int CharWidth(char32_t Char) = 0;
  virtual int LineHeight() = 0;
};

struct TLayoutLine {
  std::size_t Start = 0;
  std::size_t Length = 0;       // without the break
  std::size_t BreakLength = 0;  // 0 for a wrapped line and the last line
  int Width = 0;
  std::size_t End() const { return Start + Length; }
  std::size_t Next() const { return Start + Length + BreakLength; }
};

struct TLayoutOptions {
  bool WordWrap = false;
  int WrapWidth = 0;  // lines wrap only when this is positive
  // Shown in place of every character but the breaks.
  char32_t PasswordChar = 0;
};

class TTextLayout {
public:
  TTextLayout(const TTextBuffer& Buffer, TTextMeasurer& Measurer) : FBuffer(Buffer), FMeasurer(&Measurer) {}

  void SetMeasurer(TTextMeasurer& Measurer) {
    FMeasurer = &Measurer;
    FMeasuredLine = -1;
  }
  const TLayoutOptions& Options() const { return FOptions; }
  void SetOptions(const TLayoutOptions& Options) {
    FOptions = Options;
    FMeasuredLine = -1;
  }
  // Lays out the whole text again (after a font or width change).
  void Rebuild();
  // Follows a replacement in the buffer.
  void Update(std::size_t Start, std::size_t Removed, std::size_t Inserted);

  int LineCount() const { return int(FLines.size()); }
  const TLayoutLine& Line(int Index) const { return FLines[std::size_t(Index)]; }
  int LineFromChar(std::size_t Pos) const;
  int LineHeight() const { return FMeasurer->LineHeight(); }
  int MaxLineWidth() const;

  // X of a position from the start of its line, and the position nearest to
  // an X on a line.
  int XOfChar(std::size_t Pos) const;
  int XInLine(int Line, std::size_t Pos) const;
  std::size_t CharAtX(int Line, int X) const;
  // The advance of the character at Pos when it starts at X (tabs depend on X).
  int Advance(std::size_t Pos, int X) const;
  // The characters of a line whose cells reach into [Left, Right), X from
  // the line's start: a paint clipped there draws no other.
  std::pair<std::size_t, std::size_t> CharsWithin(int Line, int Left, int Right) const;

private:
  // Lays out the paragraphs from Start (a paragraph start) until End (a
  // paragraph end) into Out; TextEnd adds the empty line after a final break.
  void LayoutParagraphs(std::size_t Start, std::size_t End, bool TextEnd, std::vector<TLayoutLine>& Out) const;
  std::size_t LayoutParagraph(std::size_t Start, std::vector<TLayoutLine>& Out) const;
  std::size_t WrapPoint(std::size_t Start, std::size_t Overflow) const;
  int ParagraphStartLine(int Line) const;
  int ParagraphEndLine(int Line) const;
  int MeasureRange(std::size_t Start, std::size_t End) const;
  // The X of each position of a line, its end included.
  const std::vector<int>& LineX(int Line) const;
  int TabStopWidth() const;

  const TTextBuffer& FBuffer;
  TTextMeasurer* FMeasurer;
  TLayoutOptions FOptions;
  std::vector<TLayoutLine> FLines{TLayoutLine{}};
  mutable int FMaxWidth = -1;  // -1: to be computed
  // LineX of the line asked last (-1: none), so that the positions asked
  // while a line is painted and its caret placed are measured once.
  mutable int FMeasuredLine = -1;
  mutable std::vector<int> FLineX;
};
