#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/Error.h"
#include "platform/Os.h"

namespace korvelin::platform {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

int CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KorvelinError& e) {
    return e.code();
  }
  return 0;
}

class OsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("korvelin-os-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    ::unsetenv("KORVELIN_PRINTER");
    fs::remove_all(dir);
  }
  int EntriesIn(const fs::path& p) {
    return static_cast<int>(std::distance(fs::directory_iterator(p), fs::directory_iterator()));
  }
  fs::path dir;
  PosixOs os;
};

// Fails every write as a full disk would, after the temporary file exists.
class FullDiskOs : public PosixOs {
 protected:
  int WriteAll(int, std::string_view) override { return ENOSPC; }
};

TEST(ErrorCodeForErrno, MapsEachErrnoToTheProgramsCode) {
  constexpr std::array<std::pair<int, int>, 17> kCases{{
      {ENOENT, 53}, {ENOTDIR, 53}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70}, {ENOSPC, 61},
      {EDQUOT, 61}, {EISDIR, 64}, {ENAMETOOLONG, 64}, {EINVAL, 64}, {EIO, 57}, {EMFILE, 67},
      {ENFILE, 67}, {ENXIO, 71}, {ENODEV, 71}, {EBUSY, 71}, {ECONNRESET, 57},
  }};
  for (auto [err, expected] : kCases) EXPECT_EQ(ErrorCodeForErrno(err), expected) << err;
}

TEST_F(OsTest, ReplaceFileSwapsInTheNewBytesAndKeepsThePermissions) {
  const fs::path file = dir / "CAT.DAT";
  Spit(file, "old contents");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  os.ReplaceFile(file.string(), std::string("new\r\n\x1a", 6));
  EXPECT_EQ(Slurp(file), std::string("new\r\n\x1a", 6));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntriesIn(dir), 1);  // no temporary file left behind

  os.ReplaceFile((dir / "NEW.DAT").string(), "");
  EXPECT_TRUE(fs::exists(dir / "NEW.DAT"));
}

TEST_F(OsTest, AFailedReplaceLeavesTheOldFileByteIdenticalAndNoTemporary) {
  const fs::path file = dir / "CAT.DAT";
  const std::string old = "header\r\n\"obj\",1,2\r\n";
  Spit(file, old);
  FullDiskOs full;
  EXPECT_EQ(CodeOf([&] { full.ReplaceFile(file.string(), "replacement"); }), code::kDiskFull);
  EXPECT_EQ(Slurp(file), old);
  EXPECT_EQ(EntriesIn(dir), 1);
}

TEST_F(OsTest, BadTargetsGiveTheirCodes) {
  Spit(dir / "plain", "x");
  EXPECT_EQ(CodeOf([&] { os.ReplaceFile("", "x"); }), code::kBadFileName);
  EXPECT_EQ(CodeOf([&] { os.ReplaceFile(dir.string(), "x"); }), code::kBadFileName);
  EXPECT_EQ(CodeOf([&] { os.ReplaceFile((dir / "nowhere" / "F.DAT").string(), "x"); }),
            code::kFileNotFound);
  EXPECT_EQ(CodeOf([&] { os.ReadFile(""); }), code::kBadFileName);
  EXPECT_EQ(CodeOf([&] { os.ReadFile(dir.string()); }), code::kBadFileName);
  EXPECT_EQ(CodeOf([&] { os.ReadFile((dir / "missing").string()); }), code::kFileNotFound);
  EXPECT_EQ(CodeOf([&] { os.ReadFile((dir / "plain" / "under").string()); }), code::kFileNotFound);
  EXPECT_EQ(os.ReadFile((dir / "plain").string()), "x");
}

TEST_F(OsTest, PrinterAppendsToAFileOrPipesToACommand) {
  const fs::path paper = dir / "paper.prn";
  ::setenv("KORVELIN_PRINTER", paper.c_str(), 1);
  os.PrinterWrite(std::string("\x1b" "E\x00" "bold", 7));
  os.PrinterWrite("\r\n");
  EXPECT_EQ(Slurp(paper), std::string("\x1b" "E\x00" "bold\r\n", 9));

  const fs::path piped = dir / "piped.prn";
  ::setenv("KORVELIN_PRINTER", ("|cat > '" + piped.string() + "'").c_str(), 1);
  os.PrinterWrite("via a pipe\r\n");
  EXPECT_EQ(Slurp(piped), "via a pipe\r\n");

  // A command that never reads its input must not kill the program.
  ::setenv("KORVELIN_PRINTER", "|exit 0", 1);
  EXPECT_EQ(CodeOf([&] { os.PrinterWrite(std::string(1 << 20, 'x')); }), code::kDeviceIoError);
  ::setenv("KORVELIN_PRINTER", dir.c_str(), 1);
  EXPECT_EQ(CodeOf([&] { os.PrinterWrite("x"); }), code::kDeviceUnavailable);
}

// Everything between the begin and the end of a job reaches one run of the
// command; how the command ends is the job's outcome.
TEST_F(OsTest, APrinterJobStartsItsCommandOnce) {
  const fs::path starts = dir / "starts", got = dir / "got";
  ::setenv("KORVELIN_PRINTER",
           ("|echo start >> '" + starts.string() + "'; cat >> '" + got.string() + "'").c_str(), 1);
  os.BeginPrinterJob();
  for (int i = 0; i < 3; ++i) os.PrinterWrite(std::string(40000, static_cast<char>('a' + i)));
  os.EndPrinterJob();
  EXPECT_EQ(Slurp(starts), "start\n");
  EXPECT_EQ(Slurp(got), std::string(40000, 'a') + std::string(40000, 'b') + std::string(40000, 'c'));

  struct Case {
    const char* command;
    std::size_t bytes;
    int code;
  };
  const Case cases[] = {
      {"|cat > /dev/null; exit 3", 10, code::kDeviceFault},
      {"|kill -9 $$", 10, code::kDeviceFault},
      {"|no-such-printer-command 2> /dev/null", 10, code::kDeviceUnavailable},
      // Reads nothing: the pipe fills, and after the time-out it is killed.
      {"|sleep 1000", std::size_t{1} << 20, code::kDeviceTimeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ::setenv("KORVELIN_PRINTER", c.command, 1);
    EXPECT_EQ(CodeOf([&] {
                os.BeginPrinterJob();
                os.PrinterWrite(std::string(c.bytes, 'x'));
                os.EndPrinterJob();
              }),
              c.code);
  }
}

TEST_F(OsTest, ListingAndDataFilesLookInTheCurrentDirectoryFirst) {
  const fs::path before = fs::current_path();
  Spit(dir / "b.txt", "1");
  Spit(dir / "a.txt", "1");
  Spit(dir / "ASTRO.DAT", "here");
  fs::current_path(dir);
  const Os::Listing listing = os.ListDirectory();
  const std::string found = os.FindDataFile("ASTRO.DAT");
  const std::string missing = os.FindDataFile("NO-SUCH-FILE.DOC");
  fs::current_path(before);
  EXPECT_EQ(listing.names, (std::vector<std::string>{"ASTRO.DAT", "a.txt", "b.txt"}));
  EXPECT_GT(listing.freeBytes, 0u);
  EXPECT_EQ(found, "ASTRO.DAT");
  EXPECT_EQ(missing, "NO-SUCH-FILE.DOC");
}

}  // namespace
}  // namespace korvelin::platform
