// The payload of a constant array: its array type and the value stored at every index.
#ifndef TOVRA__EXPR__ARRAY_STORE_ALL_H
#define TOVRA__EXPR__ARRAY_STORE_ALL_H

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class ArrayStoreAll
{
 public:
  ArrayStoreAll(TypeNode type, Node value)
      : d_type(std::move(type)), d_value(std::move(value))
  {
  }
  const TypeNode& getType() const { return d_type; }
  const Node& getValue() const { return d_value; }

  bool operator==(const ArrayStoreAll& other) const
  {
    return d_type == other.d_type && d_value == other.d_value;
  }
  bool operator!=(const ArrayStoreAll& other) const { return !(*this == other); }
  /** Lexicographic on (type id, value id). */
  bool operator<(const ArrayStoreAll& other) const
  {
    return d_type != other.d_type ? d_type < other.d_type
                                  : d_value < other.d_value;
  }
  bool operator<=(const ArrayStoreAll& other) const { return !(other < *this); }
  bool operator>(const ArrayStoreAll& other) const { return other < *this; }
  bool operator>=(const ArrayStoreAll& other) const { return !(*this < other); }

 private:
  TypeNode d_type;
  Node d_value;
};

std::ostream& operator<<(std::ostream& out, const ArrayStoreAll& v);

struct ArrayStoreAllHashFunction
{
  uint64_t operator()(const ArrayStoreAll& v) const
  {
    return TypeNodeHashFunction()(v.getType()) * v.getValue().getId();
  }
};

}  // namespace tovra::internal

#endif
