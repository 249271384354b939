/*
 * Converts between TDateTime, a count of days from 1899-12-30 whose fraction, taken without sign,
 * is the time of day, and calendar fields, formatted text and parsed text. Split is the one path
 * from a value to fields, with range check and millisecond rounding; TryEncodeDate and
 * TryEncodeTime go back. FormatDateTime runs TDateTimeWriter, which walks a format token by token
 * and expands c, ddddd, dddddd, t and tt into the settings' own formats. The StrTo functions run
 * TDateTimeScanner, which reads two or three date fields in the locale's order and a time with an
 * optional am/pm mark. Now, Date and GetTime read the clock from CoreServices.
 */
#include "platform/core/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include "platform/core/core_services.h"
#include "platform/core/exceptions.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace {

constexpr int64_t MSecsPerDay = 86400000;
// Days from 1970-01-01 back to 1899-12-30.
constexpr int64_t UnixDateDelta = 25569;
// 0001-01-01 and the day after 9999-12-31.
constexpr double MinDateTime = -693593.0;
constexpr double MaxDateTime = 2958466.0;
// How deep c, ddddd, dddddd, t and tt may expand into further formats.
constexpr int MaxFormatNesting = 2;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counting the year from March puts the leap day last, and whole 400-year eras hold 146097 days.
  // Example 1970-01-01: y 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, 4 * 146097 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yearOfEra = y - era * 400;
  int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  // The inverse of DaysFromCivil: shift to the March-based count, split into eras, then peel off
  // the years and months.
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t dayOfEra = z - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  // mp 0 is March, so 10 and 11 are January and February, whose year is one more than yearOfEra
  // gives.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

struct TDateParts {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0, MSec = 0;
  int64_t DayNumber = 0;
};

void CheckDateTime(TDateTime value) {
  // The negated test also rejects NaN. The upper bound is excluded, so 9999-12-31 at any time of
  // day passes.
  if (!(value >= MinDateTime && value < MaxDateTime)) throw EConvertError("Invalid date/time value");
}

// Rounding the time of day to the millisecond may carry into the next day.
TDateParts Split(TDateTime value) {
  CheckDateTime(value);
  TDateParts parts;
  // trunc goes toward zero and fabs takes the fraction's size, so for negative values the fraction
  // is still the time. Example: -1.25 gives day -1 and 21600000 ms, 06:00.
  parts.DayNumber = static_cast<int64_t>(std::trunc(value));
  int64_t msec = std::llround(std::fabs(value - static_cast<double>(parts.DayNumber)) * MSecsPerDay);
  // Example: 0.9999999999 rounds to 86400000 ms, which becomes 00:00:00.000 of day 1.
  if (msec >= MSecsPerDay) {
    msec -= MSecsPerDay;
    ++parts.DayNumber;
  }
  // DayNumber counts from 1899-12-30, CivilFromDays from 1970-01-01.
  CivilFromDays(parts.DayNumber - UnixDateDelta, parts.Year, parts.Month, parts.Day);
  parts.Hour = static_cast<int>(msec / 3600000);
  parts.Minute = static_cast<int>(msec / 60000 % 60);
  parts.Second = static_cast<int>(msec / 1000 % 60);
  parts.MSec = static_cast<int>(msec % 1000);
  return parts;
}

// For a negative date the time is subtracted, so the fraction keeps the date's sign as Split
// expects. Example: -1 and 0.25 give -1.25.
TDateTime Combine(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

std::string Padded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// ---- FormatDateTime ----

class TDateTimeWriter {
public:
  explicit TDateTimeWriter(TDateTime value) : FValue(value), FParts(Split(value)) {}

  std::string Result() const { return FOut; }

  void Write(std::string_view format, int nesting) {
    char lastLetter = 0;
    size_t i = 0;
    while (i < format.size()) {
      char token = Upper(format[i]);
      if (token >= 'A' && token <= 'Z') {
        // M or MM after an H is read as minutes: in "hh:mm" the mm is minutes, in "mm/dd" it is
        // the month.
        if (token == 'M' && lastLetter == 'H') token = 'N';
        lastLetter = token;
      }
      i = WriteToken(format, i, token, nesting);
    }
  }

private:
  // Writes the token at `i` and answers the position after it.
  size_t WriteToken(std::string_view format, size_t i, char token, int nesting) {
    const TFormatSettings& fs = FormatSettings();
    size_t count = RunLength(format, i);
    switch (token) {
      case '\'':
      case '"': return WriteQuoted(format, i);
      // y or yy gives the last two digits, three or more the full year padded to four.
      case 'Y': FOut += count <= 2 ? Padded(FParts.Year % 100, 2) : Padded(FParts.Year, 4); return i + count;
      case 'M': WriteMonth(count); return i + count;
      case 'D': WriteDay(count, nesting); return i + count;
      // The hour is on a 12-hour clock only when an am/pm mark follows before the next hour.
      case 'H': WriteHour(count, Uses12Hours(format, i + count)); return i + count;
      case 'N': FOut += Padded(FParts.Minute, count >= 2 ? 2 : 1); return i + count;
      case 'S': FOut += Padded(FParts.Second, count >= 2 ? 2 : 1); return i + count;
      case 'Z': FOut += Padded(FParts.MSec, count >= 3 ? 3 : 1); return i + count;
      // t gives the short time format, tt or longer the long one.
      case 'T': Nested(count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, nesting); return i + count;
      // c is taken one letter at a time, so "cc" writes date and time twice.
      case 'C': WriteDateAndTime(nesting); return i + 1;
      case 'A': return WriteMark(format, i);
      case '/': if (fs.DateSeparator) FOut += fs.DateSeparator; return i + 1;
      case ':': if (fs.TimeSeparator) FOut += fs.TimeSeparator; return i + 1;
      // Any other character, letters without meaning included, is copied one at a time.
      default: FOut += format[i]; return i + 1;
    }
  }

  static size_t RunLength(std::string_view format, size_t i) {
    size_t end = i + 1;
    while (end < format.size() && Upper(format[end]) == Upper(format[i])) ++end;
    return end - i;
  }

  size_t WriteQuoted(std::string_view format, size_t i) {
    size_t close = format.find(format[i], i + 1);
    // An unclosed quote copies the rest of the format; the returned position then lies past its
    // end, which ends the loop.
    size_t end = close == std::string_view::npos ? format.size() : close;
    FOut.append(format.substr(i + 1, end - i - 1));
    return end + 1;
  }

  void WriteMonth(size_t count) {
    const TFormatSettings& fs = FormatSettings();
    // m or mm is the number, mmm the short name, mmmm or more the long name.
    if (count <= 2) FOut += Padded(FParts.Month, static_cast<int>(count));
    else FOut += count == 3 ? fs.ShortMonthNames[FParts.Month - 1] : fs.LongMonthNames[FParts.Month - 1];
  }

  void WriteDay(size_t count, int nesting) {
    const TFormatSettings& fs = FormatSettings();
    // DayOfWeek gives 1 for Sunday, so weekDay indexes the name tables from Sunday.
    int weekDay = DayOfWeek(FValue) - 1;
    switch (count) {
      case 1:
      case 2: FOut += Padded(FParts.Day, static_cast<int>(count)); break;
      case 3: FOut += fs.ShortDayNames[weekDay]; break;
      case 4: FOut += fs.LongDayNames[weekDay]; break;
      // ddddd gives the short date format, dddddd or more the long one.
      case 5: Nested(fs.ShortDateFormat, nesting); break;
      default: Nested(fs.LongDateFormat, nesting); break;
    }
  }

  void WriteHour(size_t count, bool twelveHours) {
    int hour = FParts.Hour;
    if (twelveHours) {
      hour %= 12;
      // Both midnight and noon show as 12.
      if (hour == 0) hour = 12;
    }
    FOut += Padded(hour, count >= 2 ? 2 : 1);
  }

  // Whether an am/pm mark follows before the next hour.
  static bool Uses12Hours(std::string_view format, size_t i) {
    while (i < format.size()) {
      char c = Upper(format[i]);
      // Quoted text is skipped so a mark inside it does not count; an unclosed quote means no
      // mark.
      if (c == '\'' || c == '"') {
        size_t close = format.find(format[i], i + 1);
        if (close == std::string_view::npos) return false;
        i = close + 1;
        continue;
      }
      if (c == 'H') return false;
      if (AnsiStartsText("am/pm", format.substr(i)) || AnsiStartsText("a/p", format.substr(i)) ||
          AnsiStartsText("ampm", format.substr(i)))
        return true;
      ++i;
    }
    return false;
  }

  size_t WriteMark(std::string_view format, size_t i) {
    bool afternoon = FParts.Hour >= 12;
    const TFormatSettings& fs = FormatSettings();
    if (AnsiStartsText("am/pm", format.substr(i))) {
      // The format's own "am" or "pm" is copied, keeping its case.
      FOut.append(format.substr(afternoon ? i + 3 : i, 2));
      return i + 5;
    }
    if (AnsiStartsText("a/p", format.substr(i))) {
      FOut += format[afternoon ? i + 2 : i];
      return i + 3;
    }
    if (AnsiStartsText("ampm", format.substr(i))) {
      // ampm writes the locale's strings rather than the format's letters.
      FOut += afternoon ? fs.TimePMString : fs.TimeAMString;
      return i + 4;
    }
    FOut += format[i];
    return i + 1;
  }

  void WriteDateAndTime(int nesting) {
    const TFormatSettings& fs = FormatSettings();
    Nested(fs.ShortDateFormat, nesting);
    // The time part is left out when the value is exactly midnight.
    if (FParts.Hour || FParts.Minute || FParts.Second || FParts.MSec) {
      FOut += ' ';
      Nested(fs.LongTimeFormat, nesting);
    }
  }

  void Nested(const std::string& format, int nesting) {
    // Past MaxFormatNesting the nested format writes nothing, so settings formats that contain c
    // or ddddd cannot expand without end.
    if (nesting < MaxFormatNesting) Write(format, nesting + 1);
  }

  TDateTime FValue;
  TDateParts FParts;
  std::string FOut;
};

// ---- Parsing ----

enum class TDateOrder { MDY, DMY, YMD };

// The first of D, M or Y in the short date format decides; with none, MDY.
TDateOrder DateOrder(std::string_view shortDateFormat) {
  for (char c : shortDateFormat) {
    switch (Upper(c)) {
      case 'D': return TDateOrder::DMY;
      case 'M': return TDateOrder::MDY;
      case 'Y': return TDateOrder::YMD;
      default: break;
    }
  }
  return TDateOrder::MDY;
}

struct TDateField {
  int Value = 0;
  int Digits = 0;     // 0 for a month name
  bool IsMonthName() const { return Digits == 0; }
};

class TDateTimeScanner {
public:
  explicit TDateTimeScanner(std::string_view text) : FText(text), FSettings(FormatSettings()) {}

  bool AtEnd() {
    SkipBlanks();
    return FPos >= FText.size();
  }

  std::optional<TDateTime> ScanDate() {
    TDateField fields[3];
    int count = 0;
    if (!ScanField(fields[0]) || !ScanSeparator() || !ScanField(fields[1])) return std::nullopt;
    count = 2;
    size_t save = FPos;
    // A third field counts only if no time separator follows it. Example: "1/2 10:30" reads 1 and
    // 2, then 10 is put back, since ':' follows, for ScanTime.
    if (ScanSeparator() && ScanField(fields[2]) && !NextIs(FSettings.TimeSeparator)) count = 3;
    else FPos = save;
    return DateOfFields(fields, count);
  }

  std::optional<TDateTime> ScanTime() {
    // The mark may come before or after the numbers.
    int baseHour = ScanMark();
    int hour = 0, minute = 0, second = 0, msec = 0, digits = 0;
    if (!ScanNumber(hour, digits)) return std::nullopt;
    if (ScanChar(FSettings.TimeSeparator)) {
      if (!ScanNumber(minute, digits)) return std::nullopt;
      if (ScanChar(FSettings.TimeSeparator)) {
        if (!ScanNumber(second, digits)) return std::nullopt;
        if (ScanChar(FSettings.DecimalSeparator) && !ScanFraction(msec)) return std::nullopt;
      }
    }
    if (baseHour < 0) baseHour = ScanMark();
    if (baseHour >= 0) {
      // With a mark the hour must be 1 to 12; 12 AM becomes 0, 12 PM stays 12, 3 PM becomes 15.
      if (hour == 0 || hour > 12) return std::nullopt;
      hour = hour % 12 + baseHour;
    }
    TDateTime time;
    if (!TryEncodeTime(hour, minute, second, msec, time)) return std::nullopt;
    return time;
  }

private:
  void SkipBlanks() {
    while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' ') ++FPos;
  }

  bool NextIs(char c) {
    SkipBlanks();
    // A zero separator from the settings never matches.
    return c && FPos < FText.size() && FText[FPos] == c;
  }

  bool ScanChar(char c) {
    if (!NextIs(c)) return false;
    ++FPos;
    return true;
  }

  // Up to nine digits.
  bool ScanNumber(int& value, int& digits) {
    SkipBlanks();
    value = 0;
    digits = 0;
    while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') {
      // Nine digits keep the value within int.
      if (++digits > 9) return false;
      value = value * 10 + (FText[FPos++] - '0');
    }
    return digits > 0;
  }

  // Digits after the decimal separator of the seconds, as milliseconds.
  bool ScanFraction(int& msec) {
    int scale = 100;
    bool any = false;
    msec = 0;
    while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') {
      // The first digit counts hundreds; from the fourth on the scale is zero. Example: ".5" gives
      // 500, ".1234" gives 123.
      msec += (FText[FPos++] - '0') * scale;
      scale /= 10;
      any = true;
    }
    return any;
  }

  // 0 for AM, 12 for PM, -1 when no mark stands here.
  int ScanMark() {
    // The locale's strings are tried first, then the English ones; an empty word never matches.
    if (ScanWord(FSettings.TimeAMString) || ScanWord("AM")) return 0;
    if (ScanWord(FSettings.TimePMString) || ScanWord("PM")) return 12;
    return -1;
  }

  bool ScanWord(std::string_view word) {
    SkipBlanks();
    if (word.empty() || FText.size() - FPos < word.size()) return false;
    if (!SameText(FText.substr(FPos, word.size()), word)) return false;
    FPos += word.size();
    return true;
  }

  // The date separator, a separator of the short date format, or blanks.
  bool ScanSeparator() {
    size_t start = FPos;
    SkipBlanks();
    // A run of blanks alone also counts as a separator, as in "6 5 2024".
    if (FPos < FText.size() && IsDateSeparator(FText[FPos])) {
      ++FPos;
      SkipBlanks();
      return true;
    }
    return FPos > start;
  }

  bool IsDateSeparator(char c) const {
    if (c == FSettings.DateSeparator) return true;
    for (char f : FSettings.ShortDateFormat) {
      bool letter = (f >= 'a' && f <= 'z') || (f >= 'A' && f <= 'Z');
      // Non-letter, non-quote, printable characters of the short date format also separate, such
      // as '.' in "dd.mm.yyyy".
      if (!letter && f != '\'' && f != '"' && f != '/' && static_cast<unsigned char>(f) > ' ' && f == c) return true;
    }
    return false;
  }

  bool ScanField(TDateField& field) {
    SkipBlanks();
    if (ScanNumber(field.Value, field.Digits)) return true;
    return ScanMonthName(field);
  }

  bool ScanMonthName(TDateField& field) {
    size_t end = FPos;
    // Bytes of 0x80 and above count as letters, so a month name outside ASCII reads as one word.
    while (end < FText.size() && (static_cast<unsigned char>(FText[end]) >= 0x80 ||
                                  ((Upper(FText[end]) >= 'A' && Upper(FText[end]) <= 'Z'))))
      ++end;
    std::string_view word = FText.substr(FPos, end - FPos);
    if (word.empty()) return false;
    for (int m = 0; m < 12; ++m) {
      if (SameText(word, FSettings.LongMonthNames[m]) || SameText(word, FSettings.ShortMonthNames[m])) {
        field = TDateField{m + 1, 0};
        FPos = end;
        return true;
      }
    }
    return false;
  }

  int ExpandYear(const TDateField& field) const {
    // Three or more digits are taken as written.
    if (field.Digits > 2) return field.Value;
    int currentYear = 0, month = 0, day = 0;
    DecodeDate(Date(), currentYear, month, day);
    int window = FSettings.TwoDigitYearCenturyWindow;
    int centuryBase = currentYear - window;
    // Example: current year 2024, window 50: base 1974, so "30" gives 1930, then 2030, and "80"
    // gives 1980. With window 0 the year lands in the current century.
    int year = field.Value + centuryBase / 100 * 100;
    if (window > 0 && year < centuryBase) year += 100;
    return year;
  }

  // The slot letters ("DMY" and so on) of `count` fields in the locale's
  // order; a leading year of three or more digits means year-month-day.
  std::string Slots(const TDateField* fields, int count) const {
    // Example: "2024-05-06" reads as year-month-day whatever the locale.
    if (count == 3 && fields[0].Digits > 2) return "YMD";
    std::string slots;
    switch (DateOrder(FSettings.ShortDateFormat)) {
      case TDateOrder::DMY: slots = "DMY"; break;
      case TDateOrder::YMD: slots = "YMD"; break;
      default: slots = "MDY"; break;
    }
    // Two fields drop the year: DMY becomes DM.
    if (count == 2) slots.erase(slots.find('Y'), 1);
    return slots;
  }

  std::optional<TDateTime> DateOfFields(const TDateField* fields, int count) const {
    std::string slots = Slots(fields, count);
    int names = 0;
    int nameIndex = -1;
    for (int i = 0; i < count; ++i)
      if (fields[i].IsMonthName()) ++names, nameIndex = i;
    if (names > 1) return std::nullopt;
    // A month written by name is the month wherever it stands; the numbers
    // fill the other slots in order.
    if (names == 1 && slots[nameIndex] != 'M') {
      std::string others = slots;
      others.erase(others.find('M'), 1);
      slots.clear();
      // Example: DMY locale and "May 6": slots "DM", the name stands first, so slots become "MD".
      for (int i = 0, k = 0; i < count; ++i) slots += i == nameIndex ? 'M' : others[k++];
    }
    int year = 0, month = 0, day = 0;
    bool yearGiven = false;
    for (int i = 0; i < count; ++i) {
      if (slots[i] == 'Y') {
        if (fields[i].IsMonthName()) return std::nullopt;
        year = ExpandYear(fields[i]);
        yearGiven = true;
      } else if (slots[i] == 'M') {
        month = fields[i].Value;
      } else {
        if (fields[i].IsMonthName()) return std::nullopt;
        day = fields[i].Value;
      }
    }
    // Without a year the current one is used, read from the clock service.
    if (!yearGiven) {
      int m = 0, d = 0;
      DecodeDate(Date(), year, m, d);
    }
    TDateTime date;
    // Impossible dates fail here, such as "31/4" in a DMY locale.
    if (!TryEncodeDate(year, month, day, date)) return std::nullopt;
    return date;
  }

  std::string_view FText;
  const TFormatSettings& FSettings;
  size_t FPos = 0;
};

}  // namespace

TDateTime SystemClock() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  int msec = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), msec < 0 ? 0 : msec);
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  // Example: 1970-01-01 gives 0 + 25569 = 25569.
  date = static_cast<TDateTime>(DaysFromCivil(year, month, day) + UnixDateDelta);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime date;
  if (!TryEncodeDate(year, month, day, date)) throw EConvertError("Invalid argument to date encode");
  return date;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
  TDateParts parts = Split(date);
  year = parts.Year;
  month = parts.Month;
  day = parts.Day;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& time) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    return false;
  // Example: 12:00 gives 43200000 / 86400000 = 0.5. The largest count, 86399999, fits in int.
  time = static_cast<TDateTime>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  TDateTime time;
  if (!TryEncodeTime(hour, minute, second, msec, time)) throw EConvertError("Invalid argument to time encode");
  return time;
}

void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& msec) {
  TDateParts parts = Split(time);
  hour = parts.Hour;
  minute = parts.Minute;
  second = parts.Second;
  msec = parts.MSec;
}

int DayOfWeek(TDateTime date) {
  CheckDateTime(date);
  // Day 0, 1899-12-30, was a Saturday and gives 7, so 1 is Sunday; the added 7 wraps negative
  // days.
  int64_t remainder = (static_cast<int64_t>(std::trunc(date)) % 7 + 7) % 7;
  return remainder == 0 ? 7 : static_cast<int>(remainder);
}

TDateTime IncMonth(TDateTime date, int months) {
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  // Months are counted from January of year 0. Example: 2024-01-31 plus one gives 2024, month 2,
  // and the day is cut to 29.
  int64_t total = int64_t(year) * 12 + (month - 1) + months;
  int newYear = static_cast<int>(total / 12);
  int newMonth = static_cast<int>(total % 12) + 1;
  // Year 0 passes this test, but EncodeDate then throws.
  if (total < 0 || newYear > 9999) throw EConvertError("Invalid argument to date encode");
  int newDay = std::min(day, DaysInMonth(newYear, newMonth));
  return Combine(EncodeDate(newYear, newMonth, newDay), TimeOf(date));
}

// trunc goes toward zero, so a negative value keeps its own date.
TDateTime DateOf(TDateTime value) { return std::trunc(value); }

TDateTime TimeOf(TDateTime value) { return std::fabs(value - std::trunc(value)); }

std::string FormatDateTime(std::string_view format, TDateTime value) {
  TDateTimeWriter writer(value);
  writer.Write(format, 0);
  return writer.Result();
}

std::string DateToStr(TDateTime date) { return FormatDateTime("ddddd", date); }
std::string TimeToStr(TDateTime time) { return FormatDateTime("tt", time); }
std::string DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }

bool TryStrToDate(std::string_view s, TDateTime& date) {
  TDateTimeScanner scanner(s);
  auto result = scanner.ScanDate();
  // Anything but blanks after the date makes it fail.
  if (!result || !scanner.AtEnd()) return false;
  date = *result;
  return true;
}

bool TryStrToTime(std::string_view s, TDateTime& time) {
  TDateTimeScanner scanner(s);
  auto result = scanner.ScanTime();
  if (!result || !scanner.AtEnd()) return false;
  time = *result;
  return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value) {
  TDateTimeScanner scanner(s);
  if (auto date = scanner.ScanDate()) {
    if (scanner.AtEnd()) {
      value = *date;
      return true;
    }
    // A date with more text may still be a date followed by a time.
    auto time = scanner.ScanTime();
    if (time && scanner.AtEnd()) {
      value = Combine(*date, *time);
      return true;
    }
  }
  // When no date form fits, the whole text is read as a time alone, as with "10:30".
  return TryStrToTime(s, value);
}

TDateTime StrToDate(std::string_view s) {
  TDateTime date;
  if (!TryStrToDate(s, date)) throw EConvertError(InvalidText(s, "date"));
  return date;
}

TDateTime StrToTime(std::string_view s) {
  TDateTime time;
  if (!TryStrToTime(s, time)) throw EConvertError(InvalidText(s, "time"));
  return time;
}

TDateTime StrToDateTime(std::string_view s) {
  TDateTime value;
  if (!TryStrToDateTime(s, value)) throw EConvertError(InvalidText(s, "date and time"));
  return value;
}

// Clock can be replaced through the services, which fixes what Now, Date and GetTime return.
TDateTime Now() { return CoreServices().Clock(); }

TDateTime Date() { return DateOf(Now()); }

TDateTime GetTime() { return TimeOf(Now()); }
