// Helpers shared by the set and relation type rules.
#ifndef TOVRA__THEORY__SETS__SETS_TYPE_RULE_UTILS_H
#define TOVRA__THEORY__SETS__SETS_TYPE_RULE_UTILS_H

#include <ostream>

#include "expr/type_node.h"

namespace tovra::internal::theory::sets {

/** Writes the pieces of a complaint when there is a stream; the null type. */
template <typename... Pieces>
TypeNode failType(std::ostream* errOut, const Pieces&... pieces)
{
  if (errOut != nullptr)
  {
    ((*errOut) << ... << pieces);
  }
  return TypeNode::null();
}

/** Whether t may be a set: a set type, ?Set or ?. */
inline bool isMaybeSet(const TypeNode& t)
{
  return t.isMaybeKind(kind::SET_TYPE);
}

/** Whether t may be a relation: it may be a set of things that may be tuples. */
bool isMaybeRelation(const TypeNode& t);

}  // namespace tovra::internal::theory::sets

#endif
