/*
 * Checks the variant value type: its kinds and which of them count as clear, byte-exact strings,
 * conversions between kinds and their rounding, the exception class and message for each failed
 * conversion, equality and ordering with Null and Empty, comparison across numeric, currency, date
 * and string kinds, and the arithmetic used on keys. A fixture installs the default format
 * settings so date and number texts are fixed, and Money builds a currency value from a double.
 */
#include "platform/core/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/format_settings.h"
#include "platform/core/object.h"

namespace {

class Variant : public ::testing::Test {
protected:
  TFormatSettingsGuard FProfile{TFormatSettings::Default()};
};

// Currency keeps four decimals in a scaled integer, so 1.5 is held as 15000.
TVariant Money(double value) { return TVariant(Currency::FromFloat(value)); }

}  // namespace

TEST_F(Variant, KindsAndClearness) {
  TObject object;
  struct Case {
    TVariant value;
    TVarType type;
    bool clear;
  } cases[] = {
      {TVariant(), varEmpty, true},
      {Unassigned(), varEmpty, true},
      {Null(), varNull, false},
      {TVariant(5), varInteger, false},
      {TVariant(int64_t(1) << 40), varInteger, false},
      {TVariant(2.5), varDouble, false},
      {Money(1.5), varCurrency, false},
      {TVariant::FromDate(45000), varDate, false},
      {TVariant(true), varBoolean, false},
      {TVariant("abc"), varString, false},
      {TVariant(std::string()), varString, false},
      {TVariant::FromObject(&object), varObject, false},
      {TVariant::FromObject(nullptr), varObject, true},
  };
  // Empty and a null object are clear, while Null and an empty string are not.
  for (const Case& c : cases) {
    EXPECT_EQ(VarType(c.value), c.type);
    EXPECT_EQ(VarIsClear(c.value), c.clear) << c.type;
  }
  EXPECT_TRUE(VarIsNull(Null()));
  EXPECT_FALSE(VarIsNull(TVariant()));
  EXPECT_TRUE(VarIsEmpty(TVariant()));
  EXPECT_FALSE(VarIsEmpty(Null()));
  EXPECT_EQ(TVariant::FromObject(&object).AsObject(), &object);
}

TEST_F(Variant, StringsAreEightBitClean) {
  std::string bytes("a\0b\xFF", 4);
  TVariant v(bytes);
  EXPECT_EQ(v.AsString(), bytes);
  EXPECT_EQ(TVariant(v).AsString().size(), 4u);
  // Comparison goes past the embedded NUL, so the third byte decides.
  EXPECT_TRUE(TVariant(std::string("a\0b", 3)) < TVariant(std::string("a\0c", 3)));
  EXPECT_FALSE(TVariant(std::string("a\0b", 3)) == TVariant("a"));
}

TEST_F(Variant, Conversions) {
  EXPECT_EQ(TVariant().AsString(), "");
  EXPECT_EQ(TVariant(42).AsString(), "42");
  EXPECT_EQ(TVariant(2.5).AsString(), "2.5");
  EXPECT_EQ(Money(1.5).AsString(), "1.5");
  EXPECT_EQ(TVariant(true).AsString(), "True");
  // Under the default settings, dates are written month first, then day, then year.
  EXPECT_EQ(TVariant::FromDate(EncodeDate(2024, 3, 5)).AsString(), "3/5/2024");

  struct IntegerCase {
    TVariant value;
    int64_t integer;
  } integers[] = {{TVariant(2.5), 2},  {TVariant(3.5), 4},   {TVariant(-2.5), -2}, {Money(2.5), 2},
                  {TVariant("42"), 42}, {TVariant("2.5"), 2}, {TVariant(true), -1}, {TVariant(), 0},
                  {TVariant::FromDate(1.5), 2}};
  // Floats round to the nearest integer, with halves going to the even one: 2.5 gives 2, 3.5 gives
  // 4, -2.5 gives -2, and a date of 1.5 gives 2. A numeric string is read as a float first, so
  // "2.5" gives 2; true gives -1 and Empty gives 0.
  for (const IntegerCase& c : integers) EXPECT_EQ(c.value.AsInteger(), c.integer) << VarToStr(c.value);

  EXPECT_EQ(TVariant("1.5").AsFloat(), 1.5);
  EXPECT_EQ(TVariant(42).AsFloat(), 42);
  // Currency rounds to four decimals, so 1.23456 becomes 1.2346, held as 12346.
  EXPECT_EQ(TVariant(1.23456).AsCurrency().Scaled, 12346);
  EXPECT_EQ(TVariant("1.5").AsCurrency().Scaled, 15000);
  EXPECT_EQ(TVariant(3).AsCurrency().Scaled, 30000);
  EXPECT_TRUE(TVariant("TRUE").AsBoolean());
  EXPECT_FALSE(TVariant("false").AsBoolean());
  // A string other than true or false is read as a number, and any nonzero number means true.
  EXPECT_FALSE(TVariant("0").AsBoolean());
  EXPECT_TRUE(TVariant("2").AsBoolean());
  EXPECT_FALSE(TVariant(0.0).AsBoolean());
  EXPECT_EQ(TVariant("3/5/2024").AsDate(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(TVariant(45000).AsDate(), 45000);
}

TEST_F(Variant, ConversionErrors) {
  TObject object;
  // Prefixes the message with the class caught, so each case checks both the exception type and
  // its text.
  auto message = [](const std::function<void()>& call) -> std::string {
    try {
      call();
    } catch (const EConvertError& e) {
      return "convert: " + e.Message();
    } catch (const EVariantError& e) {
      return "variant: " + e.Message();
    }
    return "no error";
  };
  struct Case {
    std::function<void()> call;
    const char* expected;
  } cases[] = {
      {[] { Null().AsInteger(); }, "variant: Could not convert variant of type (Null) into type (Integer)"},
      {[] { Null().AsString(); }, "variant: Could not convert variant of type (Null) into type (String)"},
      {[] { Null().AsFloat(); }, "variant: Could not convert variant of type (Null) into type (Double)"},
      {[] { TVariant("abc").AsInteger(); }, "convert: 'abc' is not a valid integer value"},
      {[] { TVariant("abc").AsFloat(); }, "convert: 'abc' is not a valid floating point value"},
      {[] { TVariant("abc").AsCurrency(); }, "convert: 'abc' is not a valid currency value"},
      {[] { TVariant("abc").AsDate(); }, "convert: 'abc' is not a valid date and time"},
      {[] { TVariant("maybe").AsBoolean(); }, "convert: 'maybe' is not a valid boolean value"},
      {[] { TVariant("1e30").AsInteger(); }, "convert: '1e30' is not a valid integer value"},
      {[&] { TVariant::FromObject(&object).AsInteger(); },
       "variant: Could not convert variant of type (Object) into type (Integer)"},
      {[] { TVariant(5).AsObject(); }, "variant: Could not convert variant of type (Integer) into type (Object)"},
      {[] { TVariant(true).AsDate(); }, "variant: Could not convert variant of type (Boolean) into type (Date)"},
      {[] { TVariant(1e300).AsInteger(); }, "variant: Overflow while executing variant operation"},
      {[] { TVariant(std::nan("")).AsInteger(); }, "variant: Overflow while executing variant operation"},
      {[] { TVariant(1e300).AsCurrency(); }, "variant: Overflow while executing variant operation"},
  };
  // A string that does not parse raises EConvertError, while a wrong kind or an out-of-range value
  // raises EVariantError. So 1e30 given as text and 1e300 given as a double fail differently.
  for (const Case& c : cases) EXPECT_EQ(message(c.call), c.expected);
  // VarToStr gives an empty string for Null, where AsString raises.
  EXPECT_EQ(VarToStr(Null()), "");
}

TEST_F(Variant, NullAndEmptyEquality) {
  // Null equals only Null and Empty equals only Empty. Neither equals zero or the empty string,
  // and == does not raise for them.
  EXPECT_TRUE(Null() == Null());
  EXPECT_FALSE(Null() == TVariant(0));
  EXPECT_FALSE(TVariant(0) == Null());
  EXPECT_TRUE(Null() != TVariant(0));
  EXPECT_FALSE(Null() == TVariant(""));
  EXPECT_FALSE(Null() == TVariant());
  EXPECT_TRUE(TVariant() == TVariant());
  EXPECT_FALSE(TVariant() == TVariant(0));
  EXPECT_FALSE(TVariant() == TVariant(""));
  EXPECT_TRUE(VarEqual(Null(), Null()));
  EXPECT_FALSE(VarEqual(Null(), TVariant(0)));
}

TEST_F(Variant, OrderingNullEmptyOrIncompatibleKindsRaises) {
  TObject a, b;
  std::pair<TVariant, TVariant> unordered[] = {
      {Null(), TVariant(1)},
      {TVariant(1), Null()},
      {Null(), Null()},
      {TVariant(), TVariant(1)},
      {TVariant("abc"), TVariant(1)},
      {TVariant(true), TVariant(1)},
      {TVariant(std::nan("")), TVariant(1.0)},
      {TVariant::FromObject(&a), TVariant::FromObject(&b)},
      {TVariant::FromObject(&a), TVariant(1)},
  };
  for (const auto& [x, y] : unordered) {
    EXPECT_THROW(VarCompare(x, y), EVariantError) << VarType(x) << " " << VarType(y);
    EXPECT_THROW((void)(x < y), EVariantError);
    EXPECT_THROW((void)(x >= y), EVariantError);
  }
  // Equality between a non-numeric string and a number raises, while VarEqual answers false for
  // the same pair.
  EXPECT_THROW((void)(TVariant("abc") == TVariant(1)), EVariantError);
  EXPECT_FALSE(VarEqual(TVariant("abc"), TVariant(1)));
  EXPECT_FALSE(VarEqual(TVariant(true), TVariant(1)));
  // Objects are equal only when they are the same object.
  EXPECT_TRUE(TVariant::FromObject(&a) == TVariant::FromObject(&a));
  EXPECT_FALSE(TVariant::FromObject(&a) == TVariant::FromObject(&b));
}

TEST_F(Variant, ComparisonByValue) {
  struct Case {
    TVariant a, b;
    int relation;
  } cases[] = {
      {TVariant(1), TVariant(1.0), 0},
      {TVariant(1), TVariant(1.5), -1},
      {Money(1.5), TVariant(1.5), 0},
      {Money(1), TVariant(1), 0},
      {Money(2), TVariant(1), 1},
      {TVariant::FromDate(45000), TVariant(45000.0), 0},
      {TVariant("10"), TVariant(10), 0},
      {TVariant("9"), TVariant(10), -1},  // read as a number, not as text
      {TVariant("abc"), TVariant("abd"), -1},
      {TVariant("B"), TVariant("a"), -1},  // by bytes
      {TVariant(true), TVariant(false), 1},
      {TVariant(int64_t(9007199254740993)), TVariant(9007199254740992.0), 1},
      {TVariant(INT64_MAX), TVariant(INT64_MAX - 1), 1},
  };
  // Numbers of different kinds compare by value, and a numeric string is read as a number. Strings
  // compare by bytes, so B comes before a. Large int64 values compare exactly, even against a
  // double that cannot tell 2^53+1 from 2^53.
  for (const Case& c : cases) {
    EXPECT_EQ(VarCompare(c.a, c.b), c.relation) << VarToStr(c.a) << " " << VarToStr(c.b);
    EXPECT_EQ(c.a == c.b, c.relation == 0);
    EXPECT_EQ(c.a < c.b, c.relation < 0);
    EXPECT_EQ(c.a > c.b, c.relation > 0);
    EXPECT_EQ(c.a <= c.b, c.relation <= 0);
  }
}

TEST_F(Variant, ArithmeticForKeys) {
  TVariant key = TVariant(41) + TVariant(1);
  EXPECT_EQ(VarType(key), varInteger);
  EXPECT_EQ(key.AsInteger(), 42);
  EXPECT_EQ((TVariant(5) - TVariant(7)).AsInteger(), -2);
  // Overflow past INT64_MAX or INT64_MIN raises instead of wrapping.
  EXPECT_THROW(TVariant(INT64_MAX) + TVariant(1), EVariantError);
  EXPECT_THROW(TVariant(INT64_MIN) - TVariant(1), EVariantError);
  TVariant mixed = TVariant(1) + TVariant(0.5);
  EXPECT_EQ(VarType(mixed), varDouble);
  EXPECT_EQ(mixed.AsFloat(), 1.5);
  // Currency plus an integer stays currency: 1.5 + 1 = 2.5, held as 25000.
  TVariant money = Money(1.5) + TVariant(1);
  EXPECT_EQ(VarType(money), varCurrency);
  EXPECT_EQ(money.AsCurrency().Scaled, 25000);
  // Null on either side makes the result Null, while Empty acts as zero.
  EXPECT_TRUE(VarIsNull(Null() + TVariant(1)));
  EXPECT_TRUE(VarIsNull(TVariant(1) - Null()));
  EXPECT_EQ((TVariant() + TVariant(1)).AsInteger(), 1);
  // A date plus a number of days stays a date, and the difference of two dates is a plain double
  // of days.
  TVariant tomorrow = TVariant::FromDate(45000) + TVariant(1);
  EXPECT_EQ(VarType(tomorrow), varDate);
  EXPECT_EQ(tomorrow.AsDate(), 45001);
  TVariant span = TVariant::FromDate(45001.5) - TVariant::FromDate(45000);
  EXPECT_EQ(VarType(span), varDouble);
  EXPECT_EQ(span.AsFloat(), 1.5);
  // Strings and booleans take no part in arithmetic, not even a numeric string.
  EXPECT_THROW(TVariant("1") + TVariant(1), EVariantError);
  EXPECT_THROW(TVariant(true) + TVariant(1), EVariantError);
}
