// korvelin-catalogue: object lists of other programs (CSV) into catalogue
// files and back, with the program's own field reader and writer, so that a
// file it writes has exactly the bytes a SAVE would write.
#include <sys/stat.h>

#include <cmath>
#include <cstddef>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/astro/ObserverSettings.h"
#include "model/catalogue/Catalogue.h"
#include "model/catalogue/CatalogueFormat.h"
#include "model/catalogue/Csv.h"
#include "model/plotter/PlotView.h"
#include "platform/Display.h"
#include "platform/Os.h"
#include "text/CodePage.h"
#include "text/Error.h"
#include "text/Fields.h"
#include "text/NumberText.h"

namespace {

using namespace korvelin;

constexpr const char* kProgram = "korvelin-catalogue";

constexpr const char* kUsage =
    "Usage: korvelin-catalogue import LIST.csv OUT.DAT [OPTION...] | export IN.DAT OUT.csv | info IN.DAT\n";

constexpr const char* kHelp =
    "\n"
    "Converts object lists kept in spreadsheets or exported by other sky programs\n"
    "(CSV) into korvelin catalogue files, and catalogue files back into lists.\n"
    "\n"
    "  import LIST.csv OUT.DAT   writes the objects of LIST.csv as the catalogue\n"
    "                            file OUT.DAT (RECALL loads it)\n"
    "    --site-from FILE.DAT    the site, time zone, moment and plot settings of\n"
    "                            OUT.DAT's header come from this catalogue file\n"
    "                            (default: ASTRO.DAT, looked for as korvelin looks\n"
    "                            for it: the current directory, then the data folder)\n"
    "    --summary TEXT          the summary line (default: the site file's)\n"
    "    --skip-bad              write the good rows when some are bad\n"
    "    --first N               take the first N objects (1 to 5000) of a longer list\n"
    "  export IN.DAT OUT.csv     writes the objects of a catalogue file as a list\n"
    "  info IN.DAT               describes a catalogue file: site, moment, objects\n"
    "                            and plot settings\n"
    "\n"
    "The list needs a header row naming its columns, separated by commas,\n"
    "semicolons or tabs, any case, blanks and punctuation ignored:\n"
    "  name             name, object, designation, id, target, ...\n"
    "  right ascension  ra, ra_hours, right ascension, raj2000 in decimal hours or\n"
    "                   h:m:s (\"5:35:17.3\", \"5 35 17.3\", \"5h35m17s\");\n"
    "                   ra_deg, \"RA (deg)\", RAdeg in degrees\n"
    "  declination      dec, de, declination, dej2000 in decimal degrees or d:m:s\n"
    "                   with its sign (\"-5:23:28\", \"-00 30 00\")\n"
    "  magnitude        mag, magnitude, vmag, v (optional; 99 when missing)\n"
    "Other columns are ignored. Names are folded into the program's character set\n"
    "(code page 437: accented letters it lacks become plain letters), upper-cased\n"
    "so that FIND finds them, and cut to 30 characters. Every row is checked; a\n"
    "bad row is reported as LIST.csv:LINE and nothing is written unless --skip-bad\n"
    "is given. Lists of more than 5000 objects need --first. Files are replaced\n"
    "only once completely written.\n"
    "\n"
    "Exit status: 0 done, 1 data refused (bad rows, too many objects, not a\n"
    "catalogue file), 2 bad usage (also an output file that is the input file),\n"
    "3 a file that cannot be read or written.\n";

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kBadUsage = 2;
constexpr int kFileError = 3;

// The largest list read: a million rows of 64 bytes, far beyond the 5000
// objects a catalogue holds, so that a device or a wrong file is not read
// without end.
constexpr std::size_t kMostListBytes = std::size_t{64} << 20;

struct Arguments {
  std::string command;
  std::vector<std::string> files;
  std::optional<std::string> siteFrom;
  std::optional<std::string> summary;
  bool skipBad = false;
  int first = 0;  // 0: not given
};

// A usage fault: the message, or "" when the arguments are good.
std::string ParseArguments(const std::vector<std::string>& args, Arguments& out) {
  if (args.empty()) return "missing command (import, export or info)";
  out.command = args[0];
  if (out.command != "import" && out.command != "export" && out.command != "info")
    return "unexpected argument '" + out.command + "'";
  const bool import = out.command == "import";
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> value;
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      const std::size_t equals = arg.find('=');
      value = arg.substr(equals + 1);
      arg.resize(equals);
    }
    auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (import && (arg == "--site-from" || arg == "--summary" || arg == "--first")) {
      const auto v = takeValue();
      if (!v) return arg + " needs a value";
      if (arg == "--site-from") out.siteFrom = *v;
      if (arg == "--summary") out.summary = *v;
      if (arg == "--first") {
        int n = 0;
        bool digits = !v->empty() && v->size() <= 4;
        for (char c : *v) digits = digits && c >= '0' && c <= '9';
        if (digits) n = std::stoi(*v);
        if (!digits || n < 1 || n > Catalogue::CatalogueCapacity)
          return "--first takes a number of objects from 1 to " + std::to_string(Catalogue::CatalogueCapacity) +
                 ", not '" + *v + "'";
        out.first = n;
      }
    } else if (import && arg == "--skip-bad" && !value) {
      out.skipBad = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unexpected argument '" + args[i] + "'";
    } else {
      out.files.push_back(args[i]);
    }
  }
  const std::size_t wanted = out.command == "info" ? 1 : 2;
  if (out.files.size() < wanted) return "missing file operand";
  if (out.files.size() > wanted) return "too many arguments";
  return {};
}

// Whether `output` is the file `input` names, under the same name or
// another one, a symbolic or a hard link: writing it would replace the file
// being converted. A missing output is a new file, never the input.
bool SameFile(const std::string& input, const std::string& output) {
  struct stat in {};
  struct stat out {};
  return ::stat(output.c_str(), &out) == 0 && ::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev &&
         in.st_ino == out.st_ino;
}

// What a failing file operation's code means.
std::string FileFaultText(int errorCode) {
  switch (errorCode) {
    case code::kFileNotFound:
      return "no such file";
    case code::kPermissionDenied:
      return "permission denied (or write-protected)";
    case code::kBadFileName:
      return "not a file name that can be used (a directory, or empty)";
    case code::kDiskFull:
      return "the disk is full";
    case code::kDeviceIoError:
      return "input/output error";
    case code::kDeviceTimeout:
      return "the device sends or takes nothing";
    case code::kTooManyFiles:
      return "too many open files";
    case code::kDiskNotReady:
      return "the device is not ready";
    default:
      return "error " + std::to_string(errorCode);
  }
}

std::string Number(float x) { return ShortestFloatText(x); }

// A catalogue file read whole: its header and its records.
struct CatalogueData {
  ObserverSettings observer;
  PlotSettings plot;
  std::unique_ptr<Catalogue> catalogue = std::make_unique<Catalogue>();
};

class Tool {
 public:
  int Run(const Arguments& args) {
    if (args.command == "import") return Import(args);
    if (args.command == "export") return Export(args.files[0], args.files[1]);
    return Info(args.files[0]);
  }
  // The file the running step works on, for the report of its failure.
  const std::string& currentFile() const { return currentFile_; }

 private:
  // `label` names the file in a report of its failure (default: its path).
  std::string Read(const std::string& path, std::size_t mostBytes, const char* tooLong, const std::string& label = {}) {
    currentFile_ = label.empty() ? path : label;
    std::string bytes = os_.ReadFile(path, mostBytes + 1);
    if (bytes.size() > mostBytes) Fail(code::kSubscriptOutOfRange, tooLong);
    return bytes;
  }

  void Write(const std::string& path, std::string_view bytes) {
    currentFile_ = path;
    os_.ReplaceFile(path, bytes);
  }

  // The header only (`records` false) or the whole file.
  void ReadCatalogue(const std::string& path, CatalogueData& data, bool records, const std::string& label = {}) {
    const std::string bytes = Read(path, kMostCatalogueBytes, "longer than any catalogue file", label);
    FieldReader in(bytes);
    const int n = ReadCatalogueHeader(in, &data.observer, data.plot, *data.catalogue);
    if (records) ReadCatalogueRecords(in, *data.catalogue, 1, n);
    // The field reader takes any text (what is no number reads as 0), as
    // RECALL does; a year the observer form would refuse shows a file that
    // is likely something else.
    const float year = data.observer.year;
    if (!(year >= 1600 && year <= 2400))
      std::cerr << kProgram << ": warning: " << currentFile_ << ": the year of its header, " << Number(year)
                << ", is outside 1600 to 2400: is it a catalogue file?\n";
  }

  int Import(const Arguments& args) {
    const std::string& listPath = args.files[0];
    const std::string& outPath = args.files[1];
    CatalogueData data;
    Catalogue& cat = *data.catalogue;

    // The site file korvelin itself would start with here, unless named.
    const std::string site = args.siteFrom ? *args.siteFrom : os_.FindDataFile("ASTRO.DAT");
    const std::string siteLabel =
        args.siteFrom
            ? site
            : site + " (the site file, looked for in the current directory and in " + os_.DataDirectory() + ")";
    ReadCatalogue(site, data, false, siteLabel);
    // The new file's header is the site file's: one the program would stop
    // at when starting with it is refused by the program's own check, for
    // the moment of now, as a start now would take it from the clock.
    ObserverSettings atStart = data.observer;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (::localtime_r(&now, &local) != nullptr) {
      atStart.year = static_cast<float>(local.tm_year + 1900);
      atStart.month = static_cast<float>(local.tm_mon + 1);
      atStart.day = static_cast<float>(local.tm_mday);
      atStart.hour = static_cast<float>(local.tm_hour);
      atStart.minute = static_cast<float>(local.tm_min);
    }
    const std::string fault = StartUpFault(atStart);
    if (!fault.empty())
      Fail(code::kTypeMismatch, "korvelin would not start with this header: it " + fault +
                                    ", for which the sky cannot be computed; nothing written");

    const std::string bytes = Read(listPath, kMostListBytes, "larger than any list of objects (64 MiB)");
    const int most = args.first > 0 ? args.first : Catalogue::CatalogueCapacity;
    const ListReport report = ReadObjectList(bytes, most, cat);
    if (!report.refused.empty()) {
      std::cerr << listPath << ':' << report.refusedLine << ": " << report.refused << '\n';
      Fail(code::kTypeMismatch, "nothing written");
    }
    const char* separator = report.separator == ';' ? "semicolons" : report.separator == '\t' ? "tabs" : "commas";
    std::cout << listPath << ": fields separated by " << separator << "; columns: " << report.columns << '\n';
    if (!report.ignored.empty()) {
      std::cout << listPath << ": columns ignored:";
      for (std::size_t k = 0; k < report.ignored.size(); ++k)
        std::cout << (k ? ", \"" : " \"") << report.ignored[k] << '"';
      std::cout << '\n';
    }
    for (const ListNote& w : report.warnings) std::cerr << listPath << ':' << w.line << ": warning: " << w.text << '\n';
    if (report.warningCount > static_cast<int>(report.warnings.size()))
      std::cerr << listPath << ": " << report.warningCount - static_cast<int>(report.warnings.size())
                << " more warnings\n";
    for (const ListNote& b : report.bad) std::cerr << listPath << ':' << b.line << ": " << b.text << '\n';
    if (report.badRows > static_cast<int>(report.bad.size()))
      std::cerr << listPath << ": " << report.badRows - static_cast<int>(report.bad.size()) << " more bad rows\n";

    const std::string rows = std::to_string(report.rows) + (report.rows == 1 ? " row" : " rows");
    if (report.badRows > 0 && !args.skipBad) {
      Fail(code::kTypeMismatch, std::to_string(report.badRows) + " bad " + (report.badRows == 1 ? "row" : "rows") +
                                    " of " + rows + "; nothing written (--skip-bad writes the good rows)");
    }
    if (args.first == 0 && report.goodRows > Catalogue::CatalogueCapacity) {
      Fail(code::kSubscriptOutOfRange, std::to_string(report.goodRows) + " objects, more than the " +
                                           std::to_string(Catalogue::CatalogueCapacity) +
                                           " a catalogue holds; nothing written (--first N takes the first N)");
    }
    if (report.stored == 0) Fail(code::kTypeMismatch, "no objects; nothing written");

    if (args.summary) {
      std::string summary = CodePageText(*args.summary);
      const auto width = static_cast<std::size_t>(platform::kTextColumns);
      if (summary.size() > width) {
        summary.resize(width);
        std::cerr << kProgram << ": warning: the summary line is cut to the " << width
                  << " characters of the screen's top row: \"" << Cp437ToUtf8(summary) << "\"\n";
      }
      cat.summaryLine = summary;
    }

    FieldWriter out;
    WriteCatalogueFields(out, data.observer, data.plot, cat);
    Write(outPath, out.bytes());

    std::cout << outPath << ": " << report.stored << (report.stored == 1 ? " object" : " objects") << " written";
    if (report.badRows > 0)
      std::cout << "; " << report.badRows << " bad " << (report.badRows == 1 ? "row" : "rows") << " of " << rows
                << " left out";
    if (report.goodRows > report.stored)
      std::cout << "; the first " << report.stored << " of " << report.goodRows << " objects taken";
    std::cout << "\n"
              << outPath << ": site, time zone and plot settings from " << site
              << (site.find('/') == std::string::npos ? " (the current directory)" : "") << '\n';
    return kDone;
  }

  int Export(const std::string& inPath, const std::string& outPath) {
    CatalogueData data;
    ReadCatalogue(inPath, data, true);
    const Catalogue& cat = *data.catalogue;
    const CoordinateKind kind = CoordinateKindOf(cat);
    Write(outPath, ObjectListText(cat, kind));
    std::cout << outPath << ": " << cat.count << (cat.count == 1 ? " object" : " objects") << " written, ";
    if (kind == CoordinateKind::kSky) {
      std::cout << "sky coordinates (right ascension in hours, declination in degrees)\n";
    } else {
      std::cout << "horizon coordinates (azimuth and altitude in degrees): " << inPath
                << " holds X values beyond 24,\nwhich no right ascension has, so it was saved after a horizon "
                   "conversion; a list of these cannot be imported again\n";
    }
    return kDone;
  }

  int Info(const std::string& inPath) {
    CatalogueData data;
    ReadCatalogue(inPath, data, true);
    const Catalogue& cat = *data.catalogue;
    const ObserverSettings& o = data.observer;
    const PlotSettings& p = data.plot;
    auto whole = [](float x, float low, float high) { return x == std::floor(x) && x >= low && x <= high; };
    auto two = [](float x) { return (x < 10 ? "0" : "") + Number(x); };
    std::string moment;
    if (whole(o.year, 1600, 2400) && whole(o.month, 1, 12) && whole(o.day, 1, 31) && whole(o.hour, 0, 24) &&
        whole(o.minute, 0, 59)) {
      moment = Number(o.year) + "-" + two(o.month) + "-" + two(o.day) + " " + two(o.hour) + ":" + two(o.minute);
    } else {
      moment = "year " + Number(o.year) + ", month " + Number(o.month) + ", day " + Number(o.day) + ", " +
               Number(o.hour) + " h " + Number(o.minute) + " min";
    }
    const float zone = o.timeZone;
    const std::string zoneText = (zone > 0 ? "+" : "") + Number(zone);
    const double longitude = SumOfParts<double>(o.longitudeDeg, o.longitudeMin, o.longitudeSec);
    const double latitude = SumOfParts<double>(o.latitudeDeg, o.latitudeMin, o.latitudeSec);
    auto parts = [](float a, float b, float c, const char* u1, const char* u2, const char* u3) {
      return Number(a) + u1 + " " + Number(b) + u2 + " " + Number(c) + u3;
    };
    const CoordinateKind kind = CoordinateKindOf(cat);

    std::cout << inPath << '\n'
              << "  objects        " << cat.count
              << (kind == CoordinateKind::kSky
                      ? " (sky coordinates: right ascension in hours, declination in degrees)"
                      : " (horizon coordinates: X values beyond 24 are azimuths, so the file was saved after a "
                        "horizon conversion)")
              << '\n'
              << "  summary line   \"" << Cp437ToUtf8(cat.summaryLine) << "\"\n"
              << "  moment         " << moment << " local clock time, time zone " << zoneText
              << " h (universal time = local time " << (zone < 0 ? "- " + Number(-zone) : "+ " + Number(zone))
              << " h)\n"
              << "  site           longitude " << parts(o.longitudeDeg, o.longitudeMin, o.longitudeSec, "°", "'", "\"")
              << " (" << Number(static_cast<float>(longitude)) << "°), taken as "
              << (zone < 0 ? "east of Greenwich (the time zone is negative)"
                           : "west of Greenwich (the time zone is not negative)")
              << "\n                 latitude " << parts(o.latitudeDeg, o.latitudeMin, o.latitudeSec, "°", "'", "\"")
              << " (" << Number(static_cast<float>(latitude)) << "°, " << (latitude < 0 ? "south" : "north") << ")\n"
              << "  single object  right ascension " << parts(o.raHour, o.raMin, o.raSec, " h", " m", " s")
              << ", declination " << parts(o.decDeg, o.decMin, o.decSec, "°", "'", "\"") << '\n'
              << "  plot X axis    " << Number(p.xMin) << " to " << Number(p.xMax) << " in " << Number(p.xTics)
              << " divisions, named \"" << Cp437ToUtf8(p.xAxisName) << "\"\n"
              << "  plot Y axis    " << Number(p.yMin) << " to " << Number(p.yMax) << " in " << Number(p.yTics)
              << " divisions, named \"" << Cp437ToUtf8(p.yAxisName) << "\"\n"
              << "  colours        points " << Number(p.pointColour) << ", axes " << Number(p.axisColour) << '\n'
              << "  plot frame     top left corner at pixel " << Number(p.plotLeft) << ", " << Number(p.plotTop) << "; "
              << Number(p.widthFactor * kPlotWidthUnit) << " pixels wide (" << Number(p.widthFactor) << " x "
              << Number(kPlotWidthUnit) << "), " << Number(p.heightFactor * kPlotHeightUnit) << " pixels high ("
              << Number(p.heightFactor) << " x " << Number(kPlotHeightUnit) << ")\n"
              << "  scales         " << Number(p.xScale) << " and " << Number(p.yScale)
              << " pixels per unit (of the last view drawn)\n"
              << "  real time      steps of " << Number(p.realtimeIncrement) << " minutes every "
              << Number(p.realtimeDelay) << " seconds\n";
    return kDone;
  }

  platform::PosixOs os_;
  std::string currentFile_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage << kHelp;
    return kDone;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << kProgram << " " KORVELIN_VERSION "\n";
    return kDone;
  }
  Arguments parsed;
  const std::string fault = ParseArguments(args, parsed);
  if (!fault.empty()) {
    std::cerr << kProgram << ": " << fault << '\n'
              << kUsage << "Try '" << kProgram << " --help' for more information.\n";
    return kBadUsage;
  }

  // Converting a file into itself would leave only the output: refused as a
  // wrong command line before anything is read.
  if (parsed.command != "info" && SameFile(parsed.files[0], parsed.files[1])) {
    std::cerr << kProgram << ": " << parsed.files[0] << " and " << parsed.files[1] << " are the same file: the "
              << (parsed.command == "import" ? "list would be replaced by the catalogue file"
                                             : "catalogue file would be replaced by the list")
              << "; nothing written (name another output file)\n";
    return kBadUsage;
  }

  // Every failure, of a file or of the data, ends here.
  Tool tool;
  try {
    return tool.Run(parsed);
  } catch (const KorvelinError& e) {
    const int c = e.code();
    const bool data = c == code::kTypeMismatch || c == code::kSubscriptOutOfRange || c == code::kInputPastEnd;
    std::string text = c == code::kInputPastEnd ? "ends before all its fields are read: not a catalogue file"
                       : data                   ? e.what()
                                                : FileFaultText(c);
    std::cerr << kProgram << ": " << tool.currentFile() << ": " << text << '\n';
    return data ? kRefused : kFileError;
  } catch (const std::exception& e) {
    std::cerr << kProgram << ": " << e.what() << '\n';
    return kFileError;
  }
}
