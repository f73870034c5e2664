// Memory for buffers of many megabytes: the input read whole, the RTF
// collected in memory.
//
// Touched a 4 KB page at a time, a buffer of tens of megabytes costs
// thousands of page faults, a good part of the run; with transparent huge
// pages in "madvise" mode (the usual setting) a 2 MB page comes in one
// fault.  The advice is only that: where the system has no huge pages the
// memory works as before.
#pragma once
#include <cstddef>

// Advises the whole 2 MB pages inside [data, data + size) when the block is
// large enough for the advice to pay (several megabytes); smaller blocks are
// left alone.  The advice splits the mapping that holds the block, so a
// block that is later grown by realloc is copied instead of remapped: such a
// block belongs in a GrowingBlock.
void AdviseHugePages(void* data, std::size_t size);

// A block of bytes that grows without copying.  Small blocks come from
// malloc; from a few megabytes on the block is a mapping of its own,
// advised onto huge pages as a whole and grown by remapping its pages, so
// that growing copies nothing and never holds the old and the new block at
// once.  The bytes beyond those written are not initialised.
class GrowingBlock {
 public:
  GrowingBlock() = default;
  GrowingBlock(GrowingBlock&& other) noexcept;
  GrowingBlock& operator=(GrowingBlock&& other) noexcept;
  GrowingBlock(const GrowingBlock&) = delete;
  GrowingBlock& operator=(const GrowingBlock&) = delete;
  ~GrowingBlock();

  char* data() const { return data_; }
  std::size_t capacity() const { return capacity_; }
  // Makes the block hold at least `want` bytes (it may hold more), keeping
  // its first `used` bytes; throws std::bad_alloc when there is no memory.
  void Resize(std::size_t want, std::size_t used);

 private:
  void Release();

  char* data_ = nullptr;
  std::size_t capacity_ = 0;
  bool mapped_ = false;  // a mapping of its own, else malloc's
};
