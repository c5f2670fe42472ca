// The payload of a back-reference inside the value of a cyclic codatatype
// term: its sort and an index.
#ifndef TOVRA__EXPR__CODATATYPE_BOUND_VARIABLE_H
#define TOVRA__EXPR__CODATATYPE_BOUND_VARIABLE_H

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "expr/type_node.h"
#include "util/integer.h"

namespace tovra::internal {

class CodatatypeBoundVariable
{
 public:
  CodatatypeBoundVariable(TypeNode type, const Integer& index)
      : d_type(std::move(type)), d_index(index)
  {
  }
  const TypeNode& getType() const { return d_type; }
  const Integer& getIndex() const { return d_index; }

  bool operator==(const CodatatypeBoundVariable& other) const
  {
    return d_type == other.d_type && d_index == other.d_index;
  }
  bool operator!=(const CodatatypeBoundVariable& other) const
  {
    return !(*this == other);
  }
  /** Lexicographic on (sort id, index). */
  bool operator<(const CodatatypeBoundVariable& other) const
  {
    return d_type != other.d_type ? d_type < other.d_type
                                  : d_index < other.d_index;
  }
  bool operator<=(const CodatatypeBoundVariable& other) const
  {
    return !(other < *this);
  }
  bool operator>(const CodatatypeBoundVariable& other) const
  {
    return other < *this;
  }
  bool operator>=(const CodatatypeBoundVariable& other) const
  {
    return !(*this < other);
  }

 private:
  TypeNode d_type;
  Integer d_index;
};

/** Writes cbv_, the sort without bars, _ and the index. */
std::ostream& operator<<(std::ostream& out, const CodatatypeBoundVariable& v);

struct CodatatypeBoundVariableHashFunction
{
  uint64_t operator()(const CodatatypeBoundVariable& v) const
  {
    return TypeNodeHashFunction()(v.getType()) * v.getIndex().hash();
  }
};

}  // namespace tovra::internal

#endif
