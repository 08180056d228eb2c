// korvelin-script: runs the whole program headless from a script of keys and
// screen dumps, on a virtual clock.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/Os.h"
#include "platform/script/ScriptBackend.h"
#include "platform/script/ScriptParser.h"
#include "shell/StartUp.h"
#include "state/ProgramState.h"

namespace {

// Shared text: the --help branch of main prints it to standard output, while the
// too-many-arguments branch prints it to standard error.
constexpr const char* kUsage =
    "Usage: korvelin-script [SCRIPT]\n"
    "Runs korvelin headless from SCRIPT (or standard input) on a virtual clock.\n"
    "Commands, one per line ('#' starts a comment):\n"
    "  clock YYYY-MM-DD HH:MM:SS   computer clock at start (before the first keys)\n"
    "  keys TEXT                   type keys: characters, {ENTER} {ESC} {BKSP} {TAB}\n"
    "                              {F1}..{F10} {UP} {DOWN} {LEFT} {RIGHT} {PGUP} {PGDN}\n"
    "                              {HOME} {END} {INS} {DEL}, {{} for a brace\n"
    "  screen                      print the 80 x 25 text screen as UTF-8\n"
    "  png FILE | raw FILE         write the 640 x 350 screen as PNG / colour indices\n"
    "  wait SECONDS                let virtual time pass\n"
    "  until TEXT [SECONDS]        wait for TEXT on the screen (default 3600 s)\n"
    "  quit                        end the run\n"
    "Exit status: 0 done, 1 until timed out, 2 script error, 3 program failure.\n"
    "Printer output goes where KORVELIN_PRINTER says (default LPT1.PRN).\n";

// Standard output and error through streams of their own, made on first
// use (LazyStream): <iostream>'s streams are set up before main, locale and
// all, however little a run prints.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;
  ~DescriptorBuffer() override { Drain(); }

 protected:
  int_type overflow(int_type c) override {
    if (Drain() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain(); }

 private:
  // Writes out what the buffer holds: 0, or -1 when the descriptor takes
  // no more (what is left is dropped).
  int Drain() {
    const char* p = pbase();
    while (p < pptr()) {
      const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        setp(buffer_, buffer_ + sizeof buffer_);
        return -1;
      }
      p += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }

  int fd_;
  char buffer_[4096];
};

struct DescriptorStream {
  DescriptorStream(int fd, bool unbuffered) : buffer(fd), stream(&buffer) {
    if (unbuffered) stream.setf(std::ios::unitbuf);
  }
  DescriptorBuffer buffer;
  std::ostream stream;
};

std::ostream& StandardOutput() {
  static DescriptorStream output(STDOUT_FILENO, false);
  return output.stream;
}

// Written out at every message, as standard error is.
std::ostream& StandardError() {
  static DescriptorStream error(STDERR_FILENO, true);
  return error.stream;
}

// The whole of a file, or of standard input for "-"; false when it cannot be
// opened. Reading stops at the first failure, as a stream's would.
bool ReadScriptText(const std::string& path, std::string& text) {
  const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvelin;
  using namespace korvelin::platform;

  std::string text;
  if (argc > 2) {
    StandardError() << "korvelin-script: too many arguments\n" << kUsage;
    return 2;
  }
  const std::string arg = argc == 2 ? argv[1] : "-";
  if (arg == "--help" || arg == "-h") {
    StandardOutput() << kUsage;
    return 0;
  }
  if (arg == "--version") {
    StandardOutput() << "korvelin-script " KORVELIN_VERSION "\n";
    return 0;
  }
  if (!ReadScriptText(arg, text)) {
    StandardError() << "korvelin-script: cannot read " << arg << '\n';
    return 2;
  }

  // A bad script is reported before anything else is looked at.
  try {
    ParseScript(text);
  } catch (const ScriptError& e) {
    StandardError() << "korvelin-script: line " << e.line() << ": " << e.what() << '\n';
    return 2;
  }

  std::unique_ptr<Font> font;
  try {
    font = std::make_unique<Font>(Font::Load(Font::DefaultDirectory()));
  } catch (const std::exception& e) {
    StandardError() << "korvelin-script: " << e.what() << '\n';
    return 3;
  }

  PosixOs os;
  LazyStream out(StandardOutput);
  LazyStream err(StandardError);
  return RunScript(
      text,
      [](Console& console) {
        // The program's records live to the end of the process and are
        // never taken down: their columns are most of its memory, and the
        // system takes that back at exit in one go, where freeing it first
        // would unmap column by column. They hold no file and no output
        // (the console, which does, is closed as usual). The pointer is
        // volatile so that it is really stored, where a leak checker finds
        // the records still reachable.
        static ProgramState* volatile state = nullptr;
        state = new ProgramState(console);
        StartUp(*state);
      },
      out, err, font.get(), &os);
}
