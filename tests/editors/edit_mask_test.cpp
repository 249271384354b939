// The mask engine without windows: reading masks, putting values into them
// and taking them out, editing through them and checking them.

#include <gtest/gtest.h>

#include "editors/text/edit_mask.h"
#include "editors/text/mask_editing.h"
#include "platform/core/format_settings.h"

namespace {

// Cases are written as UTF-8 literals while the mask works on code points; these two helpers
// convert between them.
std::string U8(std::u32string_view Text) { return CodePointsToUtf8(Text); }
std::u32string U32(std::string_view Text) { return Utf8ToCodePoints(Text); }

// Runs a value through a fresh mask and returns the window text as UTF-8.
std::string Formatted(std::string_view Mask, std::string_view Value) {
  return U8(TqvEditMask(Mask).Format(U32(Value)));
}

}  // namespace

// Only a ';' among the last four characters starts a field. The second field is 0 for unsaved
// literals, and the third is the blank; an empty third field leaves the blank as '_'.
TEST(EditMask, ReadsFieldsOnlyNearTheEnd) {
  // Length counts input and literal positions, Saves tells whether literals stay in the value, and
  // Blank is the character shown in empty input positions.
  struct Case {
    const char* Mask;
    int Length;
    bool Saves;
    char32_t Blank;
    const char* BlankText;
  } cases[] = {
      {"99-99", 5, true, U'_', "__-__"},
      {"99-99;0", 5, false, U'_', "__-__"},
      {"99-99;1;*", 5, true, U'*', "**-**"},
      {"99-99;0; ", 5, false, U' ', "  -  "},
      {"99-99;;#", 5, true, U'#', "##-##"},
      {"99-99;0;", 5, false, U'_', "__-__"},
      // Further left than the last four characters, ';' is a literal.
      {"99;9999", 7, true, U'_', "__;____"},
      {"9;99;0", 4, false, U'_', "_;__"},
      {"99\\;9", 4, true, U'_', "__;_"},
      // Directives take no position; '\' makes anything a literal.
      {"!>L<l<>c", 3, true, U'_', "___"},
      {"\\9\\L0", 3, true, U'_', "9L_"},
      {"99\\", 2, true, U'_', "__"},
      {"é9€", 3, true, U'_', "é_€"},
      {"", 0, true, U'_', ""},
  };
  for (const Case& c : cases) {
    TqvEditMask mask(c.Mask);
    EXPECT_EQ(mask.Length(), c.Length) << c.Mask;
    EXPECT_EQ(mask.SavesLiterals(), c.Saves) << c.Mask;
    EXPECT_EQ(mask.Blank(), c.Blank) << c.Mask;
    EXPECT_EQ(U8(mask.BlankText()), c.BlankText) << c.Mask;
  }
}

TEST(EditMask, SeparatorsAreTheLocalesAndCaseFollowsTheDirectives) {
  TFormatSettings profile;
  profile.DateSeparator = '.';
  profile.TimeSeparator = '-';
  // The guard installs these separators for its scope, so '/' and ':' in the mask show as '.' and
  // '-'.
  TFormatSettingsGuard guard(profile);
  EXPECT_EQ(U8(TqvEditMask("99/99 99:99").BlankText()), "__.__ __-__");

  // '>' upper-cases, '<' lower-cases and '<>' turns case off; the escaped '>' at the end is a
  // literal. Accept returns the character as it will be stored, non-ASCII letters included.
  TqvEditMask mask(">l<l<>l\\>");
  EXPECT_EQ(mask.Accept(0, U'a'), U'A');
  EXPECT_EQ(mask.Accept(1, U'B'), U'b');
  EXPECT_EQ(mask.Accept(2, U'c'), U'c');
  EXPECT_EQ(mask.Accept(0, U'ä'), U'Ä');
  EXPECT_FALSE(mask.IsInput(3)) << "an escaped directive is a literal";
}

TEST(EditMask, EachKindAcceptsItsCharacters) {
  struct Case {
    const char* Mask;
    const char* Accepted;
    const char* Refused;
  } cases[] = {
      {"L", "aZéЖ", "1 -_"},  {"l", "q", "5"},       {"A", "a7Ω", " -."}, {"a", "b3", "?"},
      {"C", "a1 -_€", "\t"},  {"c", "x ", "\n"},     {"0", "09", "a +"},  {"9", "5", "x"},
      {"#", "7 +-", "a*"},   {"-", "", "-a1 "},
  };
  // Accept at position 0 must be truthy for each accepted character and false for each refused
  // one. '-' is a literal, so it accepts nothing, not even itself.
  for (const Case& c : cases) {
    TqvEditMask mask(c.Mask);
    for (char32_t ch : U32(c.Accepted)) EXPECT_TRUE(mask.Accept(0, ch)) << c.Mask << " " << U8({&ch, 1});
    for (char32_t ch : U32(c.Refused)) EXPECT_FALSE(mask.Accept(0, ch)) << c.Mask << " " << U8({&ch, 1});
  }
}

TEST(EditMask, PutsValuesIntoTheMask) {
  struct Case {
    const char* Mask;
    const char* Value;
    const char* Text;
  } cases[] = {
      // Literals saved: each field is padded up to its literal.
      {"99-99", "12-34", "12-34"},
      {"99-99", "1-34", "1_-34"},
      {"99-99", "12-3", "12-3_"},
      {"99-99", "-34", "__-34"},
      {"99-99", "1234", "12-34"},
      {"99-99", "123-45", "12-45"},
      {"99-99", "", "__-__"},
      {"!99-99", "1-34", "_1-34"},
      {"!99-99", "123-4", "23-_4"},
      {"(999) 000-0000", "(12) 345-6789", "(12_) 345-6789"},
      // Literals not saved: the characters fill the input positions in order.
      {"99-99;0", "1234", "12-34"},
      {"99-99;0", "12", "12-__"},
      {"99-99;0", "123456", "12-34"},
      {"!99-99;0", "12", "__-12"},
      {"!99-99;0", "123456", "34-56"},
      {"99-99;0;*", "1 3", "1*-3*"},
      // A space is the blank, as the value shows a blank.
      {"cc-##;0", "a  +", "a_-_+"},
      {">ll-<ll;0", "abCD", "AB-cd"},
      {"é99;0", "12", "é12"},
  };
  // With saved literals, '1-34' gives '1_-34'. With '!', each field fills from the right and
  // excess is dropped from the left, so '123-4' gives '23-_4'.
  for (const Case& c : cases) EXPECT_EQ(Formatted(c.Mask, c.Value), c.Text) << c.Mask << " <- " << c.Value;
}

TEST(EditMask, TakesValuesOutOfTheText) {
  struct Case {
    const char* Mask;
    const char* Text;
    const char* Value;
  } cases[] = {
      {"99-99", "1_-34", "1 -34"},
      {"99-99;0", "1_-34", "1 34"},
      {"99-99;0;*", "1*-*4", "1  4"},
      {"99-99;0", "__-__", "    "},
      {"\\99;0", "95", "5"},
      // Filled from the right: no leading blanks, each field's with literals.
      {"!9999;0", "__42", "42"},
      {"!99-99;0", "_1-_4", "1 4"},
      {"!99-99", "_1-_4", "1-4"},
  };
  // Blank positions come back as spaces, and literals come back only when saved. Formatting that
  // value must then rebuild the text exactly.
  for (const Case& c : cases) {
    TqvEditMask mask(c.Mask);
    EXPECT_EQ(U8(mask.Unformat(U32(c.Text))), c.Value) << c.Mask << " -> " << c.Text;
    EXPECT_EQ(U8(mask.Format(U32(c.Value))), c.Text) << c.Mask << ": the value goes back as it came";
  }
}

// A window text that lost a character is put into shape as a text holding
// its literals, so a mask without saved literals gets no literal into an
// input position.
TEST(EditMask, RepadsAShortenedTextAroundItsLiterals) {
  TqvEditMask unsaved("99-99;0"), saved("99-99;1");
  EXPECT_EQ(U8(unsaved.PadLiteralText(U32("1-34"))), "1_-34");
  EXPECT_EQ(U8(saved.PadLiteralText(U32("1-34"))), "1_-34");
  // A field too long for its place is cut to fit, here '345' to '34'.
  EXPECT_EQ(U8(unsaved.PadLiteralText(U32("12-345"))), "12-34");
  EXPECT_EQ(U8(unsaved.Format(U32("1-34"))), "1--34") << "as a value the '-' is an input character";
}

TEST(EditMask, FindsTheFirstMissingRequiredPosition) {
  struct Case {
    const char* Mask;
    const char* Text;
    bool IgnoreBlank;
    int Missing;
  } cases[] = {
      {"00-99", "12-__", false, -1},  {"00-99", "1_-34", false, 1},  {"00-99", "1_-34", true, -1},
      {"00-99", "1 -34", true, 1},    {"CC", "a ", false, -1},      {"CC", "a_", false, 1},
      {"LAC0", "aa_1", false, 2},     {"LAC0", "a a1", false, 1},   {"lac9", "____", false, -1},
      {"00", "1", false, 1},
  };
  // The result is the first required position ('0', 'L', 'A', 'C') left unfilled, or -1. With
  // IgnoreBlank a '_' counts as filled, but a space only where its kind accepts one. A text
  // shorter than the mask leaves its tail missing.
  for (const Case& c : cases)
    EXPECT_EQ(TqvEditMask(c.Mask).FirstMissingInput(U32(c.Text), c.IgnoreBlank), c.Missing)
        << c.Mask << " " << c.Text;
}

TEST(MaskEditing, TypesThroughTheMask) {
  struct Case {
    const char* Mask;
    const char* Text;
    int SelStart, SelStop;
    char32_t Typed;
    TqvMaskInput Result;
    const char* After;
    int Caret;
  } cases[] = {
      {"99-99", "__-__", 0, 1, U'1', TqvMaskInput::Accepted, "1_-__", 1},
      {"99-99", "1_-__", 1, 2, U'2', TqvMaskInput::Accepted, "12-__", 3},
      {"99-99", "12-__", 4, 5, U'5', TqvMaskInput::Accepted, "12-_5", 5},
      {"99-99", "12-__", 0, 1, U'x', TqvMaskInput::Refused, "12-__", 0},
      {"99-99", "12-34", 5, 5, U'5', TqvMaskInput::Refused, "12-34", 5},
      // A separator typed jumps to the next field.
      {"99-99", "1_-__", 1, 2, U'-', TqvMaskInput::Jumped, "1_-__", 3},
      {"99.99-99", "__.__-__", 0, 1, U'-', TqvMaskInput::Jumped, "__.__-__", 6},
      {"99-99", "12-__", 3, 4, U'-', TqvMaskInput::Refused, "12-__", 3},
      // A selection of several characters is cleared first.
      {"99-99", "12-34", 1, 4, U'7', TqvMaskInput::Accepted, "17-_4", 3},
      {"99-99", "12-34", 1, 4, U'x', TqvMaskInput::Refused, "1_-_4", 1},
      {">LL", "__", 0, 1, U'q', TqvMaskInput::Accepted, "Q_", 1},
      {"99", "12", 0, 1, U'\n', TqvMaskInput::Refused, "12", 0},
  };
  // Input fills the position at the selection start and moves the caret past the literals that
  // follow, so typing at 1 in '1_-__' leaves it at 3. A typed separator skips to just past the
  // next matching literal, so '-' at 0 in '__.__-__' lands at 6.
  for (const Case& c : cases) {
    TqvEditMask mask(c.Mask);
    TqvMaskEditing editing(mask, U32(c.Text), c.SelStart, c.SelStop);
    EXPECT_EQ(editing.Input(c.Typed), c.Result) << c.Mask << " " << c.Text;
    EXPECT_EQ(U8(editing.Text()), c.After) << c.Mask << " " << c.Text;
    EXPECT_EQ(editing.Caret(), c.Caret) << c.Mask << " " << c.Text;
  }
}

TEST(MaskEditing, DeletesWithoutMovingLiterals) {
  struct Case {
    bool Back;
    int SelStart, SelStop;
    const char* After;
    int Caret;
  } cases[] = {
      {true, 3, 4, "1_-34", 1},   // the overwrite caret stands at 3
      {true, 3, 3, "1_-34", 1},
      {true, 0, 1, "12-34", 0},   // nothing before the first position
      {true, 4, 4, "12-_4", 3},
      {false, 3, 4, "12-_4", 3},
      {false, 2, 3, "12-34", 2},  // a literal stays
      {false, 1, 4, "1_-_4", 1},
      {true, 0, 5, "__-__", 0},
  };
  // Every case starts from '12-34'. Backspace clears the input before the caret, stepping over
  // literals, so from 3 it clears 1. Delete clears the selected inputs, or the one at the caret.
  // Literals never move.
  TqvEditMask mask("99-99");
  for (const Case& c : cases) {
    TqvMaskEditing editing(mask, U32("12-34"), c.SelStart, c.SelStop);
    if (c.Back)
      editing.Backspace();
    else
      editing.Delete();
    EXPECT_EQ(U8(editing.Text()), c.After) << c.Back << " " << c.SelStart << ".." << c.SelStop;
    EXPECT_EQ(editing.Caret(), c.Caret) << c.Back << " " << c.SelStart << ".." << c.SelStop;
  }
}

TEST(MaskEditing, PastesOnlyWhatTheMaskTakes) {
  struct Case {
    const char* Mask;
    const char* Text;
    int SelStart, SelStop;
    const char* Pasted;
    const char* After;
    int Caret;
  } cases[] = {
      {"0000", "____", 0, 1, "1a2b3", "123_", 3},
      {"99-99", "56-78", 0, 5, "12-34", "12-34", 5},
      {"999-99", "___-__", 0, 0, "12-34", "12_-34", 6},
      {"99-99", "56-78", 3, 5, "x", "56-__", 3},
      {"99-99", "56-78", 1, 2, "9999", "59-99", 5},
      {">LL", "__", 0, 0, "éx", "ÉX", 2},
  };
  // Characters the mask refuses are skipped, and a pasted literal jumps like a typed one, so
  // '12-34' into '999-99' gives '12_-34'. What does not fit is dropped, and a paste that places
  // nothing still clears the selection.
  for (const Case& c : cases) {
    TqvEditMask mask(c.Mask);
    TqvMaskEditing editing(mask, U32(c.Text), c.SelStart, c.SelStop);
    editing.Paste(U32(c.Pasted));
    EXPECT_EQ(U8(editing.Text()), c.After) << c.Mask << " " << c.Pasted;
    EXPECT_EQ(editing.Caret(), c.Caret) << c.Mask << " " << c.Pasted;
  }
}

// The text is compared byte for byte, so the double space after the full stop is part of it.
TEST(EditMask, InvalidInputTextKeepsItsTwoBlanks) {
  EXPECT_STREQ(MaskInvalidInputText, "Invalid input value.  Use escape key to abandon changes");
}
