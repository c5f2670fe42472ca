// The Boolean theory. It never reasons during search; it brings its
// rewriter and proof checker, and turns asserted Boolean facts into
// substitutions when preprocessing solves facts.
#ifndef TOVRA__THEORY__BOOLEANS__THEORY_BOOL_H
#define TOVRA__THEORY__BOOLEANS__THEORY_BOOL_H

#include <string>

#include "theory/booleans/proof_checker.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/theory.h"

namespace tovra::internal::theory::booleans {

class TheoryBool : public Theory
{
 public:
  TheoryBool(Env& env, OutputChannel& out, Valuation valuation);
  ~TheoryBool() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_checker; }
  std::string identify() const override { return "TheoryBool"; }

  /**
   * x gives x -> true, (not x) gives x -> false, and (not (= a b)) over
   * Booleans gives a -> (not b) (or b -> (not a)) when that elimination is
   * legal; true is solved without a substitution. Every other fact goes to
   * the base class.
   */
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubs) override;

 private:
  TheoryBoolRewriter d_rewriter;
  BoolProofRuleChecker d_checker;
};

}  // namespace tovra::internal::theory::booleans

#endif
