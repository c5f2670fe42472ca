// The builtin theory: it owns equality, if-then-else over other types,
// witness terms and indexed operators with symbolic indices. It never
// reasons during search; it brings its rewriter and proof checker, and
// expands DISTINCT during static preprocessing.
#ifndef TOVRA__THEORY__BUILTIN__THEORY_BUILTIN_H
#define TOVRA__THEORY__BUILTIN__THEORY_BUILTIN_H

#include <string>

#include "theory/builtin/proof_checker.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/theory.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::builtin {

class TheoryBuiltin : public Theory
{
 public:
  TheoryBuiltin(Env& env, OutputChannel& out, Valuation valuation);
  ~TheoryBuiltin() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_checker; }
  std::string identify() const override { return "TheoryBuiltin"; }
  void finishInit() override {}

  /**
   * A DISTINCT term rewritten to its pairwise disequalities; the null
   * trust node for every other term.
   */
  TrustNode ppStaticRewrite(TNode n) override;

 private:
  TheoryBuiltinRewriter d_rewriter;
  BuiltinProofRuleChecker d_checker;
  TheoryState d_state;
  TheoryInferenceManager d_im;
};

}  // namespace tovra::internal::theory::builtin

#endif
