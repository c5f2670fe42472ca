// The rewriter of quantified formulas.
//
// Only the least that quantifier reasoning needs is built so far: an
// existential becomes a negated universal, a universal whose body is a
// constant becomes that constant, and every other term of the quantifier
// kinds is left as it is. Prenexing, miniscoping, variable elimination and
// the other rewrites of quantified formulas are not built; they replace
// this one.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_REWRITER_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_REWRITER_H

#include "theory/theory_rewriter.h"

namespace tovra::internal {

class Options;

namespace theory {
class Rewriter;
}

namespace theory::quantifiers {

class QuantifiersRewriter : public TheoryRewriter
{
 public:
  QuantifiersRewriter(NodeManager* nm, Rewriter* r, const Options& opts);

  RewriteResponse preRewrite(TNode n) override;
  RewriteResponse postRewrite(TNode n) override;
};

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
