// Conversions between the two forms of a function value, a lambda and a
// function array constant (FUNCTION_ARRAY_CONST, the function type with a
// table held as a constant of the curried array type), and between function
// types and those array types.
#ifndef TOVRA__THEORY__UF__FUNCTION_CONST_H
#define TOVRA__THEORY__UF__FUNCTION_CONST_H

#include <cstdint>
#include <unordered_map>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::uf {

/**
 * Forms that cannot be converted give the null node. Only the lambda of a
 * function array constant is cached, in an attribute of the constant.
 */
class FunctionConst
{
 public:
  /**
   * The lambda equivalent to n: n itself when it is a lambda, the lambda of
   * a function array constant (null when its table is not a store chain at
   * every level), else the null node.
   */
  static Node toLambda(TNode n);
  /**
   * The table of n: the array of a function array constant, the array
   * representation of a lambda (null when it has none), else null.
   */
  static Node toArrayConst(TNode n);
  /** The lambda over bvl whose body reads the array constant a. */
  static Node getLambdaForArrayRepresentation(TNode a, TNode bvl);
  /** The body for array a when the variables of bvl before depth are read. */
  static Node getLambdaForArrayRepresentationRec(
      TNode a,
      TNode bvl,
      uint32_t depth,
      std::unordered_map<TNode, Node>& visited);
  /**
   * The array constant tabulating the lambda n whose innermost range is
   * retType; null when its body is not a chain of tests of its variables
   * against constants ending in constants.
   */
  static Node getArrayRepresentationForLambdaRec(TNode n,
                                                 const TypeNode& retType);
  /** (Array T1 (Array T2 ... (Array Tk R))) for (T1, ..., Tk) -> R. */
  static TypeNode getArrayTypeForFunctionType(const TypeNode& ftn);
  /** The inverse, over as many levels as bvl has variables. */
  static TypeNode getFunctionTypeForArrayType(const TypeNode& atn, TNode bvl);
};

}  // namespace tovra::internal::theory::uf

#endif
