#include "platform/Os.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <spawn.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX, declared only here
#include <sys/stat.h>
#ifdef __linux__
#include <sys/statfs.h>
#endif
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "text/Error.h"

extern char** environ;

namespace korvelin::platform {

namespace {

[[noreturn]] void FailErrno(int err, const std::string& what) {
  Fail(ErrorCodeForErrno(err), what + ": " + std::to_string(err));
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string ExecutableDirectory() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return DirectoryOf(std::string(buf, static_cast<std::size_t>(n)));
}

// The data folder of an installed program sits beside its bin folder; the
// compiled-in install folder and the source tree cover an uninstalled build.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  const std::string exeDir = ExecutableDirectory();
  if (!exeDir.empty()) {
    // Spelled without "..": the path shows in messages (/usr/share/korvelin).
    const std::size_t slash = exeDir.rfind('/');
    if (slash != std::string::npos && exeDir.compare(slash, std::string::npos, "/bin") == 0)
      folders.push_back(exeDir.substr(0, slash) + "/share/korvelin");
    else
      folders.push_back(exeDir + "/../share/korvelin");
  }
#ifdef KORVELIN_INSTALL_DATA_DIR
  folders.emplace_back(KORVELIN_INSTALL_DATA_DIR);
#endif
#ifdef KORVELIN_SOURCE_DATA_DIR
  folders.emplace_back(KORVELIN_SOURCE_DATA_DIR);
#endif
  return folders;
}

// Ignores SIGPIPE while it lives, so a printer command that stops reading
// gives a write error instead of killing the program.
class IgnoreSigpipe {
 public:
  IgnoreSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old_);
  }
  ~IgnoreSigpipe() { ::sigaction(SIGPIPE, &old_, nullptr); }
  IgnoreSigpipe(const IgnoreSigpipe&) = delete;
  IgnoreSigpipe& operator=(const IgnoreSigpipe&) = delete;

 private:
  struct sigaction old_ {};
};

// The process group of the running print command (its shell's pid), or -1:
// what KillPrinterCommandNow kills. An atomic, as another thread reads it.
std::atomic<pid_t> runningPrinterGroup{-1};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read from a signal handler or watchdog");

// Forgets the command once it is killed or collected (before its pid can be
// used again); only its own entry, should another job have replaced it.
void ForgetPrinterGroup(pid_t pid) {
  pid_t expected = pid;
  runningPrinterGroup.compare_exchange_strong(expected, -1);
}

// Stops a print command that did not answer in time: its whole process
// group (the shell and whatever it started), then collects its end.
void KillPrinterCommand(pid_t pid) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  ForgetPrinterGroup(pid);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void KillPrinterCommandNow() noexcept {
  const pid_t group = runningPrinterGroup.load();
  if (group > 0) ::kill(-group, SIGKILL);
}

int ErrorCodeForErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return code::kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return code::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return code::kDiskFull;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return code::kBadFileName;
    case EIO:
      return code::kDeviceIoError;
    case ETIMEDOUT:
      return code::kDeviceTimeout;
    case EMFILE:
    case ENFILE:
      return code::kTooManyFiles;
    case ENXIO:
    case ENODEV:
    case EBUSY:
      return code::kDiskNotReady;
    default:
      return code::kDeviceIoError;
  }
}

namespace {

// The temporary file of a SAVE: a hidden name of fixed length in the
// target's directory, so it fits whatever name the target has.
constexpr std::string_view kSaveTemporaryPrefix = ".korvelin-save.";
constexpr std::size_t kSaveTemporaryRandom = 6;  // the XXXXXX of mkstemp

// Waits for a FIFO or device that is not ready, so that reading or writing
// it never blocks for ever: the device may stay silent for `milliseconds`
// since its last Progress().
class DeviceWait {
 public:
  explicit DeviceWait(int milliseconds) : limit_(milliseconds) { Progress(); }
  void Progress() { since_ = std::chrono::steady_clock::now(); }
  // Waits a little for fd to become readable (POLLIN) or writable
  // (POLLOUT); false once the device has been silent for the whole limit.
  bool Wait(int fd, short events) {
    const auto left = limit_ - std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - since_);
    if (left.count() <= 0) return false;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    // A device that claims to be ready and still refuses must not spin.
    if (n > 0) ::usleep(1000);
    return true;
  }

 private:
  std::chrono::milliseconds limit_;
  std::chrono::steady_clock::time_point since_;
};

// Read-only is what the permissions say, for every user: a file without any
// write bit is write-protected even for the superuser, whom access() would
// let through.
bool IsWritable(const std::string& path, const struct stat& st) {
  return (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Removes the temporaries that SAVEs into `dir` left when they were killed.
// A SAVE holds a lock on its temporary while it writes, so a temporary that
// can be locked belongs to no running SAVE. Only regular files of this user
// with the temporary's exact name pattern are touched.
void RemoveStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const int dfd = ::dirfd(d);
  // cppcheck-suppress readdirCalled
  while (const dirent* entry = ::readdir(d)) {
    const std::string_view name = entry->d_name;
    if (!IsSaveTemporary(name)) continue;
    struct stat st {};
    if (::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    const int fd = ::openat(dfd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(dfd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

bool IsSaveTemporary(std::string_view name) {
  return name.size() == kSaveTemporaryPrefix.size() + kSaveTemporaryRandom &&
         name.substr(0, kSaveTemporaryPrefix.size()) == kSaveTemporaryPrefix;
}

std::unique_ptr<FieldReader::Source> Os::OpenStream(const std::string&, std::size_t, bool&) { return nullptr; }

namespace {

// A regular file read a window at a time: plain reads, never more in all
// than the limit.
class FileStream : public FieldReader::Source {
 public:
  FileStream(int fd, std::string path, std::size_t mostBytes) : fd_(fd), path_(std::move(path)), left_(mostBytes) {}
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  ~FileStream() override { ::close(fd_); }

  std::size_t Read(char* into, std::size_t n) override {
    n = std::min(n, left_);
    if (n == 0) return 0;
    for (;;) {
      const ssize_t got = ::read(fd_, into, n);
      if (got >= 0) {
        left_ -= static_cast<std::size_t>(got);
        return static_cast<std::size_t>(got);
      }
      if (errno != EINTR) FailErrno(errno, "read " + path_);
    }
  }

 private:
  int fd_;
  std::string path_;
  std::size_t left_;
};

// A file opened for reading and what it is: no directory. Without
// O_NONBLOCK, opening a FIFO waits for a writer, for ever if none comes;
// with it a FIFO without a writer reads as empty.
int OpenForReading(const std::string& path, struct stat& st) {
  if (path.empty()) Fail(code::kBadFileName, "empty file name");
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailErrno(errno, "open " + path);
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    FailErrno(err, "stat " + path);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    Fail(code::kBadFileName, path + " is a directory");
  }
  return fd;
}

}  // namespace

// Opened as ReadFile opens, so that the same files fail with the same codes.
std::unique_ptr<FieldReader::Source> PosixOs::OpenStream(const std::string& path, std::size_t mostBytes,
                                                         bool& whole) {
  struct stat st {};
  const int fd = OpenForReading(path, st);
  // FIFOs and devices need ReadFile's waiting and time-outs.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  whole = static_cast<std::uint64_t>(st.st_size) <= mostBytes;
  return std::make_unique<FileStream>(fd, path, mostBytes);
}

std::string PosixOs::ReadFile(const std::string& path, std::size_t mostBytes) {
  struct stat st {};
  const int fd = OpenForReading(path, st);
  // Read straight into the string: for a regular file one read of its size
  // and one more that finds the end. Other files grow the string as they go.
  constexpr std::size_t kChunk = 65536;
  std::string bytes;
  std::size_t used = 0;
  const std::size_t expected = S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0;
  bytes.resize(std::min(expected + 1 > kChunk ? expected + 1 : kChunk, mostBytes));
  DeviceWait wait(deviceWaitMilliseconds);
  while (used < mostBytes) {
    if (used == bytes.size()) bytes.resize(std::min(bytes.size() + std::max(bytes.size(), kChunk), mostBytes));
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    if (n < 0) {
      const int err = errno;
      if (err == EINTR) continue;
      const bool silent = err == EAGAIN || err == EWOULDBLOCK;
      if (silent && wait.Wait(fd, POLLIN)) continue;
      ::close(fd);
      if (silent) Fail(code::kDeviceTimeout, path + " sends nothing");
      FailErrno(err, "read " + path);
    }
    wait.Progress();
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

int PosixOs::WriteAll(int fd, std::string_view bytes) {
  DeviceWait wait(deviceWaitMilliseconds);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!wait.Wait(fd, POLLOUT)) return ETIMEDOUT;
        continue;
      }
      return errno;
    }
    wait.Progress();
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // A FIFO or a terminal has nothing to flush to a disk.
  if (::fsync(fd) != 0 && errno != EINVAL) return errno;
  return 0;
}

namespace {

// Opens `path` for output as a plain open would (through links, creating a
// dangling link's target with `flags` O_CREAT), but without waiting for a
// FIFO's reader for ever: a reader is waited for up to `fifoWaitMs`.
int OpenForWriting(const std::string& path, int flags, int fifoWaitMs) {
  constexpr int kStepMs = 20;
  for (int waited = 0;; waited += kStepMs) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags, 0666);
    if (fd >= 0 || errno != ENXIO || waited >= fifoWaitMs) return fd;
    ::usleep(kStepMs * 1000);
  }
}

std::uint64_t FileSize(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

#if defined(__linux__) && defined(FALLOC_FL_KEEP_SIZE)
#define KORVELIN_RESERVES_BLOCKS 1
// File systems that write every change to new blocks, overwrites too, so
// that blocks already allocated to the file are no room for its new bytes.
bool WritesChangesToNewBlocks(int fd) {
  constexpr unsigned long kCopyOnWrite[] = {
      0x9123683e,  // btrfs
      0x2fc12fc1,  // zfs
      0xca451a4e,  // bcachefs
  };
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  return std::find(std::begin(kCopyOnWrite), std::end(kCopyOnWrite), type) != std::end(kCopyOnWrite);
}
#endif

// Makes sure that `length` bytes can be written over the start of the file
// open as fd without the disk filling up halfway, which would leave neither
// the old file nor the new one: 0 when they can, else the errno to report,
// with the file's bytes as they were.
//
// The file keeps its blocks while it is overwritten, so only what lies
// beyond them needs room: when the new bytes are longer, the part past the
// old end (or holes of a sparse file). fallocate over [0, length) allocates
// just that and nothing the file already has; with FALLOC_FL_KEEP_SIZE the
// size stays, so a refusal leaves no zeros appended, and the blocks a
// failed call took past the end are given back by cutting the file to the
// size it had. A shorter file needs nothing new: its tail is cut after the
// write.
//
// Where no such reservation can be made (a file system without fallocate,
// or one that writes changes to new blocks), the free space must hold the
// whole new file, as it would have had to for the temporary file of an
// ordinary save; less is reported as a full disk rather than risking the
// file.
int ReserveInPlace(int fd, std::size_t length) {
  if (length == 0) return 0;
#ifdef KORVELIN_RESERVES_BLOCKS
  if (!WritesChangesToNewBlocks(fd)) {
    const std::uint64_t oldSize = FileSize(fd);
    int r = 0;
    do {
      r = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length));
    } while (r != 0 && errno == EINTR);
    if (r == 0) return 0;
    const int err = errno;
    if (err != EOPNOTSUPP && err != ENOSYS) {
      if (::ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
        // Only reserved blocks past the end are at stake, never the bytes.
      }
      return err;
    }
  }
#endif
  struct statvfs fs {};
  if (::fstatvfs(fd, &fs) != 0) return errno;
  const std::uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
  if (unit == 0) return ENOSPC;
  // The superuser may also use the blocks kept back for it.
  const std::uint64_t freeBlocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
  const std::uint64_t needed = (static_cast<std::uint64_t>(length) + unit - 1) / unit;
  return freeBlocks >= needed ? 0 : ENOSPC;
}

}  // namespace

void PosixOs::ReplaceFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) Fail(code::kBadFileName, "empty file name");
  if (path.back() == '/' || IsDirectory(path)) Fail(code::kBadFileName, path + " is a directory");

  struct stat link {};
  struct stat st {};
  const bool exists = ::lstat(path.c_str(), &link) == 0;
  if (!exists && errno != ENOENT) FailErrno(errno, "stat " + path);
  const bool resolves = exists && ::stat(path.c_str(), &st) == 0;
  if (exists && !resolves && errno != ENOENT) FailErrno(errno, "stat " + path);

  // Write through whatever is not a regular file: a device or a FIFO, or the
  // missing target of a dangling link, which the open creates.
  if (exists && !(resolves && S_ISREG(st.st_mode))) {
    const bool fifo = resolves && S_ISFIFO(st.st_mode);
    const int fd = OpenForWriting(path, resolves ? 0 : O_CREAT | O_TRUNC, fifo ? deviceWaitMilliseconds : 0);
    if (fd < 0) {
      if (fifo && errno == ENXIO) Fail(code::kDeviceTimeout, path + " has no reader");
      FailErrno(errno, "open " + path);
    }
    // The descriptor stays non-blocking, so a reader that takes nothing is
    // a time-out in WriteAll, not a hang.
    int err = WriteAll(fd, bytes);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) FailErrno(err, "write " + path);
    return;
  }

  // A regular file that may be written, or a new name. Behind a symbolic
  // link it is the link's target that is replaced; the link stays.
  if (exists && !IsWritable(path, st)) Fail(code::kPermissionDenied, path + " is read-only");
  std::string target = path;
  if (exists && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) FailErrno(errno, "resolve " + path);
    target = resolved;
  }

  const std::string dir = DirectoryOf(target);
  RemoveStaleTemporaries(dir);
  std::string temp = (dir == "/" ? std::string("/") : dir + "/");
  temp += kSaveTemporaryPrefix;
  temp.append(kSaveTemporaryRandom, 'X');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    // A directory that takes no new file may still hold a writable file.
    // It can only be written in place, so the old bytes stay untouched (no
    // O_TRUNC) until the disk is known to hold the new ones; the tail of a
    // longer old file is cut only once the new bytes are in.
    if (exists && (err == EACCES || err == EPERM)) {
      const int direct = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
      if (direct < 0) FailErrno(errno, "open " + path);
      int e = ReserveInPlace(direct, bytes.size());
      if (e == 0) e = WriteAll(direct, bytes);
      if (e == 0 && FileSize(direct) > bytes.size()) {
        if (::ftruncate(direct, static_cast<off_t>(bytes.size())) != 0 || ::fsync(direct) != 0) e = errno;
      }
      if (::close(direct) != 0 && e == 0) e = errno;
      if (e != 0) FailErrno(e, "write " + path);
      return;
    }
    FailErrno(err, "create beside " + path);
  }
  // Marks the temporary as in use until it is renamed (see
  // RemoveStaleTemporaries).
  ::flock(fd, LOCK_EX);

  // Keep the old file's permissions and owner; a new file gets the usual ones.
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only the superuser may give a file away; anyone else keeps it.
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (err == 0) err = WriteAll(fd, bytes);
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) ::unlink(temp.c_str());
  // Closed after the rename so the lock covers the whole life of the name.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) FailErrno(err, "write " + path);
}

PosixOs::~PosixOs() {
  try {
    CloseJob();
  } catch (const KorvelinError&) {
    // The run is over; a printer fault now has nobody to be shown to.
  }
}

void PosixOs::BeginPrinterJob() {
  if (jobOpen_) CloseJob();
  const char* setting = std::getenv("KORVELIN_PRINTER");
  const std::string destination = setting && *setting ? setting : "LPT1.PRN";

  if (destination.front() == '|') {
    const std::string command = destination.substr(1);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) FailErrno(errno, "printer command " + command);
    // The command reads the pipe as its input; its output and errors go
    // where the program's go. It gets the default SIGPIPE (whatever this
    // program ignores) and leads its own process group.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                                POSIX_SPAWN_SETPGROUP);
    std::string shell = "sh", option = "-c", text = command;
    char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
    std::fflush(nullptr);  // what the program printed comes before the command's output
    pid_t pid = -1;
    const int err = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    if (err != 0) {
      ::close(fds[1]);
      Fail(code::kDeviceUnavailable, "printer command " + command + ": " + std::to_string(err));
    }
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    job_.fd = fds[1];
    job_.pid = pid;
    runningPrinterGroup.store(pid);
    job_.refused = false;
    job_.destination = destination;
    jobOpen_ = true;
    return;
  }

  if (IsDirectory(destination)) Fail(code::kDeviceUnavailable, destination + " is a directory");
  // Non-blocking: a FIFO nobody reads fails here instead of waiting for ever,
  // and a device that takes no bytes is noticed by the time-out.
  const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) Fail(code::kDeviceUnavailable, "printer " + destination);
  job_.fd = fd;  // closed by EndPrinterJob or DropPrinterJob
  job_.pid = -1;
  job_.refused = false;
  job_.destination = destination;
  jobOpen_ = true;
}

void PosixOs::PrinterWrite(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!jobOpen_) {
    BeginPrinterJob();
    PrinterWrite(bytes);
    CloseJob();
    return;
  }
  if (job_.refused) return;
  using Clock = std::chrono::steady_clock;
  const auto timeout = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(kPrinterTimeoutSeconds));
  IgnoreSigpipe guard;
  auto stallEnds = Clock::now() + timeout;
  while (!bytes.empty()) {
    const ssize_t n = ::write(job_.fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      stallEnds = Clock::now() + timeout;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(stallEnds - Clock::now());
      pollfd ready{job_.fd, POLLOUT, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count()) + 1) == 0) {
        if (Clock::now() < stallEnds) continue;
        const std::string destination = job_.destination;
        if (job_.pid >= 0) KillPrinterCommand(job_.pid);
        DropPrinterJob();
        Fail(code::kDeviceTimeout, "printer " + destination + " takes no bytes");
      }
      continue;  // writable, or the reader went away (the next write says)
    }
    if (job_.pid >= 0) {
      // The command closed its input (it failed, or never started): the rest
      // of the printout is not sent, and how the command ended is reported
      // when the printout ends. That is the one place a command's outcome is
      // known, whenever in the printout it gave up.
      job_.refused = true;
      return;
    }
    const std::string destination = job_.destination;
    DropPrinterJob();
    Fail(code::kDeviceIoError, "printer " + destination);
  }
}

void PosixOs::EndPrinterJob() { CloseJob(); }

void PosixOs::CloseJob() {
  if (!jobOpen_) return;
  const std::string destination = job_.destination;
  if (job_.pid < 0) {
    const bool closed = ::close(job_.fd) == 0 || errno == EINTR;
    job_.fd = -1;
    DropPrinterJob();
    if (!closed) Fail(code::kDeviceIoError, "printer " + destination);
    return;
  }
  const int failure = FinishPrinterCommand(job_.refused);
  if (failure != 0) Fail(failure, "printer command " + destination.substr(1) + " failed");
}

int PosixOs::FinishPrinterCommand(bool inputRefused) {
  ::close(job_.fd);  // the end of the job: the command reads end of file
  job_.fd = -1;
  const pid_t pid = job_.pid;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(kPrinterTimeoutSeconds));
  int status = 0;
  bool ended = false;
  auto pause = std::chrono::microseconds(500);
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      ended = true;
      break;
    }
    if (done < 0 && errno != EINTR) {
      // Reaped elsewhere (SIGCHLD ignored): nothing more can be learnt.
      DropPrinterJob();
      return inputRefused ? code::kDeviceIoError : 0;
    }
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
  if (!ended) KillPrinterCommand(pid);
  DropPrinterJob();
  if (!ended) return code::kDeviceTimeout;
  if (WIFEXITED(status)) {
    const int exitCode = WEXITSTATUS(status);
    // The shell's own answers: the command is not there or cannot run.
    if (exitCode == 126 || exitCode == 127) return code::kDeviceUnavailable;
    if (exitCode != 0) return code::kDeviceFault;
    // A clean exit that left bytes unread lost part of the printout.
    return inputRefused ? code::kDeviceIoError : 0;
  }
  return code::kDeviceFault;  // killed by a signal
}

void PosixOs::DropPrinterJob() {
  if (job_.pid >= 0) ForgetPrinterGroup(job_.pid);
  if (job_.fd >= 0) ::close(job_.fd);
  job_ = {};
  jobOpen_ = false;
}

Os::Listing PosixOs::ListDirectory() {
  Listing listing;
  DIR* dir = ::opendir(".");
  if (!dir) FailErrno(errno, "list directory");
  // The program is single-threaded and each listing has its own DIR, so
  // readdir is safe here; readdir_r is deprecated by POSIX.
  // cppcheck-suppress readdirCalled
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || IsSaveTemporary(name)) continue;
    listing.names.push_back(name);
  }
  ::closedir(dir);
  std::sort(listing.names.begin(), listing.names.end());
  struct statvfs fs {};
  if (::statvfs(".", &fs) == 0) {
    listing.freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  }
  return listing;
}

std::string PosixOs::FindDataFile(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return name;
  struct stat here {};
  if (::stat(name.c_str(), &here) == 0 && !S_ISDIR(here.st_mode)) return name;
  for (const std::string& folder : DataFolders()) {
    std::string candidate = folder;
    candidate += '/';
    candidate += name;
    if (IsRegularFile(candidate)) return candidate;
  }
  return name;
}

std::string PosixOs::DataDirectory() {
  const auto folders = DataFolders();
  for (const std::string& folder : folders) {
    if (IsDirectory(folder)) {
      char resolved[PATH_MAX];
      return ::realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
    }
  }
  return folders.empty() ? std::string(".") : folders.back();
}

}  // namespace korvelin::platform
