#include "platform/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Keys.h"
#include "text/Answers.h"
#include "text/Error.h"
#include "text/NumberText.h"

namespace korvelin::platform {

namespace {

constexpr int kMaxInputLength = 255;
constexpr std::size_t kPrinterBatchBytes = std::size_t{16} * 1024;
constexpr double kPrinterHoldSeconds = 1.0;

// Marks the tick handler as running for as long as it runs, also when it throws.
class HandlerGuard {
 public:
  explicit HandlerGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~HandlerGuard() { flag_ = false; }
  HandlerGuard(const HandlerGuard&) = delete;
  HandlerGuard& operator=(const HandlerGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

Console::Console(const Font& font, Backend& backend, Os& os)
    : display_(font), graphics_(display_), backend_(backend), os_(os) {}

Console::~Console() { AbandonPrintout(); }

// --- Operation bracket ------------------------------------------------------

void Console::BeforeOperation() {
  if (inTickHandler_) return;  // the handler's own operations never re-enter it
  if ((tickEnabled_ && tickHandler_) || !printerPending_.empty()) {
    const double now = ClockValue();
    if (!printerPending_.empty() && now - printerPendingSince_ >= kPrinterHoldSeconds) {
      FlushPrinter();
    }
    if (tickEnabled_ && tickHandler_) {
      // A clock set back (or a long pause) must not leave the handler silent.
      if (nextTick_ - now > tickInterval_) nextTick_ = now + tickInterval_;
      if (now >= nextTick_) {
        nextTick_ = now + tickInterval_;
        HandlerGuard guard(inTickHandler_);
        tickHandler_();
      }
    }
  }
  backend_.Refresh(display_);
}

double Console::ClockValue() { return ClockValueOf(backend_.Now()); }

double Console::WakeAt(const KeyWait& wait) {
  // Any moment already shown stands for the next tick, before all others.
  if (wait.kind_ == KeyWait::Kind::kClockTicks) return -kNoWake;
  double at = kNoWake;
  if (tickEnabled_ && tickHandler_ && !inTickHandler_) at = nextTick_;
  if (!printerPending_.empty()) at = std::min(at, printerPendingSince_ + kPrinterHoldSeconds);
  if (wait.kind_ == KeyWait::Kind::kSecondsAfter) {
    const ClockReading now = backend_.Now();
    double elapsed = now.secondsSinceMidnight - wait.since_;
    if (elapsed < 0) elapsed += 86400.0;
    at = std::min(at, ClockValueOf(now) + (wait.seconds_ - elapsed));
  }
  return at;
}

// --- Screen modes and text ----------------------------------------------------

void Console::SetScreenMode(int mode) {
  if (mode != 0 && mode != 9) Fail(code::kIllegalFunctionCall);
  graphics_.Reset();
  world_ = false;
  ClearScreen();
}

void Console::ClearScreen() {
  BeforeOperation();
  display_.Clear(static_cast<std::uint8_t>(background_));
  row_ = 1;
  column_ = 1;
}

void Console::SetColour(std::optional<int> foreground, std::optional<int> background) {
  BeforeOperation();
  if ((foreground && (*foreground < 0 || *foreground > 31)) ||
      (background && (*background < 0 || *background > 15))) {
    Fail(code::kIllegalFunctionCall);
  }
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
}

void Console::Locate(std::optional<int> row, std::optional<int> column,
                     std::optional<int> cursorVisible) {
  BeforeOperation();
  if ((row && (*row < 1 || *row > kTextRows)) ||
      (column && (*column < 1 || *column > kTextColumns))) {
    Fail(code::kIllegalFunctionCall);
  }
  if (row) row_ = *row;
  if (column) column_ = *column;
  if (cursorVisible) cursorVisible_ = *cursorVisible != 0;
}

void Console::ScrollUp() {
  // Cells move with their pixels, so graphics under the text scroll too.
  for (int r = 1; r < kTextRows; ++r) {
    for (int c = 1; c <= kTextColumns; ++c) {
      const Cell& below = display_.CellAt(r + 1, c);
      display_.PutCell(r, c, below.character, below.foreground, below.background);
    }
    const int top = (r - 1) * kCellHeight;
    for (int y = top; y < top + kCellHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        display_.SetPixel(x, y, display_.GetPixel(x, y + kCellHeight));
      }
    }
  }
  for (int c = 1; c <= kTextColumns; ++c) {
    display_.PutCell(kTextRows, c, ' ', static_cast<std::uint8_t>(foreground_),
                     static_cast<std::uint8_t>(background_));
  }
}

void Console::NextRow() {
  column_ = 1;
  if (row_ < kTextRows) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void Console::PutCharacter(unsigned char c) {
  // The wrap waits for the next character, so writing column 80 of row 25
  // does not scroll the screen.
  if (column_ > kTextColumns) NextRow();
  display_.PutCell(row_, column_, c, static_cast<std::uint8_t>(foreground_),
                   static_cast<std::uint8_t>(background_));
  ++column_;
}

void Console::PrintText(std::string_view s) {
  BeforeOperation();
  // As PutCharacter one by one: a run that fits the row is drawn at once.
  while (!s.empty()) {
    if (column_ > kTextColumns) NextRow();
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(kTextColumns - column_ + 1));
    display_.PutCells(row_, column_, s.substr(0, n), static_cast<std::uint8_t>(foreground_),
                      static_cast<std::uint8_t>(background_));
    column_ += static_cast<int>(n);
    s.remove_prefix(n);
  }
}

void Console::Newline() {
  BeforeOperation();
  NextRow();
}

void Console::PrintLine(std::string_view s) {
  PrintText(s);
  Newline();
}

void Console::PrintSpaces(int n) {
  n %= kTextColumns;
  if (n < 0) n += kTextColumns;
  PrintText(std::string(static_cast<std::size_t>(n), ' '));
}

void Console::PrintFormatted(std::string_view mask, double value) {
  if (IsStringMask(mask)) Fail(code::kTypeMismatch);
  PrintText(FormatNumberMask(mask, value));
}

void Console::PrintFormatted(std::string_view mask, std::string_view text) {
  if (!IsStringMask(mask)) Fail(code::kTypeMismatch);
  PrintText(FormatStringMask(mask, text));
}

void Console::PrintNumber(float x) { PrintText(PrintNumberText(x)); }

// --- Keyboard ------------------------------------------------------------------

std::string Console::PollKey(KeyWait wait) {
  BeforeOperation();
  return backend_.PollKey(display_, WakeAt(wait));
}

void Console::RubOut() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = kTextColumns;
  } else {
    return;
  }
  display_.PutCell(row_, column_, ' ', static_cast<std::uint8_t>(foreground_),
                   static_cast<std::uint8_t>(background_));
}

std::string Console::InputLine(std::string_view prompt, bool questionMark) {
  PrintText(prompt);
  if (questionMark) PrintText("? ");
  BeforeOperation();
  FlushPrinter();
  // The whole line is one operation: the tick handler waits until it ends,
  // and nothing but a key changes the screen meanwhile.
  std::string line;
  for (;;) {
    const std::string key = backend_.PollKey(display_, kNoWake);
    if (key.size() != 1) continue;  // nothing yet, or a special key
    const auto c = static_cast<unsigned char>(key[0]);
    if (c == keys::kEnter) break;
    if (c == keys::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        RubOut();
      }
      continue;
    }
    if (c < 32 || line.size() >= kMaxInputLength) continue;
    line.push_back(static_cast<char>(c));
    PutCharacter(c);
  }
  NextRow();
  return line;
}

std::string Console::InputText(std::string_view prompt, bool questionMark) {
  return SplitInputFields(InputLine(prompt, questionMark)).front();
}

void Console::Beep() {
  BeforeOperation();
  backend_.Beep();
}

// --- Clock -----------------------------------------------------------------------

// A delay is turned into ticks at the rounded rate the delay rule names,
// 18.20648 a second, a hair below the clock's own kTicksPerSecond. The two
// cannot drift apart in practice: every delay the program asks for (0.06,
// 0.09, 1, 2 and 5 seconds) lies far from a half tick and comes to the same
// whole ticks at either rate (1, 2, 18, 36 and 91), which a test pins down.
constexpr double kDelayTicksPerSecond = 18.20648;

int Console::DelayTicks(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::lround(seconds * kDelayTicksPerSecond));
}

void Console::Delay(double seconds) {
  BeforeOperation();
  FlushPrinter();
  backend_.Delay(DelayTicks(seconds), display_);
}

double Console::Seconds() {
  BeforeOperation();
  return backend_.Now().secondsSinceMidnight;
}

std::string Console::DateText() {
  BeforeOperation();
  const ClockReading r = backend_.Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", r.month, r.day, r.year);
  return buf;
}

std::string Console::TimeText() {
  BeforeOperation();
  const ClockReading r = backend_.Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", r.hour, r.minute, r.second);
  return buf;
}

void Console::SetTickHandler(double seconds, std::function<void()> handler) {
  BeforeOperation();
  tickInterval_ = seconds > 0 ? seconds : 1;
  tickHandler_ = std::move(handler);
}

void Console::TickOn() {
  BeforeOperation();
  if (!tickEnabled_) nextTick_ = ClockValue() + tickInterval_;
  tickEnabled_ = true;
}

void Console::TickOff() {
  // No BeforeOperation: a tick due right now is dropped, not run.
  tickEnabled_ = false;
  backend_.Refresh(display_);
}

// --- Random numbers ------------------------------------------------------------

// A 24-bit linear congruential generator: small, fast and the same sequence
// on every machine for the same seed.
void Console::Randomize(double seed) {
  BeforeOperation();
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  randomState_ = static_cast<std::uint32_t>((bits ^ (bits >> 24) ^ (bits >> 48)) & 0xFFFFFF);
}

float Console::Random() {
  BeforeOperation();
  randomState_ = (randomState_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<float>(randomState_) / 16777216.0f;
}

// --- Graphics --------------------------------------------------------------------

void Console::Line(double x1, double y1, double x2, double y2, std::optional<int> colour,
                   LineShape shape) {
  BeforeOperation();
  graphics_.Line(std::make_pair(x1, y1), x2, y2, colour.value_or(foreground_ & 15), shape);
}

void Console::SetPixel(double x, double y, std::optional<int> colour) {
  BeforeOperation();
  graphics_.SetPixel(x, y, colour.value_or(foreground_ & 15));
}

void Console::Circle(double x, double y, double r, std::optional<int> colour) {
  BeforeOperation();
  graphics_.Circle(x, y, r, colour.value_or(foreground_ & 15));
}

void Console::Paint(double x, double y, int fill, int border) {
  BeforeOperation();
  graphics_.Paint(x, y, fill, border);
}

void Console::Draw(std::string_view commands) {
  BeforeOperation();
  graphics_.Draw(commands, foreground_ & 15);
}

void Console::SetWorldWindow(double x1, double y1, double x2, double y2) {
  BeforeOperation();
  graphics_.SetWorldWindow(x1, y1, x2, y2);
  world_ = true;
  wx1_ = x1;
  wy1_ = y1;
  wx2_ = x2;
  wy2_ = y2;
}

void Console::SetWorldWindow() {
  BeforeOperation();
  graphics_.ResetWorldWindow();
  world_ = false;
}

std::pair<double, double> Console::PixelOf(double x, double y) const {
  if (!world_ || wx2_ == wx1_ || wy2_ == wy1_) return {x, y};
  return {(x - wx1_) * (kScreenWidth - 1) / (wx2_ - wx1_),
          (y - wy1_) * (kScreenHeight - 1) / (wy2_ - wy1_)};
}

int Console::Point(double x, double y) {
  BeforeOperation();
  const auto [px, py] = PixelOf(x, y);
  const int ix = RoundHalfEven(px), iy = RoundHalfEven(py);
  if (ix < 0 || iy < 0 || ix >= kScreenWidth || iy >= kScreenHeight) return -1;
  return display_.GetPixel(ix, iy);
}

// --- Shell, directory, printer ---------------------------------------------------

void Console::RunShell() {
  BeforeOperation();
  FlushPrinter();
  backend_.RunShell();
}

void Console::ListDirectory() {
  BeforeOperation();
  const Os::Listing listing = os_.ListDirectory();
  constexpr std::size_t kColumnWidth = 16;
  int onRow = 0;
  for (const std::string& name : listing.names) {
    // A long name keeps one blank before the next column.
    std::string field = name.substr(0, kColumnWidth - 1);
    field.resize(kColumnWidth, ' ');
    PrintText(field);
    if (++onRow == 5) {
      Newline();
      onRow = 0;
    }
  }
  if (onRow != 0) Newline();
  PrintText(std::to_string(listing.freeBytes) + " Bytes free");
  Newline();
}

void Console::QueuePrinterBytes(std::string_view bytes) {
  if (bytes.empty()) return;
  backend_.NoteWork();
  if (printerPending_.empty()) printerPendingSince_ = ClockValue();
  printerPending_.append(bytes);
  if (printerPending_.size() >= kPrinterBatchBytes) FlushPrinter();
}

void Console::FlushPrinter() {
  if (printerPending_.empty()) return;
  std::string bytes;
  bytes.swap(printerPending_);  // a failed batch is not sent twice
  os_.PrinterWrite(bytes);
}

void Console::BeginPrintout() {
  FlushPrinter();  // bytes sent before are no part of this printout
  os_.BeginPrinterJob();
  printoutOpen_ = true;
}

void Console::EndPrintout() {
  if (!printoutOpen_) {
    FlushPrinter();
    return;
  }
  printoutOpen_ = false;
  try {
    FlushPrinter();
  } catch (const KorvelinError&) {
    // The failed write has closed the job already; make sure of it.
    try {
      os_.EndPrinterJob();
    } catch (const KorvelinError&) {
      // The first failure is the one reported.
    }
    throw;
  }
  os_.EndPrinterJob();
}

void Console::AbandonPrintout() noexcept {
  const bool open = printoutOpen_;
  printoutOpen_ = false;
  try {
    FlushPrinter();
  } catch (const KorvelinError&) {
    // Another error is being handled or the run is over: the bytes are lost.
  }
  printerPending_.clear();
  if (!open) return;
  try {
    os_.EndPrinterJob();
  } catch (const KorvelinError&) {
    // As above: the printer's own fault has nobody to be shown to.
  }
}

void Console::PrinterText(std::string_view s) {
  BeforeOperation();
  if (printerWidth_ == 255 || printerWidth_ <= 0) {
    QueuePrinterBytes(s);
    return;
  }
  std::string out;
  out.reserve(s.size() + 8);
  for (char ch : s) {
    if (ch == '\r' || ch == '\n') {
      printerColumn_ = 0;
    } else {
      if (printerColumn_ >= printerWidth_) {
        out += "\r\n";
        printerColumn_ = 0;
      }
      ++printerColumn_;
    }
    out.push_back(ch);
  }
  QueuePrinterBytes(out);
}

void Console::PrinterNewline() {
  BeforeOperation();
  printerColumn_ = 0;
  QueuePrinterBytes("\r\n");
}

// --- The one open text file ------------------------------------------------------

bool Console::OpenForInput(const std::string& path, std::size_t mostBytes) {
  BeforeOperation();
  CloseAllFiles();
  bool whole = true;
  readerStream_ = os_.OpenStream(path, mostBytes, whole);
  if (readerStream_) {
    reader_.emplace(*readerStream_);
    return whole;
  }
  // One byte more than asked for tells whether the file goes on.
  readerBytes_ = os_.ReadFile(path, mostBytes + 1);
  whole = readerBytes_.size() <= mostBytes;
  if (!whole) readerBytes_.resize(mostBytes);
  reader_.emplace(readerBytes_);
  return whole;
}

float Console::ReadNumberField() {
  BeforeOperation();
  if (!reader_) throw FatalError("a number was read with no file open for input");
  return reader_->ReadNumberField();
}

std::string Console::ReadTextField() {
  BeforeOperation();
  if (!reader_) throw FatalError("a text was read with no file open for input");
  return reader_->ReadTextField();
}

bool Console::AtEndOfFile() const { return !reader_ || reader_->AtEnd(); }

void Console::OpenForOutput(const std::string& path) {
  BeforeOperation();
  if (path.empty()) Fail(code::kBadFileName);
  CloseAllFiles();
  writer_.emplace();
  writerPath_ = path;
}

FieldWriter& Console::writer() {
  if (!writer_) throw FatalError("a field was written with no file open for output");
  backend_.NoteWork();
  return *writer_;
}

void Console::CloseFile() {
  BeforeOperation();
  reader_.reset();
  readerStream_.reset();
  readerBytes_.clear();
  if (writer_) {
    // Dropped before the write, so a failed save does not stay open.
    std::string bytes = writer_->TakeBytes();
    std::string path;
    path.swap(writerPath_);
    writer_.reset();
    os_.ReplaceFile(path, bytes);
  }
}

void Console::CloseAllFiles() {
  reader_.reset();
  readerStream_.reset();
  readerBytes_.clear();
  writer_.reset();
  writerPath_.clear();
  printerColumn_ = 0;
  AbandonPrintout();
}

}  // namespace korvelin::platform
