// The one indirection through which the program reaches the outside world:
// files, the printer, the directory listing and the command interpreter. Every
// failure comes back as the program's numeric error code (KorvelinError), so
// a test can inject a missing file, a full disk or a dead printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin::platform {

class Os {
 public:
  virtual ~Os() = default;

  // The whole content of a file. Missing file 53, no permission 70, a
  // directory or empty name 64, I/O error 57, too many files 67.
  virtual std::string ReadFile(const std::string& path) = 0;

  // Replaces `path` with `bytes` without ever destroying the old file: the
  // bytes go to a temporary file beside it, which is renamed over the old one
  // only when completely written and flushed. On failure the temporary file
  // is removed, the old file stays intact and the code is thrown (disk full
  // 61, read-only or no permission 70, bad name or a directory 64, ...).
  virtual void ReplaceFile(const std::string& path, std::string_view bytes) = 0;

  // Sends bytes unchanged to the printer destination (KORVELIN_PRINTER: a
  // path appended to, or "|command" piped to; default LPT1.PRN in the current
  // directory). Failures are device codes: 24, 57 or 68.
  virtual void PrinterWrite(std::string_view bytes) = 0;

  // The names of the current directory's entries, sorted, and the free bytes
  // of its file system.
  struct Listing {
    std::vector<std::string> names;
    std::uint64_t freeBytes = 0;
  };
  virtual Listing ListDirectory() = 0;

  // Finds a bundled data file (ASTRO.DAT, HELPn.DOC): the current directory
  // first, then the program's data folder. Returns the path to open; when the
  // file is nowhere, returns `name` itself (so opening it fails with 53).
  virtual std::string FindDataFile(const std::string& name) = 0;

  // Where FindDataFile looks after the current directory, for messages.
  virtual std::string DataDirectory() = 0;
};

// The real implementation on Linux.
class PosixOs : public Os {
 public:
  std::string ReadFile(const std::string& path) override;
  void ReplaceFile(const std::string& path, std::string_view bytes) override;
  void PrinterWrite(std::string_view bytes) override;
  Listing ListDirectory() override;
  std::string FindDataFile(const std::string& name) override;
  std::string DataDirectory() override;

 protected:
  // Writes all of `bytes` to fd and flushes them to the disk; 0 or the errno.
  // Virtual so a test can make a save fail halfway (a full disk).
  virtual int WriteAll(int fd, std::string_view bytes);
};

// errno to the program's error code: the one mapping table.
int ErrorCodeForErrno(int err);

}  // namespace korvelin::platform
