/*
 * Checks the line layout of the text-edit control against a measurer with fixed widths: where
 * lines split at stored breaks and at word wraps, how character positions and X coordinates
 * convert both ways, and that a password character sets every width. The fixture owns a CR-style
 * buffer, the measurer and a layout built from both. SetText replaces the whole buffer, sets the
 * options and rebuilds, and Lines reads each laid-out line back out of the buffer. The last test
 * compares the results of incremental Update calls after random edits with a full Rebuild.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/controls/text_edit/text_layout.h"

namespace {
// Every character 10 pixels wide, "i" 4; lines 16 high.
class TFixedMeasurer : public TTextMeasurer {
public:
  int CharWidth(char32_t Char) override { return Char == U'i' ? 4 : 10; }
  int LineHeight() override { return 16; }
};

struct TextLayoutTest : ::testing::Test {
  // In CR style each break is stored as one character, so the positions in these tests count a
  // break as one.
  TTextBuffer Buffer{TLineBreakStyle::CR};
  TFixedMeasurer Measurer;
  // Declared after Buffer and Measurer, so both are already constructed when the layout is built
  // from them.
  TTextLayout Layout{Buffer, Measurer};

  void SetText(std::string_view Text, bool Wrap = false, int Width = 0) {
    // Replacing from 0 over Length clears the former text, and Normalize first turns the UTF-8
    // into the buffer's characters and break style.
    Buffer.Replace(0, Buffer.Length(), Buffer.Normalize(Text));
    // The third option is the password character; 0 leaves each character measured as itself.
    Layout.SetOptions({Wrap, Width, 0});
    Layout.Rebuild();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    // A line's Start and Length index the buffer, and its break lies outside Length, as the
    // expected strings show.
    for (int i = 0; i < Layout.LineCount(); ++i) lines.push_back(Buffer.Utf8(Layout.Line(i).Start, Layout.Line(i).Length));
    return lines;
  }
};
}  // namespace

using Strings = std::vector<std::string>;

TEST_F(TextLayoutTest, LinesFollowTheBreaks) {
  SetText("");
  // An empty text still has one empty line.
  EXPECT_EQ(Lines(), Strings{""});
  SetText("abc\r");
  // A trailing break opens a last, empty line.
  EXPECT_EQ(Lines(), (Strings{"abc", ""}));
  SetText("a\r\rb");
  EXPECT_EQ(Lines(), (Strings{"a", "", "b"}));
}

TEST_F(TextLayoutTest, WordWrapBreaksAfterBlanksAndCutsLongWords) {
  struct {
    const char* Text;
    int Width;
    Strings Expected;
  } cases[] = {
      {"aaa bbb ccc", 65, {"aaa ", "bbb ", "ccc"}},
      {"aaa bbb ccc", 75, {"aaa bbb ", "ccc"}},
      {"aaa bbb", 70, {"aaa bbb"}},           // exactly fits
      {"aaa    bbb", 40, {"aaa    ", "bbb"}},  // blanks hang past the edge
      {"abcdefghjk", 35, {"abc", "def", "ghj", "k"}},
      {"iiiiiiiii", 36, {"iiiiiiiii"}},        // widths come from the measurer
      {"ab cd\refgh", 30, {"ab ", "cd", "efg", "h"}},
  };
  // Trace "aaa bbb ccc" at 65: "aaa bbb" would need 70, so the line breaks after the blank at 40.
  // At 75 "aaa bbb " fits with its blank hanging past the edge. "abcdefghjk" has no blank, so at
  // 35 it is cut every three letters (30).
  for (const auto& c : cases) {
    SetText(c.Text, true, c.Width);
    EXPECT_EQ(Lines(), c.Expected) << c.Text;
  }
}

TEST_F(TextLayoutTest, PositionsAndPointsMapBothWays) {
  SetText("ab\tc\rxyz", false, 0);
  // a and b are 10 wide each, so position 2 starts at 20.
  EXPECT_EQ(Layout.XOfChar(2), 20);
  EXPECT_EQ(Layout.XOfChar(3), 80);  // the tab reaches the next stop (8 x 10)
  EXPECT_EQ(Layout.LineFromChar(5), 1);
  // X 4 is less than halfway into x (0 to 10), so the nearer boundary is the one before it.
  EXPECT_EQ(Layout.CharAtX(1, 4), 5u);  // the nearer boundary
  EXPECT_EQ(Layout.CharAtX(1, 6), 6u);
  // 16 lies 6 into y (10 to 20), past its middle, so the boundary after y, 7, is nearer.
  EXPECT_EQ(Layout.CharAtX(1, 16), 7u);
  EXPECT_EQ(Layout.CharAtX(1, 500), 8u);
  // 60 falls in the tab's cell 20 to 80, past its middle at 50, so the answer is 3, after the tab.
  EXPECT_EQ(Layout.CharAtX(0, 60), 3u);
  // The cells a span of X crosses: a [0, 10), b [10, 20), the tab [20, 80), c [80, 90).
  using Range = std::pair<std::size_t, std::size_t>;
  // 15 to 25 crosses b's cell and the tab's cell, giving characters 1 up to 3, exclusive.
  EXPECT_EQ(Layout.CharsWithin(0, 15, 25), Range(1, 3));
  EXPECT_EQ(Layout.CharsWithin(0, 20, 21), Range(2, 3));
  // A span that ends at the line's left edge crosses no cell.
  EXPECT_EQ(Layout.CharsWithin(0, -5, 0), Range(0, 0));
  EXPECT_EQ(Layout.CharsWithin(0, 85, 500), Range(3, 4));
  // A span that starts at the text's end, 90, gives an empty range there.
  EXPECT_EQ(Layout.CharsWithin(0, 90, 100), Range(4, 4));
  EXPECT_EQ(Layout.CharsWithin(1, 12, 15), Range(6, 7));
}

TEST_F(TextLayoutTest, PasswordCharacterDecidesEveryWidth) {
  SetText("iii");
  Layout.SetOptions({false, 0, U'*'});
  Layout.Rebuild();
  // Each character measures as '*', 10 wide, so three narrow i still make 30.
  EXPECT_EQ(Layout.Line(0).Width, 30);
}

// Random edits followed incrementally must give the lines and positions a
// fresh layout gives.
TEST_F(TextLayoutTest, UpdatesMatchAFullLayout) {
  // The fixed seed keeps the 400 edits the same on every run.
  std::mt19937 random(7);
  const char32_t alphabet[] = U"ab i\r";
  SetText("first line\rsecond one here\r", true, 60);
  for (int step = 0; step < 400; ++step) {
    std::size_t start = random() % (Buffer.Length() + 1);
    // The cap keeps start plus removed within the buffer, and start may be the end itself.
    std::size_t removed = std::min<std::size_t>(random() % 4, Buffer.Length() - start);
    std::u32string inserted;
    for (std::size_t n = random() % 5; n > 0; --n) inserted += alphabet[random() % 5];
    Layout.XOfChar(start);  // the positions of the edited line, measured before the edit
    Buffer.Replace(start, removed, inserted);
    // Update is told the edit's start and the counts removed and inserted, after the buffer
    // already holds the new text.
    Layout.Update(start, removed, inserted.size());
    Strings incremental = Lines();
    std::vector<int> widths, xs;
    for (int i = 0; i < Layout.LineCount(); ++i) widths.push_back(Layout.Line(i).Width);
    for (std::size_t pos = 0; pos <= Buffer.Length(); ++pos) xs.push_back(Layout.XOfChar(pos));
    // Rebuild lays out from scratch, and its lines, widths and positions must equal those recorded
    // after Update.
    Layout.Rebuild();
    ASSERT_EQ(incremental, Lines()) << "step " << step;
    for (int i = 0; i < Layout.LineCount(); ++i) ASSERT_EQ(widths[std::size_t(i)], Layout.Line(i).Width);
    for (std::size_t pos = 0; pos <= Buffer.Length(); ++pos) ASSERT_EQ(xs[pos], Layout.XOfChar(pos)) << "step " << step;
  }
}
