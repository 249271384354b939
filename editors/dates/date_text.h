#pragma once
// Dates as the date editor reads and writes them: the edit mask and the
// display format built from the locale's short date format, a date as
// text, and text as a date, including the date keywords ("TODAY", "EOM",
// "FRIDAY+2"). Today is the clock service's date, so tests set it.
// Unit qvExEdtr.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "editors/dates/date_math.h"

constexpr int DateKeywordCount = 20;

// Settings of the date routines for the whole program. With the platform
// conversion on, dates are written and read with the platform's date-time
// texts and no dot of the text is taken as a blank.
extern bool DateTextUsesPlatformConversion;
// Asked for a text that starts with no keyword: true, with Value set, when
// it names a date.
using TDateKeywordHook = std::function<bool(std::string_view Text, TDateTime& Value)>;
extern TDateKeywordHook DateKeywordHook;
// The string-table numbers of the keywords, in table order, and of the
// text of a refused date.
constexpr int SqvFirstDateKeyword = 38928;
constexpr int SqvInvalidDate = 38927;

// The keywords in force, in table order (TODAY, YESTERDAY, TOMORROW,
// SUNDAY..SATURDAY, FIRST..SEVENTH, BOM, EOM, NOW).
const std::array<std::string, DateKeywordCount>& DateKeywords();
// Replaces the keywords by their string-table texts; a number the tables
// leave empty keeps the built-in word, so a keyword never becomes "".
void LoadDateKeywords();
// Puts the built-in English words back.
void ResetDateKeywords();

// "!" and the short date format with each run of d, M or y made digit or
// letter places, then ";1; ": d/M/yyyy gives "!99/99/9999;1; ".
std::string GetDateEditMask();
// The display format matching that mask: d/M/yy gives dd/MM/yy.
std::string GetDateEditFormat();
// "" for the empty date; else the short date, and the long time when the
// value has a time of day.
std::string DateToLocaleText(TDateTime Value);
// "" for the empty date; else the date in the mask's format when Masked,
// otherwise DateToLocaleText.
std::string DateToEditText(bool Masked, TDateTime Value);

// Reads a keyword at the start of Text and an optional "+n" or "-n" of
// days after it; without a keyword, the keyword hook's answer (false
// without a hook).
bool ParseDateKeyword(std::string_view Text, TDateTime& Value);
// A keyword or a date (with an optional time) in the locale's notation;
// false, Value untouched, when Text is neither.
bool TextToDate(std::string_view Text, TDateTime& Value);
