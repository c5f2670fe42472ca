// The payload of an empty bag constant: its bag type.
#ifndef TOVRA__EXPR__EMPTYBAG_H
#define TOVRA__EXPR__EMPTYBAG_H

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "expr/type_node.h"

namespace tovra::internal {

class EmptyBag
{
 public:
  explicit EmptyBag(TypeNode type) : d_type(std::move(type)) {}
  const TypeNode& getType() const { return d_type; }
  bool operator==(const EmptyBag& other) const { return d_type == other.d_type; }
  bool operator!=(const EmptyBag& other) const { return !(*this == other); }

 private:
  TypeNode d_type;
};

/** Writes the type without let-binding. */
std::ostream& operator<<(std::ostream& out, const EmptyBag& v);

struct EmptyBagHashFunction
{
  uint64_t operator()(const EmptyBag& v) const
  {
    return TypeNodeHashFunction()(v.getType());
  }
};

}  // namespace tovra::internal

#endif
