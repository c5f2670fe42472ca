// The payload of an empty set constant: its set type.
#ifndef TOVRA__EXPR__EMPTYSET_H
#define TOVRA__EXPR__EMPTYSET_H

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "expr/type_node.h"

namespace tovra::internal {

class EmptySet
{
 public:
  explicit EmptySet(TypeNode type) : d_type(std::move(type)) {}
  const TypeNode& getType() const { return d_type; }
  bool operator==(const EmptySet& other) const { return d_type == other.d_type; }
  bool operator!=(const EmptySet& other) const { return !(*this == other); }

 private:
  TypeNode d_type;
};

/** Writes the type without let-binding. */
std::ostream& operator<<(std::ostream& out, const EmptySet& v);

struct EmptySetHashFunction
{
  uint64_t operator()(const EmptySet& v) const
  {
    return TypeNodeHashFunction()(v.getType());
  }
};

}  // namespace tovra::internal

#endif
