// The PRINT dialogue end to end: the real program on the scripted runner,
// with the printer bytes compared exactly as they reach the printer file.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/ScriptRun.h"
#include "PrintingFixtures.h"

namespace korvelin {
namespace {

using testing::RunScript;
using testing::ScriptResult;
using namespace printing_fixtures;

// What the printer receives before the first object line, the title line
// checked apart (it holds the time of printing).
struct ListingStart {
  std::string beforeTitle, title, afterTitle;
};
ListingStart SplitListing(const std::string& printed) {
  const std::string lead = "\x1b" "2\r\n\x1b-\x01\r\n";
  const auto titleEnd = printed.find(kCrLf, lead.size());
  if (printed.compare(0, lead.size(), lead) != 0 || titleEnd == std::string::npos) return {printed, "", ""};
  return {lead, printed.substr(lead.size(), titleEnd - lead.size()), printed.substr(titleEnd + 2)};
}

std::string AfterTitle(const std::string& summary) {
  return std::string("\x1b-\0\r\n\x1b" "D\x05\x23\x2d\x37\0\r\n\x0f\r\n", 17) + summary + kCrLf + kCrLf + kHeading;
}

TEST(PrintListingScript, TitleBlockHeadingAndNumberForms) {
  const std::string file = CatalogueFile(
      "LISTING FIXTURE", {"5.58,-1.46,4,\"M42\"", "0,-.5,.5,\"HALF\"", "2.999,359.99,99,\"M31, ANDROMEDA\"",
                          "-0.001,-5.3867,-1.5,\"SMALL\""});
  const ScriptResult run = RunScript(RecallIntoFiler("LIST.DAT") + Print("{ENTER}N{ENTER}N{ENTER}") + "quit\n",
                                     {{"LIST.DAT", file}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const ListingStart start = SplitListing(run.File("PRINTER.OUT"));
  ASSERT_FALSE(start.title.empty()) << start.beforeTitle;
  // ESC SO, the title, two blanks, the time of printing, two blanks, the date.
  const std::string titleLead = "\x1b\x0eKORVELIN   LISTING  21:30:";
  EXPECT_EQ(start.title.substr(0, titleLead.size()), titleLead);
  EXPECT_EQ(start.title.substr(titleLead.size() + 2), "  03-15-2024");
  // Values rounded down from the stored single: 5.58 is stored a little
  // below, -1.46 a little below -1.46; zero and fractions without a "0".
  EXPECT_EQ(start.afterTitle, AfterTitle("LISTING FIXTURE") +
                                  "\tM42\t 5.57 \t-1.47 \t 4 \r\n"
                                  "\tHALF\t 0 \t-.5 \t .5 \r\n"
                                  "\tM31, ANDROMEDA\t 2.99 \t 359.98 \t 99 \r\n"
                                  "\tSMALL\t-.01 \t-5.39 \t-1.5 \r\n" +
                                  kFormFeed);
}

TEST(PrintListingScript, ScreenWhilePrintingAndOnlyNoStops) {
  const std::string file = CatalogueFile("S", {"1,2,3,\"A\"", "1,2,3,\"B\""});
  const ScriptResult run = RunScript(RecallIntoFiler("LIST.DAT") + "keys {F5}\nscreen\nkeys n{ENTER}\n"
                                         "until P R I N T [F5] 10\n" + "keys {F5}{ENTER}\nscreen\nkeys {ENTER}\n"
                                         "screen\nkeys {ENTER}\nscreen\nraw printing.raw\nuntil P R I N T [F5] 60\nquit\n",
                                     {{"LIST.DAT", file}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(1, 1, 24), "ARE YOU SURE (Y/N)      ") << run.screen(1).All();
  EXPECT_EQ(run.screen(2).Text(2, 1, 24), "CELESTIAL MAP (Y/N)     ") << run.screen(2).All();
  EXPECT_EQ(run.screen(3).Text(3, 1, 24), "WINDOW DATA ONLY (Y/N)  ") << run.screen(3).All();
  const auto& printing = run.screen(4);
  EXPECT_EQ(printing.Text(3, 36, 9), " WORKING ") << printing.All();
  EXPECT_EQ(printing.Text(23, 16, 49), " P R E S S   Q   T O   Q U I T   P R I N T I N G ");
  // The title logo's white frame and the box around WORKING in the axis colour.
  const std::string pixels = run.File("printing.raw");
  ASSERT_EQ(pixels.size(), 640u * 350u);
  EXPECT_EQ(pixels[0], 15);
  EXPECT_EQ(pixels[28 * 640 + 270], 11);
  EXPECT_EQ(pixels[41 * 640 + 362], 11);
  // "n" printed nothing; Enter alone went on and listed both objects.
  const std::string printed = run.File("PRINTER.OUT");
  EXPECT_EQ(printed.substr(0, 3), "\x1b" "2\r");
  const std::string rows = kHeading + "\tA\t 1 \t 2 \t 3 \r\n\tB\t 1 \t 2 \t 3 \r\n" + kFormFeed;
  ASSERT_GE(printed.size(), rows.size());
  EXPECT_EQ(printed.substr(printed.size() - rows.size()), rows);
}

// 120 objects: 50 lines on the first page, then 49 (the first page also
// holds the title block), then the remaining 21.
TEST(PrintListingScript, PagesOfFiftyThenFortyNineLines) {
  std::vector<std::string> records;
  std::string rows;
  for (int k = 1; k <= 120; ++k) {
    records.push_back("1,2,3,\"N" + std::to_string(k) + "\"");
    rows += "\tN" + std::to_string(k) + "\t 1 \t 2 \t 3 \r\n";
    if (k == 50 || k == 99) rows += kFormFeed + kHeading;
  }
  const ScriptResult run = RunScript(RecallIntoFiler("MANY.DAT") + Print("y{ENTER}{ENTER}{ENTER}") + "quit\n",
                                     {{"MANY.DAT", CatalogueFile("MANY", records)}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(SplitListing(run.File("PRINTER.OUT")).afterTitle, AfterTitle("MANY") + rows + kFormFeed);
}

// q while the rows go out: the line in progress is finished, then CAN and the
// page eject; everything before is a whole prefix of the full listing.
TEST(PrintListingScript, QuitWhilePrintingCancelsAndEjects) {
  std::vector<std::string> records;
  std::string rows;
  for (int k = 1; k <= 200; ++k) {
    records.push_back("1,2,3,\"N" + std::to_string(k) + "\"");
    rows += "\tN" + std::to_string(k) + "\t 1 \t 2 \t 3 \r\n";
    if (k % 49 == 1 && k > 1) rows += kFormFeed + kHeading;
  }
  for (const bool upper : {false, true}) {
    const ScriptResult run =
        RunScript(RecallIntoFiler("MANY.DAT") + "keys {F5}{ENTER}{ENTER}{ENTER}\nwait 1\nkeys " +
                      (upper ? "Q" : "q") + "\nuntil P R I N T [F5] 60\nquit\n",
                  {{"MANY.DAT", CatalogueFile("MANY", records)}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string after = SplitListing(run.File("PRINTER.OUT")).afterTitle;
    const std::string start = AfterTitle("MANY");
    const std::string end = "\x18\r\n" + kFormFeed;
    ASSERT_GT(after.size(), start.size() + end.size()) << after;
    ASSERT_EQ(after.substr(after.size() - end.size()), end) << after;
    const std::string printedRows = after.substr(start.size(), after.size() - start.size() - end.size());
    EXPECT_FALSE(printedRows.empty());
    EXPECT_LT(printedRows.size(), rows.size() / 2) << "q stopped the listing early";
    EXPECT_EQ(rows.substr(0, printedRows.size()), printedRows) << "a whole prefix of the listing";
    EXPECT_EQ(printedRows.substr(printedRows.size() - 2), kCrLf) << "ends after a whole line";
  }
}

}  // namespace
}  // namespace korvelin
