#include "platform/web/WebOs.h"

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "text/Error.h"

// Writes the in-memory directory back to IndexedDB; 0 when it is stored.
EM_ASYNC_JS(int, korvelin_page_persist, (), { return await korvelinPage.persist(); });
// Fetches the file `name` from beside the page to `path`; 0 when it is there.
EM_ASYNC_JS(int, korvelin_page_fetch_data, (const char* name, const char* path), {
  return await korvelinPage.fetchDataFile(UTF8ToString(name), UTF8ToString(path));
});

#ifndef KORVELIN_WEB_ON_DEMAND
#define KORVELIN_WEB_ON_DEMAND ""
#endif

namespace korvelin::platform {

WebOs::WebOs(std::function<void(std::string_view)> printed) : printed_(std::move(printed)) {
  // The runtime starts with a file mode mask that takes every permission
  // away, so a file a SAVE creates could not even be read back: the mask a
  // shell gives a program instead.
  ::umask(022);
}

WebOs::~WebOs() {
  // A job still open at the end is written out, but nobody is left to be
  // told of a failure.
  if (jobOpen_) {
    try {
      FinishJob();
    } catch (...) {
    }
  }
}

void WebOs::Persist() {
  if (korvelin_page_persist() != 0) {
    Fail(code::kDeviceIoError, "the browser did not store the current directory");
  }
}

std::string WebOs::FindDataFile(const std::string& name) {
  std::string found = PosixOs::FindDataFile(name);
  if (found != name || name.find('/') != std::string::npos) return found;
  struct stat here {};
  if (::stat(name.c_str(), &here) == 0) return found;  // the current directory's
  // The names one a word, split by hand: a string stream would set up the
  // C++ locale, a few milliseconds of the page's start.
  for (std::string_view left = KORVELIN_WEB_ON_DEMAND; !left.empty();) {
    const std::size_t end = std::min(left.find(' '), left.size());
    const std::string_view listed = left.substr(0, end);
    left.remove_prefix(std::min(end + 1, left.size()));
    if (listed != name) continue;
    const std::string path = DataDirectory() + "/" + name;
    if (korvelin_page_fetch_data(name.c_str(), path.c_str()) == 0) found = PosixOs::FindDataFile(name);
    break;
  }
  return found;
}

void WebOs::ReplaceFile(const std::string& path, std::string_view bytes) {
  PosixOs::ReplaceFile(path, bytes);
  Persist();
}

void WebOs::BeginPrinterJob() {
  if (jobOpen_) EndPrinterJob();
  jobOpen_ = true;
  job_.clear();
}

void WebOs::PrinterWrite(std::string_view bytes) {
  if (!jobOpen_) {
    BeginPrinterJob();
    PrinterWrite(bytes);
    EndPrinterJob();
    return;
  }
  job_.append(bytes);
}

void WebOs::EndPrinterJob() {
  if (!jobOpen_) return;
  FinishJob();
}

void WebOs::FinishJob() {
  jobOpen_ = false;
  // The whole job is appended at its end: the file is in memory, so there
  // is no device to keep busy meanwhile.
  const int fd = ::open(kWebPrinterFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) Fail(code::kDeviceUnavailable, std::string("open ") + kWebPrinterFile);
  std::string_view left = job_;
  while (!left.empty()) {
    const ssize_t n = ::write(fd, left.data(), left.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      Fail(code::kDeviceIoError, std::string("write ") + kWebPrinterFile);
    }
    left.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
  Persist();
  if (printed_) printed_(job_);
}

}  // namespace korvelin::platform
