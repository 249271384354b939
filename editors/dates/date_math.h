#pragma once
// The date arithmetic the calendar and the date editors share. A date
// without a value is the empty date, NullDate, everywhere.
// Unit qvGrDate.

#include "platform/core/datetime.h"

constexpr TDateTime NullDate = -700000.0;

inline bool IsNullDate(TDateTime Value) { return Value == NullDate; }

// The whole day of a date-time, nudged by 1e-11 away from zero so that a
// value a rounding error short of midnight is still that day.
TDateTime DateOnly(TDateTime Value);

// The year (Kind 1), month (2) or day (3) of Date; -1 for any other Kind.
int DatePart(int Kind, TDateTime Date);
// Day brought into the month: 1 when it is 0 or less, the month's last day
// when it is past it.
int CheckDay(int Year, int Month, int Day);
// The day of Date moved by Months whole months, its day of the month kept
// or brought into the month it lands in.
TDateTime ShiftMonths(TDateTime Date, int Months);
