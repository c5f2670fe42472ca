// Queries about if-then-else terms shared by preprocessing and theories.
#ifndef TOVRA__PREPROCESSING__UTIL__ITE_UTILITIES_H
#define TOVRA__PREPROCESSING__UTIL__ITE_UTILITIES_H

#include <unordered_map>

#include "expr/node.h"

namespace tovra::internal::preprocessing::util {

/** Whether terms contain an ITE of non-Boolean type, cached per term. */
class ContainsTermITEVisitor
{
 public:
  bool containsTermITE(TNode n);

 private:
  std::unordered_map<Node, bool> d_cache;
};

}  // namespace tovra::internal::preprocessing::util

#endif
