// The size of a type (the number of type nodes in its tree), cached, and
// the order of terms by the sizes of their types.
#ifndef TOVRA__EXPR__SORT_TYPE_SIZE_H
#define TOVRA__EXPR__SORT_TYPE_SIZE_H

#include <cstddef>
#include <map>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class SortTypeSize
{
 public:
  /** 1 plus the sizes of the component types. */
  size_t getTypeSize(TypeNode tn);
  /** By the size of the types, then by node identifier. */
  bool operator()(Node a, Node b);

 private:
  std::map<TypeNode, size_t> d_typeSize;
};

}  // namespace tovra::internal

#endif
