#pragma once
// Dates and times as the class library keeps them: a double counting days
// since 1899-12-30, the fraction being the time of day. For dates before
// that day the integer part is negative and the fraction still counts
// forward from midnight (-1.25 is 1899-12-29 06:00).
//
// Text conversion follows the current format settings. Malformed text and
// invalid parts raise EConvertError; so does decoding a value that is not a
// date between the years 1 and 9999 (infinity, NaN, -700000).

#include <functional>
#include <string>
#include <string_view>

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& time);
// The time of day, rounded to the millisecond.
void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& msec);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime date);
// The same day `months` later (or earlier), the last day of a shorter
// month, the time of day kept.
TDateTime IncMonth(TDateTime date, int months = 1);
TDateTime DateOf(TDateTime value);
// The time of day, also for dates before 1899-12-30.
TDateTime TimeOf(TDateTime value);

// Format letters, read without case:
//   c       short date, then the long time unless it is midnight
//   d dd    day; ddd dddd short and long day name; ddddd short date;
//           dddddd long date
//   m mm    month; mmm mmmm short and long month name; right after an h
//           or hh, m and mm are minutes
//   yy yyyy year in two or four digits
//   h hh    hour (12-hour when an am/pm mark follows); n nn minute;
//           s ss second; z zzz millisecond; t tt short and long time
//   am/pm a/p  the mark as written; ampm  the locale's AM and PM texts
//   / :     the locale's date and time separators
//   '..' ".."  literal text; any other character stands for itself
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string DateToStr(TDateTime date);
std::string TimeToStr(TDateTime time);
std::string DateTimeToStr(TDateTime value);

// Dates are read in the order of the short date format (day, month and year
// in its order), separated by the date separator, the short date format's
// own separators or blanks. Two numbers are a day and month of the current
// year; a first number of three or four digits starts a year-month-day
// date; a month may be written by name; a two-digit year lands within the
// century window. Times are hour[:minute[:second[.fraction]]] with an
// optional AM or PM mark before or after.
TDateTime StrToDate(std::string_view s);
TDateTime StrToTime(std::string_view s);
// A date, optionally followed by a time, or a time alone.
TDateTime StrToDateTime(std::string_view s);
bool TryStrToDate(std::string_view s, TDateTime& date);
bool TryStrToTime(std::string_view s, TDateTime& time);
bool TryStrToDateTime(std::string_view s, TDateTime& value);

// The clock behind Now, Date and GetTime is a service (core_services.h);
// SystemClock, the local system time, is its default.
using TClockSource = std::function<TDateTime()>;
TDateTime SystemClock();
TDateTime Now();
TDateTime Date();
// The time of day now (the class library's Time, renamed so that it does
// not meet the X11 type of that name).
TDateTime GetTime();
