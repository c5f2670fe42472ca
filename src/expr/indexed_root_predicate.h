// The payload of an indexed root predicate operator: the root index.
#ifndef TOVRA__EXPR__INDEXED_ROOT_PREDICATE_H
#define TOVRA__EXPR__INDEXED_ROOT_PREDICATE_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal {

struct IndexedRootPredicate
{
  explicit IndexedRootPredicate(uint64_t index) : d_index(index) {}
  bool operator==(const IndexedRootPredicate& other) const
  {
    return d_index == other.d_index;
  }

  uint64_t d_index;
};

std::ostream& operator<<(std::ostream& out, const IndexedRootPredicate& op);

}  // namespace tovra::internal

#endif
