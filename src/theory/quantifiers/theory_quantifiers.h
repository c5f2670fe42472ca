// The theory solver of quantified formulas. It owns every component of
// quantifier reasoning and hands registration, assertion and checking to
// the quantifiers engine.
#ifndef TOVRA__THEORY__QUANTIFIERS__THEORY_QUANTIFIERS_H
#define TOVRA__THEORY__QUANTIFIERS__THEORY_QUANTIFIERS_H

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "theory/quantifiers/proof_checker.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_rewriter.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers_engine.h"
#include "theory/theory.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersMacros;

class TheoryQuantifiers : public Theory
{
 public:
  TheoryQuantifiers(Env& env, OutputChannel& out, Valuation valuation);
  ~TheoryQuantifiers() override;

  /** EXISTS, FORALL and WITNESS are unevaluated in models. */
  void finishInit() override;
  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_checker; }
  /** The master equality engine, shared with the quantifiers engine. */
  bool needsEqualityEngine(EeSetupInfo& esi) override;
  void preRegisterTerm(TNode n) override;
  void presolve() override;
  /**
   * With "macros-quant", solves an asserted universal that defines a
   * function into the substitution of the function by a lambda.
   */
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubs) override;
  void ppNotifyAssertions(const std::vector<Node>& assertions) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;
  std::string identify() const override { return "TheoryQuantifiers"; }
  QuantifiersEngine* getQuantifiersEngine() { return d_qengine.get(); }
  TermRegistry& getTermRegistry() { return d_treg; }

 protected:
  void postCheck(Effort level) override;
  bool preNotifyFact(TNode atom,
                     bool pol,
                     TNode fact,
                     bool isPrereg,
                     bool isInternal) override;

 private:
  QuantifiersRewriter d_rewriter;
  QuantifiersProofRuleChecker d_checker;
  QuantifiersState d_qstate;
  QuantifiersRegistry d_qreg;
  TermRegistry d_treg;
  QuantifiersInferenceManager d_qim;
  std::unique_ptr<QuantifiersEngine> d_qengine;
  /** With the option "macros-quant"; else null. */
  std::unique_ptr<QuantifiersMacros> d_qmacros;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
