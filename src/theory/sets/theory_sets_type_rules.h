// Type rules of the set kinds. Each rule writes at most one complaint to
// the error stream and yields the null type; none throws.
#ifndef TOVRA__THEORY__SETS__THEORY_SETS_TYPE_RULES_H
#define TOVRA__THEORY__SETS__THEORY_SETS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
// The type checker reaches the relation rules through this header.
#include "theory/sets/rels_type_rules.h"

namespace tovra::internal {

class NodeManager;

namespace theory::sets {

/**
 * The function test of map, filter, all and some: functionType may be a
 * function of one argument comparable to the element type of setType.
 */
bool checkFunctionTypeFor(TNode n,
                          const TypeNode& functionType,
                          const TypeNode& setType,
                          std::ostream* errOut);

/** SET_UNION, SET_INTER, SET_MINUS: the upper bound of two set types. */
class SetsBinaryOperatorTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
  /** A union is a constant exactly when it is a set constant in normal form. */
  static bool computeIsConst(NodeManager* nm, TNode n);
};

/** SET_SINGLETON: the set type of its element. */
class SingletonTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
  /** A singleton of a constant is a constant. */
  static bool computeIsConst(NodeManager* nm, TNode n);
};

/** SET_EMPTY: the type its payload holds. */
TOVRA_SETS_TYPE_RULE(EmptySetTypeRule);
/** SET_SUBSET: Boolean, over comparable sets. */
TOVRA_SETS_TYPE_RULE(SubsetTypeRule);
/** SET_MEMBER: Boolean, an element comparable to the set's elements. */
TOVRA_SETS_TYPE_RULE(MemberTypeRule);
/** SET_INSERT: the set of the upper bound of the elements' types. */
TOVRA_SETS_TYPE_RULE(InsertTypeRule);
/** SET_CARD: Integer. */
TOVRA_SETS_TYPE_RULE(CardTypeRule);
/** SET_COMPLEMENT: the type of its set. */
TOVRA_SETS_TYPE_RULE(ComplementTypeRule);
/** SET_UNIVERSE: the set type it was made for. */
TOVRA_SETS_TYPE_RULE(UniverseSetTypeRule);
/** SET_COMPREHENSION: the set of the type of its term. */
TOVRA_SETS_TYPE_RULE(ComprehensionTypeRule);
/** SET_CHOOSE: the element type of its set. */
TOVRA_SETS_TYPE_RULE(ChooseTypeRule);
/** SET_IS_EMPTY, SET_IS_SINGLETON: Boolean. */
TOVRA_SETS_TYPE_RULE(IsSetTypeRule);
/** SET_MAP: the set of the function's range. */
TOVRA_SETS_TYPE_RULE(SetMapTypeRule);
/** SET_FILTER: the type of its set. */
TOVRA_SETS_TYPE_RULE(SetFilterTypeRule);
/** SET_ALL, SET_SOME: Boolean. */
TOVRA_SETS_TYPE_RULE(SetAllSomeTypeRule);
/** SET_FOLD: the range of its function. */
TOVRA_SETS_TYPE_RULE(SetFoldTypeRule);
/** SET_EMPTY_OF_TYPE: the abstract set type. */
TOVRA_SETS_TYPE_RULE(SetEmptyOfTypeTypeRule);

#undef TOVRA_SETS_TYPE_RULE

}  // namespace theory::sets
}  // namespace tovra::internal

#endif
