// The XSETTINGS manager's data read: both byte orders, every setting type,
// and data damaged or cut short.

#include <gtest/gtest.h>

#include <functional>

#include "platform/win/x11/xsettings.h"
#include "tests/support/xsettings_writer.h"

namespace {

// Integers include a negative value and strings include an empty one; the serial has four distinct
// bytes, so a byte-order slip shows in it.
TXSettings Sample() {
  TXSettings settings;
  settings.Serial = 0x01020304;
  settings.Integers = {{"Xft/DPI", 98304}, {"Net/DoubleClickTime", -1}};
  settings.Strings = {{"Gtk/FontName", "Cantarell 11"}, {"Net/ThemeName", ""}, {"Gtk/Abc", "abcd"}};
  return settings;
}

// ASSERT_TRUE returns only from this helper, so a failed read skips the remaining field checks for
// that call alone.
void ExpectSame(const std::optional<TXSettings>& Read, const TXSettings& Written, const char* What) {
  ASSERT_TRUE(Read) << What;
  EXPECT_EQ(Read->Serial, Written.Serial) << What;
  EXPECT_EQ(Read->Integers, Written.Integers) << What;
  EXPECT_EQ(Read->Strings, Written.Strings) << What;
}

TEST(XSettings, BothByteOrdersAndEveryTypeRead) {
  for (bool msbFirst : {false, true}) {
    TXSettingsWriter writer(msbFirst);
    const char* order = msbFirst ? "MSB first" : "LSB first";
    ExpectSame(ParseXSettings(writer.Write(Sample())), Sample(), order);
    // A colour setting is written but is absent from the expected result, so the parser must step
    // past it and drop it.
    ExpectSame(ParseXSettings(writer.WriteWithColor(Sample(), "Gtk/Color")), Sample(), order);
    // An empty settings set still parses as a value, not as none.
    ExpectSame(ParseXSettings(writer.Write({})), {}, order);
  }
}

struct TDamageCase {
  const char* What;
  std::function<void(std::string&)> Damage;
};

TEST(XSettings, DamagedDataReadsAsNone) {
  // Each case damages its own copy of this valid data, which includes a colour setting; every
  // damaged copy must parse as none.
  const std::string good = TXSettingsWriter().WriteWithColor(Sample(), "Gtk/Color");
  const TDamageCase cases[] = {
      {"empty", [](std::string& D) { D.clear(); }},
      {"an unknown byte order", [](std::string& D) { D[0] = 2; }},
      {"a header cut short", [](std::string& D) { D.resize(10); }},
      {"more settings than stated", [](std::string& D) { D[8] = char(D[8] + 1); }},
      {"a count near 2^32", [](std::string& D) { D.replace(8, 4, "\xff\xff\xff\xff"); }},
      {"an unknown setting type", [](std::string& D) { D[12] = 3; }},
      {"a name longer than the data", [](std::string& D) { D[14] = char(0xff); D[15] = char(0xff); }},
      {"the last value cut short", [](std::string& D) { D.resize(D.size() - 1); }},
  };
  for (const TDamageCase& c : cases) {
    std::string data = good;
    c.Damage(data);
    EXPECT_FALSE(ParseXSettings(data)) << c.What;
  }
}

TEST(XSettings, AStringLengthBeyondTheDataIsRefused) {
  TXSettings settings;
  settings.Strings = {{"Gtk/FontName", "Sans 10"}};
  std::string data = TXSettingsWriter().Write(settings);
  // Header 12, type and name length 4, the name 12, its serial 4: the value's length.
  data.replace(32, 4, std::string("\xf0\xff\xff\xff", 4));
  EXPECT_FALSE(ParseXSettings(data));
}

}  // namespace
