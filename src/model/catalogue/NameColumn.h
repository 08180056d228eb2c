// The name column of the catalogue and the plot list: a fixed number of
// names of up to 255 bytes, allocated once and never resized, every name
// starting empty.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "model/catalogue/Column.h"
#include "text/FixedName.h"

namespace korvelin {

// Two columns sized once with the slot count: a 32-byte head for every slot,
// holding the length of its name and a name of up to 31 bytes itself, and a
// long body for every slot, written only when that slot's name is longer (the
// whole name then goes into the body, so that it reads as one piece). Both
// are zero pages until written (Column.h), so a catalogue whose names are all
// short (every name of the bundled catalogues, every computed body's) costs
// 32 bytes a name, not 256: the 1,750 objects of ASTRO.DAT write 14 pages of
// names instead of 110. Nothing is allocated per name, and a head of zero
// bytes is an empty name. A body left behind when a slot takes a shorter
// name is never read again.
class NameColumn {
  // Bytes are code-page-437 characters, as in FixedName.
  struct Head {
    char bytes[31];
    unsigned char length;  // the whole name's, also when it is in the body
  };
  // 256 rather than 255 bytes, so that a body never straddles two pages.
  struct Body {
    char bytes[256];
  };
  static_assert(sizeof(Head) == 32, "a head is 31 bytes of name and its length");

 public:
  static constexpr std::size_t kCapacity = FixedName::kCapacity;  // longer texts are cut
  static constexpr std::size_t kInline = sizeof(Head::bytes);     // longest name held in the head

  // What operator[] of a const column gives: reads the slot's name.
  class ConstSlot {
   public:
    std::string_view view() const { return {head_->length <= kInline ? head_->bytes : body_->bytes, head_->length}; }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return head_->length; }
    bool empty() const { return head_->length == 0; }
    operator FixedName() const { return {view()}; }  // NOLINT(google-explicit-constructor)
    friend bool operator==(ConstSlot a, ConstSlot b) { return a.view() == b.view(); }

   private:
    friend class NameColumn;
    ConstSlot(const Head* head, const Body* body) : head_(head), body_(body) {}
    const Head* head_;
    const Body* body_;
  };

  // What operator[] gives: reads the slot's name like ConstSlot, and an
  // assignment to it stores a name in the slot (a copy of the text, cut at
  // kCapacity), never makes it refer to another slot.
  class Slot {
   public:
    Slot(const Slot&) = default;
    ~Slot() = default;
    Slot& operator=(const Slot& other) {
      if (this != &other) *this = ConstSlot(other);
      return *this;
    }
    Slot& operator=(ConstSlot other) {
      if (other.head_->length <= kInline) {
        if (other.head_ != head_) *head_ = *other.head_;
      } else {
        assign(other.view());
      }
      return *this;
    }
    Slot& operator=(std::string_view s) {
      assign(s);
      return *this;
    }
    Slot& operator=(const FixedName& name) {
      assign(name.view());
      return *this;
    }
    operator ConstSlot() const { return {head_, body_}; }  // NOLINT(google-explicit-constructor)
    operator FixedName() const { return {view()}; }        // NOLINT(google-explicit-constructor)
    friend bool operator==(Slot a, Slot b) { return a.view() == b.view(); }

    std::string_view view() const { return ConstSlot(*this).view(); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return head_->length; }
    bool empty() const { return head_->length == 0; }
    void clear() { head_->length = 0; }

   private:
    friend class NameColumn;
    Slot(Head* head, Body* body) : head_(head), body_(body) {}
    // `s` may be this very slot's name (or lie in it), hence memmove.
    void assign(std::string_view s) {
      const std::size_t n = std::min(s.size(), kCapacity);
      if (n > 0) std::memmove(n <= kInline ? head_->bytes : body_->bytes, s.data(), n);
      head_->length = static_cast<unsigned char>(n);
    }
    Head* head_;
    Body* body_;
  };

  explicit NameColumn(std::size_t size) : heads_(size), bodies_(size) {}
  // A copy writes the bodies of the long names only, so that it touches no
  // more pages than the original did.
  NameColumn(const NameColumn& other) : heads_(other.heads_), bodies_(other.size()) {
    for (std::size_t i = 0; i < size(); ++i) {
      if (heads_[i].length > kInline) std::memcpy(bodies_[i].bytes, other.bodies_[i].bytes, heads_[i].length);
    }
  }
  NameColumn& operator=(const NameColumn& other) {
    if (this != &other) *this = NameColumn(other);
    return *this;
  }
  NameColumn(NameColumn&&) noexcept = default;  // the moved-from column is left with no slots
  NameColumn& operator=(NameColumn&&) noexcept = default;
  ~NameColumn() = default;

  Slot operator[](std::size_t i) { return {&heads_[i], &bodies_[i]}; }
  ConstSlot operator[](std::size_t i) const { return {&heads_[i], &bodies_[i]}; }
  std::size_t size() const { return heads_.size(); }

  // Empties every slot, leaving the bodies alone.
  void clearAll() { std::fill(heads_.begin(), heads_.end(), Head{}); }

  // The bytes of slot i's long body as they are, for the tests: all zero
  // while the slot never held a long name.
  std::string_view longBody(std::size_t i) const { return {bodies_[i].bytes, sizeof(Body)}; }

 private:
  Column<Head> heads_;
  Column<Body> bodies_;
};

static_assert(NameColumn::kCapacity < 256, "a head's length byte holds every length");

}  // namespace korvelin
