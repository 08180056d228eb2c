// The one indirection through which the program reaches the outside world:
// files, the printer, the directory listing and the command interpreter. Every
// failure comes back as the program's numeric error code (KorvelinError), so
// a test can inject a missing file, a full disk or a dead printer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/Fields.h"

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

  // The content of a file, but never more than `mostBytes` of it: reading
  // stops there, so a device that never ends (/dev/zero) or a huge sparse
  // file costs no more than that. Opening never waits: a FIFO without a
  // writer reads as empty, and a FIFO or device that has a writer but gives
  // nothing for deviceWaitMilliseconds is a device time-out (24). Missing
  // file 53, no permission 70, a directory or empty name 64, I/O error 57,
  // too many files 67.
  virtual std::string ReadFile(const std::string& path, std::size_t mostBytes) = 0;

  // A file to read fields from as it goes, without a copy of it all in
  // memory: its bytes up to `mostBytes`, `whole` telling whether that is
  // all of the file. Null where the file is best read with ReadFile (the
  // default; PosixOs streams regular files only), which then reads it.
  // Opening fails as ReadFile does; a failure while reading reaches the
  // field that was being read.
  virtual std::unique_ptr<FieldReader::Source> OpenStream(const std::string& path, std::size_t mostBytes,
                                                          bool& whole);

  // Writes `bytes` to `path` as a SAVE does, never destroying what should
  // survive a failure and never replacing what should be written into:
  // - a writable regular file (also behind a symbolic link, which stays a
  //   link) or a name that does not exist yet: the bytes go to a temporary
  //   file in the same directory, renamed over the target only when
  //   completely written and flushed; the old file keeps its permissions
  //   and owner. If that directory refuses a new file, a writable file is
  //   written in place instead;
  // - a file without write permission (or with no write bit at all, which
  //   counts as read-only even for the superuser): 70, the file untouched;
  // - a device, a FIFO, or a symbolic link to one of them: written through,
  //   as opening for output would; a dangling link creates its target. A
  //   FIFO without a reader, or a device that takes nothing, for
  //   deviceWaitMilliseconds is a device time-out (24);
  // - a directory or an empty name: 64; disk full 61; read-only file system
  //   70.
  // A failed replace removes its temporary file; one left by a program
  // killed halfway is removed by the next SAVE into that directory (see
  // IsSaveTemporary).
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
  // of its file system. The temporary files of a SAVE are not the user's
  // and are left out.
  struct Listing {
    std::vector<std::string> names;
    std::uint64_t freeBytes = 0;
  };
  virtual Listing ListDirectory() = 0;

  // Finds a file the program reads by a bare name (ASTRO.DAT, HELPn.DOC, a
  // catalogue named in RECALL): the current directory first, then the
  // program's data folder. A name with a folder part, or one that exists
  // in the current directory as anything but a directory, is returned as
  // it is; when the file is nowhere, `name` itself (so opening it fails
  // with 53).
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

  std::string ReadFile(const std::string& path, std::size_t mostBytes) override;
  std::unique_ptr<FieldReader::Source> OpenStream(const std::string& path, std::size_t mostBytes,
                                                  bool& whole) override;
  void ReplaceFile(const std::string& path, std::string_view bytes) override;
  void BeginPrinterJob() override;
  void PrinterWrite(std::string_view bytes) override;
  void EndPrinterJob() override;
  Listing ListDirectory() override;
  std::string FindDataFile(const std::string& name) override;
  std::string DataDirectory() override;

 protected:
  // Writes all of `bytes` to fd and flushes them to the disk; 0 or the errno
  // (ETIMEDOUT for a reader that takes nothing). Virtual so a test can make
  // a save fail halfway (a full disk).
  virtual int WriteAll(int fd, std::string_view bytes);

  // How long a FIFO or device may stay silent (reading) or take nothing
  // (writing) before the operation is a device time-out.
  int deviceWaitMilliseconds = 3000;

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

// Kills the process group of the print command whose job is open, if any,
// without waiting for it. Async-signal-safe and callable from any thread:
// for a watchdog that ends the process at once and must leave no print
// command running behind it.
void KillPrinterCommandNow() noexcept;

// True for the names of the temporary files SAVE writes beside its target.
bool IsSaveTemporary(std::string_view name);

// errno to the program's error code: the one mapping table.
int ErrorCodeForErrno(int err);

}  // namespace korvelin::platform
