/*
 * Tests how C-library locale data fills TFormatSettings. PictureFromStrftime turns strftime
 * formats into date and time pictures. NegCurrFormatFromLocale maps the locale's sign and symbol
 * flags to a format number, with -1 when none fits. ReadLocaleFormatSettings is run for C-like
 * names, an unknown name, and a German locale compiled at run time. TOpenedFiles lists the files a
 * read opens by watching a folder with inotify, and TLocaleCacheAllowed pauses leak reporting
 * around the locale load.
 */
#include "platform/os/locale_settings.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "tests/support/env_guard.h"
#include "platform/core/format_settings.h"
#include "platform/services/scoped_services.h"
#include "tests/support/temp_folder.h"

namespace {

// glibc keeps the names of the locale files it loaded from LOCPATH for the
// life of the process; the leak checker would count them as leaks.
class TLocaleCacheAllowed {
public:
#if defined(__SANITIZE_ADDRESS__)
  // Allocations made between disable and enable are not reported as leaks. The guard lives until
  // the end of the test.
  TLocaleCacheAllowed() { __lsan_disable(); }
  ~TLocaleCacheAllowed() { __lsan_enable(); }
#endif
};

// The names of the files opened in a folder while it is watched.
class TOpenedFiles {
public:
  // IN_NONBLOCK makes read return -1 once the queue is empty, so Names drains only the events
  // queued so far and never waits.
  explicit TOpenedFiles(const std::string& Folder) : FQueue(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(FQueue, Folder.c_str(), IN_OPEN);
  }
  ~TOpenedFiles() { close(FQueue); }
  TOpenedFiles(const TOpenedFiles&) = delete;
  TOpenedFiles& operator=(const TOpenedFiles&) = delete;

  std::set<std::string> Names() const {
    std::set<std::string> names;
    // Aligned so that each position can be viewed as an inotify_event. Events on the folder itself
    // have len 0 and are skipped.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(FQueue, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + got;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (event->len) names.insert(event->name);
        // Each event is its header followed by len bytes of NUL-padded name.
        at += sizeof(inotify_event) + event->len;
      }
    return names;
  }

private:
  int FQueue;
};

TEST(LocaleSettingsTest, StrftimeFormatsBecomePictures) {
  struct TCase {
    const char* Format;
    const char* Picture;
  } cases[] = {
      {"%m/%d/%Y", "mm/dd/yyyy"},        {"%d.%m.%Y", "dd.mm.yyyy"},
      {"%Y-%m-%d", "yyyy-mm-dd"},        {"%e/%-m/%y", "d/m/yy"},
      {"%I:%M:%S %p", "hh:nn:ss AMPM"},  {"%H:%M:%S", "hh:nn:ss"},
      {"%T", "hh:nn:ss"},                {"%Ey.%Om", "yy.mm"},
      {"%d de %B de %Y", "dd \"d\"\"e\" mmmm \"d\"\"e\" yyyy"},
      {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88", "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"},
      {"%Z %j 100%%", "  100%"},         {"%", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFromStrftime(c.Format), c.Picture) << c.Format;
}

TEST(LocaleSettingsTest, NegativeCurrencyPlacement) {
  struct TCase {
    bool Precedes, Space;
    int Sign, Format;
  } cases[] = {{true, false, 0, 0},  {true, false, 1, 1},  {false, false, 1, 5},  {false, true, 1, 8},
               {true, true, 1, 9},   {true, false, 4, 2},  {false, false, 3, 6},  {true, true, 0, 14},
               {false, true, 0, 15}, {false, true, 2, 10}, {true, false, 127, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(NegCurrFormatFromLocale(c.Precedes, c.Space, c.Sign), c.Format)
        << c.Precedes << c.Space << c.Sign;
}

TEST(LocaleSettingsTest, TheCLocaleAndAMissingOneKeepTheDefaults) {
  // The C names, and a locale that cannot be loaded, must all leave the default settings.
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NO.such-locale"}) {
    TFormatSettings settings;
    ReadLocaleFormatSettings(settings, name);
    EXPECT_EQ(settings.ShortDateFormat, TFormatSettings::Default().ShortDateFormat) << name;
    EXPECT_EQ(settings.DecimalSeparator, '.') << name;
    EXPECT_EQ(settings.ThousandSeparator, ',') << name;
    EXPECT_EQ(settings.CurrencyString, "$") << name;
    EXPECT_EQ(settings.LongMonthNames[0], "January") << name;
    EXPECT_EQ(settings.ShortDayNames[0], "Sun") << name;
    EXPECT_EQ(settings.FirstDayOfWeek, 1) << name << ": Monday where the locale gives no first weekday";
  }
}

// Compiles the German locale into a folder of the test's own (LOCPATH), so
// the test needs no locale installed on the machine, only its source. Only
// the categories the settings come from are read: each file is read at
// every start of the program.
TEST(LocaleSettingsTest, AGermanLocaleFillsEverySetting) {
  if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) GTEST_SKIP() << "no locale sources";
  TTempFolder folder;
  std::string command = "localedef -i de_DE -f UTF-8 " + folder.File("de_DE.UTF-8") + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef failed";
  // LOCPATH points the C library at the compiled locale in the temporary folder.
  TEnvGuard path("LOCPATH", folder.Path());
  TLocaleCacheAllowed cache;
  TFormatSettings settings;
  // The watch starts just before the read, so only files opened by the read are counted.
  TOpenedFiles opened(folder.File("de_DE.UTF-8"));
  ReadLocaleFormatSettings(settings, "de_DE.UTF-8");
  EXPECT_EQ(opened.Names(), (std::set<std::string>{"LC_MONETARY", "LC_NUMERIC", "LC_TIME"}));
  EXPECT_EQ(settings.DecimalSeparator, ',');
  EXPECT_EQ(settings.ThousandSeparator, '.');
  EXPECT_EQ(settings.CurrencyString, "\xE2\x82\xAC");
  EXPECT_EQ(settings.CurrencyFormat, 3);  // "1 €"
  EXPECT_EQ(settings.NegCurrFormat, 8);   // "-1 €"
  EXPECT_EQ(settings.CurrencyDecimals, 2);
  EXPECT_EQ(settings.ShortDateFormat, "dd.mm.yyyy");
  EXPECT_EQ(settings.DateSeparator, '.');
  EXPECT_EQ(settings.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(settings.ShortTimeFormat, "hh:nn");
  EXPECT_EQ(settings.LongMonthNames[2], "M\xC3\xA4rz");
  EXPECT_EQ(settings.LongDayNames[0], "Sonntag");
  EXPECT_EQ(settings.FirstDayOfWeek, 1);  // Monday

  // The guard saves the global format settings and restores them when it goes out of scope.
  // ReadFormatSettings then takes the locale from LC_ALL instead of from an argument.
  TFormatSettingsGuard guard(TFormatSettings::Default());
  TEnvGuard all("LC_ALL", "de_DE.UTF-8");
  TScopedServices program([](TServices& Record) { Record = TServices(); });
  ReadFormatSettings();
  EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
}

}  // namespace
