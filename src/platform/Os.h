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

// How long the printer may stall: a destination that takes no bytes, or a
// print command that has not ended after its input was closed, is given
// this long before the job is abandoned as a device time-out. A spooler
// accepts a job in well under a second; a few seconds leave room for a slow
// one without freezing the program on a queue that never answers.
inline constexpr double kPrinterTimeoutSeconds = 5;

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

  // The printer destination is KORVELIN_PRINTER: a path appended to, or
  // "|command" piped to; default LPT1.PRN in the current directory. One
  // printout (a listing, a printed map) is one printer job: BeginPrinterJob
  // opens the destination (starts the command), every PrinterWrite until
  // EndPrinterJob goes into that job, and EndPrinterJob closes it (the
  // command's input ends and it is waited for). A spooler thus sees one job
  // per printout, not one per batch of bytes.
  //
  // Failures are device codes: 68 a destination that cannot be opened or a
  // command that cannot be started (the shell's 126 or 127), 57 bytes the
  // destination did not take, 25 a command that exits non-zero or is killed,
  // 24 a destination that accepts no bytes, or a command that does not end,
  // within kPrinterTimeoutSeconds (the command is then killed). A failed job
  // is closed before the code is thrown. How a command ended is known when
  // its job ends, so a command that exits early (or never starts) is
  // reported by EndPrinterJob; the bytes after it stopped reading are lost. The defaults suit destinations that
  // need no job boundaries (the in-memory printers of tests).
  virtual void BeginPrinterJob() {}
  // Outside a job the bytes are a job of their own.
  virtual void PrinterWrite(std::string_view bytes) = 0;
  // No-op when no job is open.
  virtual void EndPrinterJob() {}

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
  PosixOs() = default;
  // Closes a printer job still open; its failure has nobody to be shown to.
  ~PosixOs() override;
  PosixOs(const PosixOs&) = delete;
  PosixOs& operator=(const PosixOs&) = delete;

  std::string ReadFile(const std::string& path) override;
  void ReplaceFile(const std::string& path, std::string_view bytes) override;
  void BeginPrinterJob() override;
  void PrinterWrite(std::string_view bytes) override;
  void EndPrinterJob() override;
  Listing ListDirectory() override;
  std::string FindDataFile(const std::string& name) override;
  std::string DataDirectory() override;

 protected:
  // Writes all of `bytes` to fd and flushes them to the disk; 0 or the errno.
  // Virtual so a test can make a save fail halfway (a full disk).
  virtual int WriteAll(int fd, std::string_view bytes);

 private:
  // The open printer job: the destination's descriptor (non-blocking, so a
  // stalled printer is noticed) and, for a command, its process, which
  // leads a process group of its own so that a time-out stops all of it.
  struct PrinterJob {
    int fd = -1;
    int pid = -1;  // 0 or more: the command's shell
    bool refused = false;  // the command closed its input before the end
    std::string destination;
  };
  // Waits up to the time-out for the command to end, killing it after; the
  // device code its end means (0 for a clean exit).
  int FinishPrinterCommand(bool inputRefused);
  void CloseJob();  // EndPrinterJob, also for the destructor
  void DropPrinterJob();  // closes the descriptor, forgets the job
  PrinterJob job_;
  bool jobOpen_ = false;
};

// errno to the program's error code: the one mapping table.
int ErrorCodeForErrno(int err);

}  // namespace korvelin::platform
