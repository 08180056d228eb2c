// Day counts of the proleptic Gregorian calendar, for the clocks of the
// console and the scripted runner. Internal to platform/.
#pragma once

namespace korvelin::detail {

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12): the
// year is counted from March, so the leap day is the last day of its year,
// and 400-year eras of 146097 days make the count exact for any year.
constexpr long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The date of a day count of DaysFromCivil, its inverse.
constexpr void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Whether y-m-d is a date of the proleptic Gregorian calendar: a month 1-12
// and a day within it, 29 February only in a leap year. Such a date comes
// back unchanged from its day count; any other comes back as another date.
constexpr bool IsCivilDate(int y, int m, int d) {
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  int year = 0, month = 0, day = 0;
  CivilFromDays(DaysFromCivil(y, m, d), year, month, day);
  return year == y && month == m && day == d;
}

}  // namespace korvelin::detail
