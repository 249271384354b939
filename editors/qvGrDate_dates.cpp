/*
 * Strips the time of day from a date-time, keeping its whole day.
 */
#include "editors/qvGrDate_dates.h"

#include <cmath>

TDateTime DateOnly(TDateTime Value) {
  return std::trunc(Value + (Value < 0 ? -1e-11 : 1e-11));
}
