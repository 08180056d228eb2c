// A printout is one printer job: a print command is started once per
// listing or map, receives every byte of it, and is closed when the
// printout ends, whether normally, by q, by an error or by the end of the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ScriptRun.h"
#include "PrintingFixtures.h"

namespace korvelin {
namespace {

using testing::RunScript;
using testing::ScriptResult;
using namespace printing_fixtures;

// A print command that counts its starts and keeps each job in a file of
// its own: job1.prn, job2.prn, ...
const testing::FixtureFile kCounter{"count.sh",
                                    "echo start >> starts\n"
                                    "n=$(wc -l < starts)\n"
                                    "cat > job$n.prn\n"};
const std::string kCountingPrinter = "|sh count.sh";

std::string Starts(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "start\n";
  return s;
}

// The bundled catalogue (no ASTRO.DAT in the run's directory): the whole
// catalogue listed, the plot window's default zoom printed as a map, and a
// listing stopped with q, each its own job with exactly the bytes the
// printer file gets.
TEST(PrinterJobs, EachPrintoutStartsTheCommandOnceWithAllItsBytes) {
  const std::string script = std::string(kClock) +
                             "until [PRESS E TO EXPLAIN] 10\nkeys {RIGHT}\nwait 1\nkeys X\nwait 1\n"
                             "keys {ESC}{ESC}{F3}\nuntil P R I N T [F5] 10\n"
                             "keys {F5}{ENTER}N{ENTER}N{ENTER}\nuntil P R I N T [F5] 900\n"
                             "keys {F5}{ENTER}Y{ENTER}\nuntil P R I N T [F5] 900\n"
                             "keys {F5}{ENTER}N{ENTER}N{ENTER}\nwait 0.5\nkeys q\nuntil P R I N T [F5] 900\n"
                             "quit\n";
  const ScriptResult piped = RunScript(script, {kCounter}, kCountingPrinter);
  ASSERT_EQ(piped.exitStatus, 0) << piped.err;
  const ScriptResult filed = RunScript(script, {});
  ASSERT_EQ(filed.exitStatus, 0) << filed.err;

  EXPECT_EQ(piped.File("starts"), Starts(3));
  const std::string listing = piped.File("job1.prn"), map = piped.File("job2.prn"), quit = piped.File("job3.prn");
  EXPECT_EQ(listing + map + quit, filed.File("PRINTER.OUT"));
  // More than a pipe holds and more than one batch, ending with the page eject.
  EXPECT_GT(listing.size(), std::size_t{50000});
  EXPECT_EQ(listing.substr(listing.size() - kFormFeed.size()), kFormFeed);
  EXPECT_NE(map.find("      \xc8"), std::string::npos) << "the map's border";
  const std::string quitEnd = "\x18\r\n" + kFormFeed;
  ASSERT_GT(quit.size(), quitEnd.size());
  EXPECT_EQ(quit.substr(quit.size() - quitEnd.size()), quitEnd);
  EXPECT_LT(quit.size(), listing.size());
}

// A printout cut short still ends its job: the command gets what was sent
// and its end of input, and is waited for.
TEST(PrinterJobs, APrintoutCutShortClosesItsJob) {
  struct Case {
    const char* what;
    std::string script;
    std::string limits;  // x then y view limits of the catalogue
  };
  const Case cases[] = {
      // equal limits: division by zero after the map's first lines
      {"an error", RecallIntoFiler("MAP.DAT") + "keys {F5}{ENTER}y{ENTER}\nuntil D I V I D E 10\nuntil Q U I T [F9] 30\nquit\n",
       "100,100"},
      // the run ends while the listing prints
      {"the end of the run", RecallIntoFiler("MAP.DAT") + "keys {F5}{ENTER}N{ENTER}N{ENTER}\nwait 0.3\nquit\n", "100,150"},
  };
  std::vector<std::string> records;
  for (int i = 0; i < 200; ++i) records.push_back("120,15,4,\"STAR " + std::to_string(i) + "\"");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = CatalogueFile("CUT", records, c.limits, "0,30");
    const ScriptResult piped = RunScript(c.script, {kCounter, {"MAP.DAT", file}}, kCountingPrinter);
    ASSERT_EQ(piped.exitStatus, 0) << piped.err;
    const ScriptResult filed = RunScript(c.script, {{"MAP.DAT", file}});
    ASSERT_EQ(filed.exitStatus, 0) << filed.err;
    EXPECT_EQ(piped.File("starts"), Starts(1));
    const std::string job = piped.File("job1.prn");
    EXPECT_FALSE(job.empty());
    EXPECT_EQ(job.find('\f'), std::string::npos) << "cut short before the page eject";
    EXPECT_EQ(job, filed.File("PRINTER.OUT"));
  }
}

}  // namespace
}  // namespace korvelin
