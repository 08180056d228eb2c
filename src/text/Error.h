// The one failure type of the program: a numeric error code, thrown where the
// failure happens and caught by the main loop's error recovery.
#pragma once

#include <stdexcept>
#include <string>

namespace korvelin {

// Error codes the recovery knows, plus the few the platform raises beyond them.
namespace code {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kSubscriptOutOfRange = 9;  // "too many points"
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;  // "disk write protected"
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
}  // namespace code

class KorvelinError : public std::runtime_error {
 public:
  explicit KorvelinError(int errorCode, const std::string& detail = {})
      : std::runtime_error(detail.empty() ? "error " + std::to_string(errorCode) : detail),
        code_(errorCode) {}
  int code() const noexcept { return code_; }

 private:
  int code_;
};

[[noreturn]] inline void Fail(int errorCode, const std::string& detail = {}) {
  throw KorvelinError(errorCode, detail);
}

// A fault the error recovery cannot handle (an unknown code, the missing
// default catalogue at start-up, an internal fault): the program ends with
// this message.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ends the run with an exit status: QUIT, the window closing, the end of a
// script. Not an error; main() catches it.
struct ProgramExit {
  int status = 0;
};

}  // namespace korvelin
