#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../support/FakeDevices.h"
#include "platform/Os.h"
#include "text/Error.h"

namespace korvelin::platform {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so a test for an empty file has to check that it exists
// as well.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// before the next step. An existing file is overwritten.
void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

using testing::CodeOf;

class OsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the test name does the
    // same for the tests within one.
    dir = fs::temp_directory_path() / ("korvelin-os-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that was killed may have left a directory of the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // The environment belongs to the whole process, so a printer setting left behind would reach the
  // next test.
  void TearDown() override {
    ::unsetenv("KORVELIN_PRINTER");
    fs::remove_all(dir);
  }
  // Counts hidden names too, so a forgotten temporary file shows up in the number.
  int EntriesIn(const fs::path& p) {
    return static_cast<int>(std::distance(fs::directory_iterator(p), fs::directory_iterator()));
  }
  fs::path dir;
  PosixOs os;
};

// What a non-blocking read of fd gives now.
std::string Drain(int fd) {
  std::string bytes;
  char buf[4096];
  // Stops at 0, when no writer is left, or at -1, when the FIFO is empty for now. The descriptor
  // must be non-blocking, or the last read would wait for as long as a writer stays open.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
  return bytes;
}

// Several errnos share one code: a missing file and a path that leads through a plain file both
// give 53.
TEST(ErrorCodeForErrno, MapsEachErrnoToTheProgramsCode) {
  constexpr std::array<std::pair<int, int>, 18> kCases{{
      {ENOENT, 53}, {ENOTDIR, 53}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70}, {ENOSPC, 61},
      {EDQUOT, 61}, {EISDIR, 64}, {ENAMETOOLONG, 64}, {EINVAL, 64}, {EIO, 57}, {EMFILE, 67},
      {ENFILE, 67}, {ENXIO, 71}, {ENODEV, 71}, {EBUSY, 71}, {ETIMEDOUT, 24}, {ECONNRESET, 57},
  }};
  for (auto [err, expected] : kCases) EXPECT_EQ(ErrorCodeForErrno(err), expected) << err;
}

TEST_F(OsTest, ReplaceFileSwapsInTheNewBytesAndKeepsThePermissions) {
  const fs::path file = dir / "CAT.DAT";
  Spit(file, "old contents");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The contents hold CR LF and the byte 0x1A, which must reach the file untranslated.
  os.ReplaceFile(file.string(), std::string("new\r\n\x1a", 6));
  EXPECT_EQ(Slurp(file), std::string("new\r\n\x1a", 6));
  // A temporary file swapped in under the name brings its own mode with it, so the mode of the old
  // file, 0640 here, has to be carried over.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntriesIn(dir), 1);  // no temporary file left behind

  // Empty contents under a new name must still create the file.
  os.ReplaceFile((dir / "NEW.DAT").string(), "");
  EXPECT_TRUE(fs::exists(dir / "NEW.DAT"));
}

TEST_F(OsTest, AFailedReplaceLeavesTheOldFileByteIdenticalAndNoTemporary) {
  const fs::path file = dir / "CAT.DAT";
  const std::string old = "header\r\n\"obj\",1,2\r\n";
  Spit(file, old);
  // Every write fails as a full disk would, after the temporary file exists.
  testing::FaultyPosixOs full;
  full.keep = 0;
  full.err = ENOSPC;
  // The write fails before the swap, so the file under the real name has not been touched, and the
  // half-made temporary is removed on the way out.
  EXPECT_EQ(CodeOf([&] { full.ReplaceFile(file.string(), "replacement"); }), code::kDiskFull);
  EXPECT_EQ(Slurp(file), old);
  EXPECT_EQ(EntriesIn(dir), 1);
}

TEST_F(OsTest, BadTargetsGiveTheirCodes) {
  Spit(dir / "plain", "x");
  EXPECT_EQ(CodeOf([&] { os.ReplaceFile("", "x"); }), code::kBadFileName);
  EXPECT_EQ(CodeOf([&] { os.ReplaceFile(dir.string(), "x"); }), code::kBadFileName);
  // A missing directory on the way to a new file counts as file not found, even when writing.
  EXPECT_EQ(CodeOf([&] { os.ReplaceFile((dir / "nowhere" / "F.DAT").string(), "x"); }),
            code::kFileNotFound);
  EXPECT_EQ(CodeOf([&] { os.ReadFile("", 100); }), code::kBadFileName);
  EXPECT_EQ(CodeOf([&] { os.ReadFile(dir.string(), 100); }), code::kBadFileName);
  EXPECT_EQ(CodeOf([&] { os.ReadFile((dir / "missing").string(), 100); }), code::kFileNotFound);
  // "plain" is a file, so nothing can lie under it; the system reports ENOTDIR, which has the same
  // code as a missing file.
  EXPECT_EQ(CodeOf([&] { os.ReadFile((dir / "plain" / "under").string(), 100); }), code::kFileNotFound);
  // The second argument is an upper limit: a shorter file gives what it has.
  EXPECT_EQ(os.ReadFile((dir / "plain").string(), 100), "x");
}

// What SAVE finds under the name decides how it writes: only a writable
// regular file or a new name is replaced through a temporary file; anything
// else is written into as an open for output would, or refused.
TEST_F(OsTest, ReplaceFileWritesIntoWhatItMustNotReplaceAndRefusesReadOnlyFiles) {
  const std::string kNew = "new bytes\r\n";
  // 255 bytes is the longest file name on common Linux file systems. A temporary named by adding
  // something to the target's name would be too long here.
  const std::string longName(255, 'L');
  struct Case {
    const char* what;
    std::string name;                    // what SAVE is given, in dir
    std::function<bool()> prepare;       // false: cannot be set up here
    int code;
    std::function<void()> check;         // what must hold afterwards
  };
  // Shared by the lambdas below, which capture it by reference; -1 means that the case has no FIFO
  // open.
  int reader = -1;
  const Case cases[] = {
      {"a link to a file replaces the file and stays a link", "LINK",
       [&] {
         Spit(dir / "REAL.DAT", "old");
         // A relative target counts from the directory of the link, not from the current one.
         // Swapping the new file in under the link's own name would destroy the link and leave
         // REAL.DAT old.
         fs::create_symlink("REAL.DAT", dir / "LINK");
         return true;
       },
       0,
       [&] {
         EXPECT_TRUE(fs::is_symlink(dir / "LINK"));
         EXPECT_EQ(fs::read_symlink(dir / "LINK"), "REAL.DAT");
         EXPECT_EQ(Slurp(dir / "REAL.DAT"), kNew);
       }},
      {"a dangling link creates its target", "LINK",
       [&] {
         fs::create_symlink("MADE.DAT", dir / "LINK");
         return true;
       },
       0,
       [&] {
         EXPECT_TRUE(fs::is_symlink(dir / "LINK"));
         EXPECT_EQ(Slurp(dir / "MADE.DAT"), kNew);
       }},
      {"a FIFO with a reader gets the bytes and stays a FIFO", "FIFO",
       [&] {
         if (::mkfifo((dir / "FIFO").c_str(), 0600) != 0) return false;
         // Non-blocking, because a plain open for reading would wait for a writer. With this end
         // open, the save finds a reader and its bytes stay in the pipe until Drain fetches them.
         reader = ::open((dir / "FIFO").c_str(), O_RDONLY | O_NONBLOCK);
         return reader >= 0;
       },
       0,
       [&] {
         EXPECT_TRUE(fs::is_fifo(dir / "FIFO"));
         EXPECT_EQ(Drain(reader), kNew);
       }},
      {"a link to a FIFO writes into the FIFO", "LINK",
       [&] {
         if (::mkfifo((dir / "FIFO").c_str(), 0600) != 0) return false;
         fs::create_symlink("FIFO", dir / "LINK");
         reader = ::open((dir / "FIFO").c_str(), O_RDONLY | O_NONBLOCK);
         return reader >= 0;
       },
       0,
       [&] {
         EXPECT_TRUE(fs::is_symlink(dir / "LINK"));
         EXPECT_TRUE(fs::is_fifo(dir / "FIFO"));
         EXPECT_EQ(Drain(reader), kNew);
       }},
      // Needs the right to make device nodes (the superuser).
      {"a character device stays a device", "NULL",
       [&] { return ::mknod((dir / "NULL").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, 0,
       [&] { EXPECT_TRUE(fs::is_character_file(dir / "NULL")); }},
      // No write bit at all: read-only also for the superuser.
      {"a read-only file is refused and left as it was", "RO.DAT",
       [&] {
         Spit(dir / "RO.DAT", "old");
         // Swapping in a new file needs write permission on the directory, not on the file, so the
         // system alone would let the replacement through. The refusal has to come from looking at
         // the mode.
         fs::permissions(dir / "RO.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return true;
       },
       code::kPermissionDenied,
       [&] {
         EXPECT_EQ(Slurp(dir / "RO.DAT"), "old");
         EXPECT_EQ(fs::status(dir / "RO.DAT").permissions() & fs::perms::all,
                   fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
      {"a new name of 255 characters", longName, [] { return true; }, 0,
       [&] { EXPECT_EQ(Slurp(dir / longName), kNew); }},
      {"an existing name of 255 characters", longName,
       [&] {
         Spit(dir / longName, "old");
         return true;
       },
       0, [&] { EXPECT_EQ(Slurp(dir / longName), kNew); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases reuse names such as LINK and FIFO, so each one starts in an empty directory.
    fs::remove_all(dir);
    fs::create_directories(dir);
    reader = -1;
    // A case that cannot be set up, such as a device node without the rights for it, is reported
    // and skipped, not failed.
    if (!c.prepare()) {
      std::printf("not set up here: %s\n", c.what);
      continue;
    }
    // Counted after the set-up, so that the files of the case itself are not taken for leftovers.
    const int entries = EntriesIn(dir);
    EXPECT_EQ(CodeOf([&] { os.ReplaceFile((dir / c.name).string(), kNew); }), c.code);
    c.check();
    if (reader >= 0) ::close(reader);
    // Nothing left beside what was there, apart from a created link target.
    EXPECT_LE(EntriesIn(dir), entries + 1);
    // The count above allows one entry more, which could hide a forgotten temporary, so the names
    // are checked as well.
    for (const auto& e : fs::directory_iterator(dir))
      EXPECT_FALSE(IsSaveTemporary(e.path().filename().string())) << e.path();
  }
}

// A writable file in a folder the user may not write into can only be
// written in place. On a full disk that must never cost the old file: new
// bytes that need more room than the disk has are refused with code 61
// before one old byte changes; shorter ones fit in the blocks the old file
// has, and are written over it with its tail cut. The disk is a small tmpfs
// (mounted by the superuser, skipped where that cannot be done); each save
// runs as the unprivileged user nobody, to whom the folder is read-only.
TEST_F(OsTest, InPlaceSavesOnAFullDiskNeverCostTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs the superuser";
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  fs::permissions(dir, fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
  // tmpfs keeps files in pages: 16 of them, and an old file of 10.
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::string options = "size=" + std::to_string(16 * page) + ",mode=0755";
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, options.c_str()) != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: errno " << errno;
  struct Unmount {
    const fs::path& at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  constexpr uid_t kNobody = 65534;
  const fs::path folder = disk / "RO", file = folder / "OUT.DAT", filler = disk / "FILLER";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);

  std::string old(9 * page + page / 2, '\0');
  const std::size_t oldBlocks = 10 * page;
  for (std::size_t k = 0; k < old.size(); ++k) old[k] = static_cast<char>('A' + k % 23);
  struct Case {
    const char* what;
    std::size_t length;  // of the new bytes
    bool full;           // the disk filled up before the save
    int code;
  };
  const Case cases[] = {
      {"longer than the old file on a full disk: refused", 16 * page, true, code::kDiskFull},
      {"one byte past the old file's last page on a full disk: refused", oldBlocks + 1, true, code::kDiskFull},
      {"longer but within the old file's last page on a full disk: written", oldBlocks, true, 0},
      {"shorter on a full disk: written over the old bytes", 3 * page, true, 0},
      {"empty on a full disk", 0, true, 0},
      {"longer with room for it", 12 * page, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(filler);
    Spit(file, old);
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    if (c.full) {
      const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ASSERT_GE(fd, 0);
      const std::string block(4096, 'f');
      while (::write(fd, block.data(), block.size()) > 0) {
      }
      ASSERT_EQ(::write(fd, "f", 1), -1);  // not one byte more
      ::close(fd);
    }
    std::string bytes(c.length, '\0');
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>('a' + k % 19);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
          ::setresuid(kNobody, kNobody, kNobody) != 0)
        ::_exit(100);
      PosixOs asNobody;
      ::_exit(CodeOf([&] { asNobody.ReplaceFile(file.string(), bytes); }));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 100) << "cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    EXPECT_TRUE(Slurp(file) == (c.code == 0 ? bytes : old)) << fs::file_size(file) << " bytes";
    EXPECT_EQ(EntriesIn(folder), 1);
  }
}

TEST_F(OsTest, SilentFifosAndEndlessDevicesNeverHoldUpAReadOrASave) {
  // Waits a tenth of a second, not seconds, for a silent FIFO or device.
  testing::FaultyPosixOs quick;
  quick.deviceWaitMilliseconds = 100;
  const fs::path fifo = dir / "FIFO";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // No writer: empty at once. No reader: a SAVE times out.
  EXPECT_EQ(quick.ReadFile(fifo.string(), 100), "");
  EXPECT_EQ(CodeOf([&] { quick.ReplaceFile(fifo.string(), "x"); }), code::kDeviceTimeout);
  EXPECT_TRUE(fs::is_fifo(fifo));
  {
    // A writer that sends nothing: a time-out, not a hang.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    // On Linux, opening a FIFO for reading and writing succeeds at once without another end. The
    // descriptor counts as a writer, so ReadFile meets silence here and not the end of the data.
    ASSERT_GE(writer, 0);
    EXPECT_EQ(CodeOf([&] { quick.ReadFile(fifo.string(), 100); }), code::kDeviceTimeout);
    // A writer that sends a little and then closes: what it sent.
    ASSERT_EQ(::write(writer, "abc", 3), 3);
    // The delay lets ReadFile open the FIFO while the writer still holds it; once both ends are
    // closed the three bytes are gone. At 30 ms the close comes well before the wait of 100 ms
    // runs out, so the read ends with data and not with a time-out.
    std::thread closer([writer] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ::close(writer);
    });
    EXPECT_EQ(quick.ReadFile(fifo.string(), 100), "abc");
    // A thread that is still joinable when it is destroyed ends the program.
    closer.join();
  }
  // Endless or huge sources give the bytes asked for and no more.
  const fs::path sparse = dir / "SPARSE.DAT";
  Spit(sparse, "");
  // The file claims 100 GiB but takes almost no disk space. A read that made its buffer by the
  // file's size and not by the limit would ask for all of it.
  fs::resize_file(sparse, std::uintmax_t{100} << 30);
  for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), sparse.string()}) {
    EXPECT_EQ(quick.ReadFile(path, 12345).size(), 12345u) << path;
  }
}

// Regular files are read as their fields are taken, never more than asked
// for; FIFOs and devices are left to ReadFile (null), and what cannot be
// opened fails with ReadFile's codes.
TEST_F(OsTest, RegularFilesStreamUpToTheLimitAndOtherFilesAreLeftToReadFile) {
  std::string bytes;
  for (int i = 0; bytes.size() < 3 * FieldReader::kWindowBytes; ++i) bytes += std::to_string(i) + ",\"N" + std::to_string(i) + "\"\r\n";
  const fs::path file = dir / "BIG.DAT";
  Spit(file, bytes);
  auto fields = [](FieldReader& reader) {
    std::string seen;
    while (!reader.AtEnd()) seen += std::to_string(reader.ReadNumberField()) + reader.ReadTextField() + ";";
    return seen;
  };
  for (const std::size_t most : {bytes.size(), bytes.size() - 5, std::size_t{1000}}) {
    bool whole = false;
    const auto stream = os.OpenStream(file.string(), most, whole);
    ASSERT_TRUE(stream) << most;
    EXPECT_EQ(whole, most == bytes.size());
    FieldReader streamed(*stream);
    FieldReader read(std::string_view(bytes).substr(0, most));
    EXPECT_EQ(fields(streamed), fields(read)) << most;
  }
  const fs::path sparse = dir / "SPARSE.DAT";
  Spit(sparse, "");
  fs::resize_file(sparse, std::uintmax_t{100} << 30);
  bool whole = true;
  const auto stream = os.OpenStream(sparse.string(), 12345, whole);
  ASSERT_TRUE(stream);
  EXPECT_FALSE(whole);
  char buffer[20000];
  std::size_t total = 0;
  for (std::size_t n; (n = stream->Read(buffer, sizeof buffer)) > 0;) total += n;
  EXPECT_EQ(total, 12345u);

  const fs::path fifo = dir / "FIFO";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(os.OpenStream(fifo.string(), 100, whole), nullptr);
  EXPECT_EQ(os.OpenStream("/dev/zero", 100, whole), nullptr);
  EXPECT_EQ(CodeOf([&] { os.OpenStream((dir / "MISSING.DAT").string(), 100, whole); }), code::kFileNotFound);
  EXPECT_EQ(CodeOf([&] { os.OpenStream(dir.string(), 100, whole); }), code::kBadFileName);
}

TEST_F(OsTest, AStaleTemporaryIsRemovedByTheNextSaveAndOneInUseIsNot) {
  // The first two names have six characters after the prefix, as a save's temporary has. The other
  // two have seven and none, and must be left alone.
  Spit(dir / ".korvelin-save.AbC123", "killed halfway");
  Spit(dir / ".korvelin-save.InUse1", "still being written");
  Spit(dir / ".korvelin-save.toolong", "not ours");
  Spit(dir / ".korvelin-save.", "not ours");
  // The lock marks the file as in use. An flock lock belongs to the open file, not to the process,
  // so the save meets it even though both run in this process.
  const int busy = ::open((dir / ".korvelin-save.InUse1").c_str(), O_RDONLY);
  const bool locked = busy >= 0 && ::flock(busy, LOCK_EX) == 0;
  os.ReplaceFile((dir / "CAT.DAT").string(), "x");
  // Closing releases the lock. It is done ahead of the assertion, which would leave the test and
  // keep the descriptor open.
  if (busy >= 0) ::close(busy);
  ASSERT_TRUE(locked);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory is listed in no particular order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".korvelin-save.", ".korvelin-save.InUse1",
                                             ".korvelin-save.toolong", "CAT.DAT"}));
}

TEST_F(OsTest, PrinterAppendsToAFileOrPipesToACommand) {
  const fs::path paper = dir / "paper.prn";
  ::setenv("KORVELIN_PRINTER", paper.c_str(), 1);
  // The literal is in pieces because a hex escape takes in every hex digit after it: \x1bE and
  // \x00b would each be read as one longer escape. The length, 7, is given because the zero byte
  // would otherwise end the string.
  os.PrinterWrite(std::string("\x1b" "E\x00" "bold", 7));
  os.PrinterWrite("\r\n");
  // 7 + 2 bytes: the second write is added to the first and does not replace it.
  EXPECT_EQ(Slurp(paper), std::string("\x1b" "E\x00" "bold\r\n", 9));

  const fs::path piped = dir / "piped.prn";
  ::setenv("KORVELIN_PRINTER", ("|cat > '" + piped.string() + "'").c_str(), 1);
  os.PrinterWrite("via a pipe\r\n");
  // Read straight after the write, so outside a job PrinterWrite has to wait until the command is
  // done.
  EXPECT_EQ(Slurp(piped), "via a pipe\r\n");

  // A command that never reads its input must not kill the program.
  ::setenv("KORVELIN_PRINTER", "|exit 0", 1);
  // One MiB is more than a pipe holds, so the write runs into the closed end. By default that
  // raises SIGPIPE, which ends the process; here it has to come back as an error code.
  EXPECT_EQ(CodeOf([&] { os.PrinterWrite(std::string(1 << 20, 'x')); }), code::kDeviceIoError);
  ::setenv("KORVELIN_PRINTER", dir.c_str(), 1);
  // A directory cannot be opened for output. For the printer this means that the device is
  // unavailable, not that the file name is bad.
  EXPECT_EQ(CodeOf([&] { os.PrinterWrite("x"); }), code::kDeviceUnavailable);
}

// Everything between the begin and the end of a job reaches one run of the
// command; how the command ends is the job's outcome.
TEST_F(OsTest, APrinterJobStartsItsCommandOnce) {
  const fs::path starts = dir / "starts", got = dir / "got";
  ::setenv("KORVELIN_PRINTER",
           ("|echo start >> '" + starts.string() + "'; cat >> '" + got.string() + "'").c_str(), 1);
  os.BeginPrinterJob();
  // 120000 bytes in all, more than the 64 KiB a Linux pipe holds by default, so the command has to
  // read while the job is still being written.
  for (int i = 0; i < 3; ++i) os.PrinterWrite(std::string(40000, static_cast<char>('a' + i)));
  os.EndPrinterJob();
  // One line for three writes: the command was started once. Both files are complete because
  // EndPrinterJob waits for the command to finish.
  EXPECT_EQ(Slurp(starts), "start\n");
  EXPECT_EQ(Slurp(got), std::string(40000, 'a') + std::string(40000, 'b') + std::string(40000, 'c'));

  struct Case {
    const char* command;
    std::size_t bytes;
    int code;
  };
  // A command that fails or is killed by a signal is a device fault. One that the shell cannot
  // find, for which it exits with 127, counts as no device at all.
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
    // The whole job is wrapped, since the error may come from any of the three calls: a full pipe
    // stops the write, while an exit status is known at the end.
    EXPECT_EQ(CodeOf([&] {
                os.BeginPrinterJob();
                os.PrinterWrite(std::string(c.bytes, 'x'));
                os.EndPrinterJob();
              }),
              c.code);
  }
}

TEST_F(OsTest, ListingAndDataFilesLookInTheCurrentDirectoryFirst) {
  // The current directory belongs to the whole process, so it is put back before TearDown removes
  // the one in use.
  const fs::path before = fs::current_path();
  Spit(dir / "b.txt", "1");
  Spit(dir / "a.txt", "1");
  Spit(dir / "ASTRO.DAT", "here");
  Spit(dir / ".korvelin-save.AbC123", "a SAVE's temporary");
  fs::current_path(dir);
  const Os::Listing listing = os.ListDirectory();
  const std::string found = os.FindDataFile("ASTRO.DAT");
  const std::string missing = os.FindDataFile("NO-SUCH-FILE.DOC");
  fs::current_path(before);
  // Names come in byte order, capitals before small letters, whatever the order of creation, and a
  // save's temporary is left out.
  EXPECT_EQ(listing.names, (std::vector<std::string>{"ASTRO.DAT", "a.txt", "b.txt"}));
  EXPECT_GT(listing.freeBytes, 0u);
  // A file in the current directory is returned under its bare name. A name found nowhere comes
  // back unchanged instead of raising an error.
  EXPECT_EQ(found, "ASTRO.DAT");
  EXPECT_EQ(missing, "NO-SUCH-FILE.DOC");
}

}  // namespace
}  // namespace korvelin::platform
