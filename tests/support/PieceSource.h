// A field source that hands out its bytes a few at a time, as a file read
// in pieces does: for checking that reading as it goes gives what reading
// everything at once gives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "text/Fields.h"

namespace korvelin::testing {

class PieceSource : public FieldReader::Source {
 public:
  PieceSource(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::size_t Read(char* into, std::size_t n) override {
    n = std::min({n, piece_, bytes_.size() - at_});
    if (n > 0) std::memcpy(into, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

}  // namespace korvelin::testing
