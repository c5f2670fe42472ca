// The sets theory of this build: it decides nothing yet, so every term,
// fact and check that reaches it is refused as not yet supported, but it
// owns the real sets rewriter, so that set terms are typed, rewritten and
// simplified.
#ifndef TOVRA__THEORY__SETS__THEORY_SETS_REFUSING_H
#define TOVRA__THEORY__SETS__THEORY_SETS_REFUSING_H

#include "theory/sets/theory_sets_rewriter.h"
#include "theory/unsupported_theory.h"

namespace tovra::internal::theory::sets {

class TheorySetsRefusing : public UnsupportedTheory
{
 public:
  TheorySetsRefusing(Env& env, OutputChannel& out, Valuation valuation);

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }

 private:
  TheorySetsRewriter d_rewriter;
};

}  // namespace tovra::internal::theory::sets

#endif
