// Type rules of the builtin kinds.
#ifndef TOVRA__THEORY__BUILTIN__THEORY_BUILTIN_TYPE_RULES_H
#define TOVRA__THEORY__BUILTIN__THEORY_BUILTIN_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::builtin {

/** EQUAL: Boolean; with check, the two sides have comparable types. */
class EqualityTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** SEXPR: the type of symbolic expressions. */
class SExprTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** UNINTERPRETED_SORT_VALUE: the sort the value belongs to. */
class UninterpretedSortValueTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** WITNESS: the type of its one bound variable. */
class WitnessTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** APPLY_INDEXED_SYMBOLIC: the type of the concrete application. */
class ApplyIndexedSymbolicTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

/** TYPE_OF: the builtin operator type. */
class TypeOfTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
};

}  // namespace theory::builtin
}  // namespace tovra::internal

#endif
