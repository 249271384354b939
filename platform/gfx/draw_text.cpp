// DrawText: prefixes, line breaks, word wrapping, ellipses, alignment and
// measuring, all from one layout so that DT_CALCRECT equals what is drawn.
#include <algorithm>

#include "platform/gfx/text.h"
#include "platform/gfx/text_render.h"

namespace {

constexpr char32_t kEllipsis[] = U"...";

// Characters with the prefix underline flag of each.
struct TMarkedText {
  std::u32string Chars;
  std::vector<bool> Underlined;

  void Push(char32_t c, bool underlined) {
    Chars.push_back(c);
    Underlined.push_back(underlined);
  }
  TMarkedText Slice(std::size_t from, std::size_t to) const {
    TMarkedText t;
    t.Chars = Chars.substr(from, to - from);
    t.Underlined.assign(Underlined.begin() + from, Underlined.begin() + to);
    return t;
  }
  void Append(const TMarkedText& other) {
    Chars += other.Chars;
    Underlined.insert(Underlined.end(), other.Underlined.begin(), other.Underlined.end());
  }
};

class TTextLayout {
public:
  TTextLayout(TFontFace& face, unsigned format) : FFace(face), FFormat(format) {
    FTabWidth = 8 * std::max(1, face.Metrics().AveCharWidth);
  }

  // The run of a line: tabs expanded to the next stop, shown as spaces.
  TTextRun Measure(std::u32string_view chars) const {
    TTextRun run;
    run.Chars = chars;
    run.X.reserve(chars.size() + 1);
    int x = 0;
    for (char32_t& c : run.Chars) {
      run.X.push_back(x);
      x = After(x, c);
      if (c == '\t') c = ' ';
    }
    run.X.push_back(x);
    return run;
  }
  // Wrapping and ellipses ask for many widths: they build no run.
  int Width(std::u32string_view chars) const { return WidthFrom(0, chars); }
  // Where chars end when they start at X.
  int WidthFrom(int x, std::u32string_view chars) const {
    for (char32_t c : chars) x = After(x, c);
    return x;
  }

  TMarkedText ApplyPrefixes(std::u32string text) const {
    TMarkedText out;
    if (FFormat & DT_NOPREFIX) {
      out.Underlined.assign(text.size(), false);
      out.Chars = std::move(text);
      return out;
    }
    out.Chars.reserve(text.size());
    out.Underlined.reserve(text.size());
    bool prefixes = true;
    bool show = !(FFormat & DT_HIDEPREFIX);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (prefixes && text[i] == '&') {
        if (i + 1 >= text.size()) break;
        ++i;
        out.Push(text[i], show && text[i] != '&');
        continue;
      }
      out.Push(text[i], false);
    }
    return out;
  }

  // Text without line breaks is its one paragraph, moved, not copied.
  std::vector<TMarkedText> SplitParagraphs(TMarkedText text) const {
    std::vector<TMarkedText> lines;
    if (text.Chars.find_first_of(U"\r\n") == std::u32string::npos) {
      lines.push_back(std::move(text));
      return lines;
    }
    lines.emplace_back();
    for (std::size_t i = 0; i < text.Chars.size(); ++i) {
      char32_t c = text.Chars[i];
      if (c == '\r' || c == '\n') {
        if (FFormat & DT_SINGLELINE) continue;
        if (c == '\r' && i + 1 < text.Chars.size() && text.Chars[i + 1] == '\n') ++i;
        lines.emplace_back();
        continue;
      }
      lines.back().Push(c, text.Underlined[i]);
    }
    return lines;
  }

  // Greedy wrapping at spaces; a word wider than the line stays whole unless
  // the edit-control rule asks for breaking it between characters.
  // Each word is measured once, from where the line has got to; a
  // paragraph that fits is the one line, moved, not copied.
  void Wrap(TMarkedText para, int width, std::vector<TMarkedText>& out) const {
    const std::u32string& s = para.Chars;
    std::size_t start = 0;
    if (s.empty()) {
      out.push_back(std::move(para));
      return;
    }
    const std::u32string_view chars(s);
    while (start < s.size()) {
      std::size_t end = start, lastFit = start;
      int reached = 0;  // the width of the line up to end
      while (end < s.size()) {
        std::size_t wordEnd = end;
        while (wordEnd < s.size() && s[wordEnd] == ' ') ++wordEnd;
        while (wordEnd < s.size() && s[wordEnd] != ' ') ++wordEnd;
        std::size_t shown = TrimEnd(s, start, wordEnd);
        int needed = shown >= end ? WidthFrom(reached, chars.substr(end, shown - end))
                                  : Width(chars.substr(start, shown - start));
        if (needed > width) break;
        reached = shown >= end ? WidthFrom(needed, chars.substr(shown, wordEnd - shown))
                               : Width(chars.substr(start, wordEnd - start));
        lastFit = end = wordEnd;
      }
      if (lastFit == start) lastFit = BreakLongWord(s, start, width);
      std::size_t lineEnd = TrimEnd(s, start, lastFit);
      if (start == 0 && lineEnd == s.size()) {
        out.push_back(std::move(para));
        return;
      }
      out.push_back(para.Slice(start, lineEnd));
      start = lastFit;
      while (start < s.size() && s[start] == ' ') ++start;
    }
  }

  TMarkedText EndEllipsis(const TMarkedText& line, int width) const {
    return Width(line.Chars) <= width ? line : WithEllipsis(line, width);
  }

  // As much of the line as fits with "..." after it.
  TMarkedText WithEllipsis(const TMarkedText& line, int width) const {
    std::size_t keep = line.Chars.size();
    while (keep > 0 && Width(line.Chars.substr(0, keep) + kEllipsis) > width) --keep;
    TMarkedText t = line.Slice(0, keep);
    for (char32_t c : std::u32string_view(kEllipsis)) t.Push(c, false);
    return t;
  }

  // Keeps the last path component and shortens what comes before it.
  TMarkedText PathEllipsis(const TMarkedText& line, int width) const {
    if (Width(line.Chars) <= width) return line;
    std::size_t sep = line.Chars.find_last_of(U"\\/");
    if (sep == std::u32string::npos) return EndEllipsis(line, width);
    TMarkedText tail = line.Slice(sep, line.Chars.size());
    std::size_t keep = sep;
    while (keep > 0 && Width(line.Chars.substr(0, keep) + kEllipsis + tail.Chars) > width) --keep;
    TMarkedText t = line.Slice(0, keep);
    for (char32_t c : std::u32string_view(kEllipsis)) t.Push(c, false);
    t.Append(tail);
    return keep > 0 ? t : EndEllipsis(t, width);
  }

private:
  // Where the character at X ends.
  int After(int x, char32_t c) const {
    if (c != '\t') return x + FFace.Advance(c);
    return (FFormat & DT_EXPANDTABS) ? (x / FTabWidth + 1) * FTabWidth : x + FFace.Advance(' ');
  }
  static std::size_t TrimEnd(const std::u32string& s, std::size_t start, std::size_t end) {
    while (end > start && s[end - 1] == ' ') --end;
    return end;
  }
  std::size_t BreakLongWord(const std::u32string& s, std::size_t start, int width) const {
    std::size_t wordEnd = start;
    while (wordEnd < s.size() && s[wordEnd] == ' ') ++wordEnd;
    while (wordEnd < s.size() && s[wordEnd] != ' ') ++wordEnd;
    if (!(FFormat & DT_EDITCONTROL)) return wordEnd;
    std::size_t end = start + 1;
    while (end < wordEnd && Width(std::u32string_view(s).substr(start, end + 1 - start)) <= width) ++end;
    return end;
  }

  TFontFace& FFace;
  unsigned FFormat;
  int FTabWidth;
};

std::vector<TMarkedText> LayoutLines(const TTextLayout& layout, std::string_view text, unsigned format,
                                     const TRect& r, int lineHeight) {
  std::vector<TMarkedText> lines = layout.SplitParagraphs(layout.ApplyPrefixes(DecodeUtf8(text)));
  bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  if (wrap) {
    std::vector<TMarkedText> paragraphs;
    paragraphs.swap(lines);
    for (TMarkedText& para : paragraphs) layout.Wrap(std::move(para), r.Width(), lines);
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
    for (TMarkedText& line : lines) {
      if (format & DT_PATH_ELLIPSIS) line = layout.PathEllipsis(line, r.Width());
      else if ((format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) && !wrap) line = layout.EndEllipsis(line, r.Width());
    }
  return lines;
}

std::vector<std::pair<int, int>> UnderlineRanges(const TMarkedText& line) {
  std::vector<std::pair<int, int>> ranges;
  for (std::size_t i = 0; i < line.Underlined.size(); ++i)
    if (line.Underlined[i]) ranges.emplace_back(int(i), int(i) + 1);
  return ranges;
}

}  // namespace

int DrawText(HDC DC, std::string_view Text, TRect& R, unsigned Format) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return 0;
  TFontFace& face = SelectedFace(*dc);
  int lineHeight = CellHeight(face);
  TTextLayout layout(face, Format);
  std::vector<TMarkedText> lines = LayoutLines(layout, Text, Format, R, lineHeight);

  std::vector<TTextRun> runs;
  runs.reserve(lines.size());
  int widest = 0;
  for (const TMarkedText& line : lines) {
    runs.push_back(layout.Measure(line.Chars));
    widest = std::max(widest, runs.back().Width());
  }
  int height = int(lines.size()) * lineHeight;

  if (Format & DT_CALCRECT) {
    CountTextMeasure();
    // Wrapped or not, the extent is what the lines cover, so a window sized
    // by it (a hint) is no wider than its text.
    R.Right = R.Left + widest;
    R.Bottom = R.Top + height;
    return height;
  }

  int top = R.Top;
  if (Format & DT_SINGLELINE) {
    if (Format & DT_VCENTER) top = R.Top + (R.Height() - lineHeight) / 2;
    else if (Format & DT_BOTTOM) top = R.Bottom - lineHeight;
  }
  const TRect* clip = (Format & DT_NOCLIP) ? nullptr : &R;
  bool opaque = dc->State().BkMode == OPAQUE;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    int y = top + int(i) * lineHeight;
    if ((Format & DT_EDITCONTROL) && i > 0 && y + lineHeight > R.Bottom) break;
    int x = R.Left;
    if (Format & DT_CENTER) x = R.Left + (R.Width() - runs[i].Width()) / 2;
    else if (Format & DT_RIGHT) x = R.Right - runs[i].Width();
    TRunPaint paint;
    paint.X = x;
    paint.Y = y;
    paint.Clip = clip;
    paint.Opaque = opaque;
    paint.Underlined = UnderlineRanges(lines[i]);
    PaintRun(*dc, runs[i], paint);
  }
  return top - R.Top + height;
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
