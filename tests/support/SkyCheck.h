// The sky a site file gives, checked against an independent reference: a
// fresh start of the runner on the file at a local clock, then each star
// found with F, its altitude and azimuth read from the plot window and
// compared with libnova's for the site and the Greenwich moment. A wrong sign
// of the zone, longitude or latitude moves the stars by degrees; the bound is
// the read-out's tenth of a degree and the conversion's own small error.
// Header-only; the test binary links libnova.
#pragma once

#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ScriptRun.h"

namespace korvelin::testing {

struct SkyStar {
  const char* name;
  double ra, dec;  // as in data/ASTRO.DAT: epoch 2000, which start-up shows unprecessed
};

inline void ExpectStarsWhereTheReferencePutsThem(const std::string& catalogue, const char* clock,
                                                 const std::array<int, 5>& universal, double eastLongitude,
                                                 double latitude, const std::vector<SkyStar>& stars) {
  std::string check = std::string("clock ") + clock + "\nuntil JULIAN: 60\n";
  for (const SkyStar& star : stars) check += std::string("keys F") + star.name + "{ENTER}\nwait 1\nscreen\n";
  const ScriptResult r = RunScript(check, {{"ASTRO.DAT", catalogue}});
  ASSERT_EQ(r.exitStatus, 0) << r.err;

  ln_date moment{universal[0], universal[1], universal[2], universal[3], universal[4], 0.0};
  const double jd = ln_get_julian_day(&moment);
  ln_lnlat_posn observer{eastLongitude, latitude};
  for (std::size_t k = 0; k < stars.size(); ++k) {
    const SkyStar& star = stars[k];
    const auto& screen = r.screen(static_cast<int>(k) + 1);
    ASSERT_EQ(screen.Text(2, 2, static_cast<int>(std::string(star.name).size())), star.name) << screen.All();
    ln_equ_posn place{star.ra * 15, star.dec};
    ln_hrz_posn expected{};
    ln_get_hrz_from_equ(&place, &observer, jd, &expected);
    const double expectedAzimuth = std::fmod(expected.az + 180, 360);  // libnova counts from south
    ASSERT_GT(expected.alt, 10) << star.name << " must stand well above the horizon";
    EXPECT_NEAR(std::stod(screen.Text(16, 3, 5)), expected.alt, 0.15) << star.name << "\n" << screen.All();
    EXPECT_NEAR(std::stod(screen.Text(19, 3, 6)), expectedAzimuth, 0.15) << star.name << "\n" << screen.All();
  }
}

}  // namespace korvelin::testing
