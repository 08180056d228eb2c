// The fixed-capacity name type of a catalogue object held on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace korvelin {

// A text of at most 255 bytes held inline, a plain value that allocates
// nothing: the name of one entry taken out of the catalogue or about to go
// into it. The catalogue's and the plot list's own names are kept more
// compactly, in a NameColumn of the same capacity. Bytes are code-page-437
// characters.
class FixedName {
 public:
  static constexpr std::size_t kCapacity = 255;
  FixedName() = default;
  FixedName(std::string_view s) { assign(s); }  // NOLINT(google-explicit-constructor)
  FixedName& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  void assign(std::string_view s) {
    length_ = static_cast<unsigned char>(s.size() < kCapacity ? s.size() : kCapacity);
    std::memcpy(bytes_.data(), s.data(), length_);
  }
  void clear() { length_ = 0; }
  std::string_view view() const { return {bytes_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  friend bool operator==(const FixedName& a, const FixedName& b) { return a.view() == b.view(); }

 private:
  std::array<char, kCapacity> bytes_{};
  unsigned char length_ = 0;
};

}  // namespace korvelin
