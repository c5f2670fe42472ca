// Type rules of the kinds of the theory of uninterpreted functions.
#ifndef TOVRA__THEORY__UF__THEORY_UF_TYPE_RULES_H
#define TOVRA__THEORY__UF__THEORY_UF_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::uf {

/** APPLY_UF: the range of the operator's function type, or the function type of a partial application. */
class UfTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** LAMBDA: the function type from the bound variables' types to the body's type. */
class LambdaTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** HO_APPLY: the function type with its first argument applied. */
class HoApplyTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** CARDINALITY_CONSTRAINT_OP: the builtin operator type. */
class CardinalityConstraintOpTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** COMBINED_CARDINALITY_CONSTRAINT_OP: the builtin operator type. */
class CombinedCardinalityConstraintOpTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** FUNCTION_ARRAY_CONST: the function type the constant holds. */
class FunctionArrayConstTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** Conversions between integers and bit-vectors. */
class BitVectorConversionTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** INT_TO_BITVECTOR_OP: the builtin operator type, for a positive width. */
class IntToBitVectorOpTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** DISTINCT: Boolean; with check, all arguments unify. */
class DistinctTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

}  // namespace theory::uf
}  // namespace tovra::internal

#endif
