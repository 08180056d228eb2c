// The filer end to end: the real program on the scripted runner, real files
// in a fresh directory, exact screen texts and file bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/CatalogueFixture.h"
#include "../support/ScriptRun.h"

namespace korvelin {
namespace {

using korvelin::testing::CatalogueFixture;
using korvelin::testing::FixtureFile;
using korvelin::testing::RunScript;

// A default catalogue written the way SAVE writes it. Its date and time are
// those of the scripted clock and its summary line is the one start-up builds
// from them, so a SAVE right after start-up must give back exactly these bytes.
// Start-up sets the scales of its own first view, so those are what a SAVE
// right after start-up writes.
const CatalogueFixture kCanonicalFile{
    .scales = "3.999999910593033E-2,7.375000417232513E-2",
    .summary = " 3 - 15 - 2024     21 :  30     10\xF8  45'      52\xF8  30'",
    .objects = {"5.583333492279053,-5.386666774749756,4,\"M42\"", "6.75,-16.70000076293945,-1.5,\"SIRIUS\"",
                ".7123000025749207,41.26874923706055,3.400000095367432,\"M31, ANDROMEDA\""}};
const std::string kCanonical = kCanonicalFile.Text();
const std::string kObjectLines = kCanonicalFile.ObjectLines();
const char* kClock = "clock 2024-03-15 21:30:00\n";
// Start-up appends the computed bodies and converts the catalogue; its last
// body is the Sun, whose place (for the scripted clock) stays in the
// single-object fields of the observer line.
const std::string kStartUpObserver = "2024,3,15,-1,21,30,10,45,0,52,30,0,23,44,24,-1,-41,-16";
// kCanonical as a SAVE writes it once the default catalogue is recalled
// after start-up: the file's objects and header, the running observer line.
const std::string kRecalledCanonical = [] {
  CatalogueFixture file = kCanonicalFile;
  file.observer = kStartUpObserver;
  return file.Text();
}();
// RECALL of the default catalogue, dropping the bodies start-up appended.
const char* kRecallDefault = "keys {F2}ASTRO.DAT{ENTER}\n";

// A catalogue of `n` records with another observer line and summary.
CatalogueFixture Other(int n, const std::string& summary = "OTHER") {
  CatalogueFixture file{.observer = "1990,7,4,5,3,15,75,0,0,40,0,0,1,2,3,4,5,6", .summary = summary};
  for (int k = 1; k <= n; ++k) file.objects.push_back("1,2,3,\"X" + std::to_string(k) + "\"");
  return file;
}
std::string OtherFile(int n, const std::string& summary = "OTHER") { return Other(n, summary).Text(); }

// From start-up (PLOTTER menu) into the filer.
const char* kToFiler = "keys {ESC}{ESC}{F3}\n";

TEST(FilerScript, SaveAfterStartUpRecallAndSaveAgainAreByteIdentical) {
  const auto run = RunScript(std::string(kClock) + kToFiler + kRecallDefault +
                                 "keys {F3}A.DAT{ENTER}\n"
                                 "keys {F2}A.DAT{ENTER}\n"
                                 "keys {F3}B.DAT{ENTER}\n"
                                 "screen\nkeys {ESC}\nscreen\nquit\n",
                             {{"ASTRO.DAT", kCanonical}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.File("A.DAT"), kRecalledCanonical);
  EXPECT_EQ(run.File("B.DAT"), kRecalledCanonical);
  // Back on the filer with the arrow on SAVE; RETURN gives the main menu
  // with the arrow on FILE.
  const std::string arrow = "\u2192";
  EXPECT_EQ(run.screen(1).Text(11, 32, 1), arrow) << run.screen(1).All();
  EXPECT_EQ(run.screen(1).Text(11, 35, 12), "S A V E [F3]");
  EXPECT_EQ(run.screen(2).Text(10, 32, 1), arrow) << run.screen(2).All();
}

TEST(FilerScript, RecallShowsTheCurrentNameAndKeepsTheObserverSettings) {
  const auto run = RunScript(std::string(kClock) + kToFiler +
                                 "keys {F2}\nscreen\nkeys OTHER.DAT{ENTER}\n"
                                 "keys {F3}C.DAT{ENTER}{ESC}\nquit\n",
                             {{"ASTRO.DAT", kCanonical}, {"OTHER.DAT", OtherFile(2)}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(1, 1, 10), "FILENAME: ") << run.screen(1).All();
  EXPECT_EQ(run.screen(1).Text(1, 51, 10), "ASTRO.DAT ");
  // Observer line from the running program, plot settings, count, summary
  // and records from the file just read.
  CatalogueFixture expected = Other(2);
  expected.observer = kStartUpObserver;
  EXPECT_EQ(run.File("C.DAT"), expected.Text());
}

TEST(FilerScript, MergeThenRecallAppendsAfterTheHeldObjects) {
  const auto run = RunScript(std::string(kClock) + kToFiler + kRecallDefault +
                                 "keys {F6}{F2}OTHER.DAT{ENTER}{F2}{ENTER}\n"
                                 "keys {F3}M.DAT{ENTER}{ESC}\nquit\n",
                             {{"ASTRO.DAT", kCanonical}, {"OTHER.DAT", OtherFile(2)}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::string saved = run.File("M.DAT");
  const std::string objects = kObjectLines + "1,2,3,\"X1\"\r\n1,2,3,\"X2\"\r\n";
  ASSERT_GE(saved.size(), objects.size());
  EXPECT_EQ(saved.substr(saved.size() - objects.size()), objects);
  EXPECT_NE(saved.find("\r\n5\r\n\"OTHER\"\r\n"), std::string::npos) << saved;
}

TEST(FilerScript, SaveOfQSavesNothingAndRecallOffersQ) {
  const auto run = RunScript(std::string(kClock) + kToFiler +
                                 "keys {F3}q{ENTER}{F2}\nscreen\nkeys {ENTER}{ESC}\nquit\n",
                             {{"ASTRO.DAT", kCanonical}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(1, 51, 2), "q ") << run.screen(1).All();
  EXPECT_FALSE(std::filesystem::exists(run.dir / "q"));
}

TEST(FilerScript, TooManyRecordsIsReportedAndTheMainMenuReturns) {
  const auto run = RunScript(std::string(kClock) + kToFiler +
                                 "keys {F2}BIG.DAT{ENTER}\nuntil T O O    M A N Y 10\nscreen\n"
                                 "until ERROR 10\nscreen\nquit\n",
                             {{"ASTRO.DAT", kCanonical}, {"BIG.DAT", OtherFile(5002)}});
  ASSERT_EQ(run.exitStatus, 0) << run.err << run.out;
  EXPECT_EQ(run.screen(1).Text(8, 21, 31), "T O O    M A N Y    P O I N T S") << run.screen(1).All();
  EXPECT_EQ(run.screen(2).Text(2, 8, 3), "  9") << run.screen(2).All();
}

TEST(FilerScript, TruncatedFileIsReportedAsInputPastEnd) {
  const std::string whole = OtherFile(3);
  const auto run = RunScript(std::string(kClock) + kToFiler +
                                 "keys {F2}CUT.DAT{ENTER}\nuntil ERROR 10\nscreen\nquit\n",
                             {{"ASTRO.DAT", kCanonical}, {"CUT.DAT", whole.substr(0, whole.size() - 8)}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(2, 8, 3), " 62") << run.screen(1).All();
}

std::string AfterLine1(const std::string& file) { return file.substr(file.find("\r\n") + 2); }

// Start-up finds ASTRO.DAT in the data folder when the current directory has
// none, and so does RECALL of that name; SAVE under it writes the current
// directory and leaves the bundled file alone.
TEST(FilerScript, RecallOfABareNameFindsTheDataFolderAsStartUpDoes) {
  const std::filesystem::path bundledPath =
      std::filesystem::path(KORVELIN_TEST_DATA_DIR) / ".." / "data" / "ASTRO.DAT";
  const std::string bundled = testing::ReadBytes(bundledPath);
  const auto run = RunScript(std::string(kClock) + kToFiler +
                                 "keys {F2}ASTRO.DAT{ENTER}{F3}OUT.DAT{ENTER}\n"
                                 "screen\n"
                                 "keys {F6}{F2}{ENTER}{F3}ASTRO.DAT{ENTER}{ESC}\nquit\n",
                             {});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(2, 32, 17), "F   I   L   E   R") << run.screen(1).All();
  // The recalled catalogue is the bundled one: its plot settings, count,
  // summary and every object (the observer line is the running one).
  EXPECT_EQ(AfterLine1(run.File("OUT.DAT")), AfterLine1(bundled));
  // MERGE and RECALL of the same bare name append a second copy, and the
  // SAVE under that name lands in the current directory.
  const std::string saved = run.File("ASTRO.DAT");
  EXPECT_NE(saved.find("\r\n3480\r\n"), std::string::npos);
  EXPECT_EQ(testing::ReadBytes(bundledPath), bundled);
}

// Start-up's block of computed bodies stays in the catalogue when MERGE puts
// a RECALL after it, so the real-time mode must go on moving it. Reference:
// the same first step taken at once after start-up.
TEST(FilerScript, AfterMergeAndRecallTheKeptBodiesMoveWithTheClock) {
  // One real-time step in the plot window (T, then V stops the mode).
  const std::string step = "keys {F4}{F3}tv{ESC}{ESC}{F3}\n";
  const auto reference = RunScript(std::string(kClock) + "keys tv{ESC}{ESC}{F3}{F3}REF.DAT{ENTER}{ESC}\nquit\n",
                                   {{"ASTRO.DAT", kCanonical}});
  const auto merged = RunScript(std::string(kClock) + kToFiler +
                                    "keys {F6}{F2}OTHER.DAT{ENTER}{F3}BEFORE.DAT{ENTER}{ESC}\n" + step +
                                    "keys {F3}AFTER.DAT{ENTER}{ESC}\nquit\n",
                                {{"ASTRO.DAT", kCanonical}, {"OTHER.DAT", OtherFile(2)}});
  ASSERT_EQ(reference.exitStatus, 0) << reference.err;
  ASSERT_EQ(merged.exitStatus, 0) << merged.err;
  // Lines 15-24: the three objects' lines follow the header, then the ten bodies.
  auto bodies = [](const std::string& file) {
    std::size_t from = 0;
    for (int line = 1; line < 15; ++line) from = file.find("\r\n", from) + 2;
    std::size_t to = from;
    for (int line = 0; line < 10; ++line) to = file.find("\r\n", to) + 2;
    return file.substr(from, to - from);
  };
  const std::string after = bodies(merged.File("AFTER.DAT"));
  EXPECT_NE(after.find("MOON"), std::string::npos) << after;
  EXPECT_NE(after, bodies(merged.File("BEFORE.DAT")));
  EXPECT_EQ(after, bodies(reference.File("REF.DAT")));
  // The recalled objects follow the bodies.
  const std::string saved = merged.File("AFTER.DAT");
  EXPECT_NE(saved.find("\r\n15\r\n"), std::string::npos);
  EXPECT_NE(saved.find(",\"X1\"\r\n"), std::string::npos);
  EXPECT_EQ(saved.substr(saved.size() - 7), ",\"X2\"\r\n");
}

TEST(FilerScript, DirListsTheDirectoryAndWaitsForAKey) {
  const auto run = RunScript(std::string(kClock) + kToFiler + "keys {F4}\nscreen\nkeys x\nscreen\nkeys {ESC}\nquit\n",
                             {{"ASTRO.DAT", kCanonical}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(23, 34, 13), "PRESS ANY KEY") << run.screen(1).All();
  EXPECT_NE(run.screen(1).All().find("ASTRO.DAT"), std::string::npos);
  EXPECT_NE(run.screen(1).All().find(" Bytes free"), std::string::npos);
  EXPECT_EQ(run.screen(2).Text(2, 32, 17), "F   I   L   E   R") << run.screen(2).All();
}

}  // namespace
}  // namespace korvelin
