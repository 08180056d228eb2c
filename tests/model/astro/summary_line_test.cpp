// The hour and minute of the summary line at the edges of the two-digit
// rule: signs, fractions, the four-character cut of the hour, NaN.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "model/astro/SummaryLine.h"

namespace korvelin {
namespace {

TEST(SummaryLineOf, TheTwoDigitRuleAndTheHourCut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float hour, minute;
    const char* time;  // hour, " : ", minute
  };
  const std::array<Case, 6> cases{{
      {"one digit after a minus sign gets its 0 too", -5, -7, "-05 : -07"},
      {"a fraction below 1 is three characters already", 0.5f, 0.25f, " .5 :  .25"},
      {"the hour is cut to four characters, the minute is not", -10.5f, 123, "-10. :  123"},
      {"an hour in exponent form loses its exponent", 1.5e9f, 5, " 1.5 :  05"},
      {"a two-digit hour is left as it is", 23, 59, " 23 :  59"},
      {"NaN", nan, nan, " NAN :  NAN"},
  }};
  ObserverSettings o;
  o.month = 3, o.day = 15, o.year = 2024;
  o.longitudeDeg = 10, o.latitudeDeg = -33;
  for (const Case& c : cases) {
    o.hour = c.hour, o.minute = c.minute;
    EXPECT_EQ(SummaryLineOf(o), std::string(" 3 - 15 - 2024    ") + c.time + "     10\xF8  0'     -33\xF8  0'")
        << c.what;
  }
}

}  // namespace
}  // namespace korvelin
