// The leap years of the observing clock: the Gregorian years within the
// accepted ones and no others.
#include "model/astro/Calendar.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvelin {
namespace {

constexpr int kYearMin = 1600, kYearMax = 2400;  // as every run accepts them

TEST(Calendar, LeapYearsAreTheGregorianOnesOfTheAcceptedYears) {
  int leapYears = 0;
  for (int y = 1500; y <= 2500; ++y) {
    const bool gregorian = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    const bool accepted = y >= kYearMin && y <= kYearMax;
    EXPECT_EQ(IsLeapYear(static_cast<float>(y), kYearMin, kYearMax), gregorian && accepted) << y;
    leapYears += IsLeapYear(static_cast<float>(y), kYearMin, kYearMax) ? 1 : 0;
  }
  EXPECT_EQ(leapYears, 195);  // 1600, 1604, ..., 2400 without six centuries
}

TEST(Calendar, AYearThatIsNoWholeNumberHasNoLeapDay) {
  for (const float year : {2000.5f, 2003.9999f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(IsLeapYear(year, kYearMin, kYearMax)) << year;
  }
}

}  // namespace
}  // namespace korvelin
