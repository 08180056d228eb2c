#include "app/CatalogueSite.h"

#include <unistd.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "model/astro/ObserverSettings.h"
#include "model/astro/SiteTerms.h"
#include "model/astro/SummaryLine.h"
#include "model/catalogue/Catalogue.h"
#include "model/catalogue/CatalogueFormat.h"
#include "model/plotter/PlotView.h"
#include "text/CodePage.h"
#include "text/Error.h"
#include "text/Fields.h"
#include "text/NumberText.h"

namespace korvelin {

namespace {

constexpr const char* kProgram = "korvelin-catalogue";
constexpr int kDone = 0;
constexpr int kRefused = 1;

constexpr const char* kLatitudeForms = "48.2, -33.8667, 48:12:00, -33:52 or 33:52S";
constexpr const char* kLongitudeForms = "16.37, -74.0058, 16:22:12, -74:0:21 or 74:0:21W";
constexpr const char* kOffsetForms = "+1, -5, +5:30 or UTC-3:30";

std::optional<double> Latitude(const std::string& text) { return ParseDegrees(text, 'N', 'S', 90); }
std::optional<double> Longitude(const std::string& text) { return ParseDegrees(text, 'E', 'W', 180); }

std::string Number(float x) { return ShortestFloatText(x); }

std::string Parts(float a, float b, float c) { return Number(a) + "° " + Number(b) + "' " + Number(c) + "\""; }

// The system's time zone: its name and where it was found.
struct SystemZone {
  std::string name;
  std::string source;
};

std::string ZoneDirectory() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
}

// The part of a zone file's path after the zone folder ("Europe/Vienna" of
// "/usr/share/zoneinfo/Europe/Vienna"), or the path as it is.
std::string ZoneNameOfPath(const std::string& path, const std::string& zoneDir) {
  if (path.rfind(zoneDir + "/", 0) == 0) return path.substr(zoneDir.size() + 1);
  const std::size_t at = path.find("zoneinfo/");
  return at == std::string::npos ? path : path.substr(at + 9);
}

// The zone the C library keeps local time in: TZ when it is set (empty, it
// means UTC), else the zone file /etc/localtime links to, else Debian's
// /etc/timezone.
std::optional<SystemZone> FindSystemZone(const std::string& zoneDir) {
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    std::string name = tz;
    if (!name.empty() && name.front() == ':') name.erase(0, 1);
    if (name.empty()) name = "UTC";
    return SystemZone{ZoneNameOfPath(name, zoneDir), "TZ"};
  }
  std::array<char, 4096> link{};
  const ssize_t n = ::readlink("/etc/localtime", link.data(), link.size() - 1);
  if (n > 0)
    return SystemZone{ZoneNameOfPath(std::string(link.data(), static_cast<std::size_t>(n)), zoneDir), "/etc/localtime"};
  try {
    platform::PosixOs os;
    std::string name = os.ReadFile("/etc/timezone", 256);
    if (const std::size_t lf = name.find('\n'); lf != std::string::npos) name.resize(lf);
    if (!name.empty()) return SystemZone{name, "/etc/timezone"};
  } catch (const std::exception&) {
    // No such file: the zone is not known.
  }
  return std::nullopt;
}

// The row of `name` in zone1970.tab, else in the older zone.tab, which keeps
// a place for each country whose zone has since been merged into another's
// (Africa/Lome, Europe/Bratislava); the table it came from in `table`.
std::optional<ZoneTableRow> FindZonePlace(const std::string& zoneDir, const std::string& name, std::string& table) {
  for (const char* file : {"zone1970.tab", "zone.tab"}) {
    std::string text;
    try {
      platform::PosixOs os;
      text = os.ReadFile(zoneDir + "/" + file, kMostCatalogueBytes);
    } catch (const std::exception&) {
      continue;
    }
    if (auto row = FindZoneRow(text, name)) {
      table = zoneDir + "/" + file;
      return row;
    }
  }
  return std::nullopt;
}

// The zone a link name stands for ("UTC" for Etc/UTC, "US/Eastern" for
// America/New_York), or "" when it is no link.
std::string LinkTarget(const std::string& zoneDir, const std::string& name) {
  std::error_code error;
  const auto dir = std::filesystem::canonical(zoneDir, error);
  if (error) return {};
  const auto target = std::filesystem::canonical(dir / name, error);
  if (error) return {};
  const std::string relative = target.lexically_relative(dir).string();
  return relative == name || relative.empty() || relative.rfind("..", 0) == 0 ? std::string() : relative;
}

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  ::localtime_r(&t, &local);
  return local;
}

// The offset from UTC of a local time, in hours, to the whole minute.
double OffsetHours(const std::tm& local) {
  const long minutes = local.tm_gmtoff / 60;
  return static_cast<double>(minutes) / 60;
}

// The everyday site of the system's time zone, with its report; a refusal
// message instead when there is no place to take.
struct HereSite {
  EverydaySite site;
  std::string report;
  std::string refusal;
};

HereSite SiteOfSystemZone() {
  HereSite here;
  const std::string zoneDir = ZoneDirectory();
  const auto zone = FindSystemZone(zoneDir);
  if (!zone) {
    here.refusal = "the system's time zone is not known (TZ is not set, /etc/localtime is no link into " + zoneDir +
                   " and there is no /etc/timezone)";
    return here;
  }
  std::string named = "the time zone " + zone->name + " (from " + zone->source + ")";
  std::error_code error;
  if (zone->name.empty() || zone->name.front() == '/' ||
      !std::filesystem::is_regular_file(zoneDir + "/" + zone->name, error)) {
    here.refusal = named + " is no zone of " + zoneDir + " (a rule such as CET-1CEST names no place)";
    return here;
  }
  std::string table;
  auto row = FindZonePlace(zoneDir, zone->name, table);
  if (!row) {
    const std::string target = LinkTarget(zoneDir, zone->name);
    if (!target.empty()) {
      named += ", another name of " + target;
      row = FindZonePlace(zoneDir, target, table);
    }
  }
  if (!row) {
    here.refusal = named + " has no place in " + zoneDir +
                   "/zone1970.tab: UTC, the Etc/ zones and rules such as EST5EDT belong to no region";
    return here;
  }

  const std::time_t now = std::time(nullptr);
  const std::tm local = LocalTime(now);
  here.site.latitude = row->place.latitude;
  here.site.longitude = row->place.longitude;
  here.site.utcOffsetHours = OffsetHours(local);
  here.report = named.substr(4) + ", its principal place " + row->coordinates + " (" +
                DmsText(row->place.latitude, 'N', 'S') + " " + DmsText(row->place.longitude, 'E', 'W') + ") in " +
                table + ", " + UtcOffsetText(here.site.utcOffsetHours) + " now" +
                (local.tm_isdst > 0 ? " (summer time)" : "") + "\n";

  // The file keeps one offset; when the clocks change within a year, the
  // day they do tells when to take the site again.
  for (int day = 1; day <= 366; ++day) {
    const std::time_t later = now + static_cast<std::time_t>(day) * 86400;
    const std::tm then = LocalTime(later);
    if (then.tm_gmtoff == local.tm_gmtoff) continue;
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &then);
    here.report += "  the clocks change to " + UtcOffsetText(OffsetHours(then)) + " around " + date +
                   ": run site --here again then, or give --utc-offset\n";
    break;
  }
  return here;
}

// The line ends of the first `lines` lines of `bytes`: where each line,
// its line end included, stops. Fewer when the file has fewer.
std::vector<std::size_t> LineStops(const std::string& bytes, int lines) {
  std::vector<std::size_t> stops;
  for (std::size_t at = 0; static_cast<int>(stops.size()) < lines;) {
    const std::size_t lf = bytes.find('\n', at);
    if (lf == std::string::npos) break;
    stops.push_back(lf + 1);
    at = lf + 1;
  }
  return stops;
}

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// A catalogue file read whole.
struct CatalogueData {
  ObserverSettings observer;
  PlotSettings plot;
  std::unique_ptr<Catalogue> catalogue = std::make_unique<Catalogue>();
  int records = 0;
};

CatalogueData ReadWhole(const std::string& bytes) {
  CatalogueData data;
  FieldReader in(bytes);
  data.records = ReadCatalogueHeader(in, &data.observer, data.plot, *data.catalogue);
  ReadCatalogueRecords(in, *data.catalogue, 1, data.records);
  return data;
}

// Whether `bytes` reads as exactly `want`: every field the same to the bit.
bool ReadsAs(const std::string& bytes, const CatalogueData& want) {
  CatalogueData got;
  try {
    got = ReadWhole(bytes);
  } catch (const KorvelinError&) {
    return false;
  }
  for (float ObserverSettings::*field : kObserverFileFields)
    if (!SameBits(got.observer.*field, want.observer.*field)) return false;
  for (const PlotFileField& field : kPlotFileFields) {
    if (field.number != nullptr ? !SameBits(got.plot.*field.number, want.plot.*field.number)
                                : got.plot.*field.text != want.plot.*field.text)
      return false;
  }
  const Catalogue& a = *got.catalogue;
  const Catalogue& b = *want.catalogue;
  if (got.records != want.records || a.count != b.count || a.summaryLine != b.summaryLine) return false;
  for (int slot = 1; slot <= a.count; ++slot) {
    const CatalogueEntry x = a.Entry(slot), y = b.Entry(slot);
    if (!(x.name == y.name) || !SameBits(x.magnitude, y.magnitude) || !SameBits(x.coordX, y.coordX) ||
        !SameBits(x.coordY, y.coordY))
      return false;
  }
  return true;
}

}  // namespace

bool IsSiteValueOption(std::string_view option) {
  return option == "--lat" || option == "--lon" || option == "--utc-offset";
}

void SetSiteOption(SiteRequest& request, std::string_view option, const std::string& value) {
  if (option == "--lat") request.latitude = value;
  if (option == "--lon") request.longitude = value;
  if (option == "--utc-offset") request.utcOffset = value;
}

std::string SiteRequestFault(const SiteRequest& r) {
  if (r.latitude && !Latitude(*r.latitude))
    return std::string("--lat takes degrees north of the equator, -90 to 90 (") + kLatitudeForms + "), not '" +
           *r.latitude + "'";
  if (r.longitude && !Longitude(*r.longitude))
    return std::string("--lon takes degrees east of Greenwich, -180 to 180 (") + kLongitudeForms + "), not '" +
           *r.longitude + "'";
  if (r.utcOffset && !ParseUtcOffset(*r.utcOffset))
    return std::string("--utc-offset takes the clock's offset from UTC, -12 to +14 hours (") + kOffsetForms +
           "), not '" + *r.utcOffset + "'";
  if (!r.here && !(r.latitude && r.longitude && r.utcOffset)) {
    std::string missing;
    for (const auto& [given, name] :
         {std::pair{r.latitude.has_value(), "--lat"}, std::pair{r.longitude.has_value(), "--lon"},
          std::pair{r.utcOffset.has_value(), "--utc-offset"}})
      if (!given) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (r.latitude || r.longitude || r.utcOffset) missing = " (missing: " + missing + ")";
    return "site needs --lat, --lon and --utc-offset" + (missing.find('(') == std::string::npos ? "" : missing) +
           ", or --here to take them from the system's time zone";
  }
  return {};
}

int SetCatalogueSite(const std::string& path, const SiteRequest& request, platform::Os& os, std::string& currentFile) {
  EverydaySite site;
  if (request.here) {
    const HereSite here = SiteOfSystemZone();
    if (!here.refusal.empty()) {
      std::cerr << kProgram << ": --here: " << here.refusal << "; nothing written (give --lat, --lon and "
                << "--utc-offset)\n";
      return kRefused;
    }
    std::cout << "--here: " << here.report;
    site = here.site;
    const bool given = request.latitude || request.longitude || request.utcOffset;
    if (given) std::cout << "--here: taken from the command line instead:";
    if (request.latitude) std::cout << " --lat " << *request.latitude;
    if (request.longitude) std::cout << " --lon " << *request.longitude;
    if (request.utcOffset) std::cout << " --utc-offset " << *request.utcOffset;
    if (given) std::cout << '\n';
  }
  if (request.latitude) site.latitude = *Latitude(*request.latitude);
  if (request.longitude) site.longitude = *Longitude(*request.longitude);
  if (request.utcOffset) site.utcOffsetHours = *ParseUtcOffset(*request.utcOffset);

  currentFile = path;
  const std::string bytes = os.ReadFile(path, kMostCatalogueBytes + 1);
  if (bytes.size() > kMostCatalogueBytes) Fail(code::kSubscriptOutOfRange, "longer than any catalogue file");
  const CatalogueData before = ReadWhole(bytes);
  // The field reader takes any text; a file whose year the observer form
  // would refuse is likely something else, and replacing it would lose it.
  const float year = before.observer.year;
  if (!(year >= 1600 && year <= 2400))
    Fail(code::kTypeMismatch, "the year of its header, " + Number(year) +
                                  ", is outside 1600 to 2400: not a catalogue file? nothing written");

  CatalogueData after;
  after.observer = WithSite(before.observer, site);
  after.plot = before.plot;
  after.records = before.records;
  *after.catalogue = *before.catalogue;
  after.catalogue->summaryLine = SummaryLineOf(after.observer);
  FieldWriter out;
  WriteCatalogueFields(out, after.observer, after.plot, *after.catalogue);
  const std::string written = out.TakeBytes();

  // Only lines 1 and 11 change: the other lines keep the bytes they have,
  // also in a file laid out otherwise than SAVE lays it out (blanks, LF line
  // ends, numbers in other forms), as long as it has the 11 header lines.
  std::string replaced = written;
  bool kept = false;
  const std::vector<std::size_t> old = LineStops(bytes, 11), fresh = LineStops(written, 11);
  if (old.size() == 11 && fresh.size() == 11) {
    // The writer ends its lines with CR LF; each replaced line keeps the
    // line end it had.
    const auto lineEnd = [&](std::size_t stop) { return stop >= 2 && bytes[stop - 2] == '\r' ? "\r\n" : "\n"; };
    const auto line = [&](std::size_t from, std::size_t stop) { return written.substr(from, stop - 2 - from); };
    std::string spliced = line(0, fresh[0]) + lineEnd(old[0]) + bytes.substr(old[0], old[9] - old[0]) +
                          line(fresh[9], fresh[10]) + lineEnd(old[10]) + bytes.substr(old[10]);
    kept = ReadsAs(spliced, after);
    if (kept) replaced = std::move(spliced);
  }
  if (!kept)
    std::cerr << kProgram << ": warning: " << path
              << ": its header is not laid out in the 11 lines a SAVE writes; the whole file is written as SAVE "
                 "writes it, with the same values\n";

  currentFile = path;
  os.ReplaceFile(path, replaced);

  const ObserverSettings& o = after.observer;
  const EverydaySite stored = SiteOf(o);
  std::cout << path << ": site " << SiteText(stored) << '\n'
            << path << ": time zone " << Number(o.timeZone) << " (hours west of Greenwich), longitude "
            << Parts(o.longitudeDeg, o.longitudeMin, o.longitudeSec) << " taken "
            << (o.timeZone < 0 ? "east (the zone is negative)" : "west (the zone is not negative)") << ", latitude "
            << Parts(o.latitudeDeg, o.latitudeMin, o.latitudeSec) << '\n';
  const double rounded = std::round(site.longitude * 3600);
  if (rounded != 0 && (rounded > 0) != (o.timeZone < 0))
    std::cout << path << ": the place lies " << (rounded > 0 ? "east" : "west")
              << " of Greenwich but its clock keeps a zone of the other side, by which the program tells the side; "
                 "the longitude is counted the other way round, the same meridian\n";
  std::cout << path << ": summary line \"" << Cp437ToUtf8(after.catalogue->summaryLine)
            << "\"; the objects and the plot settings are as they were\n";
  return kDone;
}

}  // namespace korvelin
