// DrawText: prefixes, line breaks, word wrapping, ellipses, alignment and
// measuring, all from one layout so that DT_CALCRECT equals what is drawn.
// The lines are spans of one buffer of marked characters that the thread
// keeps, and each is laid out into one kept run as it is drawn: a caption
// costs its glyphs, not the allocator.
#include <algorithm>
#include <span>

#include "platform/core/text.h"
#include "platform/gfx/text.h"
#include "platform/gfx/text_render.h"

namespace {

constexpr std::u32string_view kEllipsis = U"...";

// Characters with the prefix underline flag of each.
struct TMarkedText {
  std::u32string Chars;
  std::vector<uint8_t> Underlined;

  void Clear() {
    Chars.clear();
    Underlined.clear();
  }
  void Push(char32_t c, bool underlined) {
    Chars.push_back(c);
    Underlined.push_back(underlined);
  }
  void Truncate(std::size_t size) {
    Chars.resize(size);
    Underlined.resize(size);
  }
};

// A line: the characters From to To of the marked text.
struct TLine {
  std::size_t From = 0, To = 0;
  std::size_t Size() const { return To - From; }
};

// What DrawText lays out in, kept by each thread.
struct TLayoutBuffers {
  TMarkedText Text;
  std::vector<TLine> Paragraphs, Lines;
  TTextRun Run;

  // A text far longer than captions gives its memory back.
  void Trim() {
    constexpr std::size_t kKeptChars = 4096;
    if (Text.Chars.capacity() > kKeptChars) *this = {};
  }
};

TLayoutBuffers& Buffers() {
  thread_local TLayoutBuffers buffers;
  return buffers;
}

class TTextLayout {
public:
  TTextLayout(TFontFace& face, unsigned format, TMarkedText& text)
      : FFace(face), FFormat(format), FText(text) {
    FTabWidth = 8 * std::max(1, face.Metrics().AveCharWidth);
  }

  std::u32string_view Chars(TLine line) const {
    return std::u32string_view(FText.Chars).substr(line.From, line.Size());
  }
  std::span<const uint8_t> Underlined(TLine line) const {
    return std::span<const uint8_t>(FText.Underlined).subspan(line.From, line.Size());
  }

  // The run of a line: tabs expanded to the next stop, shown as spaces.
  void Measure(TLine line, TTextRun& run) const {
    run.Glyphs.clear();
    run.X.clear();
    int x = 0;
    for (char32_t c : Chars(line)) {
      const TGlyph& glyph = FFace.Glyph(Shown(c));
      run.Glyphs.push_back(&glyph);
      run.X.push_back(x);
      x = Advanced(x, c, glyph);
    }
    run.X.push_back(x);
  }
  // Wrapping and ellipses ask for many widths: they build no run.
  int Width(std::u32string_view chars) const { return WidthFrom(0, chars); }
  // Where chars end when they start at X.
  int WidthFrom(int x, std::u32string_view chars) const {
    for (char32_t c : chars) x = After(x, c);
    return x;
  }

  // Decodes Text into the marked text, '&' marking the character after it.
  void ApplyPrefixes(std::string_view text) const {
    FText.Clear();
    bool prefixes = !(FFormat & DT_NOPREFIX);
    bool show = !(FFormat & DT_HIDEPREFIX);
    for (std::size_t pos = 0; pos < text.size();) {
      char32_t c = NextChar(text, pos);
      if (prefixes && c == '&') {
        if (pos >= text.size()) break;
        c = NextChar(text, pos);
        FText.Push(c, show && c != '&');
        continue;
      }
      FText.Push(c, false);
    }
  }

  // Splits the marked text at its line breaks, which it drops; one line
  // keeps no breaks at all.
  void SplitParagraphs(std::vector<TLine>& lines) const {
    lines.clear();
    std::u32string& s = FText.Chars;
    std::size_t kept = 0, lineStart = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char32_t c = s[i];
      if (c == '\r' || c == '\n') {
        if (FFormat & DT_SINGLELINE) continue;
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        lines.push_back({lineStart, kept});
        lineStart = kept;
        continue;
      }
      s[kept] = c;
      FText.Underlined[kept] = FText.Underlined[i];
      ++kept;
    }
    FText.Truncate(kept);
    lines.push_back({lineStart, kept});
  }

  // Greedy wrapping at spaces; a word wider than the line stays whole unless
  // the edit-control rule asks for breaking it between characters.
  // Each word is measured once, from where the line has got to.
  void Wrap(TLine para, int width, std::vector<TLine>& out) const {
    const std::u32string_view s = Chars(para);
    if (s.empty()) {
      out.push_back(para);
      return;
    }
    std::size_t start = 0;
    while (start < s.size()) {
      std::size_t end = start, lastFit = start;
      int reached = 0;  // the width of the line up to end
      while (end < s.size()) {
        std::size_t wordEnd = end;
        while (wordEnd < s.size() && s[wordEnd] == ' ') ++wordEnd;
        while (wordEnd < s.size() && s[wordEnd] != ' ') ++wordEnd;
        std::size_t shown = TrimEnd(s, start, wordEnd);
        int needed = shown >= end ? WidthFrom(reached, s.substr(end, shown - end))
                                  : Width(s.substr(start, shown - start));
        if (needed > width) break;
        reached = shown >= end ? WidthFrom(needed, s.substr(shown, wordEnd - shown))
                               : Width(s.substr(start, wordEnd - start));
        lastFit = end = wordEnd;
      }
      if (lastFit == start) lastFit = BreakLongWord(s, start, width);
      out.push_back({para.From + start, para.From + TrimEnd(s, start, lastFit)});
      start = lastFit;
      while (start < s.size() && s[start] == ' ') ++start;
    }
  }

  TLine EndEllipsis(TLine line, int width) const {
    return Width(Chars(line)) <= width ? line : WithEllipsis(line, width);
  }

  // As much of the line as fits with "..." after it.
  TLine WithEllipsis(TLine line, int width) const {
    std::size_t keep = Fitting(line, width, {});
    return Appended(line, keep, {});
  }

  // Keeps the last path component and shortens what comes before it.
  TLine PathEllipsis(TLine line, int width) const {
    std::u32string_view chars = Chars(line);
    if (Width(chars) <= width) return line;
    std::size_t sep = chars.find_last_of(U"\\/");
    if (sep == std::u32string_view::npos) return EndEllipsis(line, width);
    TLine tail{line.From + sep, line.To};
    TLine head{line.From, line.From + sep};
    std::size_t keep = Fitting(head, width, tail);
    TLine t = Appended(head, keep, tail);
    return keep > 0 ? t : EndEllipsis(t, width);
  }

private:
  // Where the character at X ends.
  int After(int x, char32_t c) const { return Advanced(x, c, FFace.Glyph(Shown(c))); }
  int Advanced(int x, char32_t c, const TGlyph& shown) const {
    if (c == '\t' && (FFormat & DT_EXPANDTABS)) return (x / FTabWidth + 1) * FTabWidth;
    return x + shown.Advance;
  }
  // A tab shows as a space.
  static char32_t Shown(char32_t c) { return c == '\t' ? U' ' : c; }
  static std::size_t TrimEnd(std::u32string_view s, std::size_t start, std::size_t end) {
    while (end > start && s[end - 1] == ' ') --end;
    return end;
  }
  std::size_t BreakLongWord(std::u32string_view s, std::size_t start, int width) const {
    std::size_t wordEnd = start;
    while (wordEnd < s.size() && s[wordEnd] == ' ') ++wordEnd;
    while (wordEnd < s.size() && s[wordEnd] != ' ') ++wordEnd;
    if (!(FFormat & DT_EDITCONTROL)) return wordEnd;
    std::size_t end = start + 1;
    while (end < wordEnd && Width(s.substr(start, end + 1 - start)) <= width) ++end;
    return end;
  }

  // How many of Line's first characters fit in Width with "..." and Tail
  // after them; widths only grow with the characters kept.
  std::size_t Fitting(TLine line, int width, TLine tail) const {
    std::u32string_view chars = Chars(line);
    auto fits = [&](int x) { return WidthFrom(WidthFrom(x, kEllipsis), Chars(tail)) <= width; };
    std::size_t keep = 0;
    for (int x = 0; keep < chars.size(); ++keep) {
      x = After(x, chars[keep]);
      if (!fits(x)) break;
    }
    return keep;
  }

  // A new line at the end of the marked text: Line's first Keep characters,
  // "..." and Tail.
  TLine Appended(TLine line, std::size_t keep, TLine tail) const {
    std::size_t from = FText.Chars.size();
    CopyChars({line.From, line.From + keep});
    for (char32_t c : kEllipsis) FText.Push(c, false);
    CopyChars(tail);
    return {from, FText.Chars.size()};
  }
  void CopyChars(TLine line) const {
    for (std::size_t i = line.From; i < line.To; ++i) {
      char32_t c = FText.Chars[i];
      bool underlined = FText.Underlined[i];
      FText.Push(c, underlined);
    }
  }

  TFontFace& FFace;
  unsigned FFormat;
  TMarkedText& FText;
  int FTabWidth;
};

void LayoutLines(const TTextLayout& layout, std::string_view text, unsigned format, const TRect& r, int lineHeight,
                 TLayoutBuffers& buffers) {
  std::vector<TLine>& lines = buffers.Lines;
  layout.ApplyPrefixes(text);
  bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  if (wrap) {
    layout.SplitParagraphs(buffers.Paragraphs);
    lines.clear();
    for (TLine para : buffers.Paragraphs) layout.Wrap(para, r.Width(), lines);
  } else {
    layout.SplitParagraphs(lines);
  }
  bool measuring = format & DT_CALCRECT;
  if (wrap && (format & DT_END_ELLIPSIS) && !measuring && lineHeight > 0) {
    // Text that runs past the bottom ends with an ellipsis on the last line
    // that is shown whole.
    std::size_t fit = std::max<std::size_t>(1, std::size_t(std::max(0, r.Height() / lineHeight)));
    if (lines.size() > fit) {
      lines.resize(fit);
      lines.back() = layout.WithEllipsis(lines.back(), r.Width());
    }
  }
  if (!measuring || !wrap)
    for (TLine& line : lines) {
      if (format & DT_PATH_ELLIPSIS) line = layout.PathEllipsis(line, r.Width());
      else if ((format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) && !wrap) line = layout.EndEllipsis(line, r.Width());
    }
}

int MeasureLines(const TTextLayout& layout, const std::vector<TLine>& lines, int lineHeight, TRect& R) {
  CountTextMeasure();
  int widest = 0;
  for (TLine line : lines) widest = std::max(widest, layout.Width(layout.Chars(line)));
  // Wrapped or not, the extent is what the lines cover, so a window sized
  // by it (a hint) is no wider than its text.
  int height = int(lines.size()) * lineHeight;
  R.Right = R.Left + widest;
  R.Bottom = R.Top + height;
  return height;
}

int PaintLines(TDeviceContext& dc, const TTextLayout& layout, TLayoutBuffers& buffers, int lineHeight,
               const TRect& R, unsigned Format) {
  const std::vector<TLine>& lines = buffers.Lines;
  int top = R.Top;
  if (Format & DT_SINGLELINE) {
    if (Format & DT_VCENTER) top = R.Top + (R.Height() - lineHeight) / 2;
    else if (Format & DT_BOTTOM) top = R.Bottom - lineHeight;
  }
  TRunPaint paint;
  paint.Clip = (Format & DT_NOCLIP) ? nullptr : &R;
  paint.Opaque = dc.State().BkMode == OPAQUE;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int y = top + int(i) * lineHeight;
    if ((Format & DT_EDITCONTROL) && i > 0 && y + lineHeight > R.Bottom) break;
    layout.Measure(lines[i], buffers.Run);
    int width = buffers.Run.Width();
    paint.X = R.Left;
    if (Format & DT_CENTER) paint.X = R.Left + (R.Width() - width) / 2;
    else if (Format & DT_RIGHT) paint.X = R.Right - width;
    paint.Y = y;
    paint.Underlined = layout.Underlined(lines[i]);
    PaintRun(dc, buffers.Run, paint);
  }
  return top - R.Top + int(lines.size()) * lineHeight;
}

// Lays out Text in Face and measures it, or paints it on DC.
int LayOutText(TFontFace& face, TDeviceContext* dc, std::string_view Text, TRect& R, unsigned Format) {
  TLayoutBuffers& buffers = Buffers();
  int lineHeight = CellHeight(face);
  TTextLayout layout(face, Format, buffers.Text);
  LayoutLines(layout, Text, Format, R, lineHeight, buffers);
  int height = (Format & DT_CALCRECT) ? MeasureLines(layout, buffers.Lines, lineHeight, R)
                                      : PaintLines(*dc, layout, buffers, lineHeight, R, Format);
  buffers.Trim();
  return height;
}

}  // namespace

int DrawText(HDC DC, std::string_view Text, TRect& R, unsigned Format) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return 0;
  return LayOutText(SelectedFace(*dc), dc, Text, R, Format);
}

int MeasureDrawText(HFONT Font, std::string_view Text, TRect& R, unsigned Format) {
  return LayOutText(FaceOf(Font), nullptr, Text, R, Format | DT_CALCRECT);
}

void DrawDisabledText(HDC DC, std::string_view Text, TRect R, unsigned Format) {
  int mode = SetBkMode(DC, TRANSPARENT);
  COLORREF color = SetTextColor(DC, GetSysColor(COLOR_BTNHIGHLIGHT));
  TRect shifted = R;
  OffsetRect(shifted, 1, 1);
  DrawText(DC, Text, shifted, Format);
  SetTextColor(DC, GetSysColor(COLOR_BTNSHADOW));
  DrawText(DC, Text, R, Format);
  SetTextColor(DC, color);
  SetBkMode(DC, mode);
}
