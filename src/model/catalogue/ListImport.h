// An object list (CSV, a list of names, an observing list) made into the
// bytes of a catalogue file, with every message korvelin-catalogue's import
// gives on the way: the command-line tool and the web page both import
// through it. What is read and written, and where the messages go, is the
// caller's (ListImportIo); a refusal is thrown as a KorvelinError, as Fail
// does, once its messages are said.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue/Csv.h"
#include "model/catalogue/NameIndex.h"

namespace korvelin {

struct ListImportOptions {
  std::optional<std::string> summary;  // the summary line (default: the site header's)
  bool skipBad = false;                // store the good rows when some are bad
  int first = 0;                       // 0: not given
  int brightest = 0;                   // 0: not given
  std::optional<float> maxMagnitude;
  RaUnit raUnit = RaUnit::kFromList;
  std::vector<ListField> columns;
  std::optional<std::string> report;  // the name of the report of every note, when one is kept
};

// The local clock's moment, which start-up puts into the header it starts with.
// What a file that ends before all its fields are read is called in a
// message: the tool's and the page's word for it.
inline constexpr const char* kNotACatalogueFile = "ends before all its fields are read: not a catalogue file";

struct ListImportMoment {
  float year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

struct ListImportInput {
  std::string program;     // the name warnings about the whole import begin with
  std::string listName;    // the list as its messages name it ("tonight.csv")
  std::string outName;     // the catalogue file as its messages name it ("TONIGHT.DAT")
  std::string siteHeader;  // the bytes of the catalogue file whose header the new file takes
  std::string siteName;    // that file as the last message names it
  std::string siteLabel;   // that file as a refusal names it
  std::string indexName;   // the name index as the messages name it
  std::optional<ListImportMoment> now;  // none: the header's own moment is checked
  std::size_t summaryWidth = 80;        // the screen's top row, where the summary line shows
  ListImportOptions options;
};

class ListImportIo {
 public:
  virtual ~ListImportIo() = default;
  // The list's bytes.
  virtual std::string ReadList() = 0;
  // The name index, or null when there is none; a `required` one that cannot
  // be read throws instead.
  virtual const NameIndex* Index(bool required) = 0;
  // A message line, for the terminal's error stream when `error`.
  virtual void Say(bool error, const std::string& line) = 0;
  // The file the step now running works on, which a refusal is about.
  virtual void Working(const std::string& file) = 0;
  // The catalogue file's bytes, once every check has passed.
  virtual void Store(std::string_view catalogue) = 0;
  // The text of the report (options.report), before the list is judged.
  virtual void StoreReport(std::string_view text) = 0;
};

// Reads the site header (a warning when its year shows no catalogue file),
// refuses a header korvelin would not start with, reads the list through the
// name index where it needs one, says what was read, refuses bad rows
// (unless skipBad), too many objects or none, and stores the catalogue file:
// the site header's observer and plot settings, the summary line, the
// objects chosen. Then says what was written.
void ImportList(const ListImportInput& input, ListImportIo& io);

// Whether the bytes are a catalogue file rather than a list: its 11 header
// lines and its records read with the program's field reader, with a date
// (year 1600 to 2400, month 1 to 12, day 1 to 31) on line 1.
bool IsCatalogueFile(std::string_view bytes);

// The catalogue file a list becomes: its name without the last extension,
// upper-cased, with .DAT ("tonight.csv" is "TONIGHT.DAT").
std::string CatalogueNameOf(std::string_view listName);

}  // namespace korvelin
