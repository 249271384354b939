#pragma once
// The date arithmetic the calendar and the date editors share. A date
// without a value is the empty date, NullDate, everywhere.

#include "platform/core/datetime.h"

constexpr TDateTime NullDate = -700000.0;

inline bool IsNullDate(TDateTime Value) { return Value == NullDate; }

// The whole day of a date-time, nudged by 1e-11 away from zero so that a
// value a rounding error short of midnight is still that day.
TDateTime DateOnly(TDateTime Value);
