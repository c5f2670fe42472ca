// The cached answers of the subterm queries hasBoundVar, hasClosure and
// hasAbstractSubterm: computed-flag pairs whose value flag means something
// only once the computed flag is set.
#ifndef TOVRA__EXPR__SUBTERM_QUERY_ATTRIBUTES_H
#define TOVRA__EXPR__SUBTERM_QUERY_ATTRIBUTES_H

#include "expr/attribute.h"

namespace tovra::internal::expr {

struct HasBoundVarComputedTag
{
};
struct HasBoundVarTag
{
};
struct HasClosureComputedTag
{
};
struct HasClosureTag
{
};
struct HasAbstractSubtermComputedTag
{
};
struct HasAbstractSubtermTag
{
};

using HasBoundVarComputedAttr = Attribute<HasBoundVarComputedTag, bool>;
using HasBoundVarAttr = Attribute<HasBoundVarTag, bool>;
using HasClosureComputedAttr = Attribute<HasClosureComputedTag, bool>;
using HasClosureAttr = Attribute<HasClosureTag, bool>;
using HasAbstractSubtermComputedAttr =
    Attribute<HasAbstractSubtermComputedTag, bool>;
using HasAbstractSubtermAttr = Attribute<HasAbstractSubtermTag, bool>;

}  // namespace tovra::internal::expr

#endif
