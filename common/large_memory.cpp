/*
 * Puts large buffers on huge pages where the system offers them. AdviseHugePages only advises
 * memory that its caller owns, while GrowingBlock owns its memory: on the heap while small, in an
 * anonymous mapping once kLarge is asked for. mapped_ tells which of the two data_ is, and so how
 * it must be grown and released.
 */
#include "large_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kHugePage = std::size_t{1} << 21;
// Below this a block holds too few huge pages for the advice to pay.
constexpr std::size_t kLarge = std::size_t{4} << 20;

std::size_t RoundUpToHugePages(std::size_t n) { return (n + kHugePage - 1) & ~(kHugePage - 1); }

void Advise(void* start, std::size_t size) {
#ifdef MADV_HUGEPAGE
  // A failure (a kernel without transparent huge pages) changes nothing.
  madvise(start, size, MADV_HUGEPAGE);
#else
  (void)start;
  (void)size;
#endif
}

}  // namespace

void AdviseHugePages(void* data, std::size_t size) {
  if (size < kLarge) return;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  // The start is rounded up and the end down, so only whole huge pages inside the data are
  // advised: 5 MiB starting 1 MiB past a boundary gives 4 MiB.
  const std::uintptr_t first = (begin + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  const std::uintptr_t end = (begin + size) & ~std::uintptr_t{kHugePage - 1};
  if (end > first) Advise(reinterpret_cast<void*>(first), end - first);
}

GrowingBlock::GrowingBlock(GrowingBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

GrowingBlock& GrowingBlock::operator=(GrowingBlock&& other) noexcept {
  if (this != &other) {
    // The block's own memory must go first, or overwriting data_ would leak it.
    Release();
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    mapped_ = std::exchange(other.mapped_, false);
  }
  return *this;
}

GrowingBlock::~GrowingBlock() { Release(); }

void GrowingBlock::Release() {
  if (mapped_) {
    munmap(data_, capacity_);
  } else {
    std::free(data_);
  }
  data_ = nullptr;
  capacity_ = 0;
  mapped_ = false;
}

void GrowingBlock::Resize(std::size_t want, std::size_t used) {
  if (want <= capacity_) return;
  // Only heap memory or null reaches realloc: a mapped block holds at least kLarge, so a smaller
  // request has already returned.
  if (want < kLarge) {
    void* bigger = std::realloc(data_, want);
    if (bigger == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(bigger);
    capacity_ = want;
    return;
  }
  const std::size_t size = RoundUpToHugePages(want);
  void* block;
  if (mapped_) {
    // The pages move with the mapping, and with them its advice.
    block = mremap(data_, capacity_, size, MREMAP_MAYMOVE);
    // The members are still unchanged here, so after the throw the block keeps its old contents.
    if (block == MAP_FAILED) throw std::bad_alloc();
  } else {
    block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    Advise(block, size);
    // A small block is copied once, when it first becomes large.
    if (used > 0) std::memcpy(block, data_, used < capacity_ ? used : capacity_);
    std::free(data_);
    mapped_ = true;
  }
  data_ = static_cast<char*>(block);
  capacity_ = size;
}
