// A SAVE that fails or is killed halfway never costs the user the file that
// was there before: the real file system (PosixOs) with a failure injected at
// each step of writing the new file, and a process killed in the middle.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill and SIGKILL are POSIX, declared here
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "catalogue/CatalogueFile.h"
#include "platform/Console.h"
#include "platform/Os.h"
#include "state/ProgramState.h"
#include "text/Error.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

// A temporary directory holding OLD.DAT, and a program state holding a
// catalogue of `objects` records to save over it.
class SaveFault : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvelin-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    target = (dir / "OLD.DAT").string();
    std::ofstream(target, std::ios::binary) << kOld;
  }
  void TearDown() override { fs::remove_all(dir); }

  void FillCatalogue(ProgramState& state, int objects) {
    Catalogue& cat = state.catalogue;
    for (int k = 1; k <= objects; ++k) {
      cat.coordX[k] = static_cast<float>(k % 24) + 0.1f;
      cat.coordY[k] = static_cast<float>(k % 180) - 89.7f;
      cat.magnitude[k] = 5.5f;
      cat.name[k] = "OBJECT NUMBER " + std::to_string(k);
    }
    cat.count = cat.baseCount = objects;
  }

  // What the directory holds besides OLD.DAT (a temporary file left behind).
  std::vector<std::string> Strays() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != "OLD.DAT") names.push_back(e.path().filename().string());
    return names;
  }

  static inline const std::string kOld = "previous file, any bytes at all\r\n\x1a";
  fs::path dir;
  std::string target;
  platform::Font font;
  testing::FakeBackend backend;
};

struct WriteFault {
  const char* what;
  int err;
  std::size_t keep;  // bytes that reach the disk before the failure
  int code;
};

// Every way the write can fail: before the first byte, halfway, and after
// the last byte (the flush to the disk fails), for a full disk, a
// write-protected one, missing permission and a device fault.
constexpr WriteFault kWriteFaults[] = {
    {"disk full at once", ENOSPC, 0, code::kDiskFull},
    {"disk full halfway", ENOSPC, 40000, code::kDiskFull},
    {"quota full at the flush", EDQUOT, std::string::npos, code::kDiskFull},
    {"read-only file system", EROFS, 0, code::kPermissionDenied},
    {"no permission halfway", EACCES, 4096, code::kPermissionDenied},
    {"device error at the flush", EIO, std::string::npos, code::kDeviceIoError},
};

TEST_F(SaveFault, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
  for (const WriteFault& fault : kWriteFaults) {
    SCOPED_TRACE(fault.what);
    testing::FaultyPosixOs os;
    os.err = fault.err;
    os.keep = fault.keep;
    platform::Console console(font, backend, os);
    auto state = std::make_unique<ProgramState>(console);
    FillCatalogue(*state, 3000);
    try {
      WriteCatalogueFile(*state, target);
      ADD_FAILURE() << "the save reported success";
    } catch (const KorvelinError& e) {
      EXPECT_EQ(e.code(), fault.code);
    }
    console.CloseAllFiles();
    EXPECT_EQ(os.calls, 1);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_TRUE(Strays().empty()) << Strays().front();
  }
}

TEST_F(SaveFault, TheSameSaveWithoutAFaultReplacesTheFile) {
  // The control for the test above: the injected OS writes the whole file
  // when nothing fails, and what lands on the disk reads back as saved.
  testing::FaultyPosixOs os;
  os.keep = std::string::npos;
  platform::Console console(font, backend, os);
  auto state = std::make_unique<ProgramState>(console);
  FillCatalogue(*state, 3000);
  WriteCatalogueFile(*state, target);
  const std::string saved = ReadBytes(target);
  EXPECT_GT(saved.size(), 100000u);
  EXPECT_TRUE(Strays().empty());

  auto reloaded = std::make_unique<ProgramState>(console);
  ReadCatalogueFile(*reloaded, target, 1, true);
  EXPECT_EQ(reloaded->catalogue.count, 3000);
  EXPECT_EQ(reloaded->catalogue.name[3000].view(), "OBJECT NUMBER 3000");
}

TEST_F(SaveFault, AProcessKilledInTheMiddleOfASaveLeavesThePreviousFile) {
  // The child writes half of a 5000-object catalogue and is killed before
  // the new file is complete; nothing it did may have touched OLD.DAT.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    testing::FaultyPosixOs os;
    os.keep = 200000;
    os.kill = true;
    platform::Console console(font, backend, os);
    auto state = std::make_unique<ProgramState>(console);
    FillCatalogue(*state, 5000);
    try {
      WriteCatalogueFile(*state, target);
    } catch (...) {
    }
    ::_exit(0);  // only reached if the kill did not happen
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  EXPECT_EQ(ReadBytes(target), kOld);
  // The half-written temporary is all that is left of the save: hidden
  // beside the file, never under its name, and not listed by DIR.
  const auto strays = Strays();
  ASSERT_EQ(strays.size(), 1u);
  EXPECT_TRUE(platform::IsSaveTemporary(strays[0])) << strays[0];
  EXPECT_EQ(fs::file_size(dir / strays[0]), 200000u);
  platform::PosixOs os;
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const auto listed = os.ListDirectory().names;
  fs::current_path(before);
  EXPECT_EQ(listed, std::vector<std::string>{"OLD.DAT"});
  // The next SAVE into the directory removes it.
  os.ReplaceFile((dir / "OTHER.DAT").string(), "x");
  fs::remove(dir / "OTHER.DAT");
  EXPECT_TRUE(Strays().empty()) << Strays().front();
}

// SAVE through the program onto what is not a plain writable file: the
// catalogue goes into a FIFO (with a reader) or a device, which stay what
// they are; a read-only file is reported as write-protected and kept; a name
// of the longest length a file may have is saved like any other.
TEST_F(SaveFault, SaveThroughTheProgramWritesIntoWhatItMustNotReplace) {
  const std::string longName(255, 'L');
  ::unlink(target.c_str());
  const int reader = [&] {
    if (::mkfifo((dir / "FIFO").c_str(), 0600) != 0) return -1;
    return ::open((dir / "FIFO").c_str(), O_RDONLY | O_NONBLOCK);
  }();
  ASSERT_GE(reader, 0);
  const bool device = ::mknod((dir / "NULL").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  std::ofstream(dir / "RO.DAT") << kOld;
  fs::permissions(dir / "RO.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Target {
    std::string name;  // as typed
    int code;
  };
  std::vector<Target> targets = {{(dir / "FIFO").string(), 0}, {(dir / "RO.DAT").string(), 70}, {longName, 0}};
  if (device) targets.push_back({(dir / "NULL").string(), 0});
  std::string savedToFifo;  // what the FIFO's run saved as a plain file
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    const auto run = testing::RunScript(
        "clock 2024-03-15 21:30:00\nkeys {ESC}{ESC}{F3}{F3}REF.DAT{ENTER}{F3}" + t.name + "{ENTER}\n" +
            (t.code == 0 ? "until R E C A L L 30\n" : "until ERROR 30\n") + "screen\nquit\n",
        {testing::DataFile("shell_data", "ASTRO.DAT")});
    ASSERT_EQ(run.exitStatus, 0) << run.err << run.out;
    const std::string saved = run.File("REF.DAT");
    const auto& screen = run.screen(1);
    if (t.code != 0) {
      EXPECT_EQ(screen.Text(2, 2, 9), "ERROR  70") << screen.All();
      EXPECT_EQ(ReadBytes(dir / "RO.DAT"), kOld);
      continue;
    }
    EXPECT_EQ(screen.Text(2, 32, 17), "F   I   L   E   R") << screen.All();
    if (t.name == longName) {
      EXPECT_EQ(run.File(longName), saved);
    }
    if (t.name == targets[0].name) savedToFifo = saved;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "FIFO"));
  std::string fromFifo;
  char buf[4096];
  for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) fromFifo.append(buf, static_cast<std::size_t>(n));
  ::close(reader);
  EXPECT_GT(fromFifo.size(), 500u);
  EXPECT_EQ(fromFifo, savedToFifo);
  if (device) {
    EXPECT_TRUE(fs::is_character_file(dir / "NULL"));
  }
}

// A writable file in a folder the user may not write into: no temporary
// file can be made beside it, so SAVE and korvelin-catalogue import write
// it in place. On a full disk both report it (code 61; the tool's file
// error) and the old file stays byte for byte what it was, never cut short.
// The disk is a small tmpfs, mounted by the superuser (skipped where that
// cannot be done); the programs run as the unprivileged user nobody.
TEST_F(SaveFault, AFullDiskUnderAFolderThatTakesNoNewFileKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs the superuser";
  if (std::system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "no setpriv to run as nobody";
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: errno " << errno;
  struct Unmount {
    const fs::path& at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const fs::path folder = disk / "RO", file = folder / "OUT.DAT";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);

  // The programs' own files, readable by nobody, on the roomy disk: the
  // default catalogue (113,820 bytes, more than the small disk holds) and a
  // list of 3000 objects (a catalogue file of about 65,000 bytes).
  std::ofstream(dir / "ASTRO.DAT", std::ios::binary)
      << ReadBytes(fs::path(KORVELIN_TEST_DATA_DIR) / "../data/ASTRO.DAT");
  {
    std::ofstream list(dir / "LIST.csv", std::ios::binary);
    list << "name,ra,dec\n";
    for (int k = 1; k <= 3000; ++k) list << "OBJECT " << k << ',' << k % 24 << ".5," << k % 80 << ".25\n";
  }
  std::ofstream(dir / "save.kvs", std::ios::binary)
      << "clock 2024-03-15 21:30:00\nkeys {ESC}{ESC}{F3}{F3}" + file.string() +
             "{ENTER}\nuntil ERROR 30\nscreen\nquit\n";

  struct Run {
    const char* what;
    std::string command;  // run as nobody in dir
    int status;
    const char* report;  // on the screen or standard error
  };
  const Run runs[] = {
      {"SAVE", "'" KORVELIN_SCRIPT_BIN "' save.kvs", 0, "ERROR  61"},
      {"korvelin-catalogue import", "'" KORVELIN_CATALOGUE_BIN "' import LIST.csv '" + file.string() + "'", 3,
       "OUT.DAT: the disk is full"},
  };
  std::string old(40000, '\0');
  for (std::size_t k = 0; k < old.size(); ++k) old[k] = static_cast<char>('A' + k % 23);
  for (const Run& r : runs) {
    SCOPED_TRACE(r.what);
    fs::remove(disk / "FILLER");
    std::ofstream(file, std::ios::binary) << old;
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    // dd fails once the disk takes no more.
    ASSERT_NE(std::system(("dd if=/dev/zero of='" + (disk / "FILLER").string() + "' bs=4096 2> /dev/null").c_str()), 0);
    const std::string command = "cd '" + dir.string() + "' && timeout 60 setpriv --reuid=65534 --regid=65534 " +
                                "--clear-groups " + r.command + " > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    const std::string out = ReadBytes(dir / "stdout.txt"), err = ReadBytes(dir / "stderr.txt");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), r.status) << err;
    EXPECT_NE((out + err).find(r.report), std::string::npos) << out << err;
    EXPECT_TRUE(ReadBytes(file) == old) << fs::file_size(file) << " bytes";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}

}  // namespace
}  // namespace korvelin
