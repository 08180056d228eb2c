/*
 * Builds a new catalogue file from an object list and an existing catalogue file that supplies the
 * site. The site file's header fills the observer, the plot settings and the catalogue's own
 * fields; the list then fills the object slots of that same catalogue, so the header has to be
 * read first. One report from the list reader drives what follows: the report file, the messages,
 * the refusals and the closing counts. Each refusal comes before the output is stored, so a failed
 * import leaves no new catalogue. Two helpers stand beside this: a test whether bytes read as a
 * catalogue, and the output name made from a list's name.
 */
#include "model/catalogue/ListImport.h"

#include <cctype>
#include <memory>

#include "model/astro/ObserverSettings.h"
#include "model/catalogue/Catalogue.h"
#include "model/catalogue/CatalogueFormat.h"
#include "model/catalogue/SkyList.h"
#include "model/plotter/PlotView.h"
#include "text/CodePage.h"
#include "text/Error.h"
#include "text/Fields.h"
#include "text/NumberText.h"

namespace korvelin {

namespace {

// The notes of each kind said; the report keeps them all.
constexpr std::size_t kNotesShown = 20;

std::string Number(float x) { return ShortestFloatText(x); }

// Every refused row and every warning, one a line as they are said.
std::string ReportText(const std::string& listName, const ListReport& report) {
  // The refusal of the whole list comes first, then the refused rows, then the warnings, each
  // group in line order, and the totals last. Nothing is capped here, unlike the messages on the
  // screen.
  std::string text;
  if (!report.refused.empty())
    text += listName + ":" + std::to_string(report.refusedLine) + ": " + report.refused + "\n";
  for (const ListNote& b : report.bad) text += listName + ":" + std::to_string(b.line) + ": " + b.text + "\n";
  for (const ListNote& w : report.warnings)
    text += listName + ":" + std::to_string(w.line) + ": warning: " + w.text + "\n";
  text += listName + ": " + std::to_string(report.rows) + " rows, " + std::to_string(report.badRows) +
          " refused, " + std::to_string(report.warnings.size()) + " warnings\n";
  return text;
}

}  // namespace

// Reading, checking and writing go through `io`, and io.Working names the file in hand before each
// step on it. The call has to name the right file again after every detour, as it does after the
// report is stored.
void ImportList(const ListImportInput& input, ListImportIo& io) {
  const ListImportOptions& args = input.options;
  const std::string& listPath = input.listName;
  const std::string& outPath = input.outName;
  // These two are filled from the site header alone and written back as read; the list never
  // touches them.
  ObserverSettings observer;
  PlotSettings plot;
  const auto catalogue = std::make_unique<Catalogue>();
  Catalogue& cat = *catalogue;

  io.Working(input.siteLabel);
  {
    FieldReader in(input.siteHeader);
    ReadCatalogueHeader(in, &observer, plot, cat);
  }
  // The field reader takes any text (what is no number reads as 0), as
  // RECALL does; a year the observer form would refuse shows a file that
  // is likely something else.
  if (!(observer.year >= 1600 && observer.year <= 2400))
    io.Say(true, input.program + ": warning: " + input.siteLabel + ": the year of its header, " +
                     Number(observer.year) + ", is outside 1600 to 2400: is it a catalogue file?");
  // The new file's header is the site file's: one the program would stop
  // at when starting with it is refused by the program's own check, for
  // the moment of now, as a start now would take it from the clock.
  ObserverSettings atStart = observer;
  // Only the copy takes the clock's time. The header that is written keeps the site file's own
  // date and time, and without `now` the check runs on those.
  if (input.now) {
    atStart.year = input.now->year;
    atStart.month = input.now->month;
    atStart.day = input.now->day;
    atStart.hour = input.now->hour;
    atStart.minute = input.now->minute;
  }
  const std::string fault = StartUpFault(atStart);
  if (!fault.empty())
    Fail(code::kTypeMismatch, "korvelin would not start with this header: it " + fault +
                                  ", for which the sky cannot be computed; nothing written");

  const std::string bytes = io.ReadList();
  ListOptions options;
  // Zero stands for a limit not asked for. With brightest = 50 and first = 0 the reader keeps the
  // 50 brightest; with both zero it stores up to the catalogue's capacity, and a longer list is
  // refused further down.
  options.mostObjects = args.first > 0       ? args.first
                        : args.brightest > 0 ? args.brightest
                                             : Catalogue::CatalogueCapacity;
  options.brightest = args.brightest > 0;
  options.maxMagnitude = args.maxMagnitude;
  options.raUnit = args.raUnit;
  options.columns = args.columns;
  // The kind of list is settled from its bytes before anything is parsed, because both the request
  // for the index and the choice of reader depend on it.
  const bool skylist = LooksLikeSkyList(bytes);
  options.index = io.Index(skylist);
  ListReport report;
  if (skylist) {
    const SkyList list = ReadSkyList(bytes);
    io.Working(listPath);
    if (!list.error.empty()) {
      io.Say(true, listPath + ": " + list.error);
      Fail(code::kTypeMismatch, "not an observing list that can be read; nothing written");
    }
    report = ReadNamedObjects(NamedObjectsOf(list), options, cat);
  } else {
    report = ReadObjectList(bytes, options, cat);
  }
  // The report is stored before any refusal based on it, so that an import stopped by bad rows
  // still leaves the full list of them.
  if (args.report) {
    io.Working(*args.report);
    io.StoreReport(ReportText(listPath, report));
  }
  io.Working(listPath);
  if (!report.refused.empty()) {
    io.Say(true, listPath + ":" + std::to_string(report.refusedLine) + ": " + report.refused);
    if (report.needsIndex)
      io.Say(true, listPath + ": a list of names takes its places from the name index, and " + input.indexName +
                       " cannot be read");
    Fail(code::kTypeMismatch, "nothing written");
  }
  if (skylist) {
    io.Say(false, listPath + ": an observing list of " + std::to_string(report.rows) +
                      (report.rows == 1 ? " object" : " objects") + "; " + report.columns);
  } else {
    const char* separator = report.separator == ';' ? "semicolons" : report.separator == '\t' ? "tabs" : "commas";
    std::string line = listPath + ": fields separated by " + separator + "; ";
    if (!args.columns.empty())
      line += "columns as given: ";
    else if (report.byName && !report.headerRow)
      line += "a list of names, no header row: ";
    else if (!report.headerRow)
      line += "no header row, columns taken by content: ";
    else
      line += "columns: ";
    io.Say(false, line + report.columns);
    // The hint appears only when the columns were guessed from the content; a header row, given
    // columns or a plain list of names leaves nothing to correct.
    if (!report.headerRow && args.columns.empty() && !report.byName)
      io.Say(false, listPath + ": --columns name,ra,dec,mag,skip,... states them if these are wrong");
  }
  if (report.byName)
    io.Say(false, listPath + ": " + std::to_string(report.resolved) + " of " + std::to_string(report.rows) +
                      (report.rows == 1 ? " name" : " names") + " resolved through the name index " +
                      input.indexName);
  for (const std::string& remark : report.remarks) {
    std::string line = listPath + ": ";
    line += remark;
    io.Say(false, line);
  }
  if (!report.ignored.empty()) {
    std::string line = listPath + ": columns ignored:";
    for (std::size_t k = 0; k < report.ignored.size(); ++k)
      line += (k ? ", \"" : " \"") + report.ignored[k] + '"';
    io.Say(false, line);
  }
  const std::string everyNote = args.report ? " (all in " + *args.report + ")" : " (--report FILE lists them all)";
  // With 23 warnings, 20 are said and the next message counts 3 more, pointing to the report file
  // or to the option that makes one. Refused rows are capped separately in the same way.
  for (std::size_t k = 0; k < report.warnings.size() && k < kNotesShown; ++k)
    io.Say(true, listPath + ":" + std::to_string(report.warnings[k].line) + ": warning: " + report.warnings[k].text);
  if (report.warnings.size() > kNotesShown)
    io.Say(true, listPath + ": " + std::to_string(report.warnings.size() - kNotesShown) + " more warnings" +
                     everyNote);
  for (std::size_t k = 0; k < report.bad.size() && k < kNotesShown; ++k)
    io.Say(true, listPath + ":" + std::to_string(report.bad[k].line) + ": " + report.bad[k].text);
  if (report.bad.size() > kNotesShown)
    io.Say(true, listPath + ": " + std::to_string(report.bad.size() - kNotesShown) + " more bad rows" + everyNote);
  // A bright object is the one an observer misses first: each refused one
  // is named, wherever it stands among the bad rows.
  for (const ListNote& b : report.bad)
    if (b.magnitude && *b.magnitude < 2)
      io.Say(true, listPath + ":" + std::to_string(b.line) + ": refused an object brighter than magnitude 2: " +
                       (b.object.empty() ? std::string("(no name)") : Cp437ToUtf8(b.object)) + ", magnitude " +
                       Number(*b.magnitude));

  const std::string rows = std::to_string(report.rows) + (report.rows == 1 ? " row" : " rows");
  // The good rows are already in the catalogue in memory by now; failing here keeps them from
  // being written. With skipBad the import goes on and the closing message counts the rows left
  // out.
  if (report.badRows > 0 && !args.skipBad) {
    Fail(code::kTypeMismatch, std::to_string(report.badRows) + " bad " + (report.badRows == 1 ? "row" : "rows") +
                                  " of " + rows + "; nothing written (--skip-bad writes the good rows)");
  }
  // Without a limit the reader stores just the first objects that fit, so this refusal prevents a
  // silent cut. `matching` is counted after the magnitude limit, which is why --max-mag can bring
  // a long list under the capacity.
  if (args.first == 0 && args.brightest == 0 && report.matching > Catalogue::CatalogueCapacity) {
    Fail(code::kSubscriptOutOfRange,
         std::to_string(report.matching) + " objects, more than the " +
             std::to_string(Catalogue::CatalogueCapacity) +
             " a catalogue holds; nothing written (--first N takes the first N, --brightest N the N brightest, "
             "--max-mag M those of magnitude M or brighter)");
  }
  // Good rows with none stored under a magnitude limit mean the limit shut them all out, which
  // gets its own message.
  if (report.stored == 0)
    Fail(code::kTypeMismatch, args.maxMagnitude && report.goodRows > 0
                                  ? "no object of magnitude " + Number(*args.maxMagnitude) +
                                        " or brighter; nothing written"
                                  : std::string("no objects; nothing written"));

  if (args.summary) {
    // The conversion comes before the cut: code page 437 has one byte a character, so size()
    // counts screen columns and resize() cannot split a character. Converting can also lengthen
    // the text, as Œ becomes OE. The warning turns the result back into UTF-8.
    std::string summary = CodePageText(*args.summary);
    if (summary.size() > input.summaryWidth) {
      summary.resize(input.summaryWidth);
      io.Say(true, input.program + ": warning: the summary line is cut to the " +
                       std::to_string(input.summaryWidth) + " characters of the screen's top row: \"" +
                       Cp437ToUtf8(summary) + "\"");
    }
    cat.summaryLine = summary;
  }

  // The whole file is put together in memory and handed over in one call, after the last check.
  FieldWriter out;
  WriteCatalogueFields(out, observer, plot, cat);
  io.Working(outPath);
  io.Store(out.bytes());

  // The clauses account for every row. Of 100 rows with 5 bad, 95 good, 60 matching and 50 stored
  // under --brightest 50, it says 5 bad rows left out, 35 too faint or without a magnitude, and
  // the 50 brightest of 60 taken.
  std::string written = outPath + ": " + std::to_string(report.stored) +
                        (report.stored == 1 ? " object" : " objects") + " written";
  if (report.badRows > 0)
    written += "; " + std::to_string(report.badRows) + " bad " + (report.badRows == 1 ? "row" : "rows") + " of " +
               rows + " left out";
  if (args.maxMagnitude && report.goodRows > report.matching)
    written += "; " + std::to_string(report.goodRows - report.matching) + " fainter than magnitude " +
               Number(*args.maxMagnitude) + " or without one left out";
  if (report.matching > report.stored)
    written += (args.brightest > 0 ? "; the " : "; the first ") + std::to_string(report.stored) +
               (args.brightest > 0 ? " brightest of " : " of ") + std::to_string(report.matching) + " objects taken";
  io.Say(false, written);
  io.Say(false, outPath + ": site, time zone and plot settings from " + input.siteName +
                    (input.siteName.find('/') == std::string::npos ? " (the current directory)" : ""));
}

// Tries a full read into scratch objects: a KorvelinError from header or records means no.
bool IsCatalogueFile(std::string_view bytes) {
  ObserverSettings observer;
  PlotSettings plot;
  const auto catalogue = std::make_unique<Catalogue>();
  try {
    FieldReader in(bytes);
    const int n = ReadCatalogueHeader(in, &observer, plot, *catalogue);
    ReadCatalogueRecords(in, *catalogue, 1, n);
  } catch (const KorvelinError&) {
    return false;
  }
  // Text that is no number reads as 0 without an error, so a read that succeeds proves little; the
  // date ranges turn away such a file, whose year would be 0.
  return observer.year >= 1600 && observer.year <= 2400 && observer.month >= 1 && observer.month <= 12 &&
         observer.day >= 1 && observer.day <= 31;
}

// Only the last extension is replaced: "messier.csv" gives "MESSIER.DAT" and "a.b.csv" gives
// "A.B.DAT". A name whose only dot is its first character is kept whole, so ".list" gives
// ".LIST.DAT".
std::string CatalogueNameOf(std::string_view listName) {
  const std::size_t dot = listName.rfind('.');
  std::string name(dot == std::string_view::npos || dot == 0 ? listName : listName.substr(0, dot));
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 have where char is signed.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + ".DAT";
}

}  // namespace korvelin
