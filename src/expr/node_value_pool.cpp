#include "expr/node_value_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "util/fatal_stream.h"

namespace tovra::internal::expr {

namespace {
constexpr uint32_t s_initialBits = 10;
constexpr size_t s_hugePage = size_t(1) << 21;
}

uint64_t* NodeValuePool::allocate(size_t slots)
{
  size_t bytes = slots * sizeof(uint64_t);
  void* p;
  if (bytes >= s_hugePage)
  {
    p = std::aligned_alloc(s_hugePage, bytes);
    if (p != nullptr)
    {
      // Advice only: the table works the same where it is not taken.
      madvise(p, bytes, MADV_HUGEPAGE);
    }
  }
  else
  {
    p = std::malloc(bytes);
  }
  if (p == nullptr)
  {
    throw std::bad_alloc();
  }
  std::memset(p, 0, bytes);
  return static_cast<uint64_t*>(p);
}

void NodeValuePool::Free::operator()(uint64_t* p) const { std::free(p); }

NodeValuePool::NodeValuePool()
    : d_slots(allocate(size_t(1) << s_initialBits)),
      d_mask((size_t(1) << s_initialBits) - 1),
      d_shift(64 - s_initialBits),
      d_size(0),
      d_used(0)
{
}

void NodeValuePool::place(uint64_t slot, uint64_t h)
{
  size_t i = slotOf(h);
  while (d_slots[i] != s_empty)
  {
    i = (i + 1) & d_mask;
  }
  d_slots[i] = slot;
}

void NodeValuePool::insert(NodeValue* nv, uint64_t h)
{
  uint64_t address = reinterpret_cast<uintptr_t>(nv);
  AlwaysAssert((address & ~s_ptrMask) == 0) << "node value address too wide";
  // Keep the load, erased markers included, at most one half, so probe
  // runs stay short.
  if (2 * (d_used + 1) > d_mask + 1)
  {
    rebuild();
  }
  place(address | tag(h), h);
  ++d_size;
  ++d_used;
}

void NodeValuePool::erase(NodeValue* nv)
{
  size_t i = slotOf(slotHash(nv));
  while (valueOf(d_slots[i]) != nv || d_slots[i] == s_erased)
  {
    AlwaysAssert(d_slots[i] != s_empty) << "node value not in the pool";
    i = (i + 1) & d_mask;
  }
  d_slots[i] = s_erased;
  --d_size;
}

void NodeValuePool::rebuild()
{
  // Double when the values alone fill a quarter; otherwise the markers are
  // what fills the table, and dropping them is enough.
  size_t oldSize = d_mask + 1;
  size_t size = 4 * (d_size + 1) > oldSize ? 2 * oldSize : oldSize;
  std::unique_ptr<uint64_t[], Free> old(allocate(size));
  old.swap(d_slots);
  d_mask = size - 1;
  if (size > oldSize)
  {
    --d_shift;
  }
  // Rehashing reads every value, in no order memory likes: fetch a few
  // slots ahead so that the reads overlap instead of queueing.
  constexpr size_t ahead = 16;
  for (size_t i = 0; i < oldSize; ++i)
  {
    if (i + ahead < oldSize)
    {
      uint64_t next = old[i + ahead];
      if (next != s_empty && next != s_erased)
      {
        __builtin_prefetch(valueOf(next));
      }
    }
    uint64_t s = old[i];
    if (s != s_empty && s != s_erased)
    {
      place(s, slotHash(valueOf(s)));
    }
  }
  d_used = d_size;
}

}  // namespace tovra::internal::expr
