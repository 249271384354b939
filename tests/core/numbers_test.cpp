/*
 * Checks number conversions against the format profile in force: floats to text, text back to
 * integers, floats and currency, and the rounding of MulDiv and RoundHalfEven. The fixture
 * installs the default profile for each test. Tests that need other separators or currency layouts
 * stack a further TFormatSettingsGuard over it, which puts the former profile back when it leaves
 * scope. Failed parses are checked through their EConvertError message.
 */
#include "platform/core/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/format_settings.h"
#include "platform/services/scoped_services.h"

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

class Numbers : public ::testing::Test {
protected:
  // Each test starts from TFormatSettings::Default(), whatever profile was in force before, and
  // this guard restores that profile when the fixture is destroyed.
  TFormatSettingsGuard FProfile{TFormatSettings::Default()};
};

// A continental profile: "," decimals, "." thousands, euro after the amount.
TFormatSettings EuroProfile() {
  TFormatSettings fs;
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  fs.CurrencyString = "€";
  fs.CurrencyFormat = 3;
  fs.NegCurrFormat = 8;
  return fs;
}

// Gives the message of the EConvertError that f raises, or "no EConvertError" when f returns
// normally; any other exception passes through.
template <class F>
std::string ConvertErrorOf(F f) {
  try {
    f();
  } catch (const EConvertError& e) {
    return e.Message();
  }
  return "no EConvertError";
}

}  // namespace

TEST_F(Numbers, FloatToStrUsesFifteenDigitGeneralFormat) {
  struct Case {
    long double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0L, "0"},
      {1, "1"},
      {-1.5, "-1.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {1e20, "1E20"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {-2.5e300, "-2.5E300"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {Inf, "INF"},
      {-Inf, "-INF"},
      {NaN, "NAN"},
  };
  // Fifteen significant digits decide the form. 0.1 + 0.2 shows as 0.3, and 123456789012345 keeps
  // all its digits. 1e15 needs sixteen digits and so prints as 1E15. Small values such as 0.00001
  // also take exponent form, with no padding of the exponent.
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST_F(Numbers, FloatToStrFFormats) {
  struct Case {
    long double value;
    TFloatFormat format;
    int precision, digits;
    const char* text;
  } cases[] = {
      {1234.5678, ffFixed, 15, 2, "1234.57"},
      {0.125, ffFixed, 15, 2, "0.13"},  // an exact half rounds away from zero
      {2.675, ffFixed, 15, 2, "2.67"},  // held as 2.67499999...
      {2.5, ffFixed, 15, 0, "3"},
      {-0.001, ffFixed, 15, 2, "0.00"},  // no negative zero
      {123.456, ffFixed, 4, 2, "123.50"},
      {1e20, ffFixed, 15, 2, "1E20"},
      {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
      {-999.999, ffNumber, 15, 2, "-1,000.00"},
      {1234.5, ffExponent, 4, 2, "1.235E+03"},
      {-0.00012345, ffExponent, 3, 0, "-1.23E-4"},
      {0, ffExponent, 3, 2, "0.00E+00"},
      {123.456, ffGeneral, 2, 0, "1.2E2"},
      {1e5, ffGeneral, 3, 2, "1E05"},
      {1.0 / 3, ffGeneral, 25, 0, "0.333333333333333315"},  // precision capped at 18
      {0.1, ffGeneral, 18, 0, "0.100000000000000006"},
      {1234.5, ffCurrency, 15, 2, "$1,234.50"},
      {-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
      {Inf, ffFixed, 15, 2, "INF"},
      {-Inf, ffCurrency, 15, 2, "-INF"},
      {NaN, ffExponent, 15, 2, "NAN"},
  };
  // Precision counts significant digits; digits counts the places after the point, or the least
  // exponent width. For example, 123.456 at precision 4 becomes 123.5 and is shown with two places
  // as 123.50. 1e5 at precision 3 has too many integer digits, so it goes to exponent form padded
  // to 1E05.
  for (const Case& c : cases)
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.text) << c.text;
}

TEST_F(Numbers, FormattingFollowsTheLocaleProfile) {
  // The euro profile uses currency layout 3 and negative layout 8. The tables of the
  // currency-format test place these as "1.50 $" and "-1.50 $", hence "1.234,50 €".
  TFormatSettingsGuard euro(EuroProfile());
  EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2), "1.234,50 €");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-1.234,50 €");
  EXPECT_EQ(FloatToStr(0.25), "0,25");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1.234.567,89");
  EXPECT_EQ(StrToFloat("1,5"), 1.5);
  // With "," as the decimal separator, a point is not taken as one, so "1.5" is refused.
  EXPECT_NE(ConvertErrorOf([] { StrToFloat("1.5"); }), "no EConvertError");
}

TEST_F(Numbers, NegativeCurrencyFormats) {
  const char* expected[16] = {"($1.50)", "-$1.50", "$-1.50", "$1.50-", "(1.50$)", "-1.50$", "1.50-$", "1.50$-",
                              "-1.50 $", "-$ 1.50", "1.50 $-", "$ 1.50-", "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
  TFormatSettings fs;
  for (int format = 0; format < 16; ++format) {
    fs.NegCurrFormat = format;
    TFormatSettingsGuard guard(fs);
    EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2), expected[format]) << format;
  }
  const char* positive[4] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
  for (int format = 0; format < 4; ++format) {
    fs.CurrencyFormat = format;
    TFormatSettingsGuard guard(fs);
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2), positive[format]) << format;
  }
}

TEST_F(Numbers, FormatFloatSections) {
  struct Case {
    const char* format;
    long double value;
    const char* text;
  } cases[] = {
      {"0.00", 1.005, "1.00"},
      {"0.00", 0.125, "0.13"},
      {"0", 2.5, "3"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0.00", 0, "0.00"},
      {"#,##0", 999999.5, "1,000,000"},
      {"#.##", 0.5, ".5"},
      {"#", 0, ""},
      {"000", 7, "007"},
      {"0.##", 1.5, "1.5"},
      {"0.##", 1, "1"},
      {"0.0#", 1, "1.0"},
      {".00", 12.345, "12.35"},
      {"0.00;(0.00)", -5.5, "(5.50)"},
      {"0.00;(0.00)", 5.5, "5.50"},
      {"0.00;;'zero'", 0, "zero"},
      {"0.00;(0.00);'zero'", -0.001, "zero"},  // rounds to zero
      {"0.0", -0.01, "0.0"},
      {"$#,##0.00", -5, "-$5.00"},
      {"$,0.00;-$,0.00", 1234.5, "$1,234.50"},
      {"$,0.00;-$,0.00", -1234.5, "-$1,234.50"},
      {"0.00E+00", 1234.5, "1.23E+03"},
      {"0.00E-00", 0.00012345, "1.23E-04"},
      {"0.00E-0", 1234.5, "1.23E3"},
      {"00.0E+0", 1234, "12.3E+2"},
      {"0.0E+00", 0, "0.0E+00"},
      {"'#'0", 5, "#5"},
      {"\"x;y\"0;-0", 3, "x;y3"},
      {"\"x;y\"0;-0", -3, "-3"},
      {"0 'units", 4, "4 units"},  // an unterminated quote runs to the end
      {"", 1.5, "1.5"},
      {";0", 1.5, "1.5"},
      {"0.00", 1e300, "1E300"},
      {"0.00", Inf, "INF"},
      {"0.00", NaN, "NAN"},
  };
  // Sections split on semicolons outside quotes: the second is for negatives and the third for
  // values that round to zero. An empty section falls back to the first, so "0.00;;'zero'" gives
  // "zero" for 0. With a single section, a negative value gets a leading minus, as in "-$5.00". A
  // comma anywhere before the point turns on grouping. "E-" shows the exponent's sign only when it
  // is negative, so 1234.5 under "0.00E-0" gives 1.23E3.
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.text;
}

TEST_F(Numbers, RoundHalfEven) {
  struct Case {
    long double value;
    int64_t rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.2, 0}, {1e18, 1000000000000000000}};
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; other fractions go to the
  // nearest integer. NaN, infinity and values past the 64-bit range raise EConvertError.
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << double(c.value);
  EXPECT_THROW(RoundHalfEven(NaN), EConvertError);
  EXPECT_THROW(RoundHalfEven(1e30), EConvertError);
  EXPECT_THROW(RoundHalfEven(Inf), EConvertError);
}

TEST_F(Numbers, MulDivRoundsToNearestWithA64BitIntermediate) {
  struct Case {
    int a, b, c, result;
  } cases[] = {
      {10, 3, 4, 8},  // 7.5
      {5, 1, 2, 3},
      {-5, 1, 2, -3},
      {3, 1, -2, -2},
      {-3, 1, -2, 2},
      {22, 4, 22, 4},
      {30, 4, 22, 5},  // 5.45
      {7, 0, 3, 0},
      {1, 1, 0, -1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, 2, 4, INT_MAX / 2 + 1},
      {INT_MAX, INT_MAX, 1, -1},
      {1000000, 1000000, 3, -1},
      {INT_MIN, 1, 1, INT_MIN},
  };
  // The product is taken in 64 bits before dividing, and a half rounds away from zero. So 10*3/4
  // is 7.5 and gives 8, and -5*1/2 gives -3. INT_MAX*INT_MAX/INT_MAX gives INT_MAX, even though
  // the product passes 32 bits. A zero divisor, or a quotient outside int such as 10^12/3, gives
  // -1.
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST_F(Numbers, StrToIntAcceptsDecimalAndHex) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"42", 42},   {" 42", 42},   {"-42", -42},          {"+7", 7},           {"$FF", 255},
               {"0x1f", 31}, {"$FFFFFFFF", -1}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
  // Leading spaces are skipped but trailing ones are not. Hex text wraps into 32 bits, so
  // "$FFFFFFFF" is -1, while the nine-digit "$1FFFFFFFF" is refused. On failure, TryStrToInt
  // leaves its output as it was and StrToIntDef gives its default.
  for (const char* bad : {"", "abc", "42 ", "2147483648", "1.5", "$", "0x", "--1", "$1FFFFFFFF", "-"}) {
    int value = 99;
    EXPECT_FALSE(TryStrToInt(bad, value)) << bad;
    EXPECT_EQ(value, 99);
    EXPECT_EQ(StrToIntDef(bad, 7), 7);
    EXPECT_EQ(ConvertErrorOf([&] { StrToInt(bad); }), "'" + std::string(bad) + "' is not a valid integer value");
  }
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t(-1), 0), "FFFFFFFFFFFFFFFF");
}

TEST_F(Numbers, StrToFloatReadsTheLocaleNotation) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"1.5", 1.5}, {" -1.5e3 ", -1500}, {".5", 0.5}, {"5.", 5}, {"1E-2", 0.01}, {"+2", 2}, {"1e-99999", 0}};
  for (const Case& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
  // Unlike the integer reader, the float reader allows spaces around the number. An exponent that
  // underflows reads as 0, as "1e-99999" does above, but one that overflows is refused.
  // Spelled-out infinity and NaN are refused, and so is hex.
  for (const char* bad : {"", ".", "1e", "1,5", "1.5.2", "1e99999", "inf", "nan", "0x10", "e5", "- 1"}) {
    double value = 99;
    EXPECT_FALSE(TryStrToFloat(bad, value)) << bad;
    EXPECT_EQ(value, 99);
    EXPECT_EQ(ConvertErrorOf([&] { StrToFloat(bad); }),
              "'" + std::string(bad) + "' is not a valid floating point value");
  }
  long double extended = 0;
  ASSERT_TRUE(TryStrToFloat("0.1", extended));
  EXPECT_EQ(extended, 0.1L);
}

TEST_F(Numbers, CurrencyIsExactToTenThousandths) {
  // Scaled holds the amount times 10000. So 1.23456 becomes 12345.6 and rounds to 12346, and the
  // halves 0.5 and 1.5 ten-thousandths go to the even 0 and 2. The int64 range bounds what can be
  // read, so one unit past INT64_MAX is refused.
  EXPECT_EQ(StrToCurr("1.23456").Scaled, 12346);
  EXPECT_EQ(StrToCurr("0.00005").Scaled, 0);  // half to even
  EXPECT_EQ(StrToCurr("0.00015").Scaled, 2);
  EXPECT_EQ(StrToCurr("-2.5").Scaled, -25000);
  EXPECT_EQ(StrToCurr("922337203685477.5807").Scaled, INT64_MAX);
  EXPECT_EQ(StrToCurr("-922337203685477.5808").Scaled, INT64_MIN);
  EXPECT_EQ(ConvertErrorOf([] { StrToCurr("922337203685477.5808"); }),
            "'922337203685477.5808' is not a valid currency value");
  EXPECT_THROW(StrToCurr("abc"), EConvertError);
  EXPECT_EQ(CurrToStr(Currency::FromScaled(12345)), "1.2345");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(-50000)), "-5");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(INT64_MAX)), "922337203685477.5807");
  EXPECT_EQ(CurrToStrF(Currency::FromScaled(12345000), ffCurrency, 2), "$1,234.50");
  EXPECT_EQ(CurrToStrF(Currency::FromScaled(5), ffFixed, 2), "0.00");
  EXPECT_EQ(Currency::FromFloat(1.23456).Scaled, 12346);
  EXPECT_THROW(Currency::FromFloat(1e300), EConvertError);
  EXPECT_THROW(Currency::FromFloat(NaN), EConvertError);
}

TEST_F(Numbers, HugeAndEmptyInputsDoNotCrash) {
  std::string digits(100000, '9');
  EXPECT_THROW(StrToInt(digits), EConvertError);
  EXPECT_THROW(StrToFloat(digits + "e999999999999"), EConvertError);
  // A hundred thousand nines after the point round up to 1 at fifteen digits.
  EXPECT_EQ(FloatToStr(StrToFloat("0." + digits)), "1");
  EXPECT_EQ(FormatFloat(std::string(1000, '0'), 1.5).size(), 1000u);
  // A thousand "#", a point and a thousand "0" give "1", the point and a thousand places: 1002
  // characters.
  EXPECT_EQ(FormatFloat(std::string(1000, '#') + "." + std::string(1000, '0'), 1.5).size(), 1002u);
  EXPECT_EQ(FormatFloat(std::string(5000, ';'), 1), "1");
  EXPECT_EQ(FloatToStrF(1e4000L, ffNumber, 18, 18), "1E4000");
  EXPECT_EQ(FloatToStrF(1, ffFixed, 1000, 1000), "1.000000000000000000");
}

TEST(FormatSettingsGuard, InstallsAProfileAndRestoresTheFormerOne) {
  TFormatSettings profile;
  profile.DecimalSeparator = ',';
  char before = FormatSettings().DecimalSeparator;
  {
    TFormatSettingsGuard guard(profile);
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
  }
  EXPECT_EQ(FormatSettings().DecimalSeparator, before);
}

TEST(FormatSettingsReader, ReReadingStartsFromTheDefaultsAndAppliesTheReader) {
  TFormatSettingsGuard keep(FormatSettings());
  FormatSettings().CurrencyString = "stale";
  {
    TScopedServices reader([](TServices& Record) {
      Record.FormatSettingsReader = [](TFormatSettings& fs) { fs.ThousandSeparator = ' '; };
    });
    // Reading starts over from the defaults, so "stale" goes back to "$". It then runs the reader
    // installed by TScopedServices, which sets the space.
    ReadFormatSettings();
    EXPECT_EQ(FormatSettings().CurrencyString, "$");
    EXPECT_EQ(FormatSettings().ThousandSeparator, ' ');
  }
  // Once that reader's scope has ended, a new read gives the default "," back.
  ReadFormatSettings();
  EXPECT_EQ(FormatSettings().ThousandSeparator, ',');
}
