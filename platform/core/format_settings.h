#pragma once
// The locale's number, currency, date and time conventions. Formatting and
// parsing read the process-wide settings at each use, so a settings change
// (or a test profile) takes effect at once.

#include <array>
#include <functional>
#include <string>

struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  std::string CurrencyString = "$";
  int CurrencyDecimals = 2;
  // Placement of the currency string: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  int CurrencyFormat = 0;
  // Negative amounts, 0..15: 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)",
  // 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $", 9 "-$ 1", 10 "1 $-", 11 "$ 1-",
  // 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
  int NegCurrFormat = 0;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  // Date and time pictures in FormatDateTime notation; letters are read
  // without case, so a locale's "M/d/yyyy" serves as it stands.
  std::string ShortDateFormat = "M/d/yyyy";
  std::string LongDateFormat = "dddd, MMMM d, yyyy";
  std::string ShortTimeFormat = "h:mm AMPM";
  std::string LongTimeFormat = "h:mm:ss AMPM";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  // Day names start with Sunday.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  // 0 = Sunday ... 6 = Saturday, the numbering of the calendar's first column;
  // Monday where the locale gives none.
  int FirstDayOfWeek = 1;
  // A two-digit year read from text lands within this many years of the
  // current year; 0 puts it in the current century.
  int TwoDigitYearCenturyWindow = 50;

  // The fixed profile: US-English formats, the defaults above.
  static const TFormatSettings& Default();
};

// The process-wide settings every conversion reads.
TFormatSettings& FormatSettings();

// Fills the settings from the locale: a service (core_services.h), which
// the program's services take from the os layer.
using TFormatSettingsReader = std::function<void(TFormatSettings&)>;
// Resets the settings to the default profile, then lets the reader fill
// them from the locale.
void ReadFormatSettings();

// Installs a profile for its lifetime and puts the former settings back.
class TFormatSettingsGuard {
public:
  explicit TFormatSettingsGuard(const TFormatSettings& profile);
  ~TFormatSettingsGuard();
  TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
  TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

private:
  TFormatSettings FSaved;
};
