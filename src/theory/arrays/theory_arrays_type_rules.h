// Type rules of the kinds of the theory of arrays, and the test that tells
// when a chain of writes is itself a constant array value.
#ifndef TOVRA__THEORY__ARRAYS__THEORY_ARRAYS_TYPE_RULES_H
#define TOVRA__THEORY__ARRAYS__THEORY_ARRAYS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::arrays {

/** SELECT: the element type of the array read. */
class ArraySelectTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/**
 * STORE: the array type over the upper bounds of the index and value types
 * with the array's; STORE_ALL: the type its payload holds.
 */
class ArrayStoreTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
  /**
   * Whether the STORE n is a constant array in normal form: constant
   * writes at strictly increasing index ids over a constant array, no write
   * of its default and, over a finite index type, a default stored at more
   * indices than any written value. Over a finite index type an accepted
   * chain records its most frequent written value on n.
   */
  static bool computeIsConst(NodeManager* nm, TNode n);
};

/** ARRAY_LAMBDA: the array type of its unary lambda. */
class ArrayLambdaTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** EQ_RANGE: Boolean, over arrays with an ordered index type. */
class ArrayEqRangeTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

}  // namespace theory::arrays
}  // namespace tovra::internal

#endif
