// Text measuring and DrawText layout with the deterministic font.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/text.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font_face.h"
#include "platform/gfx/glyph_lookup_count.h"
#include "platform/gfx/glyph_pixel_count.h"
#include "platform/gfx/object_selection_count.h"
#include "platform/gfx/text.h"
#include "platform/gfx/text_measure_count.h"
#include "tests/gfx/largest_allocation.h"
#include "tests/gfx/library_calls.h"

namespace {

class TextTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetDeterministicFonts(true);
    DC = CreateSurfaceDC(&Surface);
    LOGFONT log;
    log.lfHeight = -11;
    log.lfFaceName = "MS Sans Serif";
    Font = CreateFontIndirect(log);
    Old = SelectObject(DC, Font);
  }
  void TearDown() override {
    SelectObject(DC, Old);
    DeleteObject(Font);
    DeleteDC(DC);
  }
  int Width(std::string_view s) {
    TSize size;
    GetTextExtentPoint32(DC, s, size);
    return size.cx;
  }
  int LineHeight() {
    TEXTMETRIC tm;
    GetTextMetrics(DC, tm);
    return tm.tmHeight;
  }

  TSurface Surface{200, 100, 0xFFFFFFFF};
  HDC DC = nullptr;
  HFONT Font = nullptr;
  HGDIOBJ Old = nullptr;
};

TEST_F(TextTest, MetricsAndExtentsAreConsistent) {
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(DC, tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GE(tm.tmHeight, 11);
  EXPECT_EQ(Width("WW"), 2 * Width("W"));
  EXPECT_EQ(Width(""), 0);
  TSize size;
  GetTextExtentPoint32(DC, "Qq", size);
  EXPECT_EQ(size.cy, tm.tmHeight);
}

// A character's A, B and C widths add up to its advance, and its drawn ink
// lies between A and A + B from the pen.
TEST_F(TextTest, ABCWidthsHoldTheInkAndAddUpToTheAdvance) {
  constexpr int Pen = 50;
  SetBkMode(DC, TRANSPARENT);
  for (char32_t c : {U'a', U'W', U'j', U'f', U'_', U' '}) {
    std::string text = Utf8Encode(std::u32string(1, c));
    ABC abc;
    ASSERT_TRUE(GetCharABCWidths(DC, c, abc));
    EXPECT_EQ(abc.abcA + abc.abcB + abc.abcC, Width(text)) << text;
    Surface.FillAll(0xFFFFFFFF);
    TextOut(DC, Pen, 10, text);
    int left = Surface.Width(), right = -1;
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x)
        if (Surface.ScanLine(y)[x] != 0xFFFFFFFF) left = std::min(left, x), right = std::max(right, x);
    if (right < 0) continue;
    EXPECT_LE(Pen + abc.abcA, left) << text;
    EXPECT_GE(Pen + abc.abcA + abc.abcB, right + 1) << text;
  }
}

// The measuring count a painter's tests read: one for each extent of some
// text asked for and each DT_CALCRECT, none for text drawn.
TEST_F(TextTest, TextsMeasuredWithoutDrawingAreCounted) {
  auto measuresOf = [](auto Call) {
    std::size_t before = TextMeasureCount();
    Call();
    return TextMeasureCount() - before;
  };
  TRect r{0, 0, 40, 20};
  EXPECT_EQ(measuresOf([&] { Width("Caption"); }), 1u);
  EXPECT_EQ(measuresOf([&] { Width(""); }), 0u);
  EXPECT_EQ(measuresOf([&] { DrawText(DC, "Caption", r, DT_CALCRECT | DT_WORDBREAK); }), 1u);
  EXPECT_EQ(measuresOf([&] { DrawText(DC, "Caption", r, DT_CENTER | DT_END_ELLIPSIS); }), 0u);
}

TEST_F(TextTest, InvalidUtf8MeasuresAsTheCoreTextFunctionsCountIt) {
  // A truncated sequence is one replacement character, as Utf8Length counts it.
  EXPECT_EQ(Width("a\xE2\x82" "b"), Width("a\uFFFD" "b"));
  EXPECT_EQ(Width("\xC0\x80"), 2 * Width("\uFFFD")) << "an overlong form is two invalid bytes";
}

// Measuring wrapped text answers the width its lines need, never the width
// it was given, and drawing in the measured rectangle gives the same lines.
TEST_F(TextTest, WordBreakMeasuresTheWidthTheWrappedLinesNeed) {
  struct TCase {
    const char* Text;
    int GivenWidth;
    unsigned Format;
    std::vector<const char*> Lines;
  } cases[] = {
      {"one two three four five six", Width("one two three") + 2, 0, {"one two three", "four five six"}},
      {"one two three four five six", Width("one two three") + 2, DT_CENTER, {"one two three", "four five six"}},
      {"short", 300, 0, {"short"}},
      {"a\nlonger line", 300, DT_RIGHT, {"a", "longer line"}},
      {"ab abcdefgh", Width("abcd"), 0, {"ab", "abcdefgh"}},
      {"ab abcdefgh", Width("abcd"), DT_EDITCONTROL, {"ab", "abcd", "efgh"}},
  };
  for (const TCase& c : cases) {
    int widest = 0;
    for (const char* line : c.Lines) widest = std::max(widest, Width(line));
    int height = int(c.Lines.size()) * LineHeight();
    TRect r{10, 5, 10 + c.GivenWidth, 5};
    EXPECT_EQ(DrawText(DC, c.Text, r, DT_CALCRECT | DT_WORDBREAK | c.Format), height) << c.Text;
    EXPECT_EQ(r, Rect(10, 5, 10 + widest, 5 + height)) << c.Text << " " << c.Format;
    TRect draw = r;
    draw.Bottom += LineHeight();
    EXPECT_EQ(DrawText(DC, c.Text, draw, DT_WORDBREAK | c.Format), height) << c.Text << ": drawn in what it measured";
  }
}

TEST_F(TextTest, CalcRectWithoutWordBreakTakesTheWidestLine) {
  TRect r{10, 10, 11, 11};
  int height = DrawText(DC, "a\r\nlonger line\nb", r, DT_CALCRECT);
  EXPECT_EQ(r, Rect(10, 10, 10 + Width("longer line"), 10 + 3 * LineHeight()));
  EXPECT_EQ(height, 3 * LineHeight());
  TRect single{0, 0, 1, 1};
  DrawText(DC, "a\nb", single, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(single.Height(), LineHeight());
}

TEST_F(TextTest, PrefixesAndDoubledAmpersands) {
  struct TCase {
    const char* Text;
    unsigned Format;
    const char* SameWidthAs;
  } cases[] = {
      {"&File", 0, "File"},
      {"Save && Exit", 0, "Save & Exit"},
      {"&File", DT_NOPREFIX, "&File"},
      {"&File", DT_HIDEPREFIX, "File"},
  };
  for (const TCase& c : cases) {
    TRect r{0, 0, 1, 1};
    DrawText(DC, c.Text, r, DT_CALCRECT | DT_SINGLELINE | c.Format);
    EXPECT_EQ(r.Width(), Width(c.SameWidthAs)) << c.Text;
  }
}

TEST_F(TextTest, PrefixUnderlinesTheCharacter) {
  TRect r{0, 0, 100, 20};
  SetBkMode(DC, TRANSPARENT);
  DrawText(DC, "&x", r, DT_SINGLELINE);
  TEXTMETRIC tm;
  GetTextMetrics(DC, tm);
  int underline = -1;
  for (int y = tm.tmAscent; y < 20 && underline < 0; ++y)
    if (Surface.Pixel(1, y) != 0xFFFFFFFF && Surface.Pixel(Width("x") - 2, y) != 0xFFFFFFFF) underline = y;
  EXPECT_GT(underline, tm.tmAscent - 1);
}

TEST_F(TextTest, EndEllipsisFitsTheRectangle) {
  std::string text = "A rather long caption for a narrow node";
  int width = Width("A rather");
  TRect r{0, 0, width, 20};
  DrawText(DC, text, r, DT_SINGLELINE | DT_END_ELLIPSIS);
  int right = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 200; ++x)
      if (Surface.Pixel(x, y) != 0xFFFFFFFF) right = std::max(right, x + 1);
  EXPECT_LE(right, width);
  EXPECT_GT(right, width / 2);
}

TEST_F(TextTest, PathEllipsisKeepsTheFileName) {
  TRect wide{0, 0, Width("...\\report.txt") + 1, 20};
  TRect measure = wide;
  DrawText(DC, "C:\\very\\long\\folder\\report.txt", measure, DT_CALCRECT | DT_SINGLELINE | DT_PATH_ELLIPSIS);
  EXPECT_LE(measure.Width(), wide.Width());
  EXPECT_GE(measure.Width(), Width("\\report.txt"));
}

TEST_F(TextTest, EditControlBreaksLongWordsAndHidesPartialLines) {
  int width = Width("abcd");
  TRect r{0, 0, width, 0};
  DrawText(DC, "abcdefgh", r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_EQ(r.Height(), 2 * LineHeight());
  TRect plain{0, 0, width, 0};
  DrawText(DC, "abcdefgh", plain, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(plain.Height(), LineHeight());
  EXPECT_EQ(plain.Width(), Width("abcdefgh"));
}

TEST_F(TextTest, CentredAndVerticallyCentredSingleLine) {
  TRect r{0, 0, 200, 100};
  SetBkMode(DC, TRANSPARENT);
  DrawText(DC, "Hi", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  TRect box;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (Surface.Pixel(x, y) != 0xFFFFFFFF) UnionRect(box, box, {x, y, x + 1, y + 1});
  EXPECT_NEAR((box.Left + box.Right) / 2, 100, 2);
  EXPECT_NEAR((box.Top + box.Bottom) / 2, 50, LineHeight() / 2);
}

TEST_F(TextTest, RotatedTextRunsDownward) {
  LOGFONT log;
  log.lfHeight = -11;
  log.lfEscapement = -900;
  HFONT rotated = CreateFontIndirect(log);
  SelectObject(DC, rotated);
  SetBkMode(DC, TRANSPARENT);
  TextOut(DC, 50, 5, "Vertical");
  TRect box;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (Surface.Pixel(x, y) != 0xFFFFFFFF) UnionRect(box, box, {x, y, x + 1, y + 1});
  EXPECT_GT(box.Height(), box.Width());
  EXPECT_LE(box.Right, 51);
  SelectObject(DC, Font);
  DeleteObject(rotated);
}

TEST_F(TextTest, UnknownFontFallsBackToTheDefault) {
  SetDeterministicFonts(false);
  EXPECT_EQ(SubstituteFontName("No Such Font 12345"), "DejaVu Sans");
  EXPECT_EQ(SubstituteFontName("MS Sans Serif"), "Liberation Sans");
  SetDeterministicFonts(true);
  EXPECT_EQ(SubstituteFontName("Courier New"), "DejaVu Sans");
}

TEST_F(TextTest, CanvasTextUsesTheFontAndBrush) {
  TCanvas canvas;
  canvas.SetHandle(DC);
  canvas.Font()->SetColor(clRed);
  canvas.Brush()->SetStyle(bsClear);
  canvas.TextOut(0, 0, "X");
  EXPECT_EQ(canvas.TextWidth("X"), Width("X"));
  bool red = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) red |= Surface.Pixel(x, y) == 0xFFFF0000;
  EXPECT_TRUE(red);
  EXPECT_EQ(Surface.Pixel(199, 99), 0xFFFFFFFFu);
  canvas.SetHandle(nullptr);
  EXPECT_EQ(GetCurrentObject(DC, TGdiObjectKind::Font), Font);
}

// A canvas drawing call after call with the same pen, brush and font selects
// them once; a font changed in between, or another object selected into the
// DC behind the canvas's back, is selected again, and the DC gets its own
// objects back when the canvas lets it go.
TEST_F(TextTest, ACanvasSelectsItsObjectsOnlyWhenTheDCLacksThem) {
  TCanvas canvas;
  canvas.SetHandle(DC);
  canvas.TextOut(0, 0, "A");
  std::size_t before = ObjectSelectionCount();
  for (int i = 0; i < 5; ++i) {
    canvas.TextOut(0, 0, "B");
    canvas.FillRect(Rect(0, 20, 10, 30));
    canvas.Rectangle(Rect(20, 20, 30, 30));
  }
  EXPECT_EQ(ObjectSelectionCount() - before, 0u);
  canvas.Font()->SetHeight(20);
  canvas.TextOut(0, 0, "C");
  EXPECT_EQ(ObjectSelectionCount() - before, 1u);
  EXPECT_EQ(GetCurrentObject(DC, TGdiObjectKind::Font), canvas.Font()->Handle());
  SelectObject(DC, GetStockObject(ANSI_VAR_FONT));
  canvas.TextOut(0, 0, "D");
  EXPECT_EQ(GetCurrentObject(DC, TGdiObjectKind::Font), canvas.Font()->Handle());
  canvas.SetHandle(nullptr);
  EXPECT_EQ(GetCurrentObject(DC, TGdiObjectKind::Font), Font);
}

// An opaque ExtTextOut fills its rectangle in the background colour as
// FillRect would, making no brush for it: no allocation once the run's
// buffers are grown.
TEST_F(TextTest, OpaqueTextFillsItsRectangleWithoutMakingABrush) {
  const TRect box{2, 2, 80, 24};
  SetBkColor(DC, RGB(10, 200, 30));
  ExtTextOut(DC, 4, 4, ETO_OPAQUE, &box, "Opaque");
  TLargestAllocation allocation;
  ExtTextOut(DC, 4, 4, ETO_OPAQUE, &box, "Opaque");
  EXPECT_EQ(allocation.Count(), 0u);
  EXPECT_EQ(Surface.Pixel(box.Left, box.Top), 0xFF0AC81Eu);
  EXPECT_EQ(Surface.Pixel(box.Right - 1, box.Bottom - 1), 0xFF0AC81Eu);
  EXPECT_EQ(Surface.Pixel(box.Right, box.Bottom), 0xFFFFFFFFu);
}

// Clipped text shows exactly the pixels of the unclipped text that lie in
// the clip: a region with a hole across the text, a clip rectangle, each
// with transparent and opaque text.
TEST_F(TextTest, ClippedTextKeepsTheUnclippedPixelsInsideTheClip) {
  const std::string text = "Clipped &Wg";
  const TRect clipRect{14, 3, 52, 11};
  auto paint = [&](HDC Target, bool Opaque, bool Clipped) {
    SetBkMode(Target, Opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(Target, RGB(200, 220, 0));
    SetTextColor(Target, RGB(0, 0, 160));
    ExtTextOut(Target, 3, 2, Clipped ? unsigned(ETO_CLIPPED) : 0u, &clipRect, text);
  };
  HRGN holed = CreateRectRgn(0, 0, 200, 100);
  HRGN hole = CreateRectRgn(20, 0, 31, 100);
  CombineRgn(holed, holed, hole, RGN_DIFF);
  for (bool opaque : {false, true})
    for (bool byRegion : {true, false}) {
      TSurface whole(200, 100, 0xFFFFFFFF);
      HDC wholeDC = CreateSurfaceDC(&whole);
      SelectObject(wholeDC, Font);
      paint(wholeDC, opaque, false);
      DeleteDC(wholeDC);
      Surface.FillAll(0xFFFFFFFF);
      if (byRegion) SelectClipRgn(DC, holed);
      paint(DC, opaque, !byRegion);
      SelectClipRgn(DC, nullptr);
      int differences = 0, shown = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
          bool inside = byRegion ? PtInRegion(holed, x, y) : PtInRect(clipRect, TPoint{x, y});
          uint32_t expected = inside ? whole.Pixel(x, y) : 0xFFFFFFFF;
          differences += Surface.Pixel(x, y) != expected;
          shown += inside && whole.Pixel(x, y) != 0xFFFFFFFF;
        }
      EXPECT_EQ(differences, 0) << "opaque " << opaque << ", region " << byRegion;
      EXPECT_GT(shown, 20) << "opaque " << opaque << ", region " << byRegion;
    }
  DeleteObject(hole);
  DeleteObject(holed);
}

// The pixels of a run worked out from its glyphs: inside the clip each pixel
// takes the largest coverage any glyph gives it (an underline covers it
// fully), blended once over what was there; opaque text fills its cell
// first. Italic glyphs and advances that step back share pixels.
TEST_F(TextTest, ARunBlendsEachPixelOnceWithItsLargestCoverage) {
  struct TCase {
    const char* Name;
    bool AntiAliased, Italic, Underline, Opaque;
    int Escapement;
    std::vector<int> Dx;
  };
  const TCase cases[] = {
      {"italic, underlined", true, true, true, false, 0, {}},
      {"opaque", true, true, false, true, 0, {}},
      {"turned", true, false, true, false, 900, {}},
      {"stepping back", false, false, false, false, 0, {9, -6, 9, 9, 4, 9, 9, -3, 9, 9}},
  };
  const std::string text = "Wavy fjord";
  const TRect clip{12, 4, 70, 40};
  const uint32_t paper = 0xFF3C6E28;
  const COLORREF ink = RGB(160, 20, 90), back = RGB(250, 240, 200);
  for (const TCase& c : cases) {
    SetDeterministicFonts(!c.AntiAliased);
    LOGFONT log;
    log.lfHeight = -15;
    log.lfFaceName = "Arial";
    log.lfItalic = c.Italic;
    log.lfUnderline = c.Underline;
    log.lfEscapement = log.lfOrientation = c.Escapement;
    HFONT font = CreateFontIndirect(log);
    SelectObject(DC, font);
    Surface.FillAll(paper);
    SetBkMode(DC, c.Opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(DC, back);
    SetTextColor(DC, ink);
    const TPoint at = c.Escapement ? TPoint{30, 60} : TPoint{5, 8};
    ExtTextOut(DC, at.X, at.Y, ETO_CLIPPED, &clip, text, c.Dx.empty() ? nullptr : c.Dx.data());

    std::shared_ptr<TFontFace> face = TFontFace::ForDescription(log);
    const TFontMetrics& m = face->Metrics();
    const std::u32string chars = DecodeUtf8(text);
    std::vector<int> pen;
    int width = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      pen.push_back(width);
      width += c.Dx.empty() ? face->Advance(chars[i]) : c.Dx[i];
    }
    int shared = 0;
    auto coverage = [&](int U, int V) {
      int under = m.Ascent + m.UnderlinePosition;
      if (c.Underline && V >= under && V < under + m.UnderlineThickness && U >= 0 && U < width) return 255;
      int most = 0, covering = 0;
      for (std::size_t i = 0; i < chars.size(); ++i) {
        const TGlyph& g = face->Glyph(chars[i]);
        int gx = U - pen[i] - g.Left, gy = V - (m.Ascent - g.Top);
        if (gx < 0 || gx >= g.Width || gy < 0 || gy >= g.Height || !g.Coverage[gy * g.Width + gx]) continue;
        most = std::max<int>(most, g.Coverage[gy * g.Width + gx]);
        ++covering;
      }
      shared += covering > 1;
      return most;
    };
    int differences = 0, inked = 0;
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x) {
        uint32_t expected = paper;
        if (PtInRect(clip, TPoint{x, y})) {
          int u = c.Escapement ? at.Y - y : x - at.X, v = c.Escapement ? x - at.X : y - at.Y;
          if (c.Opaque && u >= 0 && u < width && v >= 0 && v < m.Ascent + m.Descent)
            expected = PixelFromColorRef(back);
          if (int alpha = coverage(u, v)) {
            expected = BlendPixel(expected, PixelFromColorRef(ink), unsigned(alpha));
            ++inked;
          }
        }
        differences += Surface.Pixel(x, y) != expected;
      }
    EXPECT_EQ(differences, 0) << c.Name;
    EXPECT_GT(inked, 60) << c.Name;
    if (c.Italic || !c.Dx.empty()) {
      EXPECT_GT(shared, 0) << c.Name;
    }
    SelectObject(DC, Font);
    DeleteObject(font);
  }
  SetDeterministicFonts(true);
}

// Painting a run allocates what laying it out allocates and nothing for its
// pixels: no mask of the run's box is built and cleared for each run.
TEST_F(TextTest, PaintingARunAllocatesOnlyItsLayout) {
  const std::string text = "A caption of some length, painted";
  TextOut(DC, 0, 0, text);
  TSize size;
  std::size_t measuring = 0, painting = 0;
  {
    TLargestAllocation allocation;
    GetTextExtentPoint32(DC, text, size);
    measuring = allocation.Count();
  }
  {
    TLargestAllocation allocation;
    TextOut(DC, 0, 0, text);
    painting = allocation.Count();
  }
  EXPECT_EQ(painting, measuring);
}

// A caption is decoded once and its one line is moved through the layout,
// not copied at each step: painting a list of captions costs their glyphs,
// not the allocator.
TEST_F(TextTest, AOneLineCaptionIsLaidOutWithoutCopies) {
  const unsigned wrapped = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
  for (unsigned format : {wrapped, wrapped | DT_CALCRECT, unsigned(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX)}) {
    TRect r{0, 0, 100, 40};
    DrawText(DC, "Item number 12", r, format);
    r = {0, 0, 100, 40};
    TLargestAllocation allocation;
    DrawText(DC, "Item number 12", r, format);
    EXPECT_LE(allocation.Count(), 10u) << std::hex << format;
  }
}

// Drawing or measuring a caption lays it out in buffers its thread keeps:
// once a thread has met a caption as long, a submenu line, a prefixed or
// shortened caption and an editor's text cost no allocation at all.
TEST_F(TextTest, ACaptionIsDrawnAndMeasuredWithoutAllocating) {
  struct TCase {
    const char* Text;
    unsigned Format;
  };
  const TCase cases[] = {
      {"&Open the file", DT_SINGLELINE | DT_VCENTER | DT_NOCLIP},
      {"&Open the file", DT_SINGLELINE | DT_CALCRECT},
      {"A caption far too long for its box", DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX},
      {"C:\\folder\\sub\\file name.txt", DT_SINGLELINE | DT_PATH_ELLIPSIS},
      {"Two lines\nof\ttext", DT_EXPANDTABS},
      {"Item number 12 wrapped in a narrow box", DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS},
      {"Item number 12 wrapped in a narrow box", DT_WORDBREAK | DT_CALCRECT},
  };
  for (const TCase& c : cases) {
    TRect r{0, 0, 60, 30};
    DrawText(DC, c.Text, r, c.Format);
    r = {0, 0, 60, 30};
    TLargestAllocation allocation;
    DrawText(DC, c.Text, r, c.Format);
    EXPECT_EQ(allocation.Count(), 0u) << c.Text << " " << std::hex << c.Format;
  }
  const std::string value = "1234.50";
  const TRect box{0, 0, 60, 20};
  TSize size;
  ExtTextOut(DC, 0, 0, ETO_CLIPPED, &box, value);
  TLargestAllocation allocation;
  ExtTextOut(DC, 0, 0, ETO_CLIPPED, &box, value);
  GetTextExtentPoint32(DC, value, size);
  EXPECT_EQ(allocation.Count(), 0u);
}

// A run looks each character's glyph up once, as it is laid out: the
// painter blends the glyphs the layout found.
TEST_F(TextTest, EachCharacterIsLookedUpOncePerDraw) {
  const std::string text = "Caption";
  auto lookupsOf = [](auto Call) {
    Call();
    std::size_t before = GlyphLookupCount();
    Call();
    return GlyphLookupCount() - before;
  };
  TRect r{0, 0, 100, 20};
  EXPECT_EQ(lookupsOf([&] { TextOut(DC, 0, 0, text); }), text.size());
  EXPECT_EQ(lookupsOf([&] { DrawText(DC, text, r, DT_SINGLELINE | DT_NOPREFIX); }), text.size());
}

// Painting a glyph visits the pixels it inks, not its whole box: thin
// glyphs and punctuation cost their few pixels, clipped or not, and no
// library call a row.
TEST_F(TextTest, PaintingVisitsOnlyInkedPixels) {
  const std::string text = "il.:|,'";
  const TRect clip{2, 3, 30, 9};
  struct TCase {
    const char* Name;
    std::function<void()> Draw;
  } cases[] = {
      {"whole", [&] { TextOut(DC, 1, 1, text); }},
      {"clipped", [&] { ExtTextOut(DC, 1, 1, ETO_CLIPPED, &clip, text); }},
  };
  for (const TCase& c : cases) {
    Surface.FillAll(0xFFFFFFFF);
    std::size_t before = GlyphPixelCount();
    std::size_t bitCounts = 0;
    {
      TLibraryCalls calls;
      c.Draw();
      bitCounts = calls.BitCounts();
    }
    EXPECT_EQ(bitCounts, 0u) << c.Name << ": the inked pixels are counted as they are visited";
    std::size_t inked = 0;
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x) inked += Surface.Pixel(x, y) != 0xFFFFFFFF;
    EXPECT_GT(inked, 0u) << c.Name;
    EXPECT_EQ(GlyphPixelCount() - before, inked) << c.Name;
  }
}

// Glyphs already rendered are found without the fonts' lock: a long text
// takes no more locks to measure and draw than one character does.
TEST_F(TextTest, KnownGlyphsAreFoundWithoutALockPerCharacter) {
  const std::string longText = "The quick brown fox jumps over the lazy dog, again and again";
  auto locksFor = [&](const std::string& Text) {
    TRect r{0, 0, 120, 60};
    DrawText(DC, Text, r, DT_WORDBREAK);
    TLibraryCalls calls;
    DrawText(DC, Text, r, DT_WORDBREAK | DT_CALCRECT);
    DrawText(DC, Text, r, DT_WORDBREAK);
    TextOut(DC, 0, 0, Text);
    return calls.Locks();
  };
  EXPECT_EQ(locksFor(longText), locksFor("T"));
}

// Threads rendering and finding the same new glyphs at once all get the one
// glyph each character has.
TEST_F(TextTest, ThreadsFindingNewGlyphsAtOnceShareEachGlyph) {
  LOGFONT log;
  log.lfHeight = -13;
  log.lfFaceName = "MS Sans Serif";
  std::shared_ptr<TFontFace> face = TFontFace::ForDescription(log);
  const std::u32string chars = U"\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0410\u0411\u0412\u0413";
  std::vector<std::vector<const TGlyph*>> found(4);
  std::vector<std::thread> threads;
  for (auto& glyphs : found)
    threads.emplace_back([&] {
      for (char32_t c : chars) glyphs.push_back(&face->Glyph(c));
    });
  for (std::thread& thread : threads) thread.join();
  for (const auto& glyphs : found) EXPECT_EQ(glyphs, found.front());
  EXPECT_GT(found.front().front()->Advance, 0);
}

}  // namespace
