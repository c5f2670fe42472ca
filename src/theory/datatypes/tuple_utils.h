// Taking tuples apart and putting them together at the term level:
// elements, projections, concatenation, reversal and slices. Positions
// count from 0 and must lie within the tuple; nothing here checks them.
#ifndef TOVRA__THEORY__DATATYPES__TUPLE_UTILS_H
#define TOVRA__THEORY__DATATYPES__TUPLE_UTILS_H

#include <cstddef>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::datatypes {

class TupleUtils
{
 public:
  /** Every position is below the length of tupleType. */
  static bool checkTypeIndices(const TypeNode& tupleType,
                               std::vector<unsigned> indices);
  /** The components of t1 followed by those of t2. */
  static TypeNode concatTupleTypes(TypeNode t1, TypeNode t2);
  /**
   * The element n of a tuple: the argument of a constructor application,
   * else the selector application.
   */
  static Node nthElementOfTuple(Node tuple, int n);
  static std::vector<Node> getTupleElements(Node tuple);
  static std::vector<Node> getTupleElements(Node tuple1, Node tuple2);
  /**
   * The tuple of the selections at indices, in their order; selectors are
   * applied even to constructor applications.
   */
  static Node getTupleProjection(const std::vector<unsigned>& indices,
                                 Node tuple);
  static TypeNode getTupleProjectionType(const std::vector<unsigned>& indices,
                                         TypeNode tupleType);
  /** Two constructor applications agree at every position of indices. */
  static bool sameProjection(const std::vector<unsigned>& indices,
                             Node tuple1,
                             Node tuple2);
  /** The tuple of tupleType over elements[start..end], both included. */
  static Node constructTupleFromElements(TypeNode tupleType,
                                         const std::vector<Node>& elements,
                                         size_t start,
                                         size_t end);
  /** The tuple of tupleType over the elements of tuple1, then tuple2. */
  static Node concatTuples(TypeNode tupleType, Node tuple1, Node tuple2);
  /** The elements in reverse order, of the reversed tuple type. */
  static Node reverseTuple(Node tuple);
};

}  // namespace tovra::internal::theory::datatypes

#endif
