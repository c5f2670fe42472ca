#include "expr/node_value_pool.h"

#include <cstdint>

#include "util/fatal_stream.h"

namespace tovra::internal::expr {

namespace {
constexpr uint32_t s_initialBits = 10;
}

NodeValuePool::NodeValuePool()
    : d_slots(size_t(1) << s_initialBits, s_empty),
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
  if (2 * (d_used + 1) > d_slots.size())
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
  size_t size = 4 * (d_size + 1) > d_slots.size() ? 2 * d_slots.size()
                                                  : d_slots.size();
  std::vector<uint64_t> old(size, s_empty);
  old.swap(d_slots);
  d_mask = size - 1;
  if (size > old.size())
  {
    --d_shift;
  }
  for (uint64_t s : old)
  {
    if (s != s_empty && s != s_erased)
    {
      place(s, slotHash(valueOf(s)));
    }
  }
  d_used = d_size;
}

}  // namespace tovra::internal::expr
