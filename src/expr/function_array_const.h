// The payload of a function given by an array: its function type and the array value of its results.
#ifndef TOVRA__EXPR__FUNCTION_ARRAY_CONST_H
#define TOVRA__EXPR__FUNCTION_ARRAY_CONST_H

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class FunctionArrayConst
{
 public:
  FunctionArrayConst(TypeNode type, Node value)
      : d_type(std::move(type)), d_value(std::move(value))
  {
  }
  const TypeNode& getType() const { return d_type; }
  const Node& getArrayValue() const { return d_value; }

  bool operator==(const FunctionArrayConst& other) const
  {
    return d_type == other.d_type && d_value == other.d_value;
  }
  bool operator!=(const FunctionArrayConst& other) const { return !(*this == other); }
  /** Lexicographic on (type id, value id). */
  bool operator<(const FunctionArrayConst& other) const
  {
    return d_type != other.d_type ? d_type < other.d_type
                                  : d_value < other.d_value;
  }
  bool operator<=(const FunctionArrayConst& other) const { return !(other < *this); }
  bool operator>(const FunctionArrayConst& other) const { return other < *this; }
  bool operator>=(const FunctionArrayConst& other) const { return !(*this < other); }

 private:
  TypeNode d_type;
  Node d_value;
};

std::ostream& operator<<(std::ostream& out, const FunctionArrayConst& v);

struct FunctionArrayConstHashFunction
{
  uint64_t operator()(const FunctionArrayConst& v) const
  {
    return TypeNodeHashFunction()(v.getType()) * v.getArrayValue().getId();
  }
};

}  // namespace tovra::internal

#endif
