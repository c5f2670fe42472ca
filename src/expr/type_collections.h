// Queries that look at terms and types through their types.
#ifndef TOVRA__EXPR__TYPE_COLLECTIONS_H
#define TOVRA__EXPR__TYPE_COLLECTIONS_H

#include <map>
#include <unordered_set>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

namespace expr {

using TypeNodeSet = std::unordered_set<TypeNode, TypeNodeHashFunction>;

/**
 * Adds, for every subterm of n with an operator, that operator under the
 * type of the subterm (function symbols of applications, operator nodes of
 * the kinds).
 */
void getOperatorsMap(TNode n, std::map<TypeNode, std::unordered_set<Node>>& ops);
void getOperatorsMap(TNode n,
                     std::map<TypeNode, std::unordered_set<Node>>& ops,
                     std::unordered_set<TNode>& visited);
/**
 * Adds the types of n and its subterms (operators not visited), and the
 * sort a cardinality constraint constrains.
 */
void getTypes(TNode n, TypeNodeSet& types);
void getTypes(TNode n, TypeNodeSet& types, std::unordered_set<TNode>& visited);

/**
 * Adds t and every type it is built from to types. A type already in types
 * is not opened again.
 */
void getComponentTypes(
    const TypeNode& t,
    std::unordered_set<TypeNode, TypeNodeHashFunction>& types);

}  // namespace expr

/**
 * The first subterm of e of type t in a left-to-right pre-order walk over
 * the children (operators excluded); with isTop, e itself is skipped. The
 * null node when there is none.
 */
Node getSubtermWithType(const Node& e, const TypeNode& t, bool isTop);

/**
 * Whether the argument types of the function type ftn are, in order, the
 * index types of the nested array type atn; the ranges are not compared.
 */
bool isFunctionCompatibleWithArray(const TypeNode& ftn, const TypeNode& atn);

}  // namespace tovra::internal

#endif
