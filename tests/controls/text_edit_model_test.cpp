/*
 * Exercises the text-edit model on its own: how stored text takes one line-break style, how
 * selection arguments clamp, the character limit, overwrite mode, undo grouping, the modified and
 * read-only flags, case conversion, single-line mode, the password character and the buffer's word
 * boundaries. Most tests build a model with the helper Model, whose SetText leaves Modified clear
 * and the undo history empty, as the modify-flag test shows. They then drive edits through
 * TypeChar, ReplaceSelection and the delete calls, and read back Text, Length, Anchor and Caret.
 */
#include <gtest/gtest.h>

#include "platform/controls/text_edit/text_edit_model.h"

namespace {
// A limit far above any text here, so only the tests that pass their own limit can reach it.
constexpr std::size_t Big = 1000;

// The model is returned by value, so it has to be movable or copyable.
TTextEditModel Model(std::string_view Text, TLineBreakStyle Style = TLineBreakStyle::CRLF, std::size_t Limit = Big) {
  TTextEditModel model(Style, Limit);
  model.SetText(Text);
  return model;
}
}  // namespace

TEST(TextEditModel, LineBreakFlavoursAcceptEveryFormAndCountTheirOwn) {
  struct {
    TLineBreakStyle Style;
    const char* Stored;
    std::size_t Length;
  } cases[] = {{TLineBreakStyle::CR, "a\rb\rc\rd", 7}, {TLineBreakStyle::CRLF, "a\r\nb\r\nc\r\nd", 10}};
  for (const auto& c : cases) {
    // The input mixes CRLF, LF and CR, and each becomes one break in the model's style: in CR that
    // is 4 letters plus 3 breaks, 7; in CRLF it is 4 plus 3 times 2, 10.
    TTextEditModel model = Model("a\r\nb\nc\rd", c.Style);
    EXPECT_EQ(model.Text(), c.Stored);
    EXPECT_EQ(model.Length(), c.Length);
  }
}

TEST(TextEditModel, SetSelectionFollowsTheMessageRules) {
  struct {
    long long Start, End;
    std::size_t Anchor, Caret;
  } cases[] = {
      {0, -1, 0, 5},          // all
      {2, 4, 2, 4},           // caret at the end argument
      {4, 2, 4, 2},           // ... also before the start
      {0x7FFFFFFF, -1, 5, 5}, // caret to the end
      {3, 100, 3, 5},         // positions clamp
      {-7, 2, 0, 2},
      {-1, 0, 1, 1},          // -1 removes the selection, the caret stays
  };
  // Before each case, Select(3, 1) leaves the caret at 1, and the -1 case keeps it there. Trace
  // {-7, 2}: the negative start clamps to 0, and the caret goes to the end argument, 2.
  // {0x7FFFFFFF, -1} moves both anchor and caret to 5, the text's end.
  for (const auto& c : cases) {
    TTextEditModel model = Model("hello");
    model.Select(3, 1);
    model.SetSelection(c.Start, c.End);
    EXPECT_EQ(model.Anchor(), c.Anchor) << c.Start << "," << c.End;
    EXPECT_EQ(model.Caret(), c.Caret) << c.Start << "," << c.End;
  }
}

TEST(TextEditModel, NoPositionLiesInsideCrLf) {
  TTextEditModel model = Model("ab\ncd");  // a b CR LF c d
  // Position 3 would sit between CR and LF, so it moves back to 2, before the break.
  model.SetSelection(3, 3);
  EXPECT_EQ(model.Caret(), 2u);
  model.MoveCaret(2, false);
  // Stepping over a break skips both of its characters, in either direction.
  EXPECT_EQ(model.Buffer().NextPosition(2), 4u);
  EXPECT_EQ(model.Buffer().PreviousPosition(4), 2u);
  model.MoveCaret(4, false);
  // A backspace just after the break removes the CR and the LF together.
  model.DeleteBackward();
  EXPECT_EQ(model.Text(), "abcd");
}

TEST(TextEditModel, LimitCountsCharactersAndKeepsWhatFits) {
  TTextEditModel model(TLineBreakStyle::CRLF, 3);
  // The limit counts characters, not UTF-8 bytes: of the four letters the first three fit, the
  // fourth is dropped, and Truncated is set.
  TEditResult pasted = model.ReplaceSelection("äöüß", TEditSource::User);
  EXPECT_TRUE(pasted.Truncated);
  EXPECT_EQ(model.Text(), "äöü");
  // With the text full, another character changes nothing and is reported as truncated.
  TEditResult typed = model.TypeChar(U'x');
  EXPECT_FALSE(typed.Changed);
  EXPECT_TRUE(typed.Truncated);
  // With one character selected, a typed character replaces it, so the count stays at 3.
  model.SetSelection(0, 1);
  EXPECT_TRUE(model.TypeChar(U'€').Changed);  // a replacement fits
  EXPECT_EQ(model.Text(), "€öü");
}

TEST(TextEditModel, LimitNeverSplitsALineBreak) {
  TTextEditModel model(TLineBreakStyle::CRLF, 2);
  model.SetSingleLine(false);
  // "a" followed by CR and LF would need 3 of the 2 allowed, and the break is not cut in half, so
  // only "a" is kept.
  model.ReplaceSelection("a\nb", TEditSource::User);
  EXPECT_EQ(model.Text(), "a");
}

TEST(TextEditModel, OverwriteReplacesTheCharacterAfterTheCaretButNoBreak) {
  struct {
    const char* Name;
    const char* Text;
    std::size_t Anchor, Caret, Limit;
    std::u32string Typed;
    const char* Expected;
  } cases[] = {
      {"replaces in place", "abcd", 1, 1, Big, U"XY", "aXYd"},
      {"inserts before a break", "ab\ncd", 1, 1, Big, U"XYZ", "aXYZ\r\ncd"},
      {"inserts at the end", "ab", 2, 2, Big, U"XY", "abXY"},
      {"a typed break is inserted", "abc", 1, 1, Big, U"\r", "a\r\nbc"},
      {"a selection is replaced as a whole", "abcd", 1, 3, Big, U"X", "aXd"},
      {"a full text still takes replacements", "abc", 0, 0, 3, U"XYZW", "XYZ"},
  };
  for (const auto& c : cases) {
    TTextEditModel model = Model(c.Text, TLineBreakStyle::CRLF, c.Limit);
    model.SetOverwrite(true);
    model.Select(c.Anchor, c.Caret);
    // Each character is typed in turn. In "ab\ncd" with the caret at 1, X overwrites b, then Y and
    // Z meet the break and are inserted before it.
    for (char32_t ch : c.Typed) model.TypeChar(ch);
    EXPECT_EQ(model.Text(), c.Expected) << c.Name;
  }
}

TEST(TextEditModel, ARunOfOverwritingIsOneUndoStep) {
  TTextEditModel model = Model("abcd");
  model.SetOverwrite(true);
  model.MoveCaret(1, false);
  for (char32_t c : std::u32string(U"XYZW")) model.TypeChar(c);  // W goes past the end
  EXPECT_EQ(model.Text(), "aXYZW");
  // The four overwriting characters undo as one step, and the text they covered comes back
  // selected; W was inserted, so the selection is "bcd".
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), "abcd");
  EXPECT_EQ(model.SelText(), "bcd");
  EXPECT_FALSE(model.CanUndo());
  ASSERT_TRUE(model.Redo());
  EXPECT_EQ(model.Text(), "aXYZW");
}

TEST(TextEditModel, SetTextOverTheLimitIsRefusedAndZeroMeansTheDefault) {
  TTextEditModel model(TLineBreakStyle::CR, 10);
  model.SetText("keep");
  // Lowering the limit leaves the existing "keep" as it is; only the next SetText is refused.
  model.SetLimit(3);
  EXPECT_FALSE(model.SetText("abcd"));
  EXPECT_EQ(model.Text(), "keep");
  // After 0, Limit reports 10, the value the model was built with.
  model.SetLimit(0);
  EXPECT_EQ(model.Limit(), 10u);
  EXPECT_TRUE(model.SetText("abcdefghij"));
}

// Setting a text replaces only the stretch that differs from the former
// one, never half a line break; the text set is the text kept.
TEST(TextEditModel, SetTextReplacesOnlyTheStretchThatDiffers) {
  struct Case {
    const char* Former;
    const char* Now;
    std::size_t Start, Removed, Inserted;
  } cases[] = {
      {"100039", "100040", 4, 2, 2},
      {"abcdef", "abXYef", 2, 2, 2},
      {"aa", "aaa", 2, 0, 1},
      {"aaa", "a", 1, 2, 0},
      {"same", "same", 4, 0, 0},
      {"", "new", 0, 0, 3},
      {"old", "", 0, 3, 0},
      {"a\r\nb", "a\r\n\r\nb", 3, 0, 2},
      {"x\r\n", "y\n", 0, 1, 1},
  };
  // Trace "100039" to "100040": the shared prefix "1000" gives start 4, and no suffix is shared,
  // so 2 are removed and 2 inserted. For "a\r\nb" to "a\r\n\r\nb" the prefix "a\r\n" and the
  // suffix "b" leave one inserted CRLF, 2 characters.
  for (const Case& c : cases) {
    TTextEditModel model = Model(c.Former);
    // The 99s would show that OnReplaced was never called.
    std::size_t start = 99, removed = 99, inserted = 99;
    model.OnReplaced = [&](std::size_t S, std::size_t R, std::size_t I) { start = S, removed = R, inserted = I; };
    EXPECT_TRUE(model.SetText(c.Now)) << c.Now;
    // The expected text is what a fresh model stores, so the breaks are compared in CRLF form.
    EXPECT_EQ(model.Text(), Model(c.Now).Text()) << c.Now;
    EXPECT_EQ(start, c.Start) << c.Now;
    EXPECT_EQ(removed, c.Removed) << c.Now;
    EXPECT_EQ(inserted, c.Inserted) << c.Now;
  }
}

TEST(TextEditModel, UndoAndRedoWorkInStepsAndTypingGroups) {
  TTextEditModel model(TLineBreakStyle::CRLF, Big);
  // The three typed characters form one run, and the paste that follows is a step of its own.
  for (char32_t c : std::u32string(U"abc")) model.TypeChar(c);
  model.ReplaceSelection("XY", TEditSource::User);
  model.MoveCaret(0, false);  // a caret move ends a run of typing
  model.TypeChar(U'1');
  model.TypeChar(U'2');
  EXPECT_EQ(model.Text(), "12abcXY");
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), "abcXY");
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), "abc");
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), "");
  EXPECT_FALSE(model.Undo());
  ASSERT_TRUE(model.Redo());
  // Two redos bring back the typed run and then the paste.
  ASSERT_TRUE(model.Redo());
  EXPECT_EQ(model.Text(), "abcXY");
  model.TypeChar(U'!');  // a new edit drops what could be redone
  EXPECT_FALSE(model.CanRedo());
  EXPECT_EQ(model.Text(), "abcXY!");
}

TEST(TextEditModel, UndoRestoresTheRemovedTextSelected) {
  TTextEditModel model = Model("hello world");
  // Select(0, 6) covers "hello ".
  model.Select(0, 6);
  model.DeleteSelection();
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), "hello world");
  EXPECT_EQ(model.SelText(), "hello ");
}

TEST(TextEditModel, ModifyFlagIsSetByUserEditsOnly) {
  TTextEditModel model = Model("abc");
  EXPECT_FALSE(model.Modified());
  // Selecting is no edit, so the flag stays clear.
  model.SetSelection(0, -1);
  EXPECT_FALSE(model.Modified());
  model.DeleteForward();
  EXPECT_TRUE(model.Modified());
  // A program SetText clears the flag again.
  model.SetText("again");
  EXPECT_FALSE(model.Modified());
  EXPECT_FALSE(model.CanUndo());  // setting the text forgets the history
  model.TypeChar(U'x');
  model.SetModified(false);
  // Undo counts as a user edit, so it sets the flag that was just cleared.
  model.Undo();
  EXPECT_TRUE(model.Modified());
}

TEST(TextEditModel, ReadOnlyRefusesUserEditsButNotProgramOnes) {
  TTextEditModel model = Model("abc");
  model.TypeChar(U'x');
  model.SetReadOnly(true);
  // Every user path is refused once the model is read-only, Undo included.
  EXPECT_FALSE(model.TypeChar(U'y').Changed);
  EXPECT_FALSE(model.DeleteBackward().Changed);
  EXPECT_FALSE(model.ReplaceSelection("z", TEditSource::User).Changed);
  EXPECT_FALSE(model.Undo());
  // Program replacements still apply; the caret sits after the x typed earlier, so z goes in at 1.
  EXPECT_TRUE(model.ReplaceSelection("z", TEditSource::Program).Changed);
  EXPECT_EQ(model.Text(), "xzabc");
}

TEST(TextEditModel, CaseStyleConvertsTypedAndPastedText) {
  TTextEditModel model(TLineBreakStyle::CRLF, Big);
  model.SetCharCase(TCharCaseStyle::Upper);
  // Upper case turns the typed ä into Ä, while ß and '-' in the pasted text stay as they are.
  model.TypeChar(U'ä');
  model.ReplaceSelection("bß-c", TEditSource::User);
  EXPECT_EQ(model.Text(), "ÄBß-C");
  model.SetCharCase(TCharCaseStyle::Lower);
  // ConvertCase applies the current style to any string passed to it.
  EXPECT_EQ(model.ConvertCase("ÄB"), "äb");
}

TEST(TextEditModel, SingleLineTakesTheFirstLineOfInsertedText) {
  TTextEditModel model(TLineBreakStyle::CRLF, Big);
  model.SetSingleLine(true);
  // Only "one", the part before the first break, is inserted.
  model.ReplaceSelection("one\r\ntwo", TEditSource::User);
  // A typed break is refused outright.
  EXPECT_FALSE(model.TypeChar(U'\r').Changed);
  EXPECT_EQ(model.Text(), "one");
}

TEST(TextEditModel, InvalidUtf8BecomesReplacementCharacters) {
  TTextEditModel model(TLineBreakStyle::CR, Big);
  // Each invalid sequence, including the cut-off one at the end, becomes one replacement
  // character, which makes 5 characters in all.
  model.ReplaceSelection("a\xff\xfe" "b\xe2\x82", TEditSource::User);
  EXPECT_EQ(model.Text(), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  EXPECT_EQ(model.Length(), 5u);
}

TEST(TextEditModel, PasswordCharacterRefusesCopying) {
  TTextEditModel model = Model("secret");
  model.SetSelection(0, -1);
  EXPECT_TRUE(model.CanCopy());
  // A password character makes copying unavailable, even with everything selected.
  model.SetPasswordChar(U'*');
  EXPECT_FALSE(model.CanCopy());
}

TEST(TextEditModel, WordBoundaries) {
  TTextBuffer buffer(TLineBreakStyle::CRLF);
  std::u32string text = buffer.Normalize("one  two,three\nfour");
  buffer.Replace(0, 0, text);  // o n e _ _ t w o , t h r e e CR LF f o u r
  struct {
    std::size_t From, Previous, Next;
  } moves[] = {{0, 0, 5}, {5, 0, 8}, {7, 5, 8}, {14, 9, 16}, {16, 14, 20}};
  // Word starts come after blanks and at punctuation. From 5, where "two" starts, the previous
  // start is 0 and the next is 8, the comma. From 14, the CR, the previous start is 9, where
  // "three" starts, and the next is 16, "four", across the break.
  for (const auto& m : moves) {
    EXPECT_EQ(buffer.PreviousWordStart(m.From), m.Previous) << m.From;
    EXPECT_EQ(buffer.NextWordStart(m.From), m.Next) << m.From;
  }
  std::size_t start, end;
  // Position 6 lies inside "two", which spans 5 to 8.
  buffer.WordAt(6, start, end);
  EXPECT_EQ(buffer.Utf8(start, end - start), "two");
  buffer.WordAt(20, start, end);  // at the end: the word before
  EXPECT_EQ(buffer.Utf8(start, end - start), "four");
}
