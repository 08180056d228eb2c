// The fixed-capacity name type of the catalogue and plot-list columns.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace korvelin {

// A text of at most 255 bytes in 32 plain bytes, so that a column of 5002
// names is one allocation made at start-up, and a small one: a name of up to
// 31 bytes (every name of the bundled catalogues, every computed body's) is
// held inline; a longer one is kept once, for the rest of the run, in a pool
// of the long names seen, and the name holds where it is. The pool's texts
// never change or go, so a name is copied as its bytes like any plain value,
// and a column of names that are all zero bytes is a column of empty names.
// Bytes are code-page-437 characters.
class FixedName {
 public:
  static constexpr std::size_t kCapacity = 255;
  static constexpr std::size_t kInline = 31;  // longest name held inline
  FixedName() = default;
  FixedName(std::string_view s) { assign(s); }  // NOLINT(google-explicit-constructor)
  FixedName& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  void assign(std::string_view s) {
    const std::size_t n = s.size() < kCapacity ? s.size() : kCapacity;
    if (n <= kInline) {
      std::memcpy(bytes_, s.data(), n);
    } else {
      const char* kept = KeepLong(s.substr(0, n));
      std::memcpy(bytes_, &kept, sizeof kept);
    }
    length_ = static_cast<unsigned char>(n);
  }
  void clear() { length_ = 0; }
  std::string_view view() const {
    if (length_ <= kInline) return {bytes_, length_};
    const char* kept = nullptr;
    std::memcpy(&kept, bytes_, sizeof kept);
    return {kept, length_};
  }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  friend bool operator==(const FixedName& a, const FixedName& b) { return a.view() == b.view(); }

 private:
  // The pool's copy of `s` (longer than kInline), made on its first use.
  static const char* KeepLong(std::string_view s);

  char bytes_[kInline] = {};
  unsigned char length_ = 0;
};

static_assert(sizeof(FixedName) == 32, "a name slot is 32 bytes");

}  // namespace korvelin
