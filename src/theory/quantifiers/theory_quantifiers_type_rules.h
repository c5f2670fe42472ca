// Type rules of the quantifier kinds: quantified formulas, bound variable
// lists, annotations and oracle interface formulas. Failed checks write to
// the error stream and give the null type, except the set and keyword tests
// of annotations, which throw TypeCheckingExceptionPrivate.
#ifndef TOVRA__THEORY__QUANTIFIERS__THEORY_QUANTIFIERS_TYPE_RULES_H
#define TOVRA__THEORY__QUANTIFIERS__THEORY_QUANTIFIERS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::quantifiers {

/** FORALL and EXISTS. */
class QuantifierTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** BOUND_VAR_LIST: the type of bound variable lists. */
class QuantifierBoundVarListTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** INST_PATTERN. */
class QuantifierInstPatternTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/**
 * INST_NO_PATTERN, INST_ATTRIBUTE, INST_POOL, INST_ADD_TO_POOL and
 * SKOLEM_ADD_TO_POOL.
 */
class QuantifierAnnotationTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** INST_PATTERN_LIST. */
class QuantifierInstPatternListTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** ORACLE_FORMULA_GEN. */
class QuantifierOracleFormulaGenTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
