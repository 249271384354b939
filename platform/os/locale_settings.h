#pragma once
// The source of the format settings: the user's POSIX locale (LANG, LC_ALL,
// LC_NUMERIC, LC_MONETARY, LC_TIME). It is read through a locale object of
// its own, so the process's C locale (and with it printf and strtod) is
// never changed. What the locale leaves unspecified (the "C" locale has no
// currency, no thousands separator and no date preference) keeps the
// default profile's value; the long date format has no locale counterpart
// and keeps it too.

#include <string>
#include <string_view>

struct TFormatSettings;

// LocaleName "" is the one the environment names. A locale that is not
// installed leaves Settings as they are. The program's services make this
// the format settings reader (start-up, a settings-change broadcast).
void ReadLocaleFormatSettings(TFormatSettings& Settings, const std::string& LocaleName = "");

// A strftime format as a FormatDateTime picture: "%d.%m.%Y" gives
// "dd.mm.yyyy", "%I:%M:%S %p" gives "hh:nn:ss AMPM"; letters outside
// conversions are quoted, conversions with no counterpart dropped.
std::string PictureFromStrftime(std::string_view Format);
// The negative currency format (0..15) for the C library's placement of the
// symbol (before the amount or after it), the blank between them and the
// sign position (0 parentheses, 1 before all, 2 after all, 3 just before the
// symbol, 4 just after it); -1 for a position outside 0..4.
int NegCurrFormatFromLocale(bool SymbolPrecedes, bool SeparatedBySpace, int SignPosition);
