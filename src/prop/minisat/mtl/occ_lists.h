// One list per index (a literal or a variable) with lazy removal: lists
// are marked dirty and cleaned of deleted entries when next looked up.
#ifndef TOVRA__PROP__MINISAT__MTL__OCC_LISTS_H
#define TOVRA__PROP__MINISAT__MTL__OCC_LISTS_H

#include <cstdint>

#include "prop/minisat/mtl/vec.h"

namespace tovra::internal::Minisat {

/** Idx needs toInt (Idx) giving its list number. */
template <class Idx, class Vec, class Deleted>
class OccLists
{
 public:
  explicit OccLists(const Deleted& d) : deleted(d) {}

  /** Makes sure idx has a list. */
  void init(const Idx& idx)
  {
    occs.growTo(toInt(idx) + 1);
    dirty.growTo(toInt(idx) + 1, 0);
  }
  Vec& operator[](const Idx& idx) { return occs[toInt(idx)]; }
  const Vec& operator[](const Idx& idx) const { return occs[toInt(idx)]; }
  Vec& lookupClean(const Idx& idx)
  {
    if (dirty[toInt(idx)]) clean(idx);
    return occs[toInt(idx)];
  }

  void markDirty(const Idx& idx)
  {
    if (dirty[toInt(idx)] == 0)
    {
      dirty[toInt(idx)] = 1;
      dirties.push(idx);
    }
  }
  void cleanAllDirty()
  {
    for (int32_t i = 0; i < dirties.size(); i++)
    {
      // Dirties may hold repeats of lists already cleaned.
      if (dirty[toInt(dirties[i])]) clean(dirties[i]);
    }
    dirties.clear();
  }
  void clean(const Idx& idx)
  {
    Vec& vs = occs[toInt(idx)];
    int32_t i;
    int32_t j;
    for (i = j = 0; i < vs.size(); i++)
    {
      if (!deleted(vs[i])) vs[j++] = vs[i];
    }
    vs.shrink(i - j);
    dirty[toInt(idx)] = 0;
  }

  /** Drops the lists from number n on, with their storage and marks. */
  void shrinkTo(int32_t n)
  {
    if (occs.size() <= n) return;
    occs.shrink(occs.size() - n);
    dirty.shrink(dirty.size() - n);
    int32_t i;
    int32_t j;
    for (i = j = 0; i < dirties.size(); i++)
    {
      if (toInt(dirties[i]) < n) dirties[j++] = dirties[i];
    }
    dirties.shrink(i - j);
  }

  void clear(bool free = true)
  {
    occs.clear(free);
    dirty.clear(free);
    dirties.clear(free);
  }

 private:
  vec<Vec> occs;
  vec<char> dirty;
  vec<Idx> dirties;
  Deleted deleted;
};

}  // namespace tovra::internal::Minisat

#endif
