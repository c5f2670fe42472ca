// The payload of a value of an uninterpreted sort: the sort and an index.
#ifndef TOVRA__EXPR__UNINTERPRETED_SORT_VALUE_H
#define TOVRA__EXPR__UNINTERPRETED_SORT_VALUE_H

#include <iosfwd>
#include <string>
#include <utility>

#include "expr/type_node.h"
#include "util/integer.h"

namespace tovra::internal {

class UninterpretedSortValue
{
 public:
  UninterpretedSortValue(TypeNode type, const Integer& index)
      : d_type(std::move(type)), d_index(index)
  {
  }
  const TypeNode& getType() const { return d_type; }
  const Integer& getIndex() const { return d_index; }
  /** The printed form, such as @U_3. */
  std::string getSymbol() const;

  bool operator==(const UninterpretedSortValue& other) const
  {
    return d_type == other.d_type && d_index == other.d_index;
  }
  bool operator!=(const UninterpretedSortValue& other) const
  {
    return !(*this == other);
  }
  /** Lexicographic on (sort id, index). */
  bool operator<(const UninterpretedSortValue& other) const
  {
    return d_type != other.d_type ? d_type < other.d_type
                                  : d_index < other.d_index;
  }
  bool operator<=(const UninterpretedSortValue& other) const
  {
    return !(other < *this);
  }

 private:
  TypeNode d_type;
  Integer d_index;
};

std::ostream& operator<<(std::ostream& out, const UninterpretedSortValue& v);

}  // namespace tovra::internal

#endif
