#include "platform/os/locale_settings.h"

#include <climits>
#include <cstdint>
#include <langinfo.h>
#include <locale.h>

#include "platform/core/datetime.h"
#include "platform/core/format_settings.h"

namespace {

// The categories the settings come from; each other one would be one more
// file read at every start.
constexpr int kCategoriesRead = LC_NUMERIC_MASK | LC_MONETARY_MASK | LC_TIME_MASK;

// Owns a locale object made from a name, of the categories read.
class TLocale {
public:
  explicit TLocale(const std::string& name) : FLocale(::newlocale(kCategoriesRead, name.c_str(), nullptr)) {}
  ~TLocale() {
    if (FLocale) ::freelocale(FLocale);
  }
  TLocale(const TLocale&) = delete;
  TLocale& operator=(const TLocale&) = delete;

  explicit operator bool() const { return FLocale != nullptr; }
  std::string Text(nl_item item) const { return ::nl_langinfo_l(item, FLocale); }
  // The one-byte items of the monetary category; CHAR_MAX when unspecified.
  int Byte(nl_item item) const { return static_cast<unsigned char>(*::nl_langinfo_l(item, FLocale)); }
  // The integer items of the time category, handed out through the pointer.
  int Integer(nl_item item) const {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(item, FLocale)));
  }

private:
  locale_t FLocale;
};

// A separator must be one byte; the blanks a locale writes in UTF-8 (no-break
// and narrow no-break space) become a plain blank, other characters are kept
// out.
void SetSeparator(char& separator, const std::string& text) {
  if (text.size() == 1) separator = text[0];
  else if (text == "\xC2\xA0" || text == "\xE2\x80\xAF") separator = ' ';
}

std::string Conversion(char conversion, bool unpadded) {
  switch (conversion) {
    case 'd': return unpadded ? "d" : "dd";
    case 'e': return "d";
    case 'm': return unpadded ? "m" : "mm";
    case 'y': return "yy";
    case 'Y': return "yyyy";
    case 'b':
    case 'h': return "mmm";
    case 'B': return "mmmm";
    case 'a': return "ddd";
    case 'A': return "dddd";
    case 'H': return unpadded ? "h" : "hh";
    case 'k':
    case 'l': return "h";
    case 'I': return unpadded ? "h" : "hh";
    case 'M': return unpadded ? "n" : "nn";
    case 'S': return unpadded ? "s" : "ss";
    case 'p':
    case 'P': return "AMPM";
    case 'D': return "mm/dd/yy";
    case 'F': return "yyyy-mm-dd";
    case 'R': return "hh:nn";
    case 'T': return "hh:nn:ss";
    case 'r': return "hh:nn:ss AMPM";
    case '%': return "%";
    default: return "";
  }
}

char FirstSeparator(const std::string& picture, char fallback) {
  for (char c : picture)
    if (c == '/' || c == '.' || c == '-' || c == ':' || c == ' ' || c == ',') return c;
  return fallback;
}

// The short time: the long one without its seconds.
std::string WithoutSeconds(std::string picture, char separator) {
  for (std::string seconds : {std::string(1, separator) + "ss", std::string(1, separator) + "s"}) {
    auto at = picture.find(seconds);
    if (at != std::string::npos) return picture.erase(at, seconds.size());
  }
  return picture;
}

void ReadNumbers(const TLocale& locale, TFormatSettings& settings) {
  SetSeparator(settings.DecimalSeparator, locale.Text(RADIXCHAR));
  SetSeparator(settings.ThousandSeparator, locale.Text(THOUSEP));
}

void ReadCurrency(const TLocale& locale, TFormatSettings& settings) {
  std::string symbol = locale.Text(CURRENCY_SYMBOL);
  if (!symbol.empty()) settings.CurrencyString = symbol;
  if (int digits = locale.Byte(FRAC_DIGITS); digits != CHAR_MAX) settings.CurrencyDecimals = digits;
  int precedes = locale.Byte(P_CS_PRECEDES), space = locale.Byte(P_SEP_BY_SPACE);
  if (precedes != CHAR_MAX && space != CHAR_MAX) settings.CurrencyFormat = (precedes ? 0 : 1) + (space ? 2 : 0);
  int negative = NegCurrFormatFromLocale(locale.Byte(N_CS_PRECEDES) == 1, locale.Byte(N_SEP_BY_SPACE) == 1,
                                         locale.Byte(N_SIGN_POSN));
  if (negative >= 0 && locale.Byte(N_CS_PRECEDES) != CHAR_MAX) settings.NegCurrFormat = negative;
}

// The "C" locale's pictures ("%m/%d/%y") are no one's preference: there the
// default profile's stay.
bool HasOwnTimeCategory(const TLocale& locale) {
  std::string name = locale.Text(_NL_LOCALE_NAME(LC_TIME));
  return name != "C" && name != "POSIX" && name.rfind("C.", 0) != 0;
}

void ReadDatesAndTimes(const TLocale& locale, TFormatSettings& settings) {
  if (!HasOwnTimeCategory(locale)) return;
  std::string date = PictureFromStrftime(locale.Text(D_FMT));
  if (!date.empty()) {
    settings.ShortDateFormat = date;
    settings.DateSeparator = FirstSeparator(date, settings.DateSeparator);
  }
  std::string time = PictureFromStrftime(locale.Text(T_FMT));
  if (!time.empty()) {
    settings.TimeSeparator = FirstSeparator(time, settings.TimeSeparator);
    settings.LongTimeFormat = time;
    settings.ShortTimeFormat = WithoutSeconds(time, settings.TimeSeparator);
  }
  settings.TimeAMString = locale.Text(AM_STR);
  settings.TimePMString = locale.Text(PM_STR);
  for (int month = 0; month < 12; ++month) {
    settings.LongMonthNames[month] = locale.Text(MON_1 + month);
    settings.ShortMonthNames[month] = locale.Text(ABMON_1 + month);
  }
  for (int day = 0; day < 7; ++day) {
    settings.LongDayNames[day] = locale.Text(DAY_1 + day);
    settings.ShortDayNames[day] = locale.Text(ABDAY_1 + day);
  }
}

// glibc counts the first weekday from a reference date (1997-11-30, a
// Sunday, in most locales). The "C" locale's Sunday is no one's choice
// either: there the profile's Monday stays.
void ReadFirstDayOfWeek(const TLocale& locale, TFormatSettings& settings) {
  if (!HasOwnTimeCategory(locale)) return;
  int reference = locale.Integer(_NL_TIME_WEEK_1STDAY);
  int first = locale.Byte(_NL_TIME_FIRST_WEEKDAY);
  TDateTime date;
  if (first < 1 || first > 7 || !TryEncodeDate(reference / 10000, reference / 100 % 100, reference % 100, date))
    return;
  settings.FirstDayOfWeek = (DayOfWeek(date) - 1 + first - 1) % 7;
}

}  // namespace

std::string PictureFromStrftime(std::string_view Format) {
  std::string picture;
  for (size_t i = 0; i < Format.size(); ++i) {
    char c = Format[i];
    if (c != '%') {
      bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      picture += letter ? std::string("\"") + c + "\"" : std::string(1, c);
      continue;
    }
    bool unpadded = false;
    while (i + 1 < Format.size() && std::string_view("-_0^#EO").find(Format[i + 1]) != std::string_view::npos)
      unpadded |= Format[++i] == '-';
    if (i + 1 < Format.size()) picture += Conversion(Format[++i], unpadded);
  }
  return picture;
}

int NegCurrFormatFromLocale(bool SymbolPrecedes, bool SeparatedBySpace, int SignPosition) {
  // Rows: symbol before without blank, after without, before with, after with.
  static const int kFormats[4][5] = {
      {0, 1, 3, 1, 2},
      {4, 5, 7, 6, 7},
      {14, 9, 11, 9, 12},
      {15, 8, 10, 13, 10},
  };
  if (SignPosition < 0 || SignPosition > 4) return -1;
  return kFormats[(SymbolPrecedes ? 0 : 1) + (SeparatedBySpace ? 2 : 0)][SignPosition];
}

void ReadLocaleFormatSettings(TFormatSettings& Settings, const std::string& LocaleName) {
  TLocale locale(LocaleName);
  if (!locale) return;
  ReadNumbers(locale, Settings);
  ReadCurrency(locale, Settings);
  ReadDatesAndTimes(locale, Settings);
  ReadFirstDayOfWeek(locale, Settings);
}
