// A column of the catalogue or the plot list: a fixed number of values,
// allocated once and never resized, every value starting as all zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "model/catalogue/ZeroPages.h"

namespace korvelin {

// The storage comes zeroed from the system instead of being written value
// by value: a column of a few pages or more is zero pages (ZeroPages.h), so
// the thousands of slots a run never uses are never touched, and memory of
// the allocator's own, which it would have to clear, is never asked for.
// The first write to a page costs a page fault, some microseconds each:
// writing zeros into the columns of the catalogue and the plot list used to
// be most of the page faults, and so much of the time, of starting the
// program. T must be a type whose all-zero bytes are its default value (a
// float 0, an empty name).
template <typename T>
class Column {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "a column holds plain values copied as bytes");

 public:
  explicit Column(std::size_t size) : size_(size), values_(Allocate(size)) {}
  Column(const Column& other) : Column(other.size_) {
    if (size_ > 0) std::memcpy(values_.get(), other.values_.get(), size_ * sizeof(T));
  }
  Column& operator=(const Column& other) {
    if (this != &other) *this = Column(other);
    return *this;
  }
  Column(Column&& other) noexcept
      : size_(std::exchange(other.size_, 0)), values_(std::move(other.values_)) {}
  Column& operator=(Column&& other) noexcept {
    size_ = std::exchange(other.size_, 0);
    values_ = std::move(other.values_);
    return *this;
  }
  ~Column() = default;

  T& operator[](std::size_t i) { return values_[i]; }
  const T& operator[](std::size_t i) const { return values_[i]; }
  std::size_t size() const { return size_; }
  T* data() { return values_.get(); }
  const T* data() const { return values_.get(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }

 private:
  // Below this a column comes from calloc: a block of whole pages would
  // waste more than clearing it costs.
  static constexpr std::size_t kZeroPagesBytes = std::size_t{16} * 1024;
  struct Free {
    std::size_t size;
    void operator()(T* p) const {
      if (size * sizeof(T) >= kZeroPagesBytes) {
        detail::GiveBackZeroPages(p, size * sizeof(T));
      } else {
        std::free(p);
      }
    }
  };
  // The bytes are objects of T already: T is trivially copyable and
  // trivially destructible, so its objects begin to exist in the storage.
  static std::unique_ptr<T[], Free> Allocate(std::size_t size) {
    if (size == 0) return std::unique_ptr<T[], Free>(nullptr, Free{0});
    if (size > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* p = size * sizeof(T) >= kZeroPagesBytes ? detail::TakeZeroPages(size * sizeof(T))
                                                  : std::calloc(size, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return std::unique_ptr<T[], Free>(static_cast<T*>(p), Free{size});
  }

  std::size_t size_;
  std::unique_ptr<T[], Free> values_;
};

}  // namespace korvelin
