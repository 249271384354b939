// Unit qvGrDate.
#include "editors/dates/date_math.h"

#include <algorithm>
#include <cmath>

TDateTime DateOnly(TDateTime Value) {
  return std::trunc(Value + (Value < 0 ? -1e-11 : 1e-11));
}

int DatePart(int Kind, TDateTime Date) {
  int year, month, day;
  DecodeDate(Date, year, month, day);
  switch (Kind) {
    case 1: return year;
    case 2: return month;
    case 3: return day;
    default: return -1;
  }
}

int CheckDay(int Year, int Month, int Day) {
  if (Day <= 0) return 1;
  return std::min(Day, int(DaysInMonth(Year, Month)));
}

TDateTime ShiftMonths(TDateTime Date, int Months) {
  int year = DatePart(1, Date), month = DatePart(2, Date) - 1 + Months;
  // Floor division, so a negative month index borrows years. From March with Months -5, month is
  // -3, the year drops by (-14) / 12 = -1, and month becomes (-3 % 12 + 12) % 12 + 1 = 10,
  // October.
  year += month >= 0 ? month / 12 : (month - 11) / 12;
  month = (month % 12 + 12) % 12 + 1;
  // CheckDay clamps the kept day, so 31 January plus one month lands on the last day of February.
  return EncodeDate(year, month, CheckDay(year, month, DatePart(3, Date)));
}
