// Runs a script through the real korvelin-script program in a fresh temporary
// directory holding the given files, and picks screens and rows out of what
// it printed. Header-only: the test build compiles *_test.cpp files only.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifndef KORVELIN_SCRIPT_BIN
#error "KORVELIN_SCRIPT_BIN must name the korvelin-script program"
#endif
#ifndef KORVELIN_TEST_DATA_DIR
#error "KORVELIN_TEST_DATA_DIR must name the tests folder"
#endif

namespace korvelin::testing {

// A file placed in the run's directory.
struct FixtureFile {
  std::string name;
  std::string bytes;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fixture from tests/<folder>/, placed under `asName` (default: its own name).
inline FixtureFile DataFile(const std::string& folder, const std::string& name,
                            const std::string& asName = {}) {
  return {asName.empty() ? name : asName,
          ReadBytes(std::filesystem::path(KORVELIN_TEST_DATA_DIR) / folder / name)};
}

// One `screen` dump: 25 rows, each a vector of 80 characters in UTF-8.
class Screen {
 public:
  explicit Screen(std::vector<std::string> rows) : rows_(std::move(rows)) {}
  // Row r (1-25) as printed.
  const std::string& Row(int r) const { return rows_.at(static_cast<std::size_t>(r - 1)); }
  // `length` characters of row r from column c (1-80).
  std::string Text(int r, int c, int length) const {
    const auto cells = Cells(Row(r));
    std::string out;
    for (int i = c - 1; i < c - 1 + length && i < static_cast<int>(cells.size()); ++i)
      out += cells[static_cast<std::size_t>(i)];
    return out;
  }
  // The whole screen, rows joined by newlines (for failure messages).
  std::string All() const {
    std::string out;
    for (const auto& row : rows_) out += row + "\n";
    return out;
  }

  // The UTF-8 characters of a row, one per cell.
  static std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < row.size();) {
      const auto lead = static_cast<unsigned char>(row[i]);
      const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      cells.push_back(row.substr(i, n));
      i += n;
    }
    return cells;
  }

 private:
  std::vector<std::string> rows_;
};

// Removes a run's directory when the last result using it goes, unless
// KORVELIN_KEEP_TEST_DIRS is set (to look at a failing run's files).
struct RunDirectory {
  explicit RunDirectory(std::filesystem::path p) : path(std::move(p)) {}
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;
  std::filesystem::path path;
  ~RunDirectory() {
    std::error_code ignored;
    if (!std::getenv("KORVELIN_KEEP_TEST_DIRS")) std::filesystem::remove_all(path, ignored);
  }
};

// A new temporary directory holding `files`, removed with the last copy of
// the returned keeper.
inline std::shared_ptr<RunDirectory> NewRunDirectory(const std::string& prefix, const std::vector<FixtureFile>& files) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  auto keeper = std::make_shared<RunDirectory>(pattern);
  for (const auto& f : files) std::ofstream(keeper->path / f.name, std::ios::binary) << f.bytes;
  return keeper;
}

// A raw screen dump: one colour index per pixel, 640 to a row, 350 rows.
class RawScreen {
 public:
  static constexpr int kWidth = 640, kHeight = 350;
  // Throws when the dump does not have one byte per pixel, so a test never
  // reads pixels of a short or damaged dump.
  explicit RawScreen(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() != std::size_t{kWidth} * kHeight)
      throw std::runtime_error("a raw dump of " + std::to_string(bytes_.size()) + " bytes, not 224000");
  }
  int At(int x, int y) const { return static_cast<unsigned char>(bytes_.at(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x))); }
  // Pixels of `colour` in the rectangle x0..x1 by y0..y1, edges included.
  int CountIn(int x0, int y0, int x1, int y1, int colour) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += At(x, y) == colour;
    return n;
  }
  // True when both dumps agree from pixel row `y` to the bottom.
  bool SameFromRow(int y, const RawScreen& other) const {
    const std::size_t from = static_cast<std::size_t>(y) * kWidth;
    return bytes_.compare(from, std::string::npos, other.bytes_, from, std::string::npos) == 0;
  }

 private:
  std::string bytes_;
};

struct ScriptResult {
  int exitStatus = -1;
  std::string out, err;
  std::filesystem::path dir;  // the run's directory: the given files and what the run wrote
  std::shared_ptr<RunDirectory> keeper;
  std::vector<Screen> screens;

  // The n-th screen dump (from 1), with a clear failure when there is none.
  const Screen& screen(int n) const {
    if (n < 1 || n > static_cast<int>(screens.size()))
      throw std::out_of_range("no screen " + std::to_string(n) + " of " +
                              std::to_string(screens.size()) + "; stderr: " + err);
    return screens[static_cast<std::size_t>(n - 1)];
  }
  std::string File(const std::string& name) const { return ReadBytes(dir / name); }
  // A `raw` dump the run wrote.
  RawScreen Raw(const std::string& name) const { return RawScreen(File(name)); }
};

// Cuts the runner's output into screens of 25 lines.
inline std::vector<Screen> SplitScreens(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<Screen> screens;
  for (std::size_t i = 0; i + 25 <= lines.size(); i += 25)
    screens.emplace_back(std::vector<std::string>(lines.begin() + static_cast<long>(i),
                                                  lines.begin() + static_cast<long>(i + 25)));
  return screens;
}

// Runs `script` with korvelin-script in a new directory holding `files`;
// printer output goes to PRINTER.OUT there, or to `printer` (a path, or
// "|command") for a test of a printer that fails.
inline ScriptResult RunScript(const std::string& script, const std::vector<FixtureFile>& files,
                              const std::string& printer = "PRINTER.OUT") {
  ScriptResult result;
  result.keeper = NewRunDirectory("korvelin-test", files);
  result.dir = result.keeper->path;
  std::ofstream(result.dir / "run.kvs", std::ios::binary) << script;
  const std::string command = "cd '" + result.dir.string() +
                              "' && KORVELIN_PRINTER='" + printer + "' timeout 120 '" KORVELIN_SCRIPT_BIN
                              "' run.kvs > stdout.txt 2> stderr.txt";
  const int status = std::system(command.c_str());
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBytes(result.dir / "stdout.txt");
  result.err = ReadBytes(result.dir / "stderr.txt");
  result.screens = SplitScreens(result.out);
  return result;
}

// Width and height of a PNG file from its header.
inline std::array<int, 2> PngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](std::size_t at) {
    int v = 0;
    for (std::size_t i = at; i < at + 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[i]);
    return v;
  };
  return {be32(16), be32(20)};
}

}  // namespace korvelin::testing
