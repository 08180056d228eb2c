// korvelin-catalogue: object lists of other programs (CSV, lists of names,
// observing lists) into catalogue files and back, with the program's own field reader and writer, so that a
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

#include "app/CatalogueSite.h"
#include "model/astro/ObserverSettings.h"
#include "model/astro/SiteTerms.h"
#include "model/catalogue/Catalogue.h"
#include "model/catalogue/CatalogueFormat.h"
#include "model/catalogue/Csv.h"
#include "app/ImportMoment.h"
#include "model/catalogue/ListImport.h"
#include "model/catalogue/NameIndex.h"
#include "model/catalogue/SkyList.h"
#include "model/plotter/PlotView.h"
#include "platform/Display.h"
#include "platform/Os.h"
#include "text/CodePage.h"
#include "text/Error.h"
#include "text/Fields.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"

namespace {

using namespace korvelin;

// Starts each message the tool writes to the error stream, and goes to ImportList as
// input.program.
constexpr const char* kProgram = "korvelin-catalogue";

// Printed in two places: before kHelp on standard output for --help, and after the fault on
// standard error for a bad command line. A new command or required operand has to be added here as
// well as in ParseArguments.
constexpr const char* kUsage =
    "Usage: korvelin-catalogue import LIST OUT.DAT [OPTION...] | export IN.DAT OUT [--format csv|skylist]\n"
    "       korvelin-catalogue info IN.DAT\n"
    "       korvelin-catalogue site FILE.DAT --lat DEG --lon DEG --utc-offset HOURS | site FILE.DAT --here\n";

// Opens with an empty line because it is printed straight after kUsage. Its limits are typed by
// hand: the 5000 objects stand for Catalogue::CatalogueCapacity, which CountOption checks, so a
// change of the capacity must be repeated in this text.
constexpr const char* kHelp =
    "\n"
    "Converts object lists kept in spreadsheets or exported by other sky programs\n"
    "(CSV, lists of names, .skylist observing lists) into korvelin catalogue\n"
    "files, and catalogue files back into lists.\n"
    "\n"
    "  import LIST OUT.DAT       writes the objects of LIST as the catalogue file\n"
    "                            OUT.DAT (RECALL loads it)\n"
    "    --site-from FILE.DAT    the site, time zone, moment and plot settings of\n"
    "                            OUT.DAT's header come from this catalogue file\n"
    "                            (default: ASTRO.DAT, looked for as korvelin looks\n"
    "                            for it: the current directory, then the data folder)\n"
    "    --summary TEXT          the summary line (default: the site file's)\n"
    "    --skip-bad              write the good rows when some are bad\n"
    "    --first N               take the first N objects (1 to 5000) of a longer list\n"
    "    --brightest N           take the N brightest objects (1 to 5000); those\n"
    "                            without a magnitude last, in list order\n"
    "    --max-mag M             take only objects of magnitude M or brighter\n"
    "    --ra-unit hours|degrees the unit of the right ascension column, whatever\n"
    "                            its header or its values suggest\n"
    "    --columns LIST          what each field holds, for a list without a header\n"
    "                            row: name, ra, dec, mag or skip, by commas\n"
    "                            (\"skip,name,ra,dec,mag\")\n"
    "    --report FILE           write every refused row and every warning to FILE\n"
    "  export IN.DAT OUT         writes the objects of a catalogue file as a list\n"
    "    --format csv|skylist    a CSV list (the default), or an observing list\n"
    "                            of the skylist form: each object's catalogue\n"
    "                            numbers from the name index, and its name\n"
    "  info IN.DAT               describes a catalogue file: site, moment, objects\n"
    "                            and plot settings\n"
    "  site FILE.DAT             sets the home site of FILE.DAT (of ASTRO.DAT: the\n"
    "                            site korvelin starts with) and its summary line;\n"
    "                            the objects and plot settings stay byte for byte\n"
    "    --lat DEG               latitude, north positive: 48.2, -33.8667, 48:12:00,\n"
    "                            -33:52 or 33:52S\n"
    "    --lon DEG               longitude, east positive: 16.37, -74:0:21 or 74:0:21W\n"
    "    --utc-offset HOURS      the clock's offset from UTC: +1, -5, +5:30\n"
    "    --here                  all three from the system's time zone (TZ or\n"
    "                            /etc/localtime): the principal place tzdata gives\n"
    "                            it and its present offset; the options above, if\n"
    "                            given, replace what it takes\n"
    "\n"
    "The list's header row names its columns, separated by commas, semicolons or\n"
    "tabs, any case, blanks and punctuation ignored:\n"
    "  name             name, object, common name, designation, label, id, ...;\n"
    "                   catalogue numbers messier, m, ngc, ic, hr, hd, hip, ...\n"
    "                   (a bare number becomes \"HR 1708\"); an empty name is\n"
    "                   taken from the next such column that has one\n"
    "  right ascension  ra_hours, ra_h in hours, ra_deg, \"RA (deg)\" in degrees;\n"
    "                   ra, raj2000, right ascension in degrees when any value is\n"
    "                   beyond 24, else hours (the tool says which); decimal or\n"
    "                   h:m:s (\"5:35:17.3\", \"5 35 17.3\", \"5h 34.5m\")\n"
    "  declination      dec, de, declination, dej2000 in decimal degrees or d:m:s\n"
    "                   with its sign (\"-5:23:28\", \"-00 30 00\", \"+22Â° 01â²\")\n"
    "  magnitude        mag, magnitude, vmag, v (optional; 99 when missing)\n"
    "Other columns, and fields beyond the header's, are ignored. A list whose\n"
    "first row is an object has its columns taken by content (or --columns).\n"
    "A minute or second of 60 is carried into the unit above. Names are folded into the program's character set\n"
    "(code page 437: accented letters it lacks become plain letters), upper-cased\n"
    "so that FIND finds them, and cut to 30 characters. Every row is checked; a\n"
    "bad row is reported as LIST.csv:LINE (the first 20 here, all with --report)\n"
    "and nothing is written unless --skip-bad is given. Lists of more than 5000\n"
    "objects need --first, --brightest or --max-mag. Files are replaced only\n"
    "once completely written.\n"
    "\n"
    "A list of names alone (one a line, with or without a header row \"name\"),\n"
    "or with name columns and no coordinate columns, takes each object's place\n"
    "and magnitude from the name index NAMES.DAT (looked for as ASTRO.DAT is):\n"
    "M31, \"M 31\", \"NGC 224\", NGC0224, \"IC 434\", \"HR 1713\", \"Alpha Ori\",\n"
    "\"alf Ori\", \"58 Ori\", Betelgeuse (any case, blanks ignored). The name is\n"
    "kept as the list writes it. A name the index lacks is a bad row (Caldwell\n"
    "numbers are not in it). An observing list whose first line is\n"
    "\"SkySafariObservingListVersion=...\" (any file name) has each object\n"
    "resolved by its catalogue numbers in order, then its common name, which\n"
    "is the name kept (else the number that resolved).\n"
    "\n"
    "Exit status: 0 done, 1 data refused (bad rows, too many objects, not a\n"
    "catalogue file), 2 bad usage (also an output file that is the input file),\n"
    "3 a file that cannot be read or written.\n";

// The four exit codes are the ones kHelp promises to callers. kBadUsage is returned by main before
// a Tool exists; kRefused and kFileError are chosen in main's catch blocks from the code of the
// error.
constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kBadUsage = 2;
constexpr int kFileError = 3;

// The largest list read: a million rows of 64 bytes, far beyond the 5000
// objects a catalogue holds, so that a device or a wrong file is not read
// without end.
constexpr std::size_t kMostListBytes = std::size_t{64} << 20;

// Filled by ParseArguments and only read afterwards. The options of one command stay at their
// defaults under another, since the parser accepts each option only with its own command.
struct Arguments {
  std::string command;
  // In the order typed: the input first, then the output for import and export. ParseArguments
  // guarantees two entries for those commands and one for info and site, so later code indexes
  // them unchecked.
  std::vector<std::string> files;
  std::optional<std::string> siteFrom;
  // Optional, so that an empty summary asked for with "--summary=" differs from no option, which
  // keeps the site file's line.
  std::optional<std::string> summary;
  bool skipBad = false;
  int first = 0;      // 0: not given
  int brightest = 0;  // 0: not given
  // Optional rather than 0 for "not given", because 0 and negative numbers are real magnitudes.
  std::optional<float> maxMagnitude;
  RaUnit raUnit = RaUnit::kFromList;
  // Empty when --columns is not given; a list that was given and accepted has at least the name,
  // ra and dec entries.
  std::vector<ListField> columns;
  // Set for import alone, which is why main may compare it with both files[0] and files[1].
  std::optional<std::string> report;
  bool skylist = false;  // export --format skylist
  SiteRequest site;
};

// A count of objects from 1 to a catalogue's capacity, or the fault.
std::string CountOption(const std::string& option, const std::string& v, int& n) {
  // The limit of four characters keeps std::stoi from overflowing and is enough for 5000; a
  // capacity of five digits would need a longer limit. Signs, blanks and points are no digits, so
  // "+5" and "1e3" are refused.
  bool digits = !v.empty() && v.size() <= 4;
  for (char c : v) digits = digits && c >= '0' && c <= '9';
  // Text that is not all digits becomes 0 and so fails the range test below together with a typed
  // 0. For example "12a" gives 0 and is refused, "0012" gives 12 and passes, and "5001" is read
  // but refused.
  n = digits ? std::stoi(v) : 0;
  if (n < 1 || n > Catalogue::CatalogueCapacity)
    return option + " takes a number of objects from 1 to " + std::to_string(Catalogue::CatalogueCapacity) +
           ", not '" + v + "'";
  return {};
}

// "name,ra,dec,mag,skip": what each field holds, or the fault.
std::string ColumnsOption(const std::string& v, std::vector<ListField>& out) {
  // Counts of each kind of field, judged only after the whole text is read, since the fields may
  // come in any order.
  int ra = 0, dec = 0, magnitude = 0, name = 0;
  std::size_t start = 0;
  for (;;) {
    // Takes one word a turn, from start to the next comma or the end. "skip,name,ra,dec,mag" gives
    // five fields in that order, so a field's position in the result is its position in a row of
    // the list.
    const std::size_t comma = v.find(',', start);
    const std::string word = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (word == "name") {
      // The comma operator keeps the push and its count in one statement, so the two cannot drift
      // apart.
      out.push_back(ListField::kName), ++name;
    } else if (word == "ra") {
      out.push_back(ListField::kRa), ++ra;
    } else if (word == "dec") {
      out.push_back(ListField::kDec), ++dec;
    } else if (word == "mag" || word == "magnitude") {
      out.push_back(ListField::kMagnitude), ++magnitude;
    } else if (word == "skip" || word.empty()) {
      // An empty word also skips a field: ",name,ra,dec" skips the first one, and a comma at the
      // end adds one skipped field. Skipped fields must still be pushed, or the later ones would
      // move one place to the left.
      out.push_back(ListField::kSkip);
    } else {
      // The words are compared exactly, so "RA" is refused here although the header row of a list
      // may use any case.
      return "--columns takes name, ra, dec, mag and skip, not '" + word + "'";
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Several name fields are allowed, but a second ra, dec or mag would leave open which one
  // counts. An empty option value arrives here as a single skipped field and is refused for lack
  // of a name.
  if (name < 1 || ra != 1 || dec != 1 || magnitude > 1)
    return "--columns needs a name, one ra and one dec field (and at most one mag), not '" + v + "'";
  return {};
}

// A usage fault: the message, or "" when the arguments are good.
std::string ParseArguments(const std::vector<std::string>& args, Arguments& out) {
  if (args.empty()) return "missing command (import, export, info or site)";
  out.command = args[0];
  // The command is checked before any option because it decides which options the loop below
  // accepts.
  if (out.command != "import" && out.command != "export" && out.command != "info" && out.command != "site")
    return "unexpected argument '" + out.command + "'";
  const bool site = out.command == "site";
  const bool import = out.command == "import";
  for (std::size_t i = 1; i < args.size(); ++i) {
    // A copy, because the "=value" part may be cut off it; args[i] keeps the argument as typed for
    // the messages.
    std::string arg = args[i];
    std::optional<std::string> value;
    // Splits "--first=20" into "--first" and "20" at the first equals sign, so "--summary=a=b"
    // keeps "a=b" as its value. Arguments without the two dashes are left whole, so a file name
    // may contain an equals sign.
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      const std::size_t equals = arg.find('=');
      value = arg.substr(equals + 1);
      arg.resize(equals);
    }
    // Gives the value after the equals sign, or else the next argument, which it consumes by
    // moving i on. It may be called only once for an option, and after the call args[i] can be the
    // value instead of the option.
    auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      // The next argument is taken whatever it looks like, so "--max-mag -1" works without an
      // equals sign; equally, "--summary --skip-bad" makes "--skip-bad" the summary.
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // With another command these options fail the test and fall through to the "unexpected
    // argument" branch below.
    if (import && (arg == "--site-from" || arg == "--summary" || arg == "--first" || arg == "--brightest" ||
                   arg == "--max-mag" || arg == "--ra-unit" || arg == "--columns" || arg == "--report")) {
      const auto v = takeValue();
      if (!v) return arg + " needs a value";
      std::string fault;
      if (arg == "--site-from") out.siteFrom = *v;
      if (arg == "--summary") out.summary = *v;
      if (arg == "--report") out.report = *v;
      if (arg == "--first") fault = CountOption(arg, *v, out.first);
      if (arg == "--brightest") fault = CountOption(arg, *v, out.brightest);
      if (arg == "--max-mag") {
        float m = 0;
        // Written as a negated range so that a value that is not a number, for which both
        // comparisons are false, is refused too.
        if (!ReadFloatText(*v, m) || !(m >= -30 && m <= 99))
          fault = "--max-mag takes a magnitude from -30 to 99, not '" + *v + "'";
        out.maxMagnitude = m;
      }
      if (arg == "--ra-unit") {
        if (*v == "hours") {
          out.raUnit = RaUnit::kHours;
        } else if (*v == "degrees") {
          out.raUnit = RaUnit::kDegrees;
        } else {
          fault = "--ra-unit takes hours or degrees, not '" + *v + "'";
        }
      }
      if (arg == "--columns") {
        // When the option is repeated, the last one counts. ColumnsOption appends and counts only
        // the words of its own call, so without this a second list would be joined to the first
        // and still pass its checks.
        out.columns.clear();
        fault = ColumnsOption(*v, out.columns);
      }
      // A value stored above in spite of a fault does no harm, as main stops on the returned
      // message and never uses the arguments.
      if (!fault.empty()) return fault;
    } else if (out.command == "export" && arg == "--format") {
      const auto v = takeValue();
      if (!v) return arg + " needs a value";
      if (*v != "csv" && *v != "skylist") return "--format takes csv or skylist, not '" + *v + "'";
      out.skylist = *v == "skylist";
    } else if (import && arg == "--skip-bad" && !value) {
      // Options without a value insist on having none: "--skip-bad=yes" does not match this branch
      // and is reported as unexpected.
      out.skipBad = true;
    } else if (site && IsSiteValueOption(arg)) {
      const auto v = takeValue();
      if (!v) return arg + " needs a value";
      // No fault is taken from here; the site options are judged together by SiteRequestFault once
      // all arguments are read, because they may come in any order and combine with --here.
      SetSiteOption(out.site, arg, *v);
    } else if (site && arg == "--here" && !value) {
      out.site.here = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // Reports args[i] rather than arg, so that the message shows a "--name=value" argument as it
      // was typed.
      return "unexpected argument '" + args[i] + "'";
    } else {
      // A lone "-" has only one character and counts as a file name like any other. A file whose
      // name starts with a dash has to be written with a path, such as "./-list.csv".
      out.files.push_back(args[i]);
    }
  }
  // The condition groups as (info or site) ? 1 : 2, since || binds tighter than the conditional
  // operator.
  const std::size_t wanted = out.command == "info" || site ? 1 : 2;
  if (out.files.size() < wanted) return "missing file operand";
  if (out.files.size() > wanted) return "too many arguments";
  // The checks below concern import options only, which the loop never accepts for site.
  if (site) return SiteRequestFault(out.site);
  if (out.first > 0 && out.brightest > 0) return "--first and --brightest cannot both be given";
  return {};
}

// Whether `output` is the file `input` names, under the same name or
// another one, a symbolic or a hard link: writing it would replace the file
// being converted. A missing output is a new file, never the input.
bool SameFile(const std::string& input, const std::string& output) {
  // stat follows symbolic links, and a file is identified by device and inode together because
  // inode numbers are unique only within one file system. If either path cannot be examined the
  // answer is false, and a missing input is left for the later read to report.
  struct stat in {};
  struct stat out {};
  return ::stat(output.c_str(), &out) == 0 && ::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev &&
         in.st_ino == out.st_ino;
}

// What a failing file operation's code means.
std::string FileFaultText(int errorCode) {
  // Reached only for codes that main does not count as faults of the data; those bring their own
  // message.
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

// Takes single precision, the type of the settings read from a catalogue file, so Info narrows the
// angles it sums in double before printing them.
std::string Number(float x) { return ShortestFloatText(x); }

// A catalogue file read whole: its header and its records.
struct CatalogueData {
  // One struct for everything ReadCatalogue fills. The catalogue is allocated with the struct, so
  // the reader may dereference it without a check.
  ObserverSettings observer;
  PlotSettings plot;
  std::unique_ptr<Catalogue> catalogue = std::make_unique<Catalogue>();
};

// Runs one command. Its steps report failure by throwing, and each names the file it is about to
// touch in currentFile_ first, so that main can tell the user which file an error belongs to.
class Tool {
 public:
  // Relies on ParseArguments for a known command and the right number of files; info is what
  // remains when the other three do not match.
  int Run(const Arguments& args) {
    if (args.command == "import") return Import(args);
    if (args.command == "export") return Export(args.files[0], args.files[1], args.skylist);
    if (args.command == "site") return SetCatalogueSite(args.files[0], args.site, os_, currentFile_);
    return Info(args.files[0]);
  }
  // The file the running step works on, for the report of its failure.
  const std::string& currentFile() const { return currentFile_; }

 private:
  // `label` names the file in a report of its failure (default: its path).
  std::string Read(const std::string& path, std::size_t mostBytes, const char* tooLong, const std::string& label = {}) {
    // Set before the read, so that a failure inside ReadFile is already reported under the right
    // name.
    currentFile_ = label.empty() ? path : label;
    // Asks for one byte more than is allowed: a result longer than mostBytes proves the file too
    // long without reading the rest of it, while a file of exactly mostBytes still passes.
    std::string bytes = os_.ReadFile(path, mostBytes + 1);
    if (bytes.size() > mostBytes) Fail(code::kSubscriptOutOfRange, tooLong);
    return bytes;
  }

  // The name index korvelin's data folder bundles, found as the site file
  // is. When not `required`, a missing or unreadable index is no index: a
  // list with coordinates needs none.
  std::unique_ptr<NameIndex> ReadIndex(bool required) {
    // Kept in a member because Export names the index file in its closing message.
    indexPath_ = os_.FindDataFile("NAMES.DAT");
    const std::string label =
        indexPath_ + " (the name index, looked for in the current directory and in " + os_.DataDirectory() + ")";
    try {
      auto index = std::make_unique<NameIndex>(Read(indexPath_, kMostListBytes, "larger than any name index", label));
      // A file without a single usable name is treated as a failure, so an optional index ends as
      // null instead of as an empty index.
      if (index->size() == 0) Fail(code::kTypeMismatch, "holds no names: not a name index");
      return index;
    } catch (const KorvelinError&) {
      // Rethrown for a list that depends on the index, with currentFile_ still holding the label
      // that says where it was looked for.
      if (required) throw;
      // Null covers every KorvelinError of an optional index: missing, unreadable, too large or
      // without names. currentFile_ still names the index afterwards, so the next step has to set
      // its own file.
      return nullptr;
    }
  }

  void Write(const std::string& path, std::string_view bytes) {
    // When ImportIo passes currentFile_ itself as the path, this assigns the string to itself,
    // which std::string allows.
    currentFile_ = path;
    os_.ReplaceFile(path, bytes);
  }

  // The header only (`records` false) or the whole file.
  void ReadCatalogue(const std::string& path, CatalogueData& data, bool records, const std::string& label = {}) {
    const std::string bytes = Read(path, kMostCatalogueBytes, "longer than any catalogue file", label);
    FieldReader in(bytes);
    // The header has to be read first: it moves the reader on to the records and gives n, the
    // number of the last record to read. Records are numbered from 1.
    const int n = ReadCatalogueHeader(in, &data.observer, data.plot, *data.catalogue);
    if (records) ReadCatalogueRecords(in, *data.catalogue, 1, n);
    // The field reader takes any text (what is no number reads as 0), as
    // RECALL does; a year the observer form would refuse shows a file that
    // is likely something else.
    const float year = data.observer.year;
    // The negated range also catches a year that is not a number. It is only a warning, on the
    // error stream, so the output of info stays unmixed and the command goes on.
    if (!(year >= 1600 && year <= 2400))
      std::cerr << kProgram << ": warning: " << currentFile_ << ": the year of its header, " << Number(year)
                << ", is outside 1600 to 2400: is it a catalogue file?\n";
  }

  // The tool's side of an import: its files and its terminal.
  class ImportIo : public ListImportIo {
   public:
    // Keeps references, so both the tool and the path string must outlive this object; Import
    // passes input.listName, declared before it.
    ImportIo(Tool& tool, const std::string& listPath) : tool_(tool), listPath_(listPath) {}
    std::string ReadList() override {
      return tool_.Read(listPath_, kMostListBytes, "larger than any list of objects (64 MiB)");
    }
    const NameIndex* Index(bool required) override {
      // This object owns the index and hands out a plain pointer, valid until the next call of
      // Index or the end of the import. A null pointer is possible only when the index is not
      // required.
      index_ = tool_.ReadIndex(required);
      return index_.get();
    }
    void Say(bool error, const std::string& line) override { (error ? std::cerr : std::cout) << line << '\n'; }
    // Besides naming the file for error reports, this chooses the target of Store and StoreReport,
    // which get no path of their own. It must be called with the output's name before either of
    // them, and again after ReadList or Index, since those change currentFile_.
    void Working(const std::string& file) override { tool_.currentFile_ = file; }
    void Store(std::string_view catalogue) override { tool_.Write(tool_.currentFile_, catalogue); }
    void StoreReport(std::string_view text) override { tool_.Write(tool_.currentFile_, text); }

   private:
    Tool& tool_;
    const std::string& listPath_;
    std::unique_ptr<NameIndex> index_;
  };

  // Gathers all that the import needs from the system (the site file, the moment, the paths) into
  // one input, and leaves the work to ImportList, which reaches files and terminal only through
  // ImportIo.
  int Import(const Arguments& args) {
    ListImportInput input;
    input.program = kProgram;
    input.listName = args.files[0];
    input.outName = args.files[1];
    // The site file korvelin itself would start with here, unless named.
    input.siteName = args.siteFrom ? *args.siteFrom : os_.FindDataFile("ASTRO.DAT");
    // The longer label is for the default file only: a user who did not name a site file learns
    // from the error which one was wanted and where it was looked for.
    input.siteLabel = args.siteFrom ? input.siteName
                                    : input.siteName + " (the site file, looked for in the current directory and in " +
                                          os_.DataDirectory() + ")";
    // Read before the list is opened, so a missing site file ends the import first.
    input.siteHeader = Read(input.siteName, kMostCatalogueBytes, "longer than any catalogue file", input.siteLabel);
    input.indexName = os_.FindDataFile("NAMES.DAT");
    input.now = ImportMomentNow();
    input.summaryWidth = static_cast<std::size_t>(platform::kTextColumns);
    input.options.summary = args.summary;
    input.options.skipBad = args.skipBad;
    input.options.first = args.first;
    input.options.brightest = args.brightest;
    input.options.maxMagnitude = args.maxMagnitude;
    input.options.raUnit = args.raUnit;
    input.options.columns = args.columns;
    input.options.report = args.report;
    ImportIo io(*this, input.listName);
    ImportList(input, io);
    // Reached whenever ImportList returns; a refused list changes the exit status only by way of
    // an exception that main catches.
    return kDone;
  }

  int Export(const std::string& inPath, const std::string& outPath, bool skylist) {
    CatalogueData data;
    ReadCatalogue(inPath, data, true);
    const Catalogue& cat = *data.catalogue;
    // Decides whether the file can become an observing list and which closing message is printed.
    const CoordinateKind kind = CoordinateKindOf(cat);
    if (skylist) {
      // An observing list names its objects; only sky coordinates name any.
      if (kind != CoordinateKind::kSky)
        Fail(code::kTypeMismatch, "holds horizon coordinates (X values beyond 24, saved after a horizon "
                                  "conversion), which no object list names; nothing written");
      // Required here, as the catalogue numbers come from the index. It is read only after the
      // coordinate check, because reading it changes currentFile_ and the refusal above has to
      // name the input file.
      const std::unique_ptr<NameIndex> index = ReadIndex(true);
      const SkyListExport list = SkyListOf(cat, *index);
      // Written before anything is printed, so a failed write leaves no line claiming success.
      Write(outPath, WriteSkyList(list.objects));
      // Objects the index did not resolve are still in the list, by name only. With 4 objects and
      // 3 resolved this is 1, and the message takes its singular form.
      const int plain = cat.count - list.resolved;
      std::cout << outPath << ": " << cat.count << (cat.count == 1 ? " object" : " objects")
                << " written as an observing list; " << list.resolved
                << " with the catalogue numbers the name index " << indexPath_ << " gives them";
      if (plain > 0)
        std::cout << ", " << plain << " by name alone (the index has no object of "
                  << (plain == 1 ? "its name at its place" : "their names at their places") << ")";
      std::cout << '\n';
      return kDone;
    }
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
    // True for a whole number within the limits; a fraction or a value that is not a number fails
    // the first comparison. The field reader accepts any text, so the header's values cannot be
    // taken for a proper date.
    auto whole = [](float x, float low, float high) { return x == std::floor(x) && x >= low && x <= high; };
    // Pads to two digits, 5 to "05". It is used only on values that whole has accepted, so it
    // meets no negative numbers or fractions.
    auto two = [](float x) { return (x < 10 ? "0" : "") + Number(x); };
    std::string moment;
    if (whole(o.year, 1600, 2400) && whole(o.month, 1, 12) && whole(o.day, 1, 31) && whole(o.hour, 0, 24) &&
        whole(o.minute, 0, 59)) {
      // For 2024, 3, 15, 21 and 5 this gives "2024-03-15 21:05". If one part is out of range, the
      // other branch prints each number as it stands with its unit, so that a month of 13 is seen
      // for what it is.
      moment = Number(o.year) + "-" + two(o.month) + "-" + two(o.day) + " " + two(o.hour) + ":" + two(o.minute);
    } else {
      moment = "year " + Number(o.year) + ", month " + Number(o.month) + ", day " + Number(o.day) + ", " +
               Number(o.hour) + " h " + Number(o.minute) + " min";
    }
    const float zone = o.timeZone;
    // Only a positive zone needs a sign added: 1 becomes "+1", -1 brings its own minus and 0 stays
    // "0".
    const std::string zoneText = (zone > 0 ? "+" : "") + Number(zone);
    // Summed in double and narrowed to single precision only for printing.
    const double longitude = SumOfParts<double>(o.longitudeDeg, o.longitudeMin, o.longitudeSec);
    const double latitude = SumOfParts<double>(o.latitudeDeg, o.latitudeMin, o.latitudeSec);
    // Joins three numbers with their units: 5, 35 and 0 with " h", " m" and " s" give "5 h 35 m 0
    // s".
    auto parts = [](float a, float b, float c, const char* u1, const char* u2, const char* u3) {
      return Number(a) + u1 + " " + Number(b) + u2 + " " + Number(c) + u3;
    };
    const CoordinateKind kind = CoordinateKindOf(cat);

    // The sign of the time zone carries two statements below: the zone is what is added to local
    // time to get universal time, and it decides the side of Greenwich. A zone of -1 prints "local
    // time - 1 h" and east; 0 prints "+ 0 h" and west. The stored texts are turned from code page
    // 437 into UTF-8 for the terminal.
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
              << "  site           " << SiteText(SiteOf(o)) << '\n'
              << "                 longitude " << parts(o.longitudeDeg, o.longitudeMin, o.longitudeSec, "°", "'", "\"")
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
  std::string indexPath_;  // where the name index was looked for
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Recognised only as the sole argument; in "import --help" it is an unexpected argument like any
  // other.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage << kHelp;
    return kDone;
  }
  if (args.size() == 1 && args[0] == "--version") {
    // KORVELIN_VERSION has to be a macro that expands to a string literal, as it is joined to its
    // neighbours at compile time.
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
  if (parsed.files.size() == 2 && SameFile(parsed.files[0], parsed.files[1])) {
    std::cerr << kProgram << ": " << parsed.files[0] << " and " << parsed.files[1] << " are the same file: the "
              << (parsed.command == "import" ? "list would be replaced by the catalogue file"
                                             : "catalogue file would be replaced by the list")
              << "; nothing written (name another output file)\n";
    return kBadUsage;
  }

  // SameFile finds links and other spellings of files that exist. The plain comparisons are needed
  // for an output that does not exist yet: with "--report OUT.DAT" and no such file, stat fails
  // and only the equal names show the clash. Indexing files[1] is sound because a report is
  // accepted for import alone.
  if (parsed.report && (SameFile(parsed.files[0], *parsed.report) || SameFile(parsed.files[1], *parsed.report) ||
                        *parsed.report == parsed.files[0] || *parsed.report == parsed.files[1])) {
    std::cerr << kProgram << ": the report " << *parsed.report
              << " would replace the list or the catalogue file; nothing written (name another report file)\n";
    return kBadUsage;
  }

  // Every failure, of a file or of the data, ends here.
  Tool tool;
  try {
    return tool.Run(parsed);
  } catch (const KorvelinError& e) {
    const int c = e.code();
    // These codes mean that a file was read but its contents were refused, which gives exit status
    // 1; every other code is a failing file operation and gives 3.
    const bool data = c == code::kTypeMismatch || c == code::kSubscriptOutOfRange || c == code::kInputPastEnd;
    // Running out of input gets a fixed text, the other data faults bring the message given where
    // they were raised, and file errors are worded from their code.
    std::string text = c == code::kInputPastEnd ? kNotACatalogueFile
                       : data                   ? e.what()
                                                : FileFaultText(c);
    std::cerr << kProgram << ": " << tool.currentFile() << ": " << text << '\n';
    return data ? kRefused : kFileError;
  } catch (const std::exception& e) {
    // Exceptions of the standard library, such as std::bad_alloc, carry no code to sort by; they
    // are printed without a file name and share the status of file errors.
    std::cerr << kProgram << ": " << e.what() << '\n';
    return kFileError;
  }
}
