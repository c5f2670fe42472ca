// The conversions between the public and the internal kinds, read from the
// tables that mkapikinds.py generates from api_kinds.toml. Each is one
// array lookup and never throws.
#ifndef TOVRA__API__API_KIND_TABLES_H
#define TOVRA__API__API_KIND_TABLES_H

#include <cstdint>

#include "expr/kind.h"
#include "tovra/tovra_kind.h"

namespace tovra {

/** The internal kind of a public kind; UNDEFINED_KIND when it has none. */
internal::Kind publicToInternalKind(Kind k);
/** The public kind of an internal kind; INTERNAL_KIND when it has none. */
Kind internalToPublicKind(internal::Kind k);
/**
 * The sequence kind that shares the internal string kind k; INTERNAL_KIND
 * for every other kind.
 */
Kind sequenceKindOf(internal::Kind k);
/** The internal kind of a sort kind; UNDEFINED_KIND when it has none. */
internal::Kind publicToInternalSortKind(SortKind k);
/** The sort kind of an internal type kind; INTERNAL_SORT_KIND when none. */
SortKind internalToPublicSortKind(internal::Kind k);
/**
 * The number of indices of the kind's operators: -1 for a list of any
 * length, 0 when they have none.
 */
int32_t numOperatorIndices(Kind k);
/**
 * Whether k's operators take a list of indices of any length: the
 * projections, joins, groups and aggregations of tuples, relations and
 * tables, whose operators carry a ProjectOp.
 */
inline bool isProjectionKind(Kind k) { return numOperatorIndices(k) < 0; }
/**
 * The internal kind of the operator node of k's operators; UNDEFINED_KIND
 * when they carry no payload.
 */
internal::Kind operatorKindOf(Kind k);
/**
 * The internal kinds of applications, whose public terms list the applied
 * function, constructor, selector, tester or updater as child 0.
 */
inline bool isApplyKind(internal::Kind k)
{
  return k == internal::kind::APPLY_UF || k == internal::kind::APPLY_CONSTRUCTOR
         || k == internal::kind::APPLY_SELECTOR
         || k == internal::kind::APPLY_TESTER
         || k == internal::kind::APPLY_UPDATER;
}
/** The fewest children of a public term of the kind. */
inline uint32_t minArity(Kind k)
{
  internal::Kind ikind = publicToInternalKind(k);
  return internal::kind::metakind::getMinArityForKind(ikind)
         + (isApplyKind(ikind) ? 1 : 0);
}
/** The most children of a public term of the kind. */
inline uint32_t maxArity(Kind k)
{
  internal::Kind ikind = publicToInternalKind(k);
  return internal::kind::metakind::getMaxArityForKind(ikind)
         + (isApplyKind(ikind) ? 1 : 0);
}
/** The name of the kind; null for a value that is no kind. */
const char* kindName(Kind k);
/** The name of the sort kind; null for a value that is no sort kind. */
const char* sortKindName(SortKind k);

}  // namespace tovra

#endif
