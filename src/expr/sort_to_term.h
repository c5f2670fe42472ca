// The type that a term stands for.
#ifndef TOVRA__EXPR__SORT_TO_TERM_H
#define TOVRA__EXPR__SORT_TO_TERM_H

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "expr/type_node.h"

namespace tovra::internal {

class SortToTerm
{
 public:
  explicit SortToTerm(TypeNode type) : d_type(std::move(type)) {}
  const TypeNode& getType() const { return d_type; }
  bool operator==(const SortToTerm& other) const { return d_type == other.d_type; }
  bool operator!=(const SortToTerm& other) const { return !(*this == other); }

 private:
  TypeNode d_type;
};

/** Writes the type without let-binding. */
std::ostream& operator<<(std::ostream& out, const SortToTerm& v);

struct SortToTermHashFunction
{
  uint64_t operator()(const SortToTerm& v) const
  {
    return TypeNodeHashFunction()(v.getType());
  }
};

}  // namespace tovra::internal

#endif
