/*
 * Checks the UTF-8 text helpers: trimming, per-character case mapping and its inverse over the
 * first code points, case-insensitive comparison and prefix tests, code-point lengths, offsets,
 * copies, decoding and encoding, detection and replacement of invalid byte sequences, and Format
 * with its directives and its errors. Every test runs with the default format settings installed
 * by the fixture, so separators and currency symbols are fixed. One test swaps in a comma decimal
 * separator for a single call.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/exceptions.h"
#include "platform/core/format_settings.h"

namespace {

class Text : public ::testing::Test {
protected:
  // Installs the default settings for the life of each test, so Format output does not depend on
  // settings left behind by other code.
  TFormatSettingsGuard FProfile{TFormatSettings::Default()};
};

}  // namespace

TEST_F(Text, TrimRemovesBlanksAndControlCharacters) {
  // Control characters such as tab, CR and LF are removed along with spaces.
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("   "), "");
  // NUL counts as a control character and is trimmed, while the é in the next case is kept.
  EXPECT_EQ(Trim(std::string("\0a\0", 3)), "a");
  EXPECT_EQ(Trim(" é "), "é");
}

TEST_F(Text, CaseMappingIsPerCharacter) {
  // ß stays as it is in upper case, because the mapping goes one character to one character.
  EXPECT_EQ(UpperCase("straße ÿ éà abc"), "STRAßE Ÿ ÉÀ ABC");
  EXPECT_EQ(LowerCase("ÀÉÎÕÜ ĀĞŁŽ ΑΒΓ ΆΏ АБВ Ё"), "àéîõü āğłž αβγ άώ абв ё");
  // Symbols and digits have no case and pass through unchanged.
  EXPECT_EQ(UpperCase("× ÷ ½ 1"), "× ÷ ½ 1");
  EXPECT_EQ(UpperCase("a\xFF" "b"), "A\xFF" "B");  // an invalid byte stays as it is
  EXPECT_EQ(UpperCase(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST_F(Text, UpperAndLowerCaseAreInversesOverTheMappedLetters) {
  // Letters whose upper case folds back to another lower-case letter.
  auto irregular = [](char32_t c) { return c == 0x131 || c == 0x17F || c == 0x3C2; };
  // Scans every code point below 0x500 in both directions, skipping the few letters whose mapping
  // does not lead back to them.
  for (char32_t c = 0; c < 0x500; ++c) {
    char32_t upper = UpperChar(c);
    if (upper != c && !irregular(c)) {
      EXPECT_EQ(LowerChar(upper), c) << std::hex << unsigned(c);
    }
    char32_t lower = LowerChar(c);
    // 0x130 is skipped in this direction because its lower case does not map back up to it.
    if (lower != c && c != 0x130) {
      EXPECT_EQ(UpperChar(lower), c) << std::hex << unsigned(c);
    }
  }
}

TEST_F(Text, CaseInsensitiveComparison) {
  // Comparison works on case-folded characters, and a shorter text that is a prefix of the other
  // sorts first.
  EXPECT_LT(AnsiCompareText("abc", "ABD"), 0);
  EXPECT_GT(AnsiCompareText("b", "A"), 0);
  EXPECT_EQ(AnsiCompareText("Émile", "éMILE"), 0);
  EXPECT_LT(AnsiCompareText("a", "ab"), 0);
  EXPECT_GT(AnsiCompareText("ab", "a"), 0);
  EXPECT_EQ(AnsiCompareText("", ""), 0);
  EXPECT_TRUE(SameText("ÄRGER", "ärger"));
  // No blanks are trimmed, so a trailing space makes the texts differ.
  EXPECT_FALSE(SameText("a", "a "));
  // The prefix is the first argument. An empty prefix matches anything, and a prefix longer than
  // the text never matches.
  EXPECT_TRUE(AnsiStartsText("to", "TODAY"));
  EXPECT_TRUE(AnsiStartsText("", "x"));
  EXPECT_TRUE(AnsiStartsText("é", "Éte"));
  EXPECT_FALSE(AnsiStartsText("TODAYS", "TODAY"));
  EXPECT_FALSE(AnsiStartsText("x", ""));
}

TEST_F(Text, Utf8PositionsCountCodePoints) {
  // The seven code points take more than seven bytes: é takes two, € three and the emoji four.
  EXPECT_EQ(Utf8Length("héllo€😀"), 7u);
  EXPECT_EQ(Utf8Length(""), 0u);
  // Utf8Offset turns a code-point index into a byte offset. Because é takes two bytes, index 2 is
  // byte 3, and an index past the end gives the text's size.
  EXPECT_EQ(Utf8Offset("héllo", 2), 3u);
  EXPECT_EQ(Utf8Offset("abc", 10), 3u);
  // Utf8Copy takes a zero-based code-point start and a count, both clamped to the text, and a
  // start past the end gives an empty string.
  EXPECT_EQ(Utf8Copy("héllo€", 1, 3), "éll");
  EXPECT_EQ(Utf8Copy("héllo€", 4, 100), "o€");
  EXPECT_EQ(Utf8Copy("abc", 5, 2), "");
  std::string text = "a€";
  std::size_t pos = 1;
  // Decoding € at byte 1 reads its three bytes and leaves pos at 4, the start of the next
  // character.
  EXPECT_EQ(Utf8Decode(text, pos), U'€');
  EXPECT_EQ(pos, 4u);
  std::string out;
  Utf8Append(out, U'😀');
  Utf8Append(out, 0xD800);  // a surrogate is not a character
  EXPECT_EQ(out, "😀\uFFFD");
  // A whole text: its ASCII run copied across, the rest encoded one by one.
  for (auto [text, utf8] : {std::pair<std::u32string, std::string>{U"", ""}, {U"(555) 123", "(555) 123"},
                            {U"ab€c", "ab€c"}, {U"€", "€"}, {std::u32string(U"a") + char32_t(0xD800), "a\uFFFD"}})
    EXPECT_EQ(Utf8Encode(text), utf8);
}

TEST_F(Text, InvalidUtf8IsDetectedAndReplaced) {
  // A truncated sequence becomes one replacement character, while overlong, surrogate and
  // out-of-range forms have each of their bytes replaced. Utf8Length counts each replacement as
  // one code point.
  struct Case {
    std::string bytes;
    bool valid;
    std::string sanitized;
    std::size_t length;
  } cases[] = {
      {"\xE2\x82\xAC", true, "€", 1},
      {"", true, "", 0},
      {"\xEF\xBF\xBD", true, "\uFFFD", 1},
      {"a\xE2\x82" "b", false, "a\uFFFD" "b", 3},     // truncated: one replacement
      {"\xC0\x80", false, "\uFFFD\uFFFD", 2},         // overlong
      {"\xED\xA0\x80", false, "\uFFFD\uFFFD\uFFFD", 3},  // surrogate
      {"\xF4\x90\x80\x80", false, "\uFFFD\uFFFD\uFFFD\uFFFD", 4},  // beyond U+10FFFF
      {"\xF0\x9F\x98", false, "\uFFFD", 1},
      {"\x80x", false, "\uFFFDx", 2},
      {std::string("a\0b", 3), true, std::string("a\0b", 3), 3},
  };
  // For every case, the sanitized result must itself be valid UTF-8, and NUL counts as a valid
  // character.
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8IsValid(c.bytes), c.valid) << c.sanitized;
    EXPECT_EQ(Utf8Sanitize(c.bytes), c.sanitized);
    EXPECT_EQ(Utf8Length(c.bytes), c.length) << c.sanitized;
    EXPECT_TRUE(Utf8IsValid(Utf8Sanitize(c.bytes)));
  }
}

TEST_F(Text, FormatDirectives) {
  EXPECT_EQ(Format("%s has %d items", "list", 3), "list has 3 items");
  EXPECT_EQ(Format("%5d|%-5d|", 42, 42), "   42|42   |");
  // Precision pads the digits but not the sign, and %x and %X both give capital hex digits.
  EXPECT_EQ(Format("%.3d %.3d", 7, -7), "007 -007");
  EXPECT_EQ(Format("%x %.4X", 255, 255), "FF 00FF");
  EXPECT_EQ(Format("%u", 4000000000u), "4000000000");
  // %f without a precision gives two decimals, %n adds thousands separators, and %m uses the
  // default currency format.
  EXPECT_EQ(Format("%.2f|%f|%n", 3.14159, 2.5, 1234567.5), "3.14|2.50|1,234,567.50");
  EXPECT_EQ(Format("%m", 5.0), "$5.00");
  // %e gives fifteen significant digits and a three-digit exponent.
  EXPECT_EQ(Format("%e", 1234.5), "1.23450000000000E+003");
  EXPECT_EQ(Format("%g", 0.5), "0.5");
  // Precision and width count characters, not bytes: %.2s keeps hé, and %4s pads é with three
  // spaces.
  EXPECT_EQ(Format("%.2s|%4s|", "héllo", "é"), "hé|   é|");
  EXPECT_EQ(Format("100%%"), "100%");
  // A number before the colon picks the argument, and a plain directive then takes the argument
  // after that one, so the %s following %0:s takes argument 1.
  EXPECT_EQ(Format("%1:s %0:s %s", "a", "b"), "b a b");
  EXPECT_EQ(Format("%s", std::string("x")), "x");
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  // The guard keeps the comma separator in force until the end of the test.
  TFormatSettingsGuard guard(comma);
  EXPECT_EQ(Format("%.1f", 1.5), "1,5");
}

TEST_F(Text, FormatRejectsMissingOrUnsuitableArguments) {
  auto message = [](auto call) -> std::string {
    try {
      call();
    } catch (const EConvertError& e) {
      return e.Message();
    }
    return "no EConvertError";
  };
  EXPECT_EQ(message([] { Format("%d", "x"); }), "Format '%d' invalid or incompatible with argument");
  EXPECT_EQ(message([] { Format("a %d"); }), "No argument for format '%d'");
  EXPECT_EQ(message([] { Format("%f", 5); }), "Format '%f' invalid or incompatible with argument");
  EXPECT_EQ(message([] { Format("%s", 5); }), "Format '%s' invalid or incompatible with argument");
  // A lone % at the end is reported as the directive %.
  EXPECT_EQ(message([] { Format("50%"); }), "Format '%' invalid or incompatible with argument");
  EXPECT_EQ(message([] { Format("%q", 1); }), "Format '%q' invalid or incompatible with argument");
}

TEST_F(Text, HugeStringsDoNotCrash) {
  std::string big(1 << 20, 'x');
  EXPECT_EQ(Utf8Length(big), big.size());
  EXPECT_EQ(UpperCase(big), std::string(1 << 20, 'X'));
  EXPECT_EQ(Format("%s", big).size(), big.size());
  // The huge width is capped at 1 << 20 characters, as the expected size shows.
  EXPECT_EQ(Format("%99999999999d", 1).size(), std::size_t(1 << 20));  // the width is capped
  // Each lead byte with no continuation counts as one code point.
  std::string junk(1 << 16, '\xC3');
  EXPECT_EQ(Utf8Length(junk), junk.size());
}
