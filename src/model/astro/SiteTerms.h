// A site in the terms people use for it (latitude north positive, longitude
// east positive, the offset of the clock from UTC east positive) and its
// conversion to and from the observer fields, which count the other way: the
// time zone in hours WEST of Greenwich, the longitude without a sign on the
// side that zone tells, and a south latitude negative in every part.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/astro/ObserverSettings.h"

namespace korvelin {

struct EverydaySite {
  double latitude = 0;        // degrees, north positive, -90 to 90
  double longitude = 0;       // degrees, east positive, -180 to 180
  double utcOffsetHours = 0;  // local clock time minus UTC: Vienna +1, New York -5, India +5.5
};

// Degrees from "48.2", "-33.8667", "48:12", "-33:52:00" (the sign counts for
// every part) or any of these with a hemisphere letter after it instead of
// the sign ("33:52S", "16.37E"), `positive` and `negative` being the letters
// of the two sides (N and S, or E and W; either case). Minutes and seconds
// below 60, only the last part with a fraction; nothing beyond `most`
// degrees either way. Blanks around are allowed.
std::optional<double> ParseDegrees(std::string_view text, char positive, char negative, double most);

// An offset from UTC as people say it, in hours east: "+1", "-5", "+5:30",
// "-3:30", "+0545", "5.5", "0", with or without "UTC" or "GMT" before it;
// from -12 to +14 hours, as the world's clocks are set, in whole minutes.
std::optional<double> ParseUtcOffset(std::string_view text);

// A place in ISO 6709 sign-degrees-minutes(-seconds) form, as tzdata's zone
// tables give the principal place of each zone: "+4813+01620" (latitude
// ±DDMM, longitude ±DDDMM) or "+404251-0740023" (±DDMMSS±DDDMMSS).
struct Iso6709Place {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};
std::optional<Iso6709Place> ParseIso6709(std::string_view text);

// One row of tzdata's zone1970.tab or zone.tab: tab-separated country codes,
// the place in ISO 6709 form and the zone name, then an optional comment.
struct ZoneTableRow {
  std::string coordinates;  // as the table has them, e.g. "+4813+01620"
  Iso6709Place place;
};
// The row of `zoneName` in the text of such a table, if there is one with
// coordinates that read.
std::optional<ZoneTableRow> FindZoneRow(std::string_view table, std::string_view zoneName);

// `observer` with the time zone and the site of `site` in the program's
// fields; the moment, the single object and the rest kept. The longitude
// goes on the side of Greenwich the zone tells: a place whose clock keeps
// the other side's time (Madrid, 3.7 degrees west on UTC+1) is stored the
// other way round the globe (356.3 degrees east), the same meridian. Each
// part rounded to a hundredth of an arc second.
ObserverSettings WithSite(ObserverSettings observer, const EverydaySite& site);

// The site the program computes with for these fields: the parts summed as
// they are (a part with the wrong sign moves the site, as it does there), the
// longitude on the zone's side brought into -180 to 180.
EverydaySite SiteOf(const ObserverSettings& observer);

// "48.2000 N, 16.3700 E, UTC+1": four decimals and the hemisphere letters,
// the offset in hours and, where it has them, minutes ("UTC+5:30", "UTC-3:30",
// "UTC+0"); an offset that is no whole number of minutes or beyond a day is
// shown as a number of hours.
std::string SiteText(const EverydaySite& site);

// The offset alone as SiteText shows it: "UTC+1", "UTC+5:45".
std::string UtcOffsetText(double hours);

// Degrees, arc minutes and arc seconds of one value with its hemisphere
// letter, as a reader of maps writes them: "48°13'0\"N" (the degree sign in
// UTF-8).
std::string DmsText(double degrees, char positive, char negative);

}  // namespace korvelin
