/*
 * Checks the date-time library. Values are serial day numbers counted from 1899-12-30, and the
 * fractional part is the time of day. The tests cover encode validation, the format specifiers,
 * round trips, and parsing driven by the locale in both a US default profile and a German-style
 * profile. The fixture pins the clock to 2024-06-15 10:00 and installs the default format settings
 * for each test; parses that omit the year depend on that clock. Some tests add their own
 * TFormatSettingsGuard inside a scope to switch profile. ConvertErrorOf turns a thrown
 * EConvertError into its message, so exact wording can be compared.
 */
#include "platform/core/datetime.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/format_settings.h"
#include "platform/services/scoped_services.h"

namespace {

// A millisecond as a fraction of a day, 1/(24*60*60*1000). It serves as a tolerance because time
// text carries no finer precision.
constexpr double OneMillisecond = 1.0 / 86400000;

// US profile and a fixed clock: 2024-06-15 10:00.
class DateTime : public ::testing::Test {
protected:
  // For the fixture's lifetime the clock service returns a fixed instant: the serial date plus
  // 10/24 of a day.
  TScopedServices FClock{
      [](TServices& Record) { Record.Clock = [] { return EncodeDate(2024, 6, 15) + EncodeTime(10, 0, 0, 0); }; }};
  TFormatSettingsGuard FProfile{TFormatSettings::Default()};
};

// Day first, "." between the parts, a 24-hour clock, "," decimals.
TFormatSettings GermanProfile() {
  TFormatSettings fs;
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  fs.DateSeparator = '.';
  fs.ShortDateFormat = "dd.mm.yyyy";
  fs.LongDateFormat = "dddd, d. mmmm yyyy";
  fs.ShortTimeFormat = "hh:nn";
  fs.LongTimeFormat = "hh:nn:ss";
  fs.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  fs.ShortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  fs.FirstDayOfWeek = 1;
  return fs;
}

// The time fraction is added to the day number; for example, At(2024, 3, 5, 12) is
// EncodeDate(2024, 3, 5) + 0.5.
TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
  return EncodeDate(y, m, d) + EncodeTime(h, n, s, z);
}

// Returns the EConvertError message, or a marker string if the call returns normally, so a missing
// throw shows up as a readable mismatch. Other exception types pass through.
std::string ConvertErrorOf(std::string_view text, TDateTime (*convert)(std::string_view)) {
  try {
    convert(text);
  } catch (const EConvertError& e) {
    return e.Message();
  }
  return "no EConvertError";
}

}  // namespace

TEST_F(DateTime, EncodeDateCountsDaysFrom18991230) {
  // Day 0 is 1899-12-30, so 1900-01-01 is day 2 and earlier dates are negative. The years 1 and
  // 9999 bound the range. The loop steps 997 days at a time across that whole range and checks
  // that Decode followed by Encode returns the same day.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
  for (int day = -693593; day <= 2958465; day += 997) {
    int y = 0, m = 0, d = 0;
    DecodeDate(day, y, m, d);
    EXPECT_EQ(EncodeDate(y, m, d), day);
  }
}

TEST_F(DateTime, InvalidPartsRaiseConvertError) {
  // 2000 is a leap year because it divides by 400; 1900 is not, because it divides by 100 but not
  // 400. Years 0 and 10000 fall outside 1..9999, and month 13, April 31, month 0 and day 0 are all
  // invalid. TryEncodeDate reports validity, while EncodeDate throws for the same inputs.
  struct Case {
    int y, m, d;
    bool valid;
  } dates[] = {{2024, 2, 29, true}, {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
               {2024, 13, 1, false}, {2024, 4, 31, false}, {0, 1, 1, false},     {10000, 1, 1, false},
               {2024, 0, 1, false},  {2024, 1, 0, false}};
  for (const Case& c : dates) {
    TDateTime date = -1;
    EXPECT_EQ(TryEncodeDate(c.y, c.m, c.d, date), c.valid) << c.y << "-" << c.m << "-" << c.d;
    if (!c.valid) {
      EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
    }
  }
  // The valid ranges are hour 0..23, minute 0..59, second 0..59 and millisecond 0..999. One past
  // each bound, and a negative hour, must all throw.
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
  EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
}

TEST_F(DateTime, TimeOfDayAndDatesBefore1900) {
  int h = 0, n = 0, s = 0, z = 0;
  DecodeTime(EncodeTime(12, 30, 15, 500), h, n, s, z);
  EXPECT_EQ((std::array{h, n, s, z}), (std::array{12, 30, 15, 500}));
  // For a negative value the integer part is the day and the fraction counts forward from that
  // day's midnight. So -1.25 is 1899-12-29 at 06:00, not 18:00, with DateOf giving -1 and TimeOf
  // giving 0.25.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25), "1899-12-29 06:00");
  EXPECT_EQ(DateOf(-1.25), -1);
  EXPECT_EQ(TimeOf(-1.25), 0.25);
  // Rounding to the millisecond carries into the next day.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", 0.99999999999), "1899-12-31 00:00:00.000");
  // DayOfWeek numbers Sunday as 1. Day 0, 1899-12-30, was a Saturday and gives 7; 2024-01-07 was a
  // Sunday and gives 1. The value -1.25 falls on Friday 1899-12-29 and gives 6.
  EXPECT_EQ(DayOfWeek(0), 7);
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 7)), 1);
  EXPECT_EQ(DayOfWeek(-1.25), 6);
}

TEST_F(DateTime, ValuesOutsideTheCalendarRaiseInsteadOfCrashing) {
  int y = 0, m = 0, d = 0;
  // -700000 lies before day -693593, which is 0001-01-01, so decoding throws rather than inventing
  // year 0. NaN, the infinities and ±1e300 have no calendar day, so both formatting and the
  // weekday lookup must throw for them.
  EXPECT_THROW(DecodeDate(-700000, y, m, d), EConvertError);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
    EXPECT_THROW(FormatDateTime("hh:nn:ss", bad), EConvertError);
    EXPECT_THROW(DayOfWeek(bad), EConvertError);
  }
}

TEST_F(DateTime, IncMonthKeepsTheDayWhereItCan) {
  // IncMonth clamps the day to the length of the target month: Jan 31 becomes Feb 29 in 2024 but
  // Feb 28 in 2023. Adding 14 months to November 2024 gives January 2026. The time of day is
  // carried over unchanged.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(EncodeDate(2023, 1, 31)), EncodeDate(2023, 2, 28));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 11, 15), 14), EncodeDate(2026, 1, 15));
  EXPECT_EQ(IncMonth(At(2024, 1, 15, 12), 12), At(2025, 1, 15, 12));
  // -1.25 is 1899-12-29 at 06:00. One month later it becomes 1900-01-29 06:00, which as a positive
  // value is the day plus 0.25, so the time survives the sign change.
  EXPECT_EQ(IncMonth(EncodeDate(1899, 12, 29) - 0.25, 1), EncodeDate(1900, 1, 29) + 0.25);
  // Stepping past 9999-12 or before 0001-01 leaves the calendar and throws.
  EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1)), EConvertError);
  EXPECT_THROW(IncMonth(EncodeDate(1, 1, 1), -1), EConvertError);
}

TEST_F(DateTime, FormatDateTimeSpecifiers) {
  // Tuesday 2024-03-05 at 14:07:09.045. Specifier letters ignore case, and "m" straight after an
  // hour means minutes. "z" is unpadded while "zzz" pads to three digits. Quoted text is copied
  // literally. "am/pm" and "a/p" keep the case they are written in, while "ampm" gives the test's
  // expected "PM".
  TDateTime value = At(2024, 3, 5, 14, 7, 9, 45);
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {
      {"d/m/yy", "5/3/24"},
      {"dd/mm/yyyy", "05/03/2024"},
      {"MM/DD/YYYY", "03/05/2024"},
      {"yyyy-mm-dd", "2024-03-05"},
      {"ddd dddd", "Tue Tuesday"},
      {"mmm mmmm", "Mar March"},
      {"hh:nn:ss", "14:07:09"},
      {"h:mm", "14:07"},  // m after h is the minute
      {"hh:mm:ss", "14:07:09"},
      {"z zzz", "45 045"},
      {"h:nn am/pm", "2:07 pm"},
      {"h:nn AM/PM", "2:07 PM"},
      {"h:nn a/p", "2:07 p"},
      {"h:nn ampm", "2:07 PM"},
      {"'dd'dd", "dd05"},
      {"\"hh\" h", "hh 14"},
      {"c", "3/5/2024 2:07:09 PM"},
      {"ddddd", "3/5/2024"},
      {"dddddd", "Tuesday, March 5, 2024"},
      {"t", "2:07 PM"},
      {"tt", "2:07:09 PM"},
      {"", ""},
  };
  // "c" is the short date plus the long time, "ddddd" and "dddddd" are the short and long dates,
  // "t" and "tt" are the short and long times, and an empty format gives empty text.
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, value), c.text) << c.format;
  // At exactly midnight "c" drops the time part, and a 12-hour clock shows midnight as 12 rather
  // than 0.
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "3/5/2024");
  EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeDate(2024, 3, 5)), "12:00 am");
  EXPECT_EQ(DateTimeToStr(value), "3/5/2024 2:07:09 PM");
  EXPECT_EQ(TimeToStr(value), "2:07:09 PM");
}

TEST_F(DateTime, SelfReferringLocaleFormatsDoNotRecurseForever) {
  TFormatSettings fs;
  // The short date format contains "c", which expands back into the short date, and "tt" uses the
  // long time format. Formatting must still finish. A 100000-character run of 'd' must not throw
  // either.
  fs.ShortDateFormat = "ddddd c";
  fs.LongTimeFormat = "tt";
  TFormatSettingsGuard guard(fs);
  EXPECT_NO_THROW(FormatDateTime("c", At(2024, 3, 5, 1)));
  EXPECT_NO_THROW(FormatDateTime(std::string(100000, 'd'), 0));
}

TEST_F(DateTime, RoundTripsInBothProfiles) {
  // The values include both calendar ends, a leap day, one second before midnight, and day 0 at
  // 06:00. Each profile guard lasts for one pass of the loop. Times are compared within a tenth of
  // a millisecond because the day fraction is a double.
  TDateTime values[] = {At(2024, 3, 5), At(1999, 12, 31, 23, 59, 59), At(2000, 2, 29, 0, 0, 1), At(1, 1, 1),
                        At(9999, 12, 31, 12), At(1899, 12, 30, 6)};
  for (const TFormatSettings& profile : {TFormatSettings::Default(), GermanProfile()}) {
    TFormatSettingsGuard guard(profile);
    for (TDateTime value : values) {
      EXPECT_EQ(StrToDate(DateToStr(value)), DateOf(value)) << DateToStr(value);
      EXPECT_EQ(StrToDateTime(DateTimeToStr(value)), value) << DateTimeToStr(value);
      EXPECT_NEAR(StrToTime(TimeToStr(value)), TimeOf(value), OneMillisecond / 10) << TimeToStr(value);
    }
  }
}

TEST_F(DateTime, ParsingFollowsTheLocaleDateOrder) {
  // The default profile is month/day/year. Spaces around separators are tolerated, and a leading
  // four-digit field is read as the year. A missing year takes 2024 from the fixed clock, and
  // month names match regardless of case.
  EXPECT_EQ(DateToStr(At(2024, 3, 5)), "3/5/2024");
  EXPECT_EQ(StrToDate("3/5/2024"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDate(" 3 / 5 / 2024 "), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDate("2024/3/5"), EncodeDate(2024, 3, 5));  // a four-digit year first
  EXPECT_EQ(StrToDate("3/5"), EncodeDate(2024, 3, 5));       // this year
  EXPECT_EQ(StrToDate("Mar 5 2024"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDate("5 march 2024"), EncodeDate(2024, 3, 5));
  // Two-digit years land within 50 years of 2024.
  EXPECT_EQ(StrToDate("3/5/24"), EncodeDate(2024, 3, 5));
  // "80" becomes 1980 because 2080 is 56 years past 2024; "73" becomes 2073, which is 49 years
  // ahead, rather than 1973, which is 51 years back.
  EXPECT_EQ(StrToDate("3/5/80"), EncodeDate(1980, 3, 5));
  EXPECT_EQ(StrToDate("3/5/73"), EncodeDate(2073, 3, 5));

  // In the German profile the day comes first. The long date shows German month names but an
  // English weekday, because GermanProfile replaces only the month names. A missing year again
  // takes 2024.
  TFormatSettingsGuard german(GermanProfile());
  EXPECT_EQ(DateToStr(At(2024, 3, 5)), "05.03.2024");
  EXPECT_EQ(FormatDateTime("dddddd", At(2024, 3, 5)), "Tuesday, 5. März 2024");
  EXPECT_EQ(StrToDate("5.3.2024"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDate("05 03 2024"), EncodeDate(2024, 3, 5));  // the date editor blanks the dots
  EXPECT_EQ(StrToDate("5. März 2024"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDate("5.3"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDateTime("5.3.2024 14:07"), At(2024, 3, 5, 14, 7));
}

TEST_F(DateTime, MonthNamesInTheShortDateFormat) {
  TFormatSettings fs;
  fs.DateSeparator = '-';
  // "MMM" in the short date format writes the short month name. Parsing accepts that name in any
  // case, or the month number. A name in the year position throws.
  fs.ShortDateFormat = "dd-MMM-yyyy";
  TFormatSettingsGuard guard(fs);
  EXPECT_EQ(DateToStr(At(2024, 3, 5)), "05-Mar-2024");
  EXPECT_EQ(StrToDate("05-mar-2024"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDate("5-3-2024"), EncodeDate(2024, 3, 5));
  EXPECT_THROW(StrToDate("05-Mar-Apr"), EConvertError);
}

TEST_F(DateTime, TimesWithMarksAndFractions) {
  // "12:00 AM" is midnight (0) and "12:00 PM" is noon (0.5), and the marker may come before the
  // time. Only milliseconds are kept, so ".123456" reads as 123 ms. A lone number is read as an
  // hour.
  struct Case {
    const char* text;
    TDateTime time;
  } cases[] = {
      {"14:07", EncodeTime(14, 7, 0, 0)},       {"2:07 PM", EncodeTime(14, 7, 0, 0)},
      {"pm 2:07", EncodeTime(14, 7, 0, 0)},     {"12:00 AM", 0},
      {"12:00 PM", 0.5},                        {"14:07:09.5", EncodeTime(14, 7, 9, 500)},
      {"14:07:09.123456", EncodeTime(14, 7, 9, 123)}, {"5", EncodeTime(5, 0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToTime(c.text), c.time) << c.text;
  // StrToDateTime also accepts a date alone, a time alone (which lands on day 0), and a date
  // without a year followed by a time.
  EXPECT_EQ(StrToDateTime("3/5/2024 2:07:09 PM"), At(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(StrToDateTime("14:07"), EncodeTime(14, 7, 0, 0));
  EXPECT_EQ(StrToDateTime("3/5/2024"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDateTime("3/5 14:07"), At(2024, 3, 5, 14, 7));
}

TEST_F(DateTime, MalformedTextRaisesConvertErrorNamingIt) {
  // Each bad date gives the quoted-text message. TryStrToDate returns false and leaves its output
  // at 42. "2/30" has no such day, "1/2/3/4" has too many parts, and trailing text or two month
  // names are rejected.
  for (const char* bad : {"", "abc", "13/45/2024", "2/30/2024", "1/2/3/4", "1/", "/1/2", "99999999999/1/1",
                          "3/5/2024 x", "Mar Apr 2024"}) {
    EXPECT_EQ(ConvertErrorOf(bad, StrToDate), "'" + std::string(bad) + "' is not a valid date");
    TDateTime untouched = 42;
    EXPECT_FALSE(TryStrToDate(bad, untouched));
    EXPECT_EQ(untouched, 42);
  }
  // A time is rejected if the hour is 24 or the minute is 60, if the hour falls outside 1..12 when
  // an AM/PM marker is present, if a field is empty, or if a dot has no digits after it.
  for (const char* bad : {"", "x", "24:00", "13:00 PM", "0:00 AM", "12:60", "1::2", "12:00:00.", "AM"})
    EXPECT_EQ(ConvertErrorOf(bad, StrToTime), "'" + std::string(bad) + "' is not a valid time");
  for (const char* bad : {"3/5/2024 25:00", "3/5/2024 x", "now"})
    EXPECT_EQ(ConvertErrorOf(bad, StrToDateTime), "'" + std::string(bad) + "' is not a valid date and time");
  // A one-megabyte run of digits, alone or followed by "/1/1", must still end in EConvertError.
  std::string huge(1 << 20, '1');
  EXPECT_THROW(StrToDate(huge), EConvertError);
  EXPECT_THROW(StrToDateTime(huge + "/1/1"), EConvertError);
}

TEST_F(DateTime, ClockSourceDrivesNowDateAndTime) {
  // Now, Date and GetTime all read the fixture's fixed clock. A nested TScopedServices switches to
  // SystemClock, which is checked only loosely, as being later than 2020.
  EXPECT_EQ(Now(), At(2024, 6, 15, 10));
  EXPECT_EQ(Date(), EncodeDate(2024, 6, 15));
  EXPECT_NEAR(GetTime(), EncodeTime(10, 0, 0, 0), OneMillisecond / 10);
  TScopedServices system([](TServices& Record) { Record.Clock = SystemClock; });
  EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}
