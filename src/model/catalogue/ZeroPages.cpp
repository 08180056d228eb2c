#include "model/catalogue/ZeroPages.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>
#endif

namespace korvelin::detail {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

constexpr std::size_t kPage = 4096;
// Room for the columns of a catalogue and a plot list (some 3 MB) twice over;
// pages never written are never backed by memory.
constexpr std::size_t kRegionBytes = std::size_t{8} << 20;

// One mapping. Blocks are handed out from its start on and not reused one
// by one; when the last block of the region new blocks come from is given
// back, its written pages go back to the system (so that it reads as zero
// again) and it starts over. Any other region goes when its last block does.
struct Region {
  unsigned char* base = nullptr;
  std::size_t size = 0;
  std::size_t used = 0;  // bytes handed out from base on
  std::size_t live = 0;  // blocks not given back
};

struct Store {
  std::mutex lock;
  std::vector<Region> regions;  // new blocks come from the last
};

Store& TheStore() {
  // Never destroyed: a column of a static object may be given back while
  // the program exits.
  static Store* const store = new Store;
  return *store;
}

}  // namespace

void* TakeZeroPages(std::size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX - kPage) return nullptr;
  const std::size_t size = (bytes + kPage - 1) / kPage * kPage;
  Store& store = TheStore();
  const std::lock_guard<std::mutex> held(store.lock);
  if (store.regions.empty() || store.regions.back().size - store.regions.back().used < size) {
    const std::size_t regionSize = std::max(size, kRegionBytes);
    void* p = ::mmap(nullptr, regionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                     -1, 0);
    if (p == MAP_FAILED) return nullptr;
    if (!store.regions.empty() && store.regions.back().live == 0) {
      ::munmap(store.regions.back().base, store.regions.back().size);
      store.regions.pop_back();
    }
    store.regions.push_back(Region{static_cast<unsigned char*>(p), regionSize, 0, 0});
  }
  Region& r = store.regions.back();
  unsigned char* const block = r.base + r.used;
  r.used += size;
  ++r.live;
  return block;
}

void GiveBackZeroPages(void* block, std::size_t) {
  if (block == nullptr) return;
  auto* const p = static_cast<unsigned char*>(block);
  Store& store = TheStore();
  const std::lock_guard<std::mutex> held(store.lock);
  const auto r = std::find_if(store.regions.begin(), store.regions.end(),
                              [p](const Region& region) { return p >= region.base && p < region.base + region.size; });
  if (r == store.regions.end() || --r->live > 0) return;
  if (r + 1 == store.regions.end()) {
    ::madvise(r->base, r->used, MADV_DONTNEED);
    r->used = 0;
  } else {
    ::munmap(r->base, r->size);
    store.regions.erase(r);
  }
}

#else

void* TakeZeroPages(std::size_t bytes) { return bytes == 0 ? nullptr : std::calloc(bytes, 1); }

void GiveBackZeroPages(void* block, std::size_t) { std::free(block); }

#endif

}  // namespace korvelin::detail
