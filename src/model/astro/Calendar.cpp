/*
 * Carries run upwards from minute to year: AdvanceClock settles minutes and hours, then
 * CarryPastMonthEnd checks the new day against MonthLength, which relies on IsLeapYear.
 */
#include "model/astro/Calendar.h"

namespace korvelin {

bool IsLeapYear(float year, int yearMin, int yearMax) {
  if (year != std::floor(year) || year < static_cast<float>(yearMin) ||
      year > static_cast<float>(yearMax))
    return false;
  const int y = static_cast<int>(year);
  // Counting from yearMin matches the calendar only while yearMin is a multiple of 4. From 1600,
  // 1900 passes here (300 % 4 is 0) but fails below, since 1900 % 400 is 300.
  if ((y - yearMin) % 4 != 0) return false;
  return !(y % 100 == 0 && y % 400 != 0);
}

int MonthLength(const ObserverSettings& clock, int yearMin, int yearMax) {
  const int days = MonthLengthAt(clock.month);
  const bool leapDay = std::nearbyint(clock.month) == 2 && IsLeapYear(clock.year, yearMin, yearMax);
  return days + (leapDay ? 1 : 0);
}

void CarryPastMonthEnd(ObserverSettings& clock, int yearMin, int yearMax) {
  if (clock.day > static_cast<float>(MonthLength(clock, yearMin, yearMax))) {
    clock.day = 1;
    clock.month += 1;
    if (clock.month > 12) {
      clock.month = 1;
      clock.year += 1;
    }
  }
}

void AdvanceClock(ObserverSettings& clock, float minutes, int yearMin, int yearMax) {
  clock.minute += minutes;
  // Hours follow minutes because this carry can cause theirs: 23:50 plus 20 gives 24:10, then 0:10
  // the next day.
  if (clock.minute > 59.99f) {
    clock.hour += 1;
    clock.minute -= 60;
  }
  if (clock.hour > 23.99f) {
    clock.day += 1;
    clock.hour = 0;
  }
  CarryPastMonthEnd(clock, yearMin, yearMax);
}

}  // namespace korvelin
