// The rewriter's caches: per theory, the pre-rewrite and the post-rewrite
// result of a term. They live in the term's node manager, so every
// rewriter on it shares them.
#ifndef TOVRA__EXPR__REWRITE_CACHE_ATTRIBUTES_H
#define TOVRA__EXPR__REWRITE_CACHE_ATTRIBUTES_H

#include "expr/attribute.h"
#include "expr/node.h"
#include "theory/theory_id.h"

namespace tovra::internal::theory {

/** pre: the pre-rewrite cache, else the post-rewrite one; id: the theory. */
template <bool pre, TheoryId id>
struct RewriteCacheTag
{
};

template <bool pre, TheoryId id>
using RewriteCacheAttr = expr::Attribute<RewriteCacheTag<pre, id>, Node>;

}  // namespace tovra::internal::theory

#endif
