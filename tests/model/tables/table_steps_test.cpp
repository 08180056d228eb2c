// The function tables' clock steps, and the Julian date turned back into a
// calendar date against textbook examples and a reference library.
#include "model/tables/TableSteps.h"

#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <array>
#include <cmath>
#include <vector>

namespace korvelin {
namespace {

// The years every run accepts.
constexpr int kYearMin = 1600, kYearMax = 2400;

struct Moment {
  float year, month, day, hour, minute;
};

struct StepCase {
  const char* what;
  bool hours;  // StepClockHours, else StepClockDays
  float step;
  Moment from;
  std::vector<Moment> then;  // after each step
  float stepAfter;           // the caller's step once cut
};

TEST(TableSteps, HoursAndDaysDropWhatPassesTheEndOfADayOrMonth) {
  const std::vector<StepCase> cases{
      {"one hour from 23:30", true, 1, {2026, 3, 14, 23, 30}, {{2026, 3, 15, 0, 30}}, 1},
      {"five hours from 22:00 drop three", true, 5, {2026, 3, 14, 22, 0}, {{2026, 3, 15, 0, 0}}, 5},
      {"half hours from 22:30", true, 0.5f, {2026, 3, 14, 22, 30},
       {{2026, 3, 14, 23, 0}, {2026, 3, 14, 23, 30}, {2026, 3, 15, 0, 0}}, 0.5f},
      {"a step of 2.7 hours is cut to 2", true, 2.7f, {2026, 3, 14, 10, 0},
       {{2026, 3, 14, 12, 0}, {2026, 3, 14, 14, 0}}, 2},
      {"the last hour of the year", true, 1, {1999, 12, 31, 23, 0}, {{2000, 1, 1, 0, 0}}, 1},
      {"the leap day of 2000", true, 1, {2000, 2, 28, 23, 0}, {{2000, 2, 29, 0, 0}}, 1},
      {"a day into 29 February 2000", false, 1, {2000, 2, 28, 6, 0},
       {{2000, 2, 29, 6, 0}, {2000, 3, 1, 6, 0}}, 1},
      {"1900 has no 29 February", false, 1, {1900, 2, 28, 6, 0}, {{1900, 3, 1, 6, 0}}, 1},
      {"1600 has one", false, 1, {1600, 2, 28, 6, 0}, {{1600, 2, 29, 6, 0}}, 1},
      {"five days from 30 January land on 1 February", false, 5, {2026, 1, 30, 6, 0},
       {{2026, 2, 1, 6, 0}, {2026, 2, 6, 6, 0}}, 5},
      // The days' step keeps its fraction in the caller's variable.
      {"the fraction of a day step is dropped", false, 1.9f, {2026, 4, 29, 6, 0},
       {{2026, 4, 30, 6, 0}, {2026, 5, 1, 6, 0}}, 1.9f},
  };
  for (const auto& c : cases) {
    ObserverSettings o;
    o.year = c.from.year, o.month = c.from.month, o.day = c.from.day;
    o.hour = c.from.hour, o.minute = c.from.minute;
    float step = c.step;
    for (std::size_t i = 0; i < c.then.size(); ++i) {
      if (c.hours) {
        StepClockHours(o, step, kYearMin, kYearMax);
      } else {
        StepClockDays(o, step, kYearMin, kYearMax);
      }
      const Moment& m = c.then[i];
      EXPECT_EQ((std::array<float, 5>{o.year, o.month, o.day, o.hour, o.minute}),
                (std::array<float, 5>{m.year, m.month, m.day, m.hour, m.minute}))
          << c.what << ", step " << i + 1;
    }
    EXPECT_EQ(step, c.stepAfter) << c.what;
  }
}

struct CalendarCase {
  const char* what;
  float julianDate;
  CalendarDate expected;  // month, day, year, hour
};

void ExpectDate(const CalendarCase& c) {
  const CalendarDate d = CalendarOfJulianDate(c.julianDate);
  EXPECT_EQ((std::array<float, 4>{d.month, d.day, d.year, d.hour}),
            (std::array<float, 4>{c.expected.month, c.expected.day, c.expected.year, c.expected.hour}))
      << c.what;
}

TEST(CalendarOfJulianDate, SinglePrecisionDatesAcrossTheCalendarReform) {
  const std::array<CalendarCase, 8> cases{{
      {"J2000.0", 2451545.0f, {1, 1.5f, 2000, 12}},
      {"last day of the Julian calendar", 2299159.5f, {10, 4, 1582, 0}},
      {"first day of the Gregorian calendar", 2299160.5f, {10, 15, 1582, 0}},
      // Held in single precision .3 of a day becomes .25: the hour is 18.
      {"a present-day fraction resolves to a quarter day", 2451545.3f, {1, 1.75f, 2000, 18}},
      {"1 March of a leap year", 2451604.5f, {3, 1, 2000, 0}},
      // Meeus, Astronomical Algorithms (2nd ed.), chapter 7: 1957 October
      // 4.81, the day fraction held to the quarter day; 333 January 27.5; and
      // -584 May 28.63 in the Julian calendar, held to the eighth of a day.
      {"Meeus: JD 2436116.31", 2436116.31f, {10, 4.75f, 1957, 18}},
      {"Meeus: JD 1842713.0", 1842713.0f, {1, 27.5f, 333, 12}},
      {"Meeus: JD 1507900.13", 1507900.13f, {5, 28.625f, -584, 15}},
  }};
  for (const auto& c : cases) ExpectDate(c);
}

// Every day from JD 0 (-4712 January 1.5) to the year 2954, at each quarter
// of a day in turn: every one of them is exact in single precision, so the
// date must be the reference library's to the hour.
TEST(CalendarOfJulianDate, AgreesWithTheReferenceOnEveryDay) {
  int compared = 0;
  for (double jd = 0; jd < 2.8e6; jd += 1.25) {
    ln_date ref{};
    ln_get_date(jd, &ref);
    const CalendarDate d = CalendarOfJulianDate(static_cast<float>(jd));
    const double refHour = std::round(ref.hours + ref.minutes / 60.0 + ref.seconds / 3600.0);
    ASSERT_EQ((std::array<double, 4>{d.year, d.month, d.day, d.hour}),
              (std::array<double, 4>{static_cast<double>(ref.years), static_cast<double>(ref.months),
                                     ref.days + refHour / 24, refHour}))
        << "JD " << jd;
    ++compared;
  }
  EXPECT_GT(compared, 2'000'000);
}

// In single precision b - 122.1 rounds to b - 122 once b passes 2^21 (from
// the year 1028 on), which read the leap day as 31 February of the next year.
TEST(CalendarOfJulianDate, TheLeapDayIsThe29thOfFebruary) {
  ExpectDate({"29 February 2000", 2451603.5f, {2, 29, 2000, 0}});
  ExpectDate({"29 February 1600", 2305506.5f, {2, 29, 1600, 0}});
}

}  // namespace
}  // namespace korvelin
