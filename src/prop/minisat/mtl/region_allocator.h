// A region of 32-bit words addressed by index: allocation appends, freeing
// only counts the words as wasted until the owner compacts the region.
#ifndef TOVRA__PROP__MINISAT__MTL__REGION_ALLOCATOR_H
#define TOVRA__PROP__MINISAT__MTL__REGION_ALLOCATOR_H

#include <cstdint>
#include <cstdlib>

#include "prop/minisat/mtl/out_of_memory_exception.h"

namespace tovra::internal::Minisat {

template <class T>
class RegionAllocator
{
 public:
  using Ref = uint32_t;

  explicit RegionAllocator(uint32_t startCap = 1024 * 1024)
      : memory(nullptr), sz(0), cap(0), wasted_(0)
  {
    capacity(startCap);
  }
  ~RegionAllocator() { std::free(memory); }
  RegionAllocator(const RegionAllocator&) = delete;
  RegionAllocator& operator=(const RegionAllocator&) = delete;

  uint32_t size() const { return sz; }
  uint32_t wasted() const { return wasted_; }

  /** Appends size elements; answers the index of the first. */
  Ref alloc(int32_t size)
  {
    uint32_t prevSz = sz;
    uint32_t newSz = sz + static_cast<uint32_t>(size);
    if (newSz < prevSz) throw OutOfMemoryException();
    capacity(newSz);
    sz = newSz;
    return prevSz;
  }
  void free(int32_t size) { wasted_ += static_cast<uint32_t>(size); }

  T& operator[](Ref r) { return memory[r]; }
  const T& operator[](Ref r) const { return memory[r]; }
  T* lea(Ref r) { return &memory[r]; }
  const T* lea(Ref r) const { return &memory[r]; }
  Ref ael(const T* t) const { return static_cast<Ref>(t - memory); }

  /** Hands the region over to to, which releases its own. */
  void moveTo(RegionAllocator& to)
  {
    std::free(to.memory);
    to.memory = memory;
    to.sz = sz;
    to.cap = cap;
    to.wasted_ = wasted_;
    memory = nullptr;
    sz = cap = wasted_ = 0;
  }

 private:
  void capacity(uint32_t minCap)
  {
    if (cap >= minCap) return;
    uint32_t prevCap = cap;
    while (cap < minCap)
    {
      // Grow by about 5/8 of the capacity, in even steps.
      uint32_t delta = ((cap >> 1) + (cap >> 3) + 2) & ~1u;
      cap += delta;
      if (cap <= prevCap) throw OutOfMemoryException();
    }
    void* mem = std::realloc(static_cast<void*>(memory),
                             static_cast<size_t>(cap) * sizeof(T));
    if (mem == nullptr) throw OutOfMemoryException();
    memory = static_cast<T*>(mem);
  }

  T* memory;
  uint32_t sz;
  uint32_t cap;
  uint32_t wasted_;
};

}  // namespace tovra::internal::Minisat

#endif
