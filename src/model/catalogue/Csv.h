// Object lists kept in spreadsheets or exported by other sky programs, as CSV
// text: a header row that names the columns, then one object a row. Reading
// checks every row and folds the names into the program's character set;
// writing gives the catalogue's objects back as such a list. Pure: bytes in,
// catalogue columns and a report out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue/Catalogue.h"
#include "model/catalogue/NameIndex.h"

namespace korvelin {

// Names are cut to the room the printed listing gives them: 30 characters
// between its first two tab stops (columns 5 and 35), where a longer name
// pushes its numbers out of their columns. The atlas (34 characters) and the
// editor show such a name whole, the plot window's read-out its first 26.
inline constexpr std::size_t kListNameLength = 30;

// UTF-8 text in code page 437: a character the code page has is kept; a
// letter it lacks becomes its plain letter (ã to a, Ł to L, Œ to OE);
// typographic quotes, dashes and blanks become their plain forms, line ends
// and tabs blanks; anything else, and bytes that are no UTF-8, '?'.
// Combining accents are dropped.
std::string CodePageText(std::string_view utf8);

// A name as the catalogue keeps it: CodePageText upper-cased first (so that
// FIND, which upper-cases what is typed, finds it), blanks trimmed at both
// ends, double quotes as apostrophes (StorableName). A letter whose capital
// the code page lacks keeps its code-page form (à stays à); one the code
// page lacks in either case becomes its plain capital (ã to A). Not cut.
std::string FoldedName(std::string_view utf8);

// A line of the list and what is to be said about it. A refused row also
// carries the object's name and magnitude when they could be read, so that a
// bright object left out is not lost among the faint ones.
struct ListNote {
  int line = 0;  // physical line, from 1, counting the header and blank lines
  std::string text;
  std::string object;         // the row's name, folded as the catalogue keeps it ("" when none)
  std::optional<float> magnitude;  // the row's magnitude, when it reads
};

// The unit of the right ascension column. A unit belongs to the column, never
// to a row: a mixed reading would put some rows fifteen times too far east.
enum class RaUnit {
  kFromList,  // as the header says (ra_deg, ra_hours); else degrees when any value is beyond 24
  kHours,
  kDegrees,
};

// What a field of a list without a header row holds (--columns).
enum class ListField { kSkip, kName, kRa, kDec, kMagnitude };

struct ListOptions {
  // The most objects stored (0 to CatalogueCapacity): the first ones in the
  // list, or with `brightest` the brightest ones (objects without a
  // magnitude after all others, in list order), kept in list order.
  int mostObjects = Catalogue::CatalogueCapacity;
  bool brightest = false;
  // Only objects at or brighter than this magnitude (none without one).
  std::optional<float> maxMagnitude;
  RaUnit raUnit = RaUnit::kFromList;
  // Not empty: what each field holds, in order; the first line is then a
  // header only when its coordinate fields do not read as coordinates.
  std::vector<ListField> columns;
  // Not null: a list that names its objects without their places (names
  // alone, one a line, or a name column and no coordinate columns) takes
  // each object's place and magnitude from this index.
  const NameIndex* index = nullptr;
};

struct ListReport {
  // Set when the list as a whole cannot be read (no rows, a missing column,
  // UTF-16 text); nothing is stored then.
  std::string refused;
  int refusedLine = 0;
  char separator = ',';
  bool headerRow = true;             // false: the columns were taken by content or from the options
  std::string columns;               // which columns were taken, in words
  std::vector<std::string> ignored;  // header texts of the columns not used
  std::vector<std::string> remarks;  // how the columns are read ("column RA: values up to 359.3, read as degrees")
  int rows = 0;                      // data rows (blank lines and lines of only separators not counted)
  int goodRows = 0;                  // rows that passed every check
  int badRows = 0;                   // rows refused
  int matching = 0;                  // good rows within maxMagnitude (all good rows without it)
  int stored = 0;                    // objects stored: at most mostObjects of the matching rows
  std::vector<ListNote> bad;         // every refused row: what is wrong, in line order
  std::vector<ListNote> warnings;    // every warning (a name cut, 24 h read as 0 h, a 60 carried), in line order
  bool byName = false;               // the places came from the name index
  int resolved = 0;                  // rows whose name the index has
  bool needsIndex = false;           // refused as a list of names alone, for want of an index
};

// Reads the list `bytes` and checks every row. The objects chosen (see
// ListOptions) become slots 1 onward of `catalogue`: name, magnitude (99
// when the row has none), right ascension in decimal hours and declination
// in degrees as the working pair and its celestial copy; count = baseCount =
// the number stored, holdsCelestial = 1. Nothing else of the catalogue
// changes. Never throws for what the bytes hold.
//
// The first line that is not blank (nor a '#' comment) is the header row,
// unless it is data: when at least two of its fields read as coordinates the
// columns are taken by content (a text column for the name, the first two
// coordinate columns, a column of small numbers for the magnitude), or from
// options.columns. The separator is a comma, a semicolon or a tab, whichever
// that line has most of outside quotes. Fields may be quoted ("" inside
// stands for one "), and a quoted field may hold separators and line ends. A
// UTF-8 byte order mark, CR LF or LF or CR line ends, blanks around fields
// and blank lines are all taken. With a semicolon or tab separator, a decimal
// comma is taken for a point. Columns are found by their header texts,
// compared without case, blanks and punctuation (see ListColumnRole in
// Csv.cpp for the names); columns that are not recognised, and fields beyond
// the header's, are ignored.
//
// With options.index, a list that gives names and no coordinates (names
// alone, one a line, with or without a header row naming the column; or a
// header with name columns and no coordinate columns) takes every object's
// place and magnitude from the index; a name it lacks is a refused row.
// Without an index such a list is refused, with needsIndex set.
ListReport ReadObjectList(std::string_view bytes, const ListOptions& options, Catalogue& catalogue);

// The first `mostObjects` good rows, the right ascension unit from the list.
ListReport ReadObjectList(std::string_view bytes, int mostObjects, Catalogue& catalogue);

// An object a list names without its place, as an observing list does.
struct NamedObject {
  int line = 0;
  std::vector<std::string> names;  // UTF-8, tried in this order against the index
  std::string kept;                // the name the catalogue keeps; empty: the one that resolved
};

// The objects of such a list, each with the place and magnitude of the
// first of its names options.index has (none: every object is refused), as
// ReadObjectList stores them and with its options; an object none of whose
// names resolves is a refused row of its line.
ListReport ReadNamedObjects(const std::vector<NamedObject>& objects, const ListOptions& options, Catalogue& catalogue);

// Which coordinates the working pairs of slots 1 to count hold. A catalogue
// file carries no mark of its own: an X value beyond 24 cannot be a right
// ascension in hours, so such a catalogue is taken as one saved after a
// horizon conversion (azimuths and altitudes); any other as sky coordinates,
// which is also how RECALL treats every file.
enum class CoordinateKind { kSky, kHorizon };
CoordinateKind CoordinateKindOf(const Catalogue& catalogue);

// Slots 1 to count as a list: the header row "name,ra_hours,dec_deg,magnitude"
// (sky) or "name,azimuth_deg,altitude_deg,magnitude" (horizon), then one row
// per object, LF line ends. Names in UTF-8, quoted where they need it;
// numbers as the shortest text that reads back as the same single-precision
// value, so that reading the list gives the same columns again.
std::string ObjectListText(const Catalogue& catalogue, CoordinateKind kind);

}  // namespace korvelin
