// The hash-consing pool of a node manager: an open-addressing set of node
// values keyed by structure (kind and children, or kind and payload).
#ifndef TOVRA__EXPR__NODE_VALUE_POOL_H
#define TOVRA__EXPR__NODE_VALUE_POOL_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "expr/metakind.h"
#include "expr/node_value.h"

namespace tovra::internal::expr {

class NodeValuePool
{
 public:
  NodeValuePool();

  /**
   * The structural hash: the payload's hash for a constant, otherwise the
   * raw kind folded with the ids of the child slots (operator included).
   */
  static uint64_t hash(const NodeValue* nv)
  {
    Kind k = nv->getKind();
    if (kind::metaKindOf(k) == kind::metakind::CONSTANT)
    {
      return kind::metakind::NodeValueCompare::constHash(nv);
    }
    uint64_t h = static_cast<uint64_t>(k) & NodeValue::kindMask;
    NodeValue* const* c = nv->nv_begin();
    for (uint32_t i = 0, n = nv->getNumRawChildren(); i < n; ++i)
    {
      h ^= c[i]->getId() + 0x9e3779b9 + (h << 6) + (h >> 2);
    }
    return h;
  }

  /**
   * The hash the pool files values under. The structural hash above maps
   * many child lists to one value (its terms grow like 65 * a + b), which
   * would make long probe runs; this one mixes every id fully. Equal values
   * still hash alike, since both depend on kind and children (or payload)
   * only.
   */
  static uint64_t slotHash(const NodeValue* nv)
  {
    Kind k = nv->getKind();
    uint64_t h = (static_cast<uint64_t>(k) & NodeValue::kindMask) + 1;
    if (kind::metaKindOf(k) == kind::metakind::CONSTANT)
    {
      return mix(h ^ kind::metakind::NodeValueCompare::constHash(nv));
    }
    NodeValue* const* c = nv->nv_begin();
    for (uint32_t i = 0, n = nv->getNumRawChildren(); i < n; ++i)
    {
      h = mix(h ^ c[i]->getId());
    }
    return h;
  }

  /** Structural equality; either side may be a lookup key. */
  static bool equal(const NodeValue* a, const NodeValue* b)
  {
    Kind k = a->getKind();
    if (k != b->getKind())
    {
      return false;
    }
    if (kind::metaKindOf(k) == kind::metakind::CONSTANT)
    {
      return kind::metakind::NodeValueCompare::compare<true>(a, b);
    }
    uint32_t n = a->getNumRawChildren();
    if (n != b->getNumRawChildren())
    {
      return false;
    }
    NodeValue* const* ca = a->nv_begin();
    NodeValue* const* cb = b->nv_begin();
    for (uint32_t i = 0; i < n; ++i)
    {
      if (ca[i] != cb[i])
      {
        return false;
      }
    }
    return true;
  }

  /** The pooled value equal to key (whose slotHash is given), or null. */
  NodeValue* find(const NodeValue* key, uint64_t h) const
  {
    const uint64_t t = tag(h);
    for (size_t i = slotOf(h);; i = (i + 1) & d_mask)
    {
      uint64_t s = d_slots[i];
      if (s == s_empty)
      {
        return nullptr;
      }
      if ((s & ~s_ptrMask) == t && s != s_erased && equal(valueOf(s), key))
      {
        return valueOf(s);
      }
    }
  }

  /** Adds a value that is not in the pool yet. */
  void insert(NodeValue* nv, uint64_t h);
  /** Removes a pooled value. */
  void erase(NodeValue* nv);
  size_t size() const { return d_size; }

 private:
  /**
   * A slot is one word: the node value's address in the low 48 bits and 16
   * bits of its hash above, so most mismatches are told without touching
   * the node value. Erased values leave a marker that probes pass over
   * until the next rebuild.
   */
  static constexpr uint64_t s_ptrMask = (uint64_t(1) << 48) - 1;
  static constexpr uint64_t s_empty = 0;
  /** Node values are aligned, so this is no address. */
  static constexpr uint64_t s_erased = 1;

  static uint64_t tag(uint64_t h) { return h << 48; }
  static NodeValue* valueOf(uint64_t s)
  {
    return reinterpret_cast<NodeValue*>(s & s_ptrMask);
  }
  static uint64_t mix(uint64_t h)
  {
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
  }
  size_t slotOf(uint64_t h) const
  {
    // The high bits of a multiplicative hash are the best mixed.
    return (h * 0x9E3779B97F4A7C15ull) >> d_shift;
  }
  void place(uint64_t slot, uint64_t h);
  /** A zeroed table of the given number of slots. */
  static uint64_t* allocate(size_t slots);
  struct Free
  {
    void operator()(uint64_t* p) const;
  };
  /** Rebuilds the table without erased markers, doubling it when full. */
  void rebuild();

  /**
   * Large tables are backed by huge pages where the system allows: a lookup
   * touches one random slot, and without them each costs a TLB miss too.
   */
  std::unique_ptr<uint64_t[], Free> d_slots;
  size_t d_mask;
  uint32_t d_shift;
  /** Values in the pool. */
  size_t d_size;
  /** Slots taken by values and erased markers. */
  size_t d_used;
};

}  // namespace tovra::internal::expr

#endif
