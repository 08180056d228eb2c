// The display and device services the whole program is written against:
// text screen, graphics, keyboard, clock, tick handler, random numbers,
// printer, shell, directory and the one open text file. Names follow the
// operations the rest of the program uses (Locate, PrintText, PollKey, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/Display.h"
#include "platform/Graphics.h"
#include "platform/Os.h"
#include "text/Fields.h"

namespace korvelin::platform {

// What a key poll waits for besides a key. An idle window sleeps until the
// next moment the screen could change without one, so a polling loop says
// what it watches; the console adds its own (the tick handler, held printer
// bytes).
class KeyWait {
 public:
  // The loop may watch the clock: it is back at every tick of the clock, the
  // finest step the clock moves by. What a poll says when it says nothing.
  static KeyWait ClockTicks() { return {Kind::kClockTicks, 0, 0}; }
  // Nothing but a key changes what the loop does (a menu, "press any key").
  static KeyWait KeysOnly() { return {Kind::kKeysOnly, 0, 0}; }
  // Also once more than `seconds` have passed on the clock since the
  // Seconds() reading `since` (across midnight as the reading wraps).
  static KeyWait SecondsAfter(double since, double seconds) { return {Kind::kSecondsAfter, since, seconds}; }

 private:
  friend class Console;
  enum class Kind { kClockTicks, kKeysOnly, kSecondsAfter };
  KeyWait(Kind kind, double since, double seconds) : kind_(kind), since_(since), seconds_(seconds) {}
  Kind kind_;
  double since_, seconds_;
};

class Console {
 public:
  Console(const Font& font, Backend& backend, Os& os);
  // Ends a printout still open (AbandonPrintout): a run that ends in the
  // middle of one still closes its job.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Display& display() { return display_; }
  const Display& display() const { return display_; }
  Os& os() { return os_; }

  // --- Screen modes and text -------------------------------------------
  // 9: the graphics screen with text; 0: plain text (only when leaving).
  // Both clear the screen.
  void SetScreenMode(int mode);
  // Text and graphics to the background colour; cursor to row 1, column 1.
  void ClearScreen();
  // Either colour may be omitted (std::nullopt keeps it). Foreground 0-31
  // (16-31 blink), background 0-15.
  void SetColour(std::optional<int> foreground, std::optional<int> background = std::nullopt);
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // Either coordinate may be omitted; cursorVisible 0 hides the cursor.
  void Locate(std::optional<int> row, std::optional<int> column = std::nullopt,
              std::optional<int> cursorVisible = std::nullopt);
  // Writes s at the cursor with the current colours; printing past column 80
  // wraps to the next row, and moving below row 25 scrolls the text screen
  // up one row. Bytes are code-page-437 characters, none interpreted: use
  // Newline for a line end.
  void PrintText(std::string_view s);
  // Cursor to column 1 of the next row.
  void Newline();
  // Convenience: PrintText(s) then Newline() (a print statement without a
  // trailing separator).
  void PrintLine(std::string_view s);
  // n blanks, n taken modulo 80.
  void PrintSpaces(int n);
  void PrintFormatted(std::string_view mask, double value);
  void PrintFormatted(std::string_view mask, std::string_view text);
  // NumberText(x) plus one blank.
  void PrintNumber(float x);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  void KeyLineOff() {}
  void KeyLineOn() {}

  // --- Keyboard ------------------------------------------------------------
  // "" when no key waits; one character; or NUL + scan-code character.
  // `wait`: what else the calling loop waits for (KeyWait).
  std::string PollKey(KeyWait wait = KeyWait::ClockTicks());
  // Prints prompt (and "? " when questionMark), reads a line with echo and
  // Backspace editing until Enter, then moves to the next row. Returns the
  // raw line; callers split it with SplitInputFields or take it whole.
  std::string InputLine(std::string_view prompt, bool questionMark = false);
  // The first field of InputLine as a text (what a single text answer is).
  std::string InputText(std::string_view prompt, bool questionMark = false);

  void Beep();

  // --- Clock ---------------------------------------------------------------
  // Waits `seconds` (rounded to whole ticks of 1/18.20648 s) without keys.
  void Delay(double seconds);
  static int DelayTicks(double seconds);
  double Seconds();
  std::string DateText();  // "MM-DD-YYYY"
  std::string TimeText();  // "HH:MM:SS"

  // After TickOn the handler runs every `seconds`, only between two Console
  // operations, never inside one and never inside itself. TickOff stops it
  // and drops a pending tick.
  void SetTickHandler(double seconds, std::function<void()> handler);
  void TickOn();
  void TickOff();

  // --- Random numbers ------------------------------------------------------
  void Randomize(double seed);
  float Random();  // [0, 1), repeatable from the seed

  // --- Graphics (program coordinates, rounded half to even) ---------------
  void Line(double x1, double y1, double x2, double y2, std::optional<int> colour = std::nullopt,
            LineShape shape = LineShape::kLine);
  void SetPixel(double x, double y, std::optional<int> colour = std::nullopt);
  void Circle(double x, double y, double r, std::optional<int> colour = std::nullopt);
  void Paint(double x, double y, int fill, int border);
  void Draw(std::string_view commands);
  void SetWorldWindow(double x1, double y1, double x2, double y2);
  void SetWorldWindow();  // back to pixels
  int Point(double x, double y);  // colour of a pixel

  // --- Shell, directory, printer ------------------------------------------
  void RunShell();
  // Prints the entry names across the screen in columns of 16 characters
  // (five to a row), then the free space in bytes followed by " Bytes free".
  void ListDirectory();
  void PrinterText(std::string_view s);
  void PrinterNewline();  // bytes 13 10
  void PrinterWidth(int width) { printerWidth_ = width; }
  // Printer bytes are held back briefly and sent in batches, so the printer
  // is not written once per line; this sends them now (also done by Delay,
  // InputLine, the end of a printout and after a second).
  void FlushPrinter();
  // One printout (a listing, a printed map) is one printer job: every batch
  // between BeginPrintout and EndPrintout goes into the job BeginPrintout
  // opens, so a print queue sees the printout whole. EndPrintout sends what
  // is held back and closes the job; a printer that failed or did not finish
  // in time is reported there with its device code.
  void BeginPrintout();
  void EndPrintout();
  // Ends an open printout without reporting anything: what is held back is
  // still offered to the printer and the job is closed (the command is
  // waited for up to the printer's time-out). For the error recovery, which
  // is already reporting an error, and for the end of the run.
  void AbandonPrintout() noexcept;

  // --- The one open text file ---------------------------------------------
  // Input: at most `mostBytes` of the file, a regular file read as its
  // fields are taken (Os::OpenStream), anything else at open; fields come
  // from FieldReader. Returns false when the file holds more than that (the
  // reader then has its first `mostBytes` only).
  bool OpenForInput(const std::string& path, std::size_t mostBytes);
  float ReadNumberField();
  std::string ReadTextField();
  bool AtEndOfFile() const;
  // Output: fields collect in memory and CloseFile replaces the file at once
  // (Os::ReplaceFile), so a failed save never destroys the old file.
  void OpenForOutput(const std::string& path);
  FieldWriter& writer();
  void CloseFile();
  // Drops whatever file is open without writing it and ends an open
  // printout (error recovery).
  void CloseAllFiles();

 private:
  void BeforeOperation();  // runs a due tick handler, lets the backend refresh
  void PutCharacter(unsigned char c);
  void NextRow();  // down one row, scrolling below row 25
  void ScrollUp();
  void RubOut();   // Backspace while reading a line
  double ClockValue();  // seconds on a scale that does not wrap at midnight
  // The moment (ClockValue) a poll with `wait` has something to do without a key.
  double WakeAt(const KeyWait& wait);
  void QueuePrinterBytes(std::string_view bytes);
  std::pair<double, double> PixelOf(double x, double y) const;

  Display display_;
  Graphics graphics_;
  Backend& backend_;
  Os& os_;
  int row_ = 1, column_ = 1;
  int foreground_ = 7, background_ = 0;
  bool cursorVisible_ = false;
  int printerWidth_ = 80;
  int printerColumn_ = 0;
  std::string printerPending_;
  double printerPendingSince_ = 0;
  bool printoutOpen_ = false;
  // world window as last set, for Point
  bool world_ = false;
  double wx1_ = 0, wy1_ = 0, wx2_ = 639, wy2_ = 349;
  // tick handler
  std::function<void()> tickHandler_;
  double tickInterval_ = 1;
  double nextTick_ = 0;
  bool tickEnabled_ = false;
  bool inTickHandler_ = false;
  // random
  std::uint32_t randomState_ = 0;
  // file
  // The reader reads the stream of a regular file, or else the bytes.
  std::unique_ptr<FieldReader::Source> readerStream_;
  std::string readerBytes_;
  std::optional<FieldReader> reader_;
  std::optional<FieldWriter> writer_;
  std::string writerPath_;
};

}  // namespace korvelin::platform
