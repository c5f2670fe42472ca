// The solver of integer and real arithmetic as the theory engine sees it.
// It owns the arithmetic front end and routes each operation of the
// theory interface to it: preprocessing and rewriting of input,
// preregistration with the checks that refuse what this build cannot
// decide, the check protocol over the linear solver, branching on integer
// terms, explanations, and the values of arithmetic terms in the model,
// kept in one model cache per full check.
#ifndef TOVRA__THEORY__ARITH__THEORY_ARITH_H
#define TOVRA__THEORY__ARITH__THEORY_ARITH_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "theory/arith/arith_preprocess.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/arith_subs.h"
#include "theory/arith/branch_and_bound.h"
#include "theory/arith/equality_solver.h"
#include "theory/arith/inference_manager.h"
#include "theory/arith/linear/linear_solver.h"
#include "theory/arith/operator_elim.h"
#include "theory/arith/pp_rewrite_eq.h"
#include "theory/arith/proof_checker.h"
#include "theory/theory.h"
#include "theory/theory_state.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arith {

class TheoryArith : public Theory
{
 public:
  TheoryArith(Env& env,
              OutputChannel& out,
              Valuation valuation,
              const std::string& name = "");
  ~TheoryArith() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_arithRewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_proofChecker; }
  bool needsEqualityEngine(EeSetupInfo& esi) override;
  void finishInit() override;
  std::string identify() const override { return "TheoryArith"; }

  /** Refuses, with the texts below, what this build cannot decide. */
  void preRegisterTerm(TNode n) override;
  void propagate(Effort e) override;
  TrustNode explain(TNode n) override;
  /** Always false; sends what is pending with a nonlinear extension. */
  bool needsCheckLastEffort() override;
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  Node getCandidateModelValue(TNode n) override;
  std::pair<bool, Node> entailmentCheck(TNode lit) override;
  void presolve() override;
  void notifyRestart() override;
  bool collectModelInfo(TheoryModel* m, const std::set<Node>& termSet) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;

  void ppStaticLearn(TNode n, std::vector<TrustNode>& learned) override;
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubs) override;
  TrustNode ppRewrite(TNode n, std::vector<SkolemLemma>& lems) override;
  TrustNode ppStaticRewrite(TNode n) override;

 protected:
  bool preCheck(Effort level) override;
  void postCheck(Effort level) override;
  bool preNotifyFact(
      TNode atom, bool pol, TNode fact, bool isPrereg, bool isInternal) override;
  void notifySharedTerm(TNode n) override;

 private:
  /** Fills the model cache once, collecting the asserted terms first. */
  void updateModelCache(std::set<Node>& termSet);
  void updateModelCacheInternal(const std::set<Node>& termSet);
  /** The entries of the model cache that a substitution may use. */
  void finalizeModelCache();
  /** Branches on integer terms whose model value is not integral. */
  bool sanityCheckIntegerModel();
  /** Whether k ↦ v of the model cache enters the substitution form. */
  bool isModelCacheSubstitution(const Node& k) const;

  TimerStat d_ppRewriteTimer;
  TheoryState d_astate;
  InferenceManager d_im;
  PreprocessRewriteEq d_ppre;
  BranchAndBound d_bab;
  std::unique_ptr<EqualitySolver> d_eqSolver;
  linear::LinearSolver d_internal;
  /** Null unless the logic is nonlinear; no nonlinear solver exists yet. */
  bool d_nonlinear;
  OperatorElim d_opElim;
  ArithPreprocess d_arithPreproc;
  ArithRewriter d_arithRewriter;
  std::map<Node, Node> d_arithModelCache;
  std::map<Node, Node> d_arithModelCacheIllTyped;
  ArithSubs d_arithModelCacheSubs;
  bool d_arithModelCacheSet;
  ArithProofRuleChecker d_proofChecker;
};

}  // namespace tovra::internal::theory::arith

#endif
