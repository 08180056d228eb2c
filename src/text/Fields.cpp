#include "text/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "text/Error.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"
#include "text/detail/Decimal.h"

namespace korvelin {

namespace {

constexpr char kEndOfData = 26;
constexpr std::size_t kFieldLimit = 255;

}  // namespace

FieldReader::FieldReader(std::string_view bytes) : data_(bytes) {
  // Everything after an end-of-file byte is not part of the data.
  const std::size_t end = data_.find(kEndOfData);
  if (end != std::string_view::npos) data_ = data_.substr(0, end);
}

FieldReader::FieldReader(Source& source) : source_(&source), window_(new char[kWindowBytes]) { HasByte(); }

// Every operation ends with a byte at pos_ or with the source used up, so
// that the end is known here without reading.
bool FieldReader::AtEnd() const { return pos_ >= data_.size(); }

bool FieldReader::Load(std::size_t n) {
  if (data_.size() - pos_ >= n) return true;
  if (source_ == nullptr) return false;
  // The unread bytes move to the window's start and more are read after
  // them, as many as fit: few reads for a whole file.
  char* const window = window_.get();
  std::size_t size = data_.size() - pos_;
  if (size > 0) std::memmove(window, data_.data() + pos_, size);
  data_ = {window, size};
  pos_ = 0;
  while (size < n) {
    const std::size_t got = source_->Read(window + size, kWindowBytes - size);
    if (got == 0) {
      source_ = nullptr;
      break;
    }
    // Nothing after an end-of-file byte is read at all.
    if (const void* eof = std::memchr(window + size, kEndOfData, got)) {
      size = static_cast<std::size_t>(static_cast<const char*>(eof) - window);
      source_ = nullptr;
      break;
    }
    size += got;
  }
  data_ = {window, size};
  return size >= n;
}

void FieldReader::SkipBlanks() {
  while (HasByte() && data_[pos_] == ' ') ++pos_;
}

void FieldReader::FinishField() {
  auto skipBlanksAndTabs = [this] {
    while (HasByte() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
  };
  skipBlanksAndTabs();
  if (HasByte() && data_[pos_] == '"') {
    ++pos_;
    skipBlanksAndTabs();
  }
  if (!HasByte()) return;
  auto skipLineFeeds = [this] {
    while (HasByte() && data_[pos_] == '\n') ++pos_;
  };
  switch (data_[pos_]) {
    case ',':
      ++pos_;
      break;
    case '\r':
      ++pos_;
      skipLineFeeds();
      break;
    case '\n':
      ++pos_;
      if (HasByte() && (data_[pos_] == '\r' || data_[pos_] == '\n')) ++pos_;
      skipLineFeeds();
      break;
    default:
      break;  // left for the next field
  }
  HasByte();
}

// A field stops after 255 characters even where its text goes on: the rest
// is left for the next field.
float FieldReader::ReadNumberField() {
  SkipBlanks();
  if (!HasByte()) Fail(code::kInputPastEnd);
  Load(kFieldLimit + 1);  // the whole field and what follows it
  const std::size_t start = pos_;
  const std::size_t limit = std::min(data_.size(), start + kFieldLimit);
  // The usual field is a number in the common form, read in one pass; it
  // never runs over a separator, and whatever follows it in the field is
  // passed over, as ParseNumber passes over it.
  const char* const begin = data_.data();
  const char* p = begin + start;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  double value = 0;
  const char* const common = ReadCommonNumber(p, begin + limit, value);
  if (common != nullptr) pos_ = static_cast<std::size_t>(common - begin);
  while (pos_ < limit) {
    const char c = data_[pos_];
    if (c == ',' || c == ' ' || c == '\r' || c == '\n') break;
    ++pos_;
  }
  if (common != nullptr) {
    if (negative) value = -value;
  } else {
    const std::string_view text = data_.substr(start, pos_ - start);
    // Only blanks come before a number; ParseNumber would also pass over a
    // tab, which here makes the field no number at all.
    value = text.front() == '\t' ? 0.0 : ParseNumber(text);
  }
  FinishField();
  return static_cast<float>(value);
}

std::string FieldReader::ReadTextField() {
  SkipBlanks();
  if (!HasByte()) Fail(code::kInputPastEnd);
  Load(kFieldLimit + 2);  // an opening quote, the whole field and what follows it
  std::size_t start = pos_;
  bool quoted = false;
  if (data_[pos_] == '"') {
    quoted = true;
    start = ++pos_;
  }
  while (pos_ < data_.size() && pos_ - start < kFieldLimit) {
    const char c = data_[pos_];
    if (quoted ? c == '"' : (c == ',' || c == '\r' || c == '\n')) break;
    ++pos_;
  }
  std::string field(data_.substr(start, pos_ - start));
  FinishField();
  return field;
}

// A double quote cannot stand inside a quoted field (the reader would end the
// field there and misread every field after it), so it is written as an
// apostrophe.
void FieldWriter::WriteTextField(std::string_view s) {
  out_ += '"';
  const std::size_t start = out_.size();
  out_ += s;
  std::replace(out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(), '"', '\'');
  out_ += '"';
}

void FieldWriter::WriteNumberField(float x) {
  char buffer[kMostNumberFieldBytes];
  out_.append(buffer, static_cast<std::size_t>(WriteNumberFieldText(buffer, x) - buffer));
}

std::string NumberFieldText(float x) {
  char buffer[kMostNumberFieldBytes];
  return {buffer, static_cast<std::size_t>(WriteNumberFieldText(buffer, x) - buffer)};
}

// Sixteen digits are more than the nine a float needs, so reading the text
// back always gives the same float. Infinities are written as 1E+39, which
// reads back as an infinity again; NaN has no text the reader would keep and
// is written as 0.
char* WriteNumberFieldText(char* out, float x) {
  const double value = x;
  auto put = [out](std::string_view s) { return std::copy(s.begin(), s.end(), out); };
  if (std::isnan(value)) return put("0");
  if (std::isinf(value)) return put(value < 0 ? "-1E+39" : "1E+39");
  if (value == 0) return put("0");
  const detail::ShortDecimal rounded = detail::RoundedDecimalOf(std::fabs(value), 16);
  const int before = rounded.exponent > 0 ? rounded.exponent : 0;
  const int after = rounded.exponent > 0 ? (rounded.count > rounded.exponent ? rounded.count - rounded.exponent : 0)
                                         : rounded.count - rounded.exponent;
  char* p = out;
  if (value < 0) *p++ = '-';
  if (before <= 16 && after <= 16) return detail::WriteFixedText(p, rounded);
  return detail::WriteExponentText(p, rounded, 1);
}

namespace detail {

std::string ReferenceNumberFieldText(float x) {
  const double value = x;
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) return value < 0 ? "-1E+39" : "1E+39";
  if (value == 0) return "0";
  const ExactDecimal rounded = RoundToDigits(ExactDecimalOf(std::fabs(value)), 16);
  const int n = static_cast<int>(rounded.digits.size());
  const int before = rounded.exponent > 0 ? rounded.exponent : 0;
  const int after = rounded.exponent > 0 ? (n > rounded.exponent ? n - rounded.exponent : 0)
                                         : n - rounded.exponent;
  const std::string sign = value < 0 ? "-" : "";
  if (before <= 16 && after <= 16) return sign + FixedText(rounded);
  return sign + ExponentText(rounded, 1);
}

}  // namespace detail

}  // namespace korvelin
