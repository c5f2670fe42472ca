// Hashing of pairs, for hash maps keyed by two values.
#ifndef TOVRA__UTIL__HASH_H
#define TOVRA__UTIL__HASH_H

#include <cstddef>
#include <functional>
#include <utility>

namespace tovra::internal {

template <class T1,
          class T2,
          class H1 = std::hash<T1>,
          class H2 = std::hash<T2>>
struct PairHashFunction
{
  size_t operator()(const std::pair<T1, T2>& p) const
  {
    size_t h = H1()(p.first);
    // The combination step of a common hash-combine recipe.
    return h ^ (H2()(p.second) + 0x9e3779b9 + (h << 6) + (h >> 2));
  }
};

}  // namespace tovra::internal

#endif
