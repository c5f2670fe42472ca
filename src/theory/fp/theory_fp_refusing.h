// The floating-point theory of this build: it decides nothing yet, so every
// term, fact and check that reaches it is refused as not yet supported, but
// it owns the real floating-point rewriter, so that floating-point terms
// are rewritten and values are folded.
#ifndef TOVRA__THEORY__FP__THEORY_FP_REFUSING_H
#define TOVRA__THEORY__FP__THEORY_FP_REFUSING_H

#include "theory/fp/theory_fp_rewriter.h"
#include "theory/unsupported_theory.h"

namespace tovra::internal::theory::fp {

class TheoryFpRefusing : public UnsupportedTheory
{
 public:
  TheoryFpRefusing(Env& env, OutputChannel& out, Valuation valuation);

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }

 private:
  TheoryFpRewriter d_rewriter;
};

}  // namespace tovra::internal::theory::fp

#endif
