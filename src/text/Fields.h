// The text-file field conventions shared by every file the program reads or
// writes (catalogue files, help files): a stream of number and text fields in
// which commas and line ends are interchangeable separators.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace korvelin {

// Reads fields from a byte buffer that holds a whole file (the buffer must
// outlive the reader), or from a Source read a window at a time. Reading is
// one linear pass; a field holds at most 255 characters, and the text of a
// longer one goes on as the next field. Byte 26 or the end of the data ends
// the data. Starting a field when only the end remains is the
// input-past-end error (code 62), thrown as KorvelinError.
class FieldReader {
 public:
  // Bytes that arrive a piece at a time (a file read as it goes): Read puts
  // up to n bytes at `into` and returns how many, 0 only at the end. A
  // failure is thrown (as KorvelinError) and reaches the field's caller.
  class Source {
   public:
    virtual ~Source() = default;
    virtual std::size_t Read(char* into, std::size_t n) = 0;
  };

  explicit FieldReader(std::string_view bytes);
  // Reads the same fields as the reader of all the source's bytes would,
  // keeping only a window of them (a catalogue of 100 KB costs 16 KB of
  // memory, not a copy of the file). The source must outlive the reader.
  explicit FieldReader(Source& source);

  // Blanks (byte 32, nothing else) skipped, characters up to the next comma,
  // blank, CR or LF (at most 255) converted with ParseNumber and rounded to
  // single precision. A field that starts with a tab is no number: 0.
  float ReadNumberField();

  // Blanks skipped; a field starting with a double quote runs to the next
  // double quote (commas and line ends included), otherwise to the next comma,
  // CR or LF with trailing blanks kept; at most 255 characters, the rest
  // being left for the next field.
  std::string ReadTextField();

  // True when only the end of the data remains (what a help viewer tests
  // before reading its next line).
  bool AtEnd() const;

  static constexpr std::size_t kWindowBytes = 16384;

 private:
  void SkipBlanks();
  void FinishField();  // blanks, tabs, a closing quote, then one comma or one line end
  // Whether a byte is there at pos_ (loading more when the window has none).
  bool HasByte() { return pos_ < data_.size() || Load(1); }
  // Makes at least n bytes from pos_ on available where the data has them
  // (more is loaded when fewer are in the window); whether there are n.
  bool Load(std::size_t n);
  std::string_view data_;
  std::size_t pos_ = 0;
  Source* source_ = nullptr;  // null once everything is in data_
  std::unique_ptr<char[]> window_;
};

// Builds the bytes of a file of fields.
class FieldWriter {
 public:
  // The exact single-precision value rounded to 16 significant digits (half
  // up), trailing zeros dropped, "0" for zero, no "+", no "0" before the point;
  // fixed notation unless that needs more than 16 digits before or after the
  // point, else "d.dddE+x" / "d.dddE-x". 5.9f gives "5.900000095367432".
  // Any finite float reads back bit-identical; infinities are written
  // "1E+39" / "-1E+39" (they read back as infinities), NaN as "0".
  void WriteNumberField(float x);
  // A double quote, the text, a double quote. A double quote inside the text
  // is written as an apostrophe: the reader ends a quoted field at the next
  // double quote, so leaving it would corrupt every later field of the file.
  void WriteTextField(std::string_view s);
  void WriteFieldSeparator() { out_ += ','; }
  void EndLine() { out_ += "\r\n"; }
  const std::string& bytes() const { return out_; }
  // The bytes moved out, leaving the writer empty.
  std::string TakeBytes() { return std::move(out_); }
  void clear() { out_.clear(); }

 private:
  std::string out_;
};

// The text WriteNumberField writes for x.
std::string NumberFieldText(float x);

// The same text written at `out`, which has room for kMostNumberFieldBytes;
// returns the end of what was written.
constexpr std::size_t kMostNumberFieldBytes = 40;
char* WriteNumberFieldText(char* out, float x);

namespace detail {
// The straightforward form of NumberFieldText, on the exact decimal expansion: what
// the fast form is checked against.
std::string ReferenceNumberFieldText(float x);
}  // namespace detail

}  // namespace korvelin
