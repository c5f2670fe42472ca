// Type rules of the datatypes kinds: applications of constructors,
// selectors, testers and updaters (with matching of parametric datatypes),
// type ascriptions, size and bound terms, synthesis evaluation, match terms
// and their cases, tuple projections, codatatype back-references and
// nullable lifting.
#ifndef TOVRA__THEORY__DATATYPES__THEORY_DATATYPES_TYPE_RULES_H
#define TOVRA__THEORY__DATATYPES__THEORY_DATATYPES_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::datatypes {

/** Declares the two operations every type rule class has. */
#define TOVRA_DT_TYPE_RULE_OPS                                          \
  static TypeNode preComputeType(NodeManager* nm, TNode n);             \
  static TypeNode computeType(                                          \
      NodeManager* nm, TNode n, bool check, std::ostream* errOut)

/**
 * APPLY_CONSTRUCTOR: the constructor's datatype; for a parametric one, the
 * instance that matching the declared argument types against the actual
 * ones gives.
 */
class DatatypeConstructorTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
  /** Every argument is a constant value. */
  static bool computeIsConst(NodeManager* nm, TNode n);
};

/** APPLY_SELECTOR: the field type, instantiated for parametric ones. */
class DatatypeSelectorTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** APPLY_TESTER: Boolean. */
class DatatypeTesterTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** APPLY_UPDATER: the type of the updated term. */
class DatatypeUpdateTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** APPLY_TYPE_ASCRIPTION: the ascribed type. */
class DatatypeAscriptionTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** DT_SIZE: Integer. */
class DtSizeTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** DT_HEIGHT_BOUND, DT_SIZE_BOUND, DT_SYGUS_BOUND: Boolean. */
class DtBoundTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** DT_SYGUS_EVAL: the builtin type of the synthesis datatype. */
class DtSygusEvalTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/**
 * MATCH: the common type of the cases, which must cover every constructor
 * unless some pattern is a variable.
 */
class MatchTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** MATCH_CASE: the type of the body. */
class MatchCaseTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** MATCH_BIND_CASE: the type of the body. */
class MatchBindCaseTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** TUPLE_PROJECT: the tuple of the components at the operator's positions. */
class TupleProjectTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** CODATATYPE_BOUND_VARIABLE: the type held in the payload. */
class CodatatypeBoundVariableTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

/** NULLABLE_LIFT: the nullable type of the function's range. */
class NullableLiftTypeRule
{
 public:
  TOVRA_DT_TYPE_RULE_OPS;
};

#undef TOVRA_DT_TYPE_RULE_OPS

}  // namespace theory::datatypes
}  // namespace tovra::internal

#endif
