// Unit qvExEdtr.
#include "editors/dates/date_text.h"

#include <algorithm>
#include <cctype>

#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"

namespace {

constexpr std::array<const char*, DateKeywordCount> BuiltInKeywords{
    "TODAY",  "YESTERDAY", "TOMORROW", "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY",
    "THURSDAY", "FRIDAY",  "SATURDAY", "FIRST",  "SECOND", "THIRD",   "FOURTH",
    "FIFTH",  "SIXTH",     "SEVENTH",  "BOM",    "EOM",    "NOW"};

// These values are indices into BuiltInKeywords and Keywords. SUNDAY..SATURDAY are 3..9 and
// FIRST..SEVENTH are 10..16, which KeywordDate's range checks rely on.
enum TKeyword { kwToday = 0, kwYesterday = 1, kwTomorrow = 2, kwSunday = 3, kwSaturday = 9, kwFirst = 10,
                kwSeventh = 16, kwBeginOfMonth = 17, kwEndOfMonth = 18, kwNow = 19 };

std::array<std::string, DateKeywordCount> BuiltInKeywordTable() {
  std::array<std::string, DateKeywordCount> table;
  std::copy(BuiltInKeywords.begin(), BuiltInKeywords.end(), table.begin());
  return table;
}

// The keywords in force, which ParseDateKeyword reads. They start as the built-in words;
// LoadDateKeywords and ResetDateKeywords replace them in place.
std::array<std::string, DateKeywordCount> Keywords = BuiltInKeywordTable();

// The short date format's letters are read without case.
char FormatLetter(char Ch) { return char(std::tolower(static_cast<unsigned char>(Ch))); }
bool IsDatePartLetter(char Ch) { return Ch == 'd' || Ch == 'm' || Ch == 'y'; }

// Calls Emit(letter, run length) for each run of d, M or y and
// Emit(character, 0) for every other character.
template <typename TEmit> void WalkShortDateFormat(TEmit Emit) {
  const std::string& format = FormatSettings().ShortDateFormat;
  // Runs are matched without case. "dd/MM/yyyy" emits ('d',2), ('/',0), ('m',2), ('/',0), ('y',4).
  // A month run arrives as 'm', while other characters keep their own case.
  for (size_t i = 0; i < format.size();) {
    char letter = FormatLetter(format[i]);
    if (!IsDatePartLetter(letter)) {
      Emit(format[i++], 0);
      continue;
    }
    size_t run = 1;
    while (i + run < format.size() && FormatLetter(format[i + run]) == letter) ++run;
    Emit(letter, int(run));
    i += run;
  }
}

TDateTime KeywordDate(int Index) {
  TDateTime today = Date();
  int weekDay = DayOfWeek(today);
  int year, month, day;
  DecodeDate(today, year, month, day);
  if (Index == kwToday) return today;
  if (Index == kwYesterday) return today - 1;
  if (Index == kwTomorrow) return today + 1;
  if (Index >= kwSunday && Index <= kwSaturday) {
    // SUNDAY..SATURDAY become 1..7 and are compared with DayOfWeek, giving the next such day on or
    // after today. On a day numbered 5, MONDAY gives ahead 2 - 5 = -3, so today + 4; the same
    // weekday gives today itself.
    int ahead = Index - kwSunday + 1 - weekDay;
    return today + (ahead >= 0 ? ahead : 7 + ahead);
  }
  // FIRST..SEVENTH name day 1..7 of today's week, before or after today. On a day numbered 5,
  // SECOND gives today - (5 - 2), three days back.
  if (Index >= kwFirst && Index <= kwSeventh) return today - (weekDay - (Index - kwFirst + 1));
  if (Index == kwBeginOfMonth) return EncodeDate(year, month, 1);
  if (Index == kwEndOfMonth) return EncodeDate(year, month, DaysInMonth(year, month));
  // Only NOW reaches here, and it keeps the current time of day.
  return Now();
}

// "+ 3" or "-2" after a keyword, in days; anything else adds nothing.
int KeywordOffset(std::string_view Rest) {
  std::string rest = Trim(Rest);
  // A sign and at least one more character are needed. "+" alone, "5" or "+x" add nothing, and "-
  // 2" gives -2 after the inner Trim.
  if (rest.size() < 2 || (rest[0] != '+' && rest[0] != '-')) return 0;
  int days = 0;
  if (!TryStrToInt(Trim(std::string_view(rest).substr(1)), days)) return 0;
  return rest[0] == '-' ? -days : days;
}

// An offset may carry a keyword's date out of the calendar; such a text is
// no date rather than a value nothing can show.
bool InCalendar(TDateTime Value) {
  // The range runs from 1 January of year 1 up to the end of 31 December 9999; the upper bound is
  // exclusive, so the last day's times still count.
  return Value >= EncodeDate(1, 1, 1) && Value < EncodeDate(9999, 12, 31) + 1;
}

// In a locale that writes 1.2.2003 the first two dots separate the date's
// parts, which the date reader takes as blanks.
void DotsToBlanks(std::string& Text) {
  size_t at = 0;
  // Only the first two dots are replaced, so "1.2.2003" becomes "1 2 2003" and any later dot
  // stays.
  for (int n = 0; n < 2 && (at = Text.find('.', at)) != std::string::npos; ++n) Text[at] = ' ';
}

}  // namespace

bool DateTextUsesPlatformConversion = false;
TDateKeywordHook DateKeywordHook;

const std::array<std::string, DateKeywordCount>& DateKeywords() { return Keywords; }

void LoadDateKeywords() {
  for (int i = 0; i < DateKeywordCount; ++i) {
    std::string text = LoadStr(SqvFirstDateKeyword + i);
    // A text missing from the string table keeps the built-in word, so no keyword is ever empty
    // after loading.
    Keywords[i] = text.empty() ? BuiltInKeywords[i] : std::move(text);
  }
}

void ResetDateKeywords() { Keywords = BuiltInKeywordTable(); }

std::string GetDateEditMask() {
  // Each run of one or two letters becomes "99". Longer year runs become "9999", and longer day or
  // month runs become "lll". So "dd-MMM-yyyy" gives "!99-lll-9999;1; ".
  std::string mask = "!";
  WalkShortDateFormat([&](char Ch, int Run) {
    if (Run == 0) mask += Ch;
    else if (Run <= 2) mask += "99";
    else mask += Ch == 'y' ? "9999" : "lll";
  });
  return mask + ";1; ";
}

std::string GetDateEditFormat() {
  std::string format;
  bool monthCut = false;
  // Lowercased m is turned back into M. A single d or M is widened to two letters to fill the
  // mask's "99". The first month run longer than three is cut to MMM to fit "lll", so "d MMMM
  // yyyy" gives "dd MMM yyyy".
  WalkShortDateFormat([&](char Ch, int Run) {
    if (Run == 0) {
      format += Ch;
      return;
    }
    char letter = Ch == 'm' ? 'M' : Ch;
    if (Run == 1 && letter != 'y') Run = 2;
    if (letter == 'M' && Run > 3 && !monthCut) {
      Run = 3;
      monthCut = true;
    }
    format.append(size_t(Run), letter);
  });
  return format;
}

std::string DateToLocaleText(TDateTime Value) {
  if (IsNullDate(Value)) return "";
  // With the platform conversion, the platform text is used as it stands. Otherwise the time is
  // added only when the value has a time of day, so midnight shows the date alone.
  if (DateTextUsesPlatformConversion) return DateTimeToStr(Value);
  std::string text = DateToStr(Value);
  if (TimeOf(Value) != 0) text += " " + TimeToStr(Value);
  return text;
}

std::string DateToEditText(bool Masked, TDateTime Value) {
  if (IsNullDate(Value)) return "";
  // A masked editor gets text in GetDateEditFormat so that each part fills the mask's places.
  return Masked ? FormatDateTime(GetDateEditFormat(), Value) : DateToLocaleText(Value);
}

bool ParseDateKeyword(std::string_view Text, TDateTime& Value) {
  for (int i = 0; i < DateKeywordCount; ++i) {
    const std::string& keyword = Keywords[i];
    // Keywords are tried in table order, matched as case-insensitive prefixes, and the first match
    // wins. An empty keyword is skipped because it would prefix every text.
    if (keyword.empty() || !AnsiStartsText(keyword, Text)) continue;
    // The rest starts after as many characters of Text as the keyword has, counted in UTF-8, so a
    // translated keyword with multibyte letters is cut correctly.
    size_t rest = Utf8Offset(Text, Utf8Length(keyword));
    // Trailing text that is no offset adds 0, so "TODAY x" reads as today.
    TDateTime date = KeywordDate(i) + KeywordOffset(Text.substr(rest));
    // A matching keyword whose date leaves the calendar makes the whole text no date; later
    // keywords and the hook are not tried.
    if (!InCalendar(date)) return false;
    Value = date;
    return true;
  }
  return DateKeywordHook && DateKeywordHook(Text, Value);
}

bool TextToDate(std::string_view Text, TDateTime& Value) {
  std::string text = Trim(Text);
  if (text.empty()) return false;
  // Dots are blanked before the keyword check as well, so the hook and the keywords see the
  // blanked text.
  if (!DateTextUsesPlatformConversion && FormatSettings().DateSeparator == '.') DotsToBlanks(text);
  if (ParseDateKeyword(text, Value)) return true;
  TDateTime parsed;
  // Value is written only on success, which is what lets callers keep their earlier value.
  if (!TryStrToDateTime(text, parsed)) return false;
  Value = parsed;
  return true;
}
