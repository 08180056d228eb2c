// A site in everyday terms and the observer fields: what is read, what is
// refused, and where the program then computes, held against the program's own
// sidereal time so that a wrong side of Greenwich cannot pass.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "model/astro/SiteTerms.h"
#include "model/astro/Time.h"

namespace korvelin {
namespace {

TEST(SiteTerms, DegreesAreReadInDecimalOrPartsWithASignOrALetter) {
  const struct {
    const char* text;
    std::optional<double> degrees;
  } kCases[] = {
      {"48.2", 48.2},
      {" -33.8667 ", -33.8667},
      {"48:12", 48.2},
      {"-33:52:00", -(33 + 52 / 60.0)},
      {"+40:42:46.5", 40 + 42 / 60.0 + 46.5 / 3600},
      {"33:52S", -(33 + 52 / 60.0)},
      {"33:52 s", -(33 + 52 / 60.0)},
      {"48.2n", 48.2},
      {".5", 0.5},
      {"90", 90},
      {"90.01", std::nullopt},
      {"-33S", std::nullopt},  // two signs: which side?
      {"48:60", std::nullopt},
      {"48.5:10", std::nullopt},  // only the last part has a fraction
      {"1:2:3:4", std::nullopt},
      {"48W", std::nullopt},  // a longitude letter for a latitude
      {"", std::nullopt},
      {"4e1", std::nullopt},
      {"nan", std::nullopt},
      {"48,2", std::nullopt},
      {"48:", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto read = ParseDegrees(c.text, 'N', 'S', 90);
    // Stops the test on a mismatch, so that below a value read always has an expected one to be
    // dereferenced.
    ASSERT_EQ(read.has_value(), c.degrees.has_value()) << (read ? *read : 0);
    if (read) {
      EXPECT_NEAR(*read, *c.degrees, 1e-12);
    }
  }
  // A refused text turns into 0 through value_or, far from the expected -74.0058, so it fails the
  // check instead of reading an empty optional.
  EXPECT_NEAR(ParseDegrees("74:0:21W", 'E', 'W', 180).value_or(0), -(74 + 21 / 3600.0), 1e-12);
  EXPECT_NEAR(ParseDegrees("16.37E", 'E', 'W', 180).value_or(0), 16.37, 1e-12);
  EXPECT_EQ(ParseDegrees("180.5", 'E', 'W', 180), std::nullopt);
}

// Hours may stand alone, with a colon and two minute digits, as four digits run together, or as a
// decimal: +0545 is 5 + 45/60 = 5.75. Three digits such as +530 are refused. The accepted range is
// lopsided, from -12 to +14, both ends included.
TEST(SiteTerms, OffsetsAreReadAsPeopleSayThem) {
  const struct {
    const char* text;
    std::optional<double> hours;
  } kCases[] = {
      {"+1", 1},
      {"-5", -5},
      {"+5:30", 5.5},
      {"-3:30", -3.5},
      {"+0545", 5.75},
      {"5.5", 5.5},
      {"0", 0},
      {"UTC+1", 1},
      {"utc -5", -5},
      {"GMT", 0},
      {"+14", 14},
      {"-12", -12},
      {"+14:01", std::nullopt},
      {"-13", std::nullopt},
      {"+1:5", std::nullopt},
      {"+1:60", std::nullopt},
      {"+530", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"++1", std::nullopt},
      {"5.51", std::nullopt},
      {"CET", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Compares the optionals themselves, so a refusal equals only a refusal. No tolerance is
    // needed: the halves and quarters of an hour in the table are exact in binary.
    EXPECT_EQ(ParseUtcOffset(c.text), c.hours);
  }
}

// The number of digits tells the parts apart: two for latitude degrees, three for longitude
// degrees, then two each for minutes and optional seconds. -0740023 is thus 74 deg 0 min 23 s
// west, the sign covering all parts.
TEST(SiteTerms, Iso6709PlacesOfTheZoneTables) {
  const struct {
    const char* text;
    std::optional<Iso6709Place> place;
  } kCases[] = {
      {"+4813+01620", Iso6709Place{48 + 13 / 60.0, 16 + 20 / 60.0}},
      {"-3352+15113", Iso6709Place{-(33 + 52 / 60.0), 151 + 13 / 60.0}},
      {"+404251-0740023", Iso6709Place{40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)}},
      {"+4813+0162", std::nullopt},
      {"+4813+016200", std::nullopt},  // minutes for one, seconds for the other
      {"4813+01620", std::nullopt},
      {"+4860+01620", std::nullopt},
      {"+9100+01620", std::nullopt},
      {"+4813+18100", std::nullopt},
      {"+48a3+01620", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto read = ParseIso6709(c.text);
    ASSERT_EQ(read.has_value(), c.place.has_value());
    if (!read) continue;
    EXPECT_NEAR(read->latitude, c.place->latitude, 1e-12);
    EXPECT_NEAR(read->longitude, c.place->longitude, 1e-12);
  }
}

TEST(SiteTerms, AZoneRowIsFoundByItsExactName) {
  // Tab-separated rows after # lines. The second row has a comment column and a carriage return,
  // the third a name whose coordinates cannot be parsed.
  const std::string table =
      "# tzdb timezone descriptions\n"
      "#codes\tcoordinates\tTZ\tcomments\n"
      "AT\t+4813+01620\tEurope/Vienna\n"
      "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\r\n"
      "XX\tnonsense\tBroken/Row\n";
  const auto vienna = FindZoneRow(table, "Europe/Vienna");
  ASSERT_TRUE(vienna);
  EXPECT_EQ(vienna->coordinates, "+4813+01620");
  const auto newYork = FindZoneRow(table, "America/New_York");
  ASSERT_TRUE(newYork);
  EXPECT_NEAR(newYork->place.longitude, -(74 + 23 / 3600.0), 1e-12);
  // Three ways to find nothing: only the beginning of a name, a row with unreadable coordinates,
  // and a name that is not in the table.
  EXPECT_FALSE(FindZoneRow(table, "Europe/Vien"));
  EXPECT_FALSE(FindZoneRow(table, "Broken/Row"));
  EXPECT_FALSE(FindZoneRow(table, "Etc/UTC"));
}

// The fields each site is stored in, and the local sidereal time the program
// then computes, against the Greenwich sidereal time plus the east longitude:
// the one check that the side of Greenwich is right however the fields count.
TEST(SiteTerms, ASiteIsStoredInTheProgramsConventionsAndComputesWhereItIs) {
  // The zone field is the UTC offset negated, and it decides which way longitude counts: east for
  // a negative zone, west for zero or a positive one. Longitude stays positive, so Madrid at 3 deg
  // 41 min west in zone -1 becomes 360 - 3:41 = 356:19.
  const struct {
    const char* what;
    EverydaySite site;
    float zone;
    float longitude[3], latitude[3];
    const char* text;
  } kCases[] = {
      {"Vienna", {48.2, 16.37, 1}, -1, {16, 22, 12}, {48, 12, 0}, "48.2000 N, 16.3700 E, UTC+1"},
      {"Sydney: south negative in every part",
       {-(33 + 52 / 60.0), 151.2, 10},
       -10,
       {151, 12, 0},
       {-33, -52, 0},
       "33.8667 S, 151.2000 E, UTC+10"},
      {"New York",
       {40 + 42 / 60.0 + 46 / 3600.0, -(74 + 21 / 3600.0), -5},
       5,
       {74, 0, 21},
       {40, 42, 46},
       "40.7128 N, 74.0058 W, UTC-5"},
      {"Kolkata, half an hour",
       {22 + 32 / 60.0, 88 + 22 / 60.0, 5.5},
       -5.5f,
       {88, 22, 0},
       {22, 32, 0},
       "22.5333 N, 88.3667 E, UTC+5:30"},
      {"Madrid, west of Greenwich on an east zone: the long way round",
       {40.4, -(3 + 41 / 60.0), 1},
       -1,
       {356, 19, 0},
       {40, 24, 0},
       "40.4000 N, 3.6833 W, UTC+1"},
      {"Lome, east of Greenwich on UTC+0, counted west",
       {6 + 8 / 60.0, 1 + 13 / 60.0, 0},
       0,
       {358, 47, 0},
       {6, 8, 0},
       "6.1333 N, 1.2167 E, UTC+0"},
      {"Greenwich: no negative zeros",
       {51 + 28 / 60.0 + 38 / 3600.0, 0, 0},
       0,
       {0, 0, 0},
       {51, 28, 38},
       "51.4772 N, 0.0000 E, UTC+0"},
      {"just south of the equator, parts rounded to a hundredth of a second",
       {-0.123456789, -149.5, -10},
       10,
       {149, 30, 0},
       {0, -7, -24.44f},
       "0.1235 S, 149.5000 W, UTC-10"},
  };
  // Date, clock and target get values of their own, so that the comparison below shows WithSite
  // leaves them alone.
  ObserverSettings before;
  before.year = 2026, before.month = 1, before.day = 15, before.hour = 21, before.minute = 7;
  before.raHour = 5, before.decDeg = -5;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const ObserverSettings o = WithSite(before, c.site);
    EXPECT_EQ(o.timeZone, c.zone);
    // -0 equals 0 in the check above, so only the sign bit reveals it; negating an offset of 0
    // would produce one.
    EXPECT_FALSE(o.timeZone == 0 && std::signbit(o.timeZone));
    // The outer parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{o.longitudeDeg, o.longitudeMin, o.longitudeSec}),
              (std::array{c.longitude[0], c.longitude[1], c.longitude[2]}));
    EXPECT_EQ((std::array{o.latitudeDeg, o.latitudeMin, o.latitudeSec}),
              (std::array{c.latitude[0], c.latitude[1], c.latitude[2]}));
    for (float part : {o.longitudeDeg, o.longitudeMin, o.longitudeSec, o.latitudeDeg, o.latitudeMin, o.latitudeSec})
      EXPECT_FALSE(part == 0 && std::signbit(part)) << "a -0 would be written into the file";
    EXPECT_EQ(
        (std::array{o.year, o.month, o.day, o.hour, o.minute, o.raHour, o.decDeg}),
        (std::array{before.year, before.month, before.day, before.hour, before.minute, before.raHour, before.decDeg}));

    const EverydaySite back = SiteOf(o);
    // 0.005 / 3600 is about 1.39e-6 degrees. The last case comes close: 24.444 seconds are stored
    // as 24.44, an error of about 1.2e-6.
    EXPECT_NEAR(back.latitude, c.site.latitude, 1.4e-6);  // half a hundredth of a second
    EXPECT_NEAR(back.longitude, c.site.longitude, 1.4e-6);
    EXPECT_EQ(back.utcOffsetHours, c.site.utcOffsetHours);
    EXPECT_EQ(SiteText(back), c.text);

    const TimeResults t = SiderealTimeOf(o);
    // Fifteen degrees make an hour. fmod keeps the sign of its first argument, and a west
    // longitude takes off up to 12 hours; two whole days added keep the sum positive without
    // changing the result.
    const double expected = std::fmod(t.greenwichSiderealTime + c.site.longitude / 15 + 48, 24);
    // The nearest difference around the clock: 23.9999999 against 0 counts as nearly 0, not as 24.
    const double off = std::remainder(t.localSiderealTime - expected, 24);
    EXPECT_NEAR(off, 0, 1e-6) << "local sidereal time " << t.localSiderealTime;
  }
}

TEST(SiteTerms, FieldsNoSiteCommandWroteAreShownAsTheProgramReadsThem) {
  ObserverSettings o;
  // The old way of typing a south latitude, minus on the degrees only, is a
  // site further north: shown as such.
  o.latitudeDeg = -33, o.latitudeMin = 52;
  // Zone -10 makes the longitude count east, and the latitude adds up to -33 + 52/60 = -32.1333.
  o.timeZone = -10, o.longitudeDeg = 151, o.longitudeMin = 12;
  EXPECT_EQ(SiteText(SiteOf(o)), "32.1333 S, 151.2000 E, UTC+10");
  o.timeZone = 1e9f;
  // An offset far beyond what ParseUtcOffset accepts still gets a text, in exponent form and with
  // the sign turned.
  EXPECT_EQ(UtcOffsetText(SiteOf(o).utcOffsetHours), "UTC-1e+09");
  EXPECT_EQ(UtcOffsetText(-(5 + 1 / 3.0)), "UTC-5:20");
  EXPECT_EQ(UtcOffsetText(5.75), "UTC+5:45");
}

TEST(SiteTerms, DegreesMinutesAndSecondsForAReader) {
  // The literal is split because a hex escape takes in every hex digit that follows: 13 would
  // become part of \xB0. Seconds of zero are left out.
  EXPECT_EQ(DmsText(48 + 13 / 60.0, 'N', 'S'),
            "48\xC2\xB0"
            "13'N");
  EXPECT_EQ(DmsText(-(74 + 23 / 3600.0), 'E', 'W'),
            "74\xC2\xB0"
            "0'23\"W");
  // 0.0001 degrees is 0.36 seconds, which rounds to zero, and a zero is shown as N even when the
  // value was negative.
  EXPECT_EQ(DmsText(-0.0001, 'N', 'S'),
            "0\xC2\xB0"
            "0'N");
}

}  // namespace
}  // namespace korvelin
