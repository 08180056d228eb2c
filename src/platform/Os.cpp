#include "platform/Os.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX, declared only here
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Error.h"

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
  if (!exeDir.empty()) folders.push_back(exeDir + "/../share/korvelin");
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

// Stops a print command that did not answer in time: its whole process
// group (the shell and whatever it started), then collects its end.
void KillPrinterCommand(pid_t pid) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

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

std::string PosixOs::ReadFile(const std::string& path) {
  if (path.empty()) Fail(code::kBadFileName, "empty file name");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) FailErrno(errno, "open " + path);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    FailErrno(err, "stat " + path);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    Fail(code::kBadFileName, path + " is a directory");
  }
  std::string bytes;
  if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      FailErrno(err, "read " + path);
    }
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

int PosixOs::WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

void PosixOs::ReplaceFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) Fail(code::kBadFileName, "empty file name");
  if (path.back() == '/' || IsDirectory(path)) Fail(code::kBadFileName, path + " is a directory");

  // Replace what a symbolic link points to, not the link itself.
  std::string target = path;
  {
    char resolved[PATH_MAX];
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr) {
      target = resolved;
    }
  }

  const std::string dir = DirectoryOf(target);
  const std::string base = target.substr(target.find_last_of('/') + 1);
  std::string temp = (dir == "/" ? std::string("/") : dir + "/") + "." + base + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) FailErrno(errno, "create beside " + path);

  // Keep the old file's permissions; a new file gets the usual ones.
  struct stat old {};
  mode_t mode;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (err == 0) err = WriteAll(fd, bytes);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    FailErrno(err, "write " + path);
  }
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
    if (name == "." || name == "..") continue;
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
  if (name.empty() || IsRegularFile(name)) return name;
  if (name.find('/') != std::string::npos) return name;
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
