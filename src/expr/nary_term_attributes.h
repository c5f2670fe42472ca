// The facts cached on the applications of n-ary operators and the mark of
// list variables.
#ifndef TOVRA__EXPR__NARY_TERM_ATTRIBUTES_H
#define TOVRA__EXPR__NARY_TERM_ATTRIBUTES_H

#include "expr/attribute.h"
#include "expr/node.h"

namespace tovra::internal::expr {

struct AbsorbComputedTag
{
};
struct AbsorbTag
{
};
struct NormalFormTag
{
};
struct IsListTag
{
};

/** Computed-flag pair: the term is absorbed by a zero element. */
using AbsorbComputedAttr = Attribute<AbsorbComputedTag, bool>;
using AbsorbAttr = Attribute<AbsorbTag, bool>;
/** The normal form of an associative, commutative, idempotent application. */
using NormalFormAttr = Attribute<NormalFormTag, Node>;
/** The variable stands for a run of arguments of an n-ary application. */
using IsListAttr = Attribute<IsListTag, bool>;

}  // namespace tovra::internal::expr

#endif
