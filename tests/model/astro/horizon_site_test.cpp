// The whole-catalogue conversion works from a prepared site and several places
// at a time; HorizonPlaceOf, which does everything for one place, is the
// reference. The two must agree in every bit, not merely within a tolerance:
// the converted catalogue is saved, shown and compared with earlier runs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/astro/Horizon.h"

namespace korvelin {
namespace {

// A fixed sequence, the same on every run and every library.
class Sequence {
 public:
  // Uniform in [low, high), in single precision as the catalogue holds it.
  float Next(float low, float high) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    const auto unit = static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
    return low + (high - low) * unit;
  }

 private:
  std::uint64_t state_ = 20260314;
};

struct Site {
  double localSiderealTime;
  double latitude;
};

std::vector<Site> Sites() {
  // The edges: the poles, the equator, a sidereal time of exactly 0 and 24,
  // latitudes made of parts as the observer form gives them.
  std::vector<Site> sites = {{0, 90},         {24, -90},
                             {12, 0},         {6, 59 + 55 / 60.0},
                             {23.999, -33.5}, {0.001, 51.5},
                             {18, 89.9999},   {3, -0.0001},
                             {6, 40},         {21.1, 45 + 30.0 / 60 + 15.0 / 3600}};
  Sequence seq;
  while (sites.size() < 60) sites.push_back({seq.Next(0, 24), seq.Next(-90, 90)});
  return sites;
}

// Places over the whole sky, with values a catalogue file can also hold
// outside the usual ranges, and the places where the formulas are on an
// edge: the meridian either side, the zenith, the poles, the horizon.
std::vector<float> RaHours(const Site& site, std::size_t n) {
  Sequence seq;
  std::vector<float> ra(n);
  for (std::size_t k = 0; k < n; ++k) ra[k] = seq.Next(0, 24);
  const auto lst = static_cast<float>(site.localSiderealTime);
  const float edges[] = {
      lst, lst + 12, lst - 12, 0, 24, -5, 30, 1e6f, -1e30f, std::nextafter(lst, 100.0f), std::nextafter(lst, -100.0f)};
  for (std::size_t k = 0; k < std::size(edges) && k < n; ++k) ra[k * 7 % n] = edges[k];
  return ra;
}

std::vector<float> DecDegrees(const Site& site, std::size_t n) {
  Sequence seq;
  seq.Next(0, 1);  // not in step with the right ascensions
  std::vector<float> dec(n);
  for (std::size_t k = 0; k < n; ++k) dec[k] = seq.Next(-90, 90);
  const auto lat = static_cast<float>(site.latitude);
  const float edges[] = {lat,
                         -lat,
                         90,
                         -90,
                         0,
                         90 - lat,
                         lat - 90,
                         1e-30f,
                         200,
                         -1e30f,
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
  for (std::size_t k = 0; k < std::size(edges) && k < n; ++k) dec[(k * 7 + 3) % n] = edges[k];
  return dec;
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::string Where(const Site& site, float ra, float dec) {
  std::ostringstream out;
  out << std::setprecision(17) << "lst " << site.localSiderealTime << " lat " << site.latitude << " ra " << ra
      << " dec " << dec;
  return out.str();
}

TEST(HorizonSite, OnePlaceAtATimeMatchesTheReferenceInEveryBit) {
  constexpr std::size_t kPlaces = 2000;
  for (const Site& site : Sites()) {
    const HorizonSite prepared = HorizonSiteOf(site.localSiderealTime, site.latitude);
    const std::vector<float> ra = RaHours(site, kPlaces);
    const std::vector<float> dec = DecDegrees(site, kPlaces);
    for (std::size_t k = 0; k < kPlaces; ++k) {
      const ConversionResults want = HorizonPlaceOf(site.localSiderealTime, site.latitude, ra[k], dec[k]);
      const ConversionResults got = HorizonPlaceAt(prepared, ra[k], dec[k]);
      ASSERT_TRUE(SameBits(got.altitude, want.altitude)) << Where(site, ra[k], dec[k]);
      ASSERT_TRUE(SameBits(got.azimuth, want.azimuth)) << Where(site, ra[k], dec[k]);
    }
  }
}

// The arrays go four places at a time, and the rest one by one: lengths that
// leave every remainder, and none at all.
TEST(HorizonSite, WholeArraysMatchTheReferenceInEveryBit) {
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{6},
                              std::size_t{4999}, std::size_t{5001}}) {
    for (const Site& site : Sites()) {
      const std::vector<float> ra = RaHours(site, n);
      const std::vector<float> dec = DecDegrees(site, n);
      // One result more than the places: nothing is written beyond them.
      const ConversionResults untouched{-1, -1};
      std::vector<ConversionResults> results(n + 1, untouched);
      HorizonPlacesAt(HorizonSiteOf(site.localSiderealTime, site.latitude), ra, dec, results);
      for (std::size_t k = 0; k < n; ++k) {
        const ConversionResults want = HorizonPlaceOf(site.localSiderealTime, site.latitude, ra[k], dec[k]);
        ASSERT_TRUE(SameBits(results[k].altitude, want.altitude)) << n << " " << Where(site, ra[k], dec[k]);
        ASSERT_TRUE(SameBits(results[k].azimuth, want.azimuth)) << n << " " << Where(site, ra[k], dec[k]);
      }
      EXPECT_EQ(results[n].altitude, -1) << n;
      EXPECT_EQ(results[n].azimuth, -1) << n;
    }
  }
}

}  // namespace
}  // namespace korvelin
