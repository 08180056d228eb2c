#include "platform/Os.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX, declared only here
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Error.h"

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

void PosixOs::PrinterWrite(std::string_view bytes) {
  if (bytes.empty()) return;
  const char* setting = std::getenv("KORVELIN_PRINTER");
  const std::string destination = setting && *setting ? setting : "LPT1.PRN";

  if (destination.front() == '|') {
    IgnoreSigpipe guard;
    std::fflush(nullptr);  // the child must not repeat our buffered output
    FILE* pipe = ::popen(destination.c_str() + 1, "w");
    if (!pipe) Fail(code::kDeviceUnavailable, "printer command " + destination.substr(1));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), pipe) == bytes.size() &&
                         std::fflush(pipe) == 0;
    const int status = ::pclose(pipe);
    if (status == -1) Fail(code::kDeviceUnavailable, "printer command " + destination.substr(1));
    // A command that failed or stopped reading is a printer that did not answer.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      Fail(code::kDeviceTimeout, "printer command " + destination.substr(1) + " failed");
    }
    if (!written) Fail(code::kDeviceIoError, "printer command " + destination.substr(1));
    return;
  }

  if (IsDirectory(destination)) Fail(code::kDeviceUnavailable, destination + " is a directory");
  const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) Fail(code::kDeviceUnavailable, "printer " + destination);
  std::string_view rest = bytes;
  int err = 0;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (err != 0) Fail(code::kDeviceIoError, "printer " + destination);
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
