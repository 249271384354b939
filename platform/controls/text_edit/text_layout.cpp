/*
 * Cuts the buffer's text into lines at its breaks and, with word wrap, at blanks, then answers
 * line, X and position queries from them. Update relays out only the paragraphs a replacement
 * touched and shifts the starts of later lines. X values sum Advance along a line, with tabs
 * depending on their X. The widest width and one line's X table are cached and reset by every
 * layout change.
 */
#include "platform/controls/text_edit/text_layout.h"

#include <algorithm>

namespace {
bool IsBlank(char32_t Char) { return Char == U' ' || Char == U'\t'; }
}  // namespace

void TTextLayout::Rebuild() {
  FLines.clear();
  LayoutParagraphs(0, FBuffer.Length(), true, FLines);
  FMaxWidth = -1;
  FMeasuredLine = -1;
}

void TTextLayout::Update(std::size_t Start, std::size_t Removed, std::size_t Inserted) {
  // Widened to whole paragraphs of the old layout, since a replacement can move wrap points
  // anywhere in its paragraph.
  int first = ParagraphStartLine(LineFromChar(Start));
  int last = ParagraphEndLine(LineFromChar(Start + Removed));
  std::size_t oldEnd = Line(last).Next();
  std::size_t newEnd = oldEnd - Removed + Inserted;
  std::vector<TLayoutLine> lines;
  // TextEnd only when the span reaches the last line, so the empty line after a final break is
  // added back there alone.
  LayoutParagraphs(Line(first).Start, newEnd, last + 1 == LineCount(), lines);
  // Uses old indexes, so it must run before the erase and insert.
  for (std::size_t i = std::size_t(last) + 1; i < FLines.size(); ++i) FLines[i].Start = FLines[i].Start - Removed + Inserted;
  FLines.erase(FLines.begin() + first, FLines.begin() + last + 1);
  FLines.insert(FLines.begin() + first, lines.begin(), lines.end());
  FMaxWidth = -1;
  FMeasuredLine = -1;
}

int TTextLayout::LineFromChar(std::size_t Pos) const {
  auto after = std::upper_bound(FLines.begin(), FLines.end(), Pos,
                                [](std::size_t P, const TLayoutLine& L) { return P < L.Start; });
  return std::max(0, int(after - FLines.begin()) - 1);
}

int TTextLayout::MaxLineWidth() const {
  if (FMaxWidth < 0) {
    FMaxWidth = 0;
    for (const TLayoutLine& line : FLines) FMaxWidth = std::max(FMaxWidth, line.Width);
  }
  return FMaxWidth;
}

int TTextLayout::XOfChar(std::size_t Pos) const { return XInLine(LineFromChar(Pos), Pos); }

int TTextLayout::XInLine(int Index, std::size_t Pos) const {
  const TLayoutLine& line = Line(Index);
  return LineX(Index)[std::clamp(Pos, line.Start, line.End()) - line.Start];
}

const std::vector<int>& TTextLayout::LineX(int Index) const {
  if (FMeasuredLine == Index) return FLineX;
  const TLayoutLine& line = Line(Index);
  // Entry k is the X of Start + k, one more entry than characters, so the line's end has an X too.
  FLineX.assign(1, 0);
  int x = 0;
  for (std::size_t pos = line.Start; pos < line.End(); ++pos) FLineX.push_back(x += Advance(pos, x));
  FMeasuredLine = Index;
  return FLineX;
}

// A wrapped line ends before its last character, or the caret would show
// on the next line.
std::size_t TTextLayout::CharAtX(int Index, int X) const {
  const TLayoutLine& line = Line(Index);
  bool wrapped = line.BreakLength == 0 && Index + 1 < LineCount() && line.Length > 0;
  std::size_t end = wrapped ? line.End() - 1 : line.End();
  int x = 0;
  for (std::size_t pos = line.Start; pos < end; ++pos) {
    int advance = Advance(pos, x);
    // Rounds to the nearer edge: with 10-pixel characters, X 4 gives the first position and X 5
    // the second.
    if (X < x + advance / 2) return pos;
    x += advance;
  }
  return end;
}

int TTextLayout::Advance(std::size_t Pos, int X) const {
  char32_t c = FBuffer.At(Pos);
  if (FOptions.PasswordChar) return FMeasurer->CharWidth(FOptions.PasswordChar);
  // A tab reaches the next stop: with stops every 64 pixels, a tab at X 20 is 44 wide.
  if (c == U'\t') return TabStopWidth() - X % TabStopWidth();
  return FMeasurer->CharWidth(c);
}

// A cell [X(i), X(i + 1)) reaches into [Left, Right) when it ends after Left
// and starts before Right.
std::pair<std::size_t, std::size_t> TTextLayout::CharsWithin(int Index, int Left, int Right) const {
  const std::vector<int>& xs = LineX(Index);
  // With X values 0, 10, 20, 30, Left 15 and Right 25 give the half-open range of characters 1 to
  // 3, cells [10,20) and [20,30).
  std::size_t first = std::size_t(std::upper_bound(xs.begin() + 1, xs.end(), Left) - xs.begin()) - 1;
  std::size_t last = std::size_t(std::lower_bound(xs.begin() + first, xs.end() - 1, Right) - xs.begin());
  std::size_t start = Line(Index).Start;
  return {start + first, start + std::max(first, last)};
}

void TTextLayout::LayoutParagraphs(std::size_t Start, std::size_t End, bool TextEnd,
                                   std::vector<TLayoutLine>& Out) const {
  std::size_t pos = Start;
  // The do loop lays out at least one paragraph, so emptied text still gets a line.
  do {
    pos = LayoutParagraph(pos, Out);
  } while (pos < End);
  if (TextEnd && Out.back().BreakLength > 0) Out.push_back({FBuffer.Length(), 0, 0, 0});
}

// Blanks may hang past the width; the next other character wraps.
std::size_t TTextLayout::LayoutParagraph(std::size_t Start, std::vector<TLayoutLine>& Out) const {
  bool wrap = FOptions.WordWrap && FOptions.WrapWidth > 0;
  std::size_t pos = Start, lineStart = Start, length = FBuffer.Length();
  int x = 0;
  while (pos < length && !IsLineBreakChar(FBuffer.At(pos))) {
    int advance = Advance(pos, x);
    // Only a non-blank character that is not the line's first wraps, so every line holds a
    // character and blanks hang past the width.
    if (wrap && x + advance > FOptions.WrapWidth && pos > lineStart && !IsBlank(FBuffer.At(pos))) {
      std::size_t cut = WrapPoint(lineStart, pos);
      Out.push_back({lineStart, cut - lineStart, 0, MeasureRange(lineStart, cut)});
      lineStart = cut;
      // pos stays, so the overflowing character is measured again from its new X, which changes a
      // tab's width.
      x = MeasureRange(cut, pos);
      continue;
    }
    x += advance;
    ++pos;
  }
  std::size_t breakLength = FBuffer.BreakLengthAt(pos);
  Out.push_back({lineStart, pos - lineStart, breakLength, x});
  return pos + breakLength;
}

std::size_t TTextLayout::WrapPoint(std::size_t Start, std::size_t Overflow) const {
  // Cuts after the last blank before the overflow; with none, the word is cut at the overflow.
  for (std::size_t i = Overflow; i > Start; --i)
    if (IsBlank(FBuffer.At(i - 1))) return i;
  return Overflow;
}

int TTextLayout::ParagraphStartLine(int Index) const {
  while (Index > 0 && Line(Index - 1).BreakLength == 0) --Index;
  return Index;
}

int TTextLayout::ParagraphEndLine(int Index) const {
  while (Index + 1 < LineCount() && Line(Index).BreakLength == 0) ++Index;
  return Index;
}

int TTextLayout::MeasureRange(std::size_t Start, std::size_t End) const {
  int x = 0;
  for (std::size_t pos = Start; pos < End; ++pos) x += Advance(pos, x);
  return x;
}

// At least 1, so the tab modulo never divides by zero.
int TTextLayout::TabStopWidth() const { return std::max(1, 8 * FMeasurer->CharWidth(U'x')); }
