// Type rules of the relation and table kinds. Like the set rules they
// write at most one complaint and yield the null type, except the table
// join, which throws a type-checking exception for its malformed operands.
#ifndef TOVRA__THEORY__SETS__RELS_TYPE_RULES_H
#define TOVRA__THEORY__SETS__RELS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::sets {

/** The interface of every set and relation rule: see the type checker. */
#define TOVRA_SETS_TYPE_RULE(Name)                             \
  class Name                                                   \
  {                                                            \
   public:                                                     \
    static TypeNode preComputeType(NodeManager* nm, TNode n);  \
    static TypeNode computeType(NodeManager* nm,               \
                                TNode n,                       \
                                bool check,                    \
                                std::ostream* errOut);         \
  }

/** RELATION_JOIN, RELATION_PRODUCT. */
TOVRA_SETS_TYPE_RULE(RelBinaryOperatorTypeRule);
/** RELATION_TABLE_JOIN: the product of the two tuples. */
TOVRA_SETS_TYPE_RULE(RelationTableJoinTypeRule);
/** RELATION_TRANSPOSE: the components in reverse order. */
TOVRA_SETS_TYPE_RULE(RelTransposeTypeRule);
/** RELATION_TCLOSURE: the type of its binary relation. */
TOVRA_SETS_TYPE_RULE(RelTransClosureTypeRule);
/** RELATION_JOIN_IMAGE: the unary relation of the first component. */
TOVRA_SETS_TYPE_RULE(JoinImageTypeRule);
/** RELATION_IDEN: the pairs of a unary relation's component. */
TOVRA_SETS_TYPE_RULE(RelIdenTypeRule);
/** RELATION_GROUP: a set of relations of the argument's type. */
TOVRA_SETS_TYPE_RULE(RelationGroupTypeRule);
/** RELATION_AGGREGATE: the set of the function's range. */
TOVRA_SETS_TYPE_RULE(RelationAggregateTypeRule);
/** RELATION_PROJECT: the tuple of the listed columns. */
TOVRA_SETS_TYPE_RULE(RelationProjectTypeRule);

#undef TOVRA_RELS_TYPE_RULE

}  // namespace theory::sets
}  // namespace tovra::internal

#endif
