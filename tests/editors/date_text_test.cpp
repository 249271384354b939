// The date routines, the date keywords and the date text of the date
// editor: pure logic under a set clock and locale.

#include <gtest/gtest.h>

#include <optional>

#include "editors/dates/date_text.h"
#include "platform/core/format_settings.h"
#include "platform/core/string_table.h"
#include "platform/services/scoped_services.h"

namespace {

// A shorthand for EncodeDate, so the case tables read as year, month, day.
TDateTime Day(int Year, int Month, int DayOfMonth) { return EncodeDate(Year, Month, DayOfMonth); }

// The clock reads Today at 10:15.
class TClockAt {
public:
  // Each case builds its own clock, and the lambda captures that case's day by value.
  explicit TClockAt(TDateTime Today)
      : FServices([Today](TServices& Record) { Record.Clock = [Today] { return Today + EncodeTime(10, 15, 0, 0); }; }) {}

private:
  TScopedServices FServices;
};

// Starts from the default settings and changes only the short date format and its separator.
TFormatSettings ShortDate(const std::string& Format, char Separator = '/') {
  TFormatSettings settings = TFormatSettings::Default();
  settings.ShortDateFormat = Format;
  settings.DateSeparator = Separator;
  return settings;
}

}  // namespace

TEST(DateRoutines, DateOnlyKeepsTheWholeDayOnBothSidesOfTheEpoch) {
  // -1.25 gives -1, so the whole day is taken toward zero rather than down.
  EXPECT_EQ(DateOnly(-1.25), -1);
  EXPECT_EQ(DateOnly(Day(2005, 5, 5) + 0.6), Day(2005, 5, 5));
  // 2.999999999995 sits a rounding error short of 3, and DateOnly counts it as day 3.
  EXPECT_EQ(DateOnly(2.999999999995), 3) << "a rounding error short of midnight is the next day";
}

// Part 1 is the year, 2 the month and 3 the day; part 4 returns -1. CheckDay clamps a day into the
// month: 29 February 2023 becomes 28, and 0 or -5 become 1. ShiftMonths clamps the same way, so 31
// March minus one month is 29 February. Thirteen months from December 2023 crosses into 2025.
TEST(DateRoutines, PartsDaysAndMonthSteps) {
  const TDateTime leapDay = Day(2024, 2, 29);
  EXPECT_EQ(DatePart(1, leapDay), 2024);
  EXPECT_EQ(DatePart(2, leapDay), 2);
  EXPECT_EQ(DatePart(3, leapDay), 29);
  EXPECT_EQ(DatePart(4, leapDay), -1);
  struct {
    int Year, Month, Day, Want;
  } days[] = {{2023, 2, 29, 28}, {2024, 2, 30, 29}, {2024, 4, 31, 30}, {2024, 1, 0, 1}, {2024, 1, -5, 1},
              {2024, 1, 15, 15}};
  for (const auto& c : days) EXPECT_EQ(CheckDay(c.Year, c.Month, c.Day), c.Want) << c.Month << "/" << c.Day;
  EXPECT_EQ(ShiftMonths(Day(2024, 3, 31), -1), Day(2024, 2, 29));
  EXPECT_EQ(ShiftMonths(Day(2024, 1, 31), -1), Day(2023, 12, 31));
  EXPECT_EQ(ShiftMonths(Day(2023, 12, 15), 13), Day(2025, 1, 15));
}

// Matching ignores case, and extra letters after a keyword still match. A "+" with no number, or a
// bad one, drops the offset. A weekday name gives that day this week if not yet passed, else next
// week: Tuesday from Wednesday 14 gives the 20th. FIRST to SEVENTH count from the Sunday of the
// current week. An offset too large fails, as do "TOD" and words that are not keywords.
TEST(DateKeywords, EachKeywordAndOffsetGivesItsDay) {
  const TDateTime wednesday = Day(2024, 2, 14), saturday = Day(2024, 2, 17), friday = Day(2024, 2, 16);
  struct {
    TDateTime Today;
    const char* Text;
    std::optional<TDateTime> Want;
  } cases[] = {
      {wednesday, "TODAY", wednesday},
      {wednesday, "today", wednesday},
      {wednesday, "TODAYS", wednesday},
      {wednesday, "TODAY + 2", Day(2024, 2, 16)},
      {wednesday, "TODAY+x", wednesday},
      {wednesday, "TODAY+", wednesday},
      {wednesday, "tomorrow - 3", Day(2024, 2, 12)},
      {wednesday, "Yesterday", Day(2024, 2, 13)},
      {wednesday, "WEDNESDAY", wednesday},
      {wednesday, "tuesday", Day(2024, 2, 20)},
      {wednesday, "SUNDAYX", Day(2024, 2, 18)},
      {friday, "friday", friday},
      {saturday, "friday", Day(2024, 2, 23)},
      {wednesday, "FIRST", Day(2024, 2, 11)},
      {wednesday, "SEVENTH", Day(2024, 2, 17)},
      {wednesday, "BOM", Day(2024, 2, 1)},
      {wednesday, "EOM", Day(2024, 2, 29)},
      {wednesday, "EOM+1", Day(2024, 3, 1)},
      {wednesday, "NOW", wednesday + EncodeTime(10, 15, 0, 0)},
      {wednesday, "TODAY+99999999", std::nullopt},
      {wednesday, "TOD", std::nullopt},
      {wednesday, "next week", std::nullopt},
  };
  for (const auto& c : cases) {
    TClockAt clock(c.Today);
    // The value starts at 42, so a failed parse can be seen to leave it untouched.
    TDateTime value = 42;
    bool parsed = ParseDateKeyword(c.Text, value);
    ASSERT_EQ(parsed, c.Want.has_value()) << c.Text;
    EXPECT_DOUBLE_EQ(value, c.Want.value_or(42)) << c.Text;
  }
}

TEST(DateKeywords, TheStringTablesTranslateTheKeywordsAndAnEmptyTextKeepsTheBuiltInWord) {
  TClockAt clock(Day(2024, 2, 14));
  // The original strings are saved here and put back at the end, and the keywords reloaded, so
  // later tests see the English words again.
  const std::string today = LoadStr(SqvFirstDateKeyword), yesterday = LoadStr(SqvFirstDateKeyword + 1);
  SetResourceString(SqvFirstDateKeyword, "HEUTE");
  SetResourceString(SqvFirstDateKeyword + 1, "");
  // New resource strings take effect only after LoadDateKeywords reads them.
  LoadDateKeywords();
  TDateTime value = NullDate;
  EXPECT_TRUE(ParseDateKeyword("heute", value));
  EXPECT_EQ(value, Day(2024, 2, 14));
  EXPECT_FALSE(ParseDateKeyword("TODAY", value)) << "the translated word replaces the English one";
  EXPECT_TRUE(ParseDateKeyword("YESTERDAY", value)) << "an empty text keeps the built-in word";
  EXPECT_EQ(value, Day(2024, 2, 13));
  EXPECT_FALSE(ParseDateKeyword("", value)) << "no keyword is empty, so nothing matches an empty text";
  SetResourceString(SqvFirstDateKeyword, today);
  SetResourceString(SqvFirstDateKeyword + 1, yesterday);
  LoadDateKeywords();
  EXPECT_EQ(DateKeywords()[0], "TODAY");
}

// Leading and trailing spaces are trimmed, and a 24-hour time is read after the date. Keywords are
// accepted, and "d.M.yyyy" with a dot separator puts the day first. Day 32 of month 13 is
// rejected, as are blank and empty texts.
TEST(DateText, TextBecomesADateInTheLocalesNotation) {
  TClockAt clock(Day(2024, 2, 14));
  struct {
    TFormatSettings Locale;
    const char* Text;
    std::optional<TDateTime> Want;
  } cases[] = {
      {ShortDate("M/d/yyyy"), "2/29/2024", Day(2024, 2, 29)},
      {ShortDate("M/d/yyyy"), "  5/5/2005 14:30 ", Day(2005, 5, 5) + EncodeTime(14, 30, 0, 0)},
      {ShortDate("M/d/yyyy"), "tomorrow", Day(2024, 2, 15)},
      {ShortDate("d.M.yyyy", '.'), "1.2.2003", Day(2003, 2, 1)},
      {ShortDate("dd/MM/yyyy"), "32/13/2001", std::nullopt},
      {ShortDate("M/d/yyyy"), "   ", std::nullopt},
      {ShortDate("M/d/yyyy"), "", std::nullopt},
  };
  for (const auto& c : cases) {
    TFormatSettingsGuard locale(c.Locale);
    TDateTime value = 42;
    ASSERT_EQ(TextToDate(c.Text, value), c.Want.has_value()) << c.Text;
    EXPECT_DOUBLE_EQ(value, c.Want.value_or(42)) << c.Text;
  }
}

TEST(DateText, ATextWithoutAKeywordIsOfferedToTheKeywordHook) {
  TClockAt clock(Day(2024, 2, 14));
  TFormatSettingsGuard locale(ShortDate("M/d/yyyy"));
  // The hook is global. It is cleared again before the end of the test, so no other test sees it.
  DateKeywordHook = [](std::string_view Text, TDateTime& Value) {
    if (Text != "PAYDAY") return false;
    Value = Day(2024, 2, 25);
    return true;
  };
  TDateTime value = 42;
  // The hook receives "PAYDAY" without the surrounding spaces, so the text is trimmed before it is
  // offered.
  EXPECT_TRUE(TextToDate(" PAYDAY ", value));
  EXPECT_EQ(value, Day(2024, 2, 25));
  EXPECT_TRUE(TextToDate("TODAY", value)) << "a keyword is read before the hook is asked";
  EXPECT_EQ(value, Day(2024, 2, 14));
  // "5/5/2005" is no keyword, so TextToDate offers it to the hook. The hook refuses it, and the
  // text is then read as a date.
  EXPECT_FALSE(ParseDateKeyword("5/5/2005", value));
  EXPECT_TRUE(TextToDate("5/5/2005", value)) << "the hook refused: the date is read as usual";
  DateKeywordHook = nullptr;
  EXPECT_FALSE(TextToDate("PAYDAY", value));
}

// A single d or M is widened to two digits in both mask and format, while yy stays two digits.
// MMMM becomes three letters in the mask ("lll") and "MMM" in the format, so June shows as "Jun".
TEST(DateText, TheMaskAndTheDisplayFormatFollowTheShortDateFormat) {
  struct {
    const char* ShortDateFormat;
    const char* Mask;
    const char* Format;
    const char* Masked;
  } cases[] = {
      {"d/M/yyyy", "!99/99/9999;1; ", "dd/MM/yyyy", "05/06/2005"},
      {"dd/MM/yyyy", "!99/99/9999;1; ", "dd/MM/yyyy", "05/06/2005"},
      {"d/M/yy", "!99/99/99;1; ", "dd/MM/yy", "05/06/05"},
      {"yyyy-MM-dd", "!9999-99-99;1; ", "yyyy-MM-dd", "2005-06-05"},
      {"dd-MMMM-yyyy", "!99-lll-9999;1; ", "dd-MMM-yyyy", "05-Jun-2005"},
  };
  for (const auto& c : cases) {
    // Only "dd-MMMM-yyyy" has '-' as its third character. "yyyy-MM-dd" gets '/' as the separator,
    // and its expected mask still shows the format's own dashes.
    TFormatSettingsGuard locale(ShortDate(c.ShortDateFormat, c.ShortDateFormat[2] == '-' ? '-' : '/'));
    EXPECT_EQ(GetDateEditMask(), c.Mask) << c.ShortDateFormat;
    EXPECT_EQ(GetDateEditFormat(), c.Format) << c.ShortDateFormat;
    EXPECT_EQ(DateToEditText(true, Day(2005, 6, 5)), c.Masked) << c.ShortDateFormat;
  }
}

TEST(DateText, TheEmptyDateIsNoTextAndATimeOfDayFollowsTheDate) {
  TFormatSettingsGuard locale(TFormatSettings::Default());
  // The null date gives no text whether or not the mask is used.
  EXPECT_EQ(DateToEditText(true, NullDate), "");
  EXPECT_EQ(DateToEditText(false, NullDate), "");
  EXPECT_EQ(DateToEditText(false, Day(2005, 5, 5)), "5/5/2005");
  // With a time of day, the locale text shows it after the date in 12-hour form with seconds.
  EXPECT_EQ(DateToLocaleText(Day(2005, 5, 5) + EncodeTime(14, 30, 0, 0)), "5/5/2005 2:30:00 PM");
}
