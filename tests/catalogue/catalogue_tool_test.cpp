// korvelin-catalogue end to end: the built program on real files in a fresh
// directory, its exit status, its reports, the bytes it writes, and what the
// program shows once it has RECALLed them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScriptRun.h"
#include "../support/ToolRun.h"


namespace korvelin {
namespace {

using testing::FixtureFile;
using testing::ReadBytes;
using testing::RunDirectory;
using testing::RunTool;
using testing::ToolRun;

FixtureFile Bundled() {
  return {"ASTRO.DAT", ReadBytes(std::filesystem::path(KORVELIN_TEST_DATA_DIR) / "../data/ASTRO.DAT")};
}

// The number of records a catalogue file says it holds (its line 10).
std::string RecordCountLine(const std::string& file) {
  std::size_t start = 0;
  for (int line = 1; line < 10; ++line) start = file.find("\r\n", start) + 2;
  return file.substr(start, file.find("\r\n", start) - start);
}

TEST(CatalogueTool, ExportThenImportOfTheBundledCatalogueIsByteIdentical) {
  // The default site file is the ASTRO.DAT the program would start with
  // here: the one in the current directory.
  const FixtureFile bundled = Bundled();
  const auto exported = RunTool("export ASTRO.DAT LIST.csv", {bundled});
  ASSERT_EQ(exported.exitStatus, 0) << exported.err;
  EXPECT_NE(exported.out.find("1740 objects written, sky coordinates"), std::string::npos) << exported.out;
  const std::string list = exported.File("LIST.csv");
  EXPECT_EQ(list.substr(0, list.find('\n')), "name,ra_hours,dec_deg,magnitude");

  const auto imported = RunTool("import LIST.csv NEW.DAT", {bundled, {"LIST.csv", list}});
  ASSERT_EQ(imported.exitStatus, 0) << imported.err;
  EXPECT_EQ(imported.err, "");
  EXPECT_TRUE(imported.File("NEW.DAT") == bundled.bytes) << "the imported catalogue differs from the bundled one";
}

// A list as a spreadsheet in a European locale saves it: semicolons, decimal
// commas, a byte order mark, CR LF, quoted names with a semicolon, a comma and
// double quotes in them, accented letters, h:m:s and d:m:s, a column that is
// not used, a blank line and a missing magnitude.
const std::string kOtherProgramsList =
    "\xEF\xBB\xBF"
    "Object;RA (J2000);Dec (J2000);Type;V mag\r\n"
    "\"M 42; Orion Nebula, the Great\";05:35:17.3;-05:23:28;Neb;4,0\r\n"
    "\"Barnard's \"\"Loop\"\"\";05 27 00;-03 58 00;Neb;\r\n"
    "\r\n"
    "Ch\xC3\xA2teau \xC3\x89toile;10:00:00;+89:59:59;Star;5,5\r\n"
    "\xCE\xB3 Cas;0h56m42.5s;+60\xC2\xB0"
    "43'00\";Star;2,47\r\n"
    "Equator dip;12:00:00;-00:30:00;Test;\r\n";

TEST(CatalogueTool, AListFromAnotherProgramIsRecalledWithEveryObjectWhereTheListPutsIt) {
  const auto imported =
      RunTool("import LIST.csv OBS.DAT --summary 'My observing list'", {{"LIST.csv", kOtherProgramsList}});
  ASSERT_EQ(imported.exitStatus, 0) << imported.err;
  EXPECT_NE(imported.out.find("LIST.csv: fields separated by semicolons; columns: name \"Object\", right ascension in "
                              "hours \"RA (J2000)\", declination \"Dec (J2000)\", magnitude \"V mag\""),
            std::string::npos)
      << imported.out;
  EXPECT_NE(imported.out.find("LIST.csv: columns ignored: \"Type\""), std::string::npos) << imported.out;
  EXPECT_NE(imported.out.find("OBS.DAT: 5 objects written"), std::string::npos) << imported.out;

  // RECALL of the new file, then the editor's CHANGE walk through every
  // object; then FIND, typed in lower case, finds an object by its name.
  std::string script =
      "clock 2024-03-15 21:30:00\n"
      "keys {ESC}{ESC}{F3}{F2}OBS.DAT{ENTER}{ESC}{F2}{F5}\nscreen\n";
  for (int k = 2; k <= 5; ++k) script += "keys {ENTER}{ENTER}{ENTER}{ENTER}\nscreen\n";
  script += "keys {ENTER}{ENTER}{ENTER}{ENTER}{F5}FIND{ENTER}equator{ENTER}\nscreen\nquit\n";
  const auto run = testing::RunScript(script, {{"OBS.DAT", imported.File("OBS.DAT")}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;

  // Name, magnitude ("+##.##"), right ascension and declination ("+###.##")
  // as the walk shows them.
  const struct {
    const char* name;
    const char* magnitude;
    const char* ra;
    const char* dec;
  } kShown[] = {
      {" M 42; ORION NEBULA, THE GREAT", " +4.00", "  +5.59", "  -5.39"},
      {" BARNARD'S 'LOOP'", "+99.00", "  +5.45", "  -3.97"},
      {" CH\u00e2TEAU \u00c9TOILE", " +5.50", " +10.00", " +90.00"},
      {" \u0393 CAS", " +2.47", "  +0.95", " +60.72"},
      {" EQUATOR DIP", "+99.00", " +12.00", "  -0.50"},
      {" EQUATOR DIP", "+99.00", " +12.00", "  -0.50"},  // found by FIND
  };
  for (int k = 1; k <= 6; ++k) {
    const testing::Screen& screen = run.screen(k);
    // The entry stands on the three rows above the name being edited, the
    // last row written.
    int edit = 25;
    while (edit > 1 && screen.Row(edit).find_first_not_of(' ') == std::string::npos) --edit;
    ASSERT_GE(edit, 4) << screen.All();
    const auto& want = kShown[k - 1];
    const std::string name = want.name;
    EXPECT_EQ(screen.Text(edit - 3, 1, static_cast<int>(testing::Screen::Cells(name).size())), name) << screen.All();
    EXPECT_EQ(screen.Text(edit - 2, 1, 6), want.magnitude) << screen.All();
    EXPECT_EQ(screen.Text(edit - 1, 1, 7), want.ra) << screen.All();
    EXPECT_EQ(screen.Text(edit - 1, 30, 7), want.dec) << screen.All();
  }
  // The summary line given, and the site of the bundled catalogue.
  const std::string file = imported.File("OBS.DAT");
  EXPECT_NE(file.find("\r\n\"My observing list\"\r\n"), std::string::npos);
  EXPECT_EQ(file.substr(0, file.find("\r\n")), Bundled().bytes.substr(0, Bundled().bytes.find("\r\n")));
}

TEST(CatalogueTool, OneBadRowWritesNothingAndNamesTheLineUnlessSkipBadIsGiven) {
  const std::string list =
      "name,ra,dec,mag\nVEGA,18:36:56,+38:47:01,0.03\n\nFAULTY,18:00,-95,1\nDENEB,20.69,45.28,1.25\n";
  const auto refused = RunTool("import LIST.csv OUT.DAT", {{"LIST.csv", list}, {"OUT.DAT", "old"}});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.err,
            "LIST.csv:4: declination \"-95\" is outside -90 to 90 degrees\n"
            "LIST.csv:4: refused an object brighter than magnitude 2: FAULTY, magnitude 1\n"
            "korvelin-catalogue: LIST.csv: 1 bad row of 3 rows; nothing written (--skip-bad writes the good rows)\n");
  EXPECT_EQ(refused.File("OUT.DAT"), "old");

  const auto skipped = RunTool("import --skip-bad LIST.csv OUT.DAT", {{"LIST.csv", list}, {"OUT.DAT", "old"}});
  ASSERT_EQ(skipped.exitStatus, 0) << skipped.err;
  EXPECT_NE(skipped.out.find("OUT.DAT: 2 objects written; 1 bad row of 3 rows left out"), std::string::npos)
      << skipped.out;
  const std::string file = skipped.File("OUT.DAT");
  EXPECT_EQ(RecordCountLine(file), "2");
  EXPECT_NE(file.find(",\"VEGA\"\r\n"), std::string::npos);
  EXPECT_NE(file.find(",\"DENEB\"\r\n"), std::string::npos);
}

TEST(CatalogueTool, MoreThanACatalogueHoldsIsRefusedUnlessTheFirstAreAskedFor) {
  std::string list = "name,ra,dec\n";
  for (int k = 1; k <= 5001; ++k) list += "S" + std::to_string(k) + ",1,2\n";
  const auto refused = RunTool("import LIST.csv OUT.DAT", {{"LIST.csv", list}});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find("LIST.csv: 5001 objects, more than the 5000 a catalogue holds; nothing written"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(refused.Has("OUT.DAT"));

  const auto first = RunTool("import LIST.csv OUT.DAT --first 10", {{"LIST.csv", list}});
  ASSERT_EQ(first.exitStatus, 0) << first.err;
  EXPECT_NE(first.out.find("the first 10 of 5001 objects taken"), std::string::npos) << first.out;
  const std::string file = first.File("OUT.DAT");
  EXPECT_EQ(RecordCountLine(file), "10");
  EXPECT_NE(file.find(",\"S10\"\r\n"), std::string::npos);
  EXPECT_EQ(file.find("\"S11\""), std::string::npos);
}

TEST(CatalogueTool, ExitStatusesTellUsageFromDataFromFiles) {
  const struct {
    const char* args;
    int status;
    const char* err;
  } kRuns[] = {
      {"import LIST.csv", 2, "korvelin-catalogue: missing file operand\n"},
      {"import LIST.csv OUT.DAT --first 0", 2, "--first takes a number of objects from 1 to 5000"},
      {"export A.DAT B.csv C", 2, "too many arguments"},
      {"import MISSING.csv OUT.DAT", 3, "korvelin-catalogue: MISSING.csv: no such file\n"},
      {"import LIST.csv OUT.DAT --site-from NOSITE.DAT", 3, "korvelin-catalogue: NOSITE.DAT: no such file\n"},
      {"info SHORT.DAT", 1, "SHORT.DAT: ends before all its fields are read: not a catalogue file\n"},
      {"import LIST.csv DIR", 3, "korvelin-catalogue: DIR: not a file name that can be used"},
      {"import LIST.csv OUT.DAT --first 5 --brightest 5", 2, "--first and --brightest cannot both be given"},
      {"import LIST.csv OUT.DAT --ra-unit minutes", 2, "--ra-unit takes hours or degrees, not 'minutes'"},
      {"import LIST.csv OUT.DAT --columns name,ra", 2, "--columns needs a name, one ra and one dec field"},
      {"import LIST.csv OUT.DAT --columns name,ra,dec,colour", 2, "--columns takes name, ra, dec, mag and skip"},
      {"import LIST.csv OUT.DAT --max-mag bright", 2, "--max-mag takes a magnitude from -30 to 99"},
      {"import LIST.csv OUT.DAT --report LIST.csv", 2, "the report LIST.csv would replace the list"},
  };
  for (const auto& r : kRuns) {
    SCOPED_TRACE(r.args);
    const auto run =
        RunTool(r.args, {{"LIST.csv", "name,ra,dec\nX,1,2\n"}, {"SHORT.DAT", "2000,1,1\r\n"}}, "mkdir DIR");
    EXPECT_EQ(run.exitStatus, r.status) << run.err;
    EXPECT_NE(run.err.find(r.err), std::string::npos) << run.err;
  }
}

// An output file that is the input, by its own name, another spelling of
// it, a symbolic or a hard link, would replace the file being converted: the
// command line is refused and the file stays as it was.
TEST(CatalogueTool, AnOutputThatIsTheInputIsRefusedAndLeavesItAlone) {
  const std::string list = "name,ra,dec\nX,1,2\n";
  const FixtureFile bundled = Bundled();
  const struct {
    const char* args;
    const char* input;
  } kRuns[] = {
      {"import LIST.csv LIST.csv", "LIST.csv"},
      {"import LIST.csv ./LIST.csv", "LIST.csv"},
      {"import LIST.csv SYMLINK.csv", "LIST.csv"},
      {"import LIST.csv HARDLINK.csv --site-from ASTRO.DAT", "LIST.csv"},
      {"export ASTRO.DAT ASTRO.DAT", "ASTRO.DAT"},
  };
  for (const auto& r : kRuns) {
    SCOPED_TRACE(r.args);
    const auto run =
        RunTool(r.args, {{"LIST.csv", list}, bundled}, "ln -s LIST.csv SYMLINK.csv && ln LIST.csv HARDLINK.csv");
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find("are the same file"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.File(r.input) == (std::string(r.input) == "LIST.csv" ? list : bundled.bytes));
  }
}

// The header a site file gives is checked by the program's own start-up
// rules: what would stop korvelin at start, as the default catalogue, is
// refused with the reason and nothing is written; what it starts with is
// taken, however odd. Each verdict is held against a real start of the
// program with the site file, or with the file written, as its ASTRO.DAT.
TEST(CatalogueTool, ASiteHeaderThatTheProgramWouldNotStartWithIsRefused) {
  const std::string bundled = Bundled().bytes;
  auto withZone = [&](const std::string& zone) {
    std::string bytes = bundled;
    return bytes.replace(0, bytes.find(",22,"), "2000,1,1," + zone);
  };
  const struct {
    const char* what;
    std::string site;
    const char* refusal;  // nullptr: taken
  } kSites[] = {
      {"time zone 1E+39 (infinite)", withZone("1E+39"), "sets the time zone INF (hours west of Greenwich"},
      {"time zone -1E+12", withZone("-1E+12"), "sets the time zone -1E+12 (hours west of Greenwich"},
      {"NUL bytes, fewer than a header takes", std::string(4096, '\0'), "ends before all its fields are read"},
      {"time zone 1E+9, far off but computable", withZone("1E+9"), nullptr},
      {"NUL bytes, enough for a header of zeros and blanks", std::string(20000, '\0'), nullptr},
  };
  const std::string start = "clock 2026-03-14 21:07:30\nwait 5\nquit\n";
  for (const auto& c : kSites) {
    SCOPED_TRACE(c.what);
    const auto run = RunTool("import LIST.csv OUT.DAT --site-from SITE.DAT",
                             {{"LIST.csv", "name,ra,dec\nX,1,2\n"}, {"SITE.DAT", c.site}});
    if (c.refusal != nullptr) {
      EXPECT_EQ(run.exitStatus, 1) << run.err;
      EXPECT_NE(run.err.find("korvelin-catalogue: SITE.DAT: "), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
      EXPECT_FALSE(run.Has("OUT.DAT"));
      const auto started = testing::RunScript(start, {{"ASTRO.DAT", c.site}});
      EXPECT_EQ(started.exitStatus, 3) << "the program started with it";
      continue;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto started = testing::RunScript(start, {{"ASTRO.DAT", run.File("OUT.DAT")}});
    EXPECT_EQ(started.exitStatus, 0) << started.err;
  }
}

// What the editor's CHANGE walk shows of the first `count` objects of a
// catalogue file once RECALLed: name, magnitude ("+##.##"), right ascension
// and declination ("+###.##"), each as the screen has it.
struct Shown {
  std::string name, magnitude, ra, dec;
};
std::vector<Shown> ShownAfterRecall(const std::string& catalogueFile, int count) {
  std::string script = "clock 2024-03-15 21:30:00\nkeys {ESC}{ESC}{F3}{F2}OBS.DAT{ENTER}{ESC}{F2}{F5}\nscreen\n";
  for (int k = 2; k <= count; ++k) script += "keys {ENTER}{ENTER}{ENTER}{ENTER}\nscreen\n";
  script += "quit\n";
  const auto run = testing::RunScript(script, {{"OBS.DAT", catalogueFile}});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  std::vector<Shown> shown;
  for (int k = 1; k <= count && run.exitStatus == 0; ++k) {
    const testing::Screen& screen = run.screen(k);
    int edit = 25;
    while (edit > 1 && screen.Row(edit).find_first_not_of(' ') == std::string::npos) --edit;
    if (edit < 4) {
      ADD_FAILURE() << screen.All();
      break;
    }
    std::string name = screen.Text(edit - 3, 1, 31);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    shown.push_back({name, screen.Text(edit - 2, 1, 6), screen.Text(edit - 1, 1, 7), screen.Text(edit - 1, 30, 7)});
  }
  return shown;
}

// Lists as users have them, each imported and RECALLed: every object must be
// where the list puts it, and the tool must have said how it read the list.
TEST(CatalogueTool, EachKindOfListIsRecalledWithEveryObjectWhereTheListPutsIt) {
  const struct {
    const char* label;
    const char* list;
    const char* options;
    const char* said;  // on the terminal
    std::vector<Shown> objects;
  } kLists[] = {
      {"right ascension in degrees under a plain RA, some below 24",
       "Name,RA,Dec,Mag\nM31,10.68,41.27,3.4\nVega,279.23,38.78,0.03\nM42,83.82,-5.39,4\n", "",
       "LIST.csv: column \"RA\": values up to 279.23, read as degrees",
       {{" M31", " +3.40", "  +0.71", " +41.27"},
        {" VEGA", " +0.03", " +18.62", " +38.78"},
        {" M42", " +4.00", "  +5.59", "  -5.39"}}},
      {"degrees as the header says", "id,RA (deg),Dec (deg)\nNear zero,7.5,-12\n", "",
       "LIST.csv: column \"RA (deg)\": read as degrees, as its header says", {{" NEAR ZERO", "+99.00", "  +0.50", " -12.00"}}},
      {"degrees as asked", "name,ra,dec\nX,15,1\n", "--ra-unit degrees", "LIST.csv: column \"ra\": read as degrees, as asked",
       {{" X", "+99.00", "  +1.00", "  +1.00"}}},
      {"a Messier number column", "Messier#,RA,Dec,Mag\n31,00:42:44,+41:16:09,3.4\n45,3h 47.4m,+24\xC2\xB0 07\xE2\x80\xB2,1.6\n",
       "", "columns: name \"Messier#\"",
       {{" M 31", " +3.40", "  +0.71", " +41.27"}, {" M 45", " +1.60", "  +3.79", " +24.12"}}},
      {"a bright-star list, stars without a proper name named by their HR number",
       "HR,Name,RA,Dec,Vmag\n1708,Capella,05:16:41,+45:59:53,0.08\n1713,,05:14:32,-08:12:06,0.12\n", "",
       "name \"Name\" (when empty: \"HR\")",
       {{" CAPELLA", " +0.08", "  +5.28", " +46.00"}, {" HR 1713", " +0.12", "  +5.24", "  -8.20"}}},
      {"no header row", "M42,05:35:17.3,-05:23:28,4\nM45,03:47:24,+24:07:00,1.6\n", "",
       "LIST.csv: fields separated by commas; no header row, columns taken by content: name column 1, right ascension "
       "in hours column 2, declination column 3, magnitude column 4",
       {{" M42", " +4.00", "  +5.59", "  -5.39"}, {" M45", " +1.60", "  +3.79", " +24.12"}}},
      {"no header row, the columns given", "17;5,5;-5,4;Orion Nebula;4\n", "--columns skip,ra,dec,name,mag",
       "columns as given: name column 4", {{" ORION NEBULA", " +4.00", "  +5.50", "  -5.40"}}},
      {"a minute or second of 60", "name,ra,dec\nCarried,05:16:60,+22:59:60\n", "",
       "LIST.csv:2: warning: right ascension \"05:16:60\": 60 seconds carried into the minutes",
       {{" CARRIED", "+99.00", "  +5.28", " +23.00"}}},
      {"fields beyond the header", "name,ra,dec\nLeftover,1.5,2.5,seen 1998,x\n", "",
       "LIST.csv:2: warning: 1 row has more fields than the header's 3",
       {{" LEFTOVER", "+99.00", "  +1.50", "  +2.50"}}},
  };
  for (const auto& l : kLists) {
    SCOPED_TRACE(l.label);
    const auto imported = RunTool(std::string("import LIST.csv OBS.DAT ") + l.options, {{"LIST.csv", l.list}});
    ASSERT_EQ(imported.exitStatus, 0) << imported.err;
    EXPECT_NE((imported.out + imported.err).find(l.said), std::string::npos) << imported.out << imported.err;
    const std::vector<Shown> shown = ShownAfterRecall(imported.File("OBS.DAT"), static_cast<int>(l.objects.size()));
    ASSERT_EQ(shown.size(), l.objects.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
      SCOPED_TRACE(l.objects[k].name);
      EXPECT_EQ(shown[k].name, l.objects[k].name);
      EXPECT_EQ(shown[k].magnitude, l.objects[k].magnitude);
      EXPECT_EQ(shown[k].ra, l.objects[k].ra);
      EXPECT_EQ(shown[k].dec, l.objects[k].dec);
    }
  }
}

// 25 refused rows, the last of them the brightest star of the sky: the
// terminal shows the first 20 and the count, and names the star on a line of
// its own; the report file lists every one.
TEST(CatalogueTool, EveryRefusedRowIsInTheReportAndABrightOneIsNamedOnTheTerminal) {
  std::string list = "name,ra,dec,mag\nGOOD,1,2,3\n";
  for (int k = 1; k <= 24; ++k) list += "FAINT" + std::to_string(k) + ",1,95,9\n";
  list += "Sirius,06:45:09,-95:00:00,-1.46\n";
  const auto run = RunTool("import LIST.csv OUT.DAT --skip-bad --report REPORT.txt", {{"LIST.csv", list}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.err.find("LIST.csv:22: declination \"95\""), std::string::npos) << run.err;  // the 20th
  EXPECT_EQ(run.err.find("LIST.csv:23: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("LIST.csv: 5 more bad rows (all in REPORT.txt)\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("LIST.csv:27: refused an object brighter than magnitude 2: SIRIUS, magnitude -1.46\n"),
            std::string::npos)
      << run.err;
  const std::string report = run.File("REPORT.txt");
  for (int line = 3; line <= 27; ++line)
    EXPECT_NE(report.find("LIST.csv:" + std::to_string(line) + ": declination"), std::string::npos) << line;
  EXPECT_NE(report.find("LIST.csv: 26 rows, 25 refused, 0 warnings\n"), std::string::npos) << report;
  EXPECT_NE(run.out.find("OUT.DAT: 1 object written; 25 bad rows of 26 rows left out"), std::string::npos) << run.out;
}

// A list of 6000 stars, magnitudes 6000/1000 down to 0.001 as the list goes
// on, and one star without a magnitude.
TEST(CatalogueTool, ALongListIsCutToItsBrightestOrToAMagnitude) {
  std::string list = "name,ra,dec,mag\nNOMAG,1,2,\n";
  for (int k = 1; k <= 6000; ++k)
    list += "S" + std::to_string(k) + ",1,2," + std::to_string(6001 - k) + "e-3\n";
  const auto refused = RunTool("import LIST.csv OUT.DAT", {{"LIST.csv", list}});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find("--brightest N the N brightest, --max-mag M those of magnitude M or brighter"),
            std::string::npos)
      << refused.err;

  const auto brightest = RunTool("import LIST.csv OUT.DAT --brightest 5000", {{"LIST.csv", list}});
  ASSERT_EQ(brightest.exitStatus, 0) << brightest.err;
  EXPECT_NE(brightest.out.find("the 5000 brightest of 6001 objects taken"), std::string::npos) << brightest.out;
  std::string file = brightest.File("OUT.DAT");
  EXPECT_EQ(RecordCountLine(file), "5000");
  EXPECT_EQ(file.find("\"S1000\""), std::string::npos);  // magnitude 5.001, the 1001st brightest
  EXPECT_NE(file.find("\"S1001\""), std::string::npos);
  EXPECT_EQ(file.find("\"NOMAG\""), std::string::npos);

  const auto faint = RunTool("import LIST.csv OUT.DAT --max-mag 1", {{"LIST.csv", list}});
  ASSERT_EQ(faint.exitStatus, 0) << faint.err;
  EXPECT_NE(faint.out.find("OUT.DAT: 1000 objects written; 5001 fainter than magnitude 1 or without one left out"),
            std::string::npos)
      << faint.out;
  file = faint.File("OUT.DAT");
  EXPECT_EQ(RecordCountLine(file), "1000");
  EXPECT_NE(file.find(",\"S5001\"\r\n"), std::string::npos);  // magnitude 1
  EXPECT_EQ(file.find("\"S5000\""), std::string::npos);
}

}  // namespace
}  // namespace korvelin

namespace korvelin {
namespace {

FixtureFile BundledIndex() {
  return {"NAMES.DAT", ReadBytes(std::filesystem::path(KORVELIN_TEST_DATA_DIR) / "../data/NAMES.DAT")};
}

// Every object of the bundled catalogue is in the index at the very place
// and magnitude the catalogue gives it, so its observing list imports back
// to the same bytes: names, places and magnitudes alike.
TEST(CatalogueTool, TheBundledCatalogueAsAnObservingListImportsBackToTheSameObjects) {
  const FixtureFile bundled = Bundled();
  const auto exported = RunTool("export ASTRO.DAT LIST.txt --format skylist", {bundled, BundledIndex()});
  ASSERT_EQ(exported.exitStatus, 0) << exported.err;
  EXPECT_NE(exported.out.find("1740 objects written as an observing list; 1740 with the catalogue numbers"),
            std::string::npos)
      << exported.out;
  const std::string list = exported.File("LIST.txt");
  EXPECT_NE(list.find("\tCommonName=M31 ANDROMEDA GALAXY\n\tCatalogNumber=M 31\n\tCatalogNumber=NGC 224\n"),
            std::string::npos);
  // Any file name: the list is told by its first line.
  const auto imported = RunTool("import LIST.txt NEW.DAT", {bundled, BundledIndex(), {"LIST.txt", list}});
  ASSERT_EQ(imported.exitStatus, 0) << imported.err;
  EXPECT_NE(imported.out.find("1740 of 1740 names resolved through the name index NAMES.DAT"), std::string::npos)
      << imported.out;
  EXPECT_TRUE(imported.File("NEW.DAT") == bundled.bytes) << "the imported catalogue differs from the bundled one";
}

// A list of names and an observing list, each imported and RECALLed: every
// object where the index puts it, under the list's own name; an unresolved
// name is a refused row of its line.
TEST(CatalogueTool, NamedListsAreRecalledWithEveryObjectWhereTheIndexPutsIt) {
  const std::vector<Shown> kObjects = {
      {" M 31", " +4.36", "  +0.71", " +41.27"},
      {" NGC0224", " +4.36", "  +0.71", " +41.27"},
      {" HR 1713", " +0.12", "  +5.24", "  -8.20"},
      {" ALPHA ORI", " +0.50", "  +5.92", "  +7.41"},
      {" 58 ORI", " +0.50", "  +5.92", "  +7.41"},
  };
  const struct {
    const char* label;
    const char* file;
    const char* list;
  } kLists[] = {
      {"names alone", "NAMES.txt", "M 31\nNGC0224\nHR 1713\nC 14\nAlpha Ori\n58 Ori\n"},
      {"an observing list", "OBS.skylist",
       "SkySafariObservingListVersion=3.0\n"
       "SkyObject=BeginObject\n\tCommonName=M 31\n\tCatalogNumber=M 31\nEndObject=SkyObject\n"
       "SkyObject=BeginObject\n\tCatalogNumber=NGC0224\nEndObject=SkyObject\n"
       "SkyObject=BeginObject\n\tCatalogNumber=HR 1713\nEndObject=SkyObject\n"
       "SkyObject=BeginObject\n\tCatalogNumber=C 14\nEndObject=SkyObject\n"
       "SkyObject=BeginObject\n\tCatalogNumber=Alpha Ori\nEndObject=SkyObject\n"
       "SkyObject=BeginObject\n\tCatalogNumber=HR 2061\n\tCommonName=58 Ori\nEndObject=SkyObject\n"},
  };
  for (const auto& l : kLists) {
    SCOPED_TRACE(l.label);
    const auto imported = RunTool(std::string("import ") + l.file + " OBS.DAT --skip-bad --report REPORT.txt",
                                  {{l.file, l.list}, BundledIndex()});
    ASSERT_EQ(imported.exitStatus, 0) << imported.err;
    EXPECT_NE(imported.out.find("5 of 6 names resolved through the name index NAMES.DAT"), std::string::npos)
        << imported.out;
    const int refusedLine = std::string(l.file) == "NAMES.txt" ? 4 : 12;
    EXPECT_NE(imported.File("REPORT.txt").find(std::string(l.file) + ":" + std::to_string(refusedLine) + ": "),
              std::string::npos)
        << imported.File("REPORT.txt");
    EXPECT_NE(imported.err.find("Caldwell"), std::string::npos) << imported.err;
    const std::vector<Shown> shown = ShownAfterRecall(imported.File("OBS.DAT"), static_cast<int>(kObjects.size()));
    ASSERT_EQ(shown.size(), kObjects.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
      SCOPED_TRACE(kObjects[k].name);
      EXPECT_EQ(shown[k].name, kObjects[k].name);
      EXPECT_EQ(shown[k].magnitude, kObjects[k].magnitude);
      EXPECT_EQ(shown[k].ra, kObjects[k].ra);
      EXPECT_EQ(shown[k].dec, kObjects[k].dec);
    }
  }
}

}  // namespace
}  // namespace korvelin
