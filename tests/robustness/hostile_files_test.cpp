// Hostile catalogue files and a printer that cannot be written, through the
// real runner: each either loads or is reported by the error recovery with
// its code on the main menu; none crashes, hangs or takes memory without
// bound.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/CatalogueFixture.h"
#include "MeasuredRun.h"

namespace korvelin {
namespace {

using testing::FixtureFile;
using testing::MeasuredResult;
using testing::RunScriptMeasured;

const std::string kRecords =
    "5.583333492279053,-5.386666774749756,4,\"M42\"\r\n6.75,-16.70000076293945,-1.5,\"SIRIUS\"\r\n"
    "1,2,3,\"A, B\"\r\n";

// A catalogue whose count line is `count` and whose lines after the header
// are `records`, as they are.
std::string Catalogue(const std::string& count, const std::string& records) {
  return testing::CatalogueFixture{.count = count, .summary = "HOSTILE"}.Text() + records;
}

// Into the filer from start-up and RECALL the file. A file that loads is
// saved again as OUT.DAT, so the test sees what was loaded; a failure is
// waited out until the main menu shows its code. Either way the run ends on
// the main menu's screen.
std::string RecallScript(bool loads, const std::string& name = "HOSTILE.DAT") {
  std::string script =
      "clock 2024-03-15 21:30:00\n"
      "keys {ESC}{ESC}{F3}{F2}" + name + "{ENTER}\n";
  if (loads) script += "until R E C A L L 30\nkeys {F3}OUT.DAT{ENTER}{ESC}\nuntil H O R I Z O N 30\n";
  else script += "until ERROR 30\n";
  return script + "screen\nquit\n";
}

std::string Line(const std::string& file, int n) {  // line n (from 1) without its line end
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = file.find("\r\n", start) + 2;
  return file.substr(start, file.find("\r\n", start) - start);
}

struct Hostile {
  const char* what;
  std::string bytes;
  int code;               // the code the main menu shows, 0 when the file loads
  const char* count;      // line 10 of the file saved after a load
  std::string lastRecord; // the saved file's last object line
};

std::vector<Hostile> HostileFiles() {
  std::string binary = "1,2,3,\"";
  for (int b = 0; b < 256; ++b)
    if (b != 26 && b != '"') binary += static_cast<char>(b);
  binary += "\"\r\n";
  std::string savedBinary = binary.substr(0, binary.size() - 2);
  const std::string plain = Catalogue("1", "");
  std::string withCtrlZ = Catalogue("3", kRecords);
  withCtrlZ.replace(withCtrlZ.find("SIRIUS"), 3, "SI\x1a");
  return {
      // A count far beyond the slots reads the records there are, then runs
      // out of data: the reader never sizes anything by the count.
      {"record count 1E+30", Catalogue("1E+30", kRecords), 62, nullptr, {}},
      {"record count 1E+39 (infinite)", Catalogue("1E+39", kRecords), 62, nullptr, {}},
      {"negative record count", Catalogue("-5", kRecords), 0, "0", {}},
      {"binary bytes in a name", plain + binary, 0, "1", savedBinary},
      {"NaN and 1E+39 numbers", Catalogue("1", "NaN,1E+39,-1E+39,\"X\"\r\n"), 0, "1",
       "0,1E+39,-1E+39,\"X\""},
      {"no line end after the last field", Catalogue("3", kRecords.substr(0, kRecords.size() - 2)),
       0, "3", "1,2,3,\"A, B\""},
      // Byte 26 ends the data, so the records after it are missing.
      {"byte 26 in the middle", withCtrlZ, 62, nullptr, {}},
      {"empty file", "", 62, nullptr, {}},
      // Only blanks come before a number: after a tab the field is no number.
      {"a tab before a number", Catalogue("1", "\t5, 2,3,\"X\"\r\n"), 0, "1", "0,2,3,\"X\""},
      // A name stops after 255 characters and the rest of it is read as the
      // next fields, so the next record is out of step.
      {"a name of 300 characters", Catalogue("2", "1,2,3,\"" + std::string(300, 'N') + "\"\r\n4,5,6,\"Y\"\r\n"), 0,
       "2", "0,4,5,\"6\""},
  };
}

TEST(HostileCatalogue, EachLoadsOrIsReportedWithItsCode) {
  for (const Hostile& h : HostileFiles()) {
    SCOPED_TRACE(h.what);
    const MeasuredResult m =
        RunScriptMeasured(RecallScript(h.code == 0), {{"HOSTILE.DAT", h.bytes}}, "PRINTER.OUT", 60);
    const auto& run = m.run;
    ASSERT_EQ(run.exitStatus, 0) << run.err << run.out;
    const auto& menu = run.screen(static_cast<int>(run.screens.size()));
    ASSERT_EQ(menu.Text(14, 35, 7), "H O R I") << menu.All();
    if (h.code != 0) {
      std::string code = std::to_string(h.code);
      code.insert(0, 3 - code.size(), ' ');
      EXPECT_EQ(menu.Text(2, 2, 5), "ERROR") << menu.All();
      EXPECT_EQ(menu.Text(2, 8, 3), code) << menu.All();
      continue;
    }
    EXPECT_EQ(menu.Text(2, 2, 5), "     ") << menu.All();
    const std::string saved = run.File("OUT.DAT");
    EXPECT_EQ(Line(saved, 10), h.count);
    if (!h.lastRecord.empty()) {
      const std::string last = h.lastRecord + "\r\n";
      ASSERT_GE(saved.size(), last.size());
      EXPECT_EQ(saved.substr(saved.size() - last.size()), last);
    }
  }
}

// Sources that never end or never send: each ends with its code on the main
// menu at once, instead of blocking in open, filling the memory or waiting.
TEST(HostileCatalogue, EndlessAndSilentSourcesEndWithTheirCode) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "korvelin-sources-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path fifo = dir / "FIFO", sparse = dir / "SPARSE.DAT";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(sparse).close();
  fs::resize_file(sparse, std::uintmax_t{100} << 30);
  struct Source {
    std::string path;
    int code;
  };
  const Source sources[] = {
      {"/dev/zero", 9},      // longer than any catalogue
      {"/dev/urandom", 9},
      {sparse.string(), 9},  // 100 GB of nothing
      {fifo.string(), 62},   // no writer: empty
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.path);
    const MeasuredResult m = RunScriptMeasured(RecallScript(false, source.path), {}, "PRINTER.OUT", 30);
    ASSERT_EQ(m.run.exitStatus, 0) << m.run.err << m.run.out;
    const auto& menu = m.run.screen(static_cast<int>(m.run.screens.size()));
    EXPECT_EQ(menu.Text(14, 35, 7), "H O R I") << menu.All();
    std::string code = std::to_string(source.code);
    code.insert(0, 3 - code.size(), ' ');
    EXPECT_EQ(menu.Text(2, 2, 5), "ERROR") << menu.All();
    EXPECT_EQ(menu.Text(2, 8, 3), code) << menu.All();
  }
  fs::remove_all(dir);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr long kCopiesAllowed = 6;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kCopiesAllowed = 6;
#else
constexpr long kCopiesAllowed = 2;
#endif
#else
constexpr long kCopiesAllowed = 2;
#endif

TEST(HostileCatalogue, ATenMegabyteNameLoadsCutToItsSlotWithinBoundedMemory) {
  constexpr std::size_t kNameBytes = std::size_t{10} * 1024 * 1024;
  const MeasuredResult baseline =
      RunScriptMeasured(RecallScript(true), {{"HOSTILE.DAT", Catalogue("1", "1,2,3,\"SHORT\"\r\n")}});
  ASSERT_EQ(baseline.run.exitStatus, 0) << baseline.run.err;
  std::vector<FixtureFile> files{{"HOSTILE.DAT", ""}};
  {
    const std::string name(kNameBytes, 'N');
    files[0].bytes = Catalogue("1", "1,2,3,\"" + name + "\"\r\n");
  }
  const MeasuredResult big = RunScriptMeasured(RecallScript(true), std::move(files));
  ASSERT_EQ(big.run.exitStatus, 0) << big.run.err;
  // The name is the first 255 characters, all a field holds; the rest of
  // the text would be the next fields, and the file declares no more.
  EXPECT_EQ(Line(big.run.File("OUT.DAT"), 12), "1,2,3,\"" + std::string(255, 'N') + "\"");
  // The file is held in memory once while it is read; nothing grows with
  // the name beyond that. Bound: twice the file over the run with a small
  // file. Under AddressSanitizer freed blocks are kept back (in the runner
  // and in this test, whose pages the forked child starts with), so there
  // the bound allows six copies.
  const long fileKilobytes = static_cast<long>(kNameBytes / 1024);
  EXPECT_LE(big.peakKilobytes, baseline.peakKilobytes + kCopiesAllowed * fileKilobytes)
      << "peak " << big.peakKilobytes << " kB, small file " << baseline.peakKilobytes << " kB";
  RecordProperty("peak_kB_10MB_name", std::to_string(big.peakKilobytes));
  RecordProperty("peak_kB_small_file", std::to_string(baseline.peakKilobytes));
}

}  // namespace
}  // namespace korvelin
