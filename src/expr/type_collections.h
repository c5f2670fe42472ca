// Queries that look at terms and types through their types.
#ifndef TOVRA__EXPR__TYPE_COLLECTIONS_H
#define TOVRA__EXPR__TYPE_COLLECTIONS_H

#include <unordered_set>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

namespace expr {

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

}  // namespace tovra::internal

#endif
