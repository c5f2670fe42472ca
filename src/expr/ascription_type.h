// The payload of a type ascription operator: the ascribed type.
#ifndef TOVRA__EXPR__ASCRIPTION_TYPE_H
#define TOVRA__EXPR__ASCRIPTION_TYPE_H

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "expr/type_node.h"

namespace tovra::internal {

class AscriptionType
{
 public:
  explicit AscriptionType(TypeNode type) : d_type(std::move(type)) {}
  TypeNode getType() const { return d_type; }
  bool operator==(const AscriptionType& other) const { return d_type == other.d_type; }
  bool operator!=(const AscriptionType& other) const { return !(*this == other); }

 private:
  TypeNode d_type;
};

/** Writes the type without let-binding. */
std::ostream& operator<<(std::ostream& out, const AscriptionType& v);

struct AscriptionTypeHashFunction
{
  uint64_t operator()(const AscriptionType& v) const
  {
    return TypeNodeHashFunction()(v.getType());
  }
};

}  // namespace tovra::internal

#endif
