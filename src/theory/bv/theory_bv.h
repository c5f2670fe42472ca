// The theory solver of fixed-size bit-vectors as the theory engine sees
// it: a thin front over one bit-blasting sub-solver, chosen by the option
// bv-solver, to which almost every operation is forwarded. Itself it sets
// up the equality engine, the preprocessing hooks (substitutions, static
// rewrites of equalities, overflow elimination, one learned lemma) and the
// model values of compound terms for theory combination.
#ifndef TOVRA__THEORY__BV__THEORY_BV_H
#define TOVRA__THEORY__BV__THEORY_BV_H

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "context/cdo.h"
#include "theory/bv/bv_pp_assert.h"
#include "theory/bv/bv_solver.h"
#include "theory/bv/proof_checker.h"
#include "theory/bv/theory_bv_rewriter.h"
#include "theory/theory.h"
#include "theory/theory_eq_notify.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_state.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::bv {

class TheoryBV : public Theory
{
 public:
  TheoryBV(Env& env,
           OutputChannel& out,
           Valuation valuation,
           const std::string& name = "");
  ~TheoryBV() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_bvRewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_bvProofChecker; }
  bool needsEqualityEngine(EeSetupInfo& esi) override;
  void finishInit() override;
  std::string identify() const override { return "TheoryBV"; }

  void preRegisterTerm(TNode node) override;
  void propagate(Effort e) override;
  TrustNode explain(TNode n) override;
  bool needsCheckLastEffort() override;
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  void presolve() override;

  void computeRelevantTerms(std::set<Node>& termSet) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;

  void ppStaticLearn(TNode in, std::vector<TrustNode>& learned) override;
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubs) override;
  TrustNode ppRewrite(TNode t, std::vector<SkolemLemma>& lems) override;
  TrustNode ppStaticRewrite(TNode atom) override;

  /**
   * The model value of a bit-vector term, by evaluation over the
   * sub-solver's values of its leaves; null when a leaf has none.
   */
  Node getValue(TNode node);

 protected:
  bool preCheck(Effort level) override;
  void postCheck(Effort level) override;
  bool preNotifyFact(TNode atom,
                     bool pol,
                     TNode fact,
                     bool isPrereg,
                     bool isInternal) override;
  void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal) override;
  void notifySharedTerm(TNode t) override;

 private:
  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& reg);
    /** Never changed here. */
    IntStat d_solveSubstitutionCount;
  };

  std::unique_ptr<BVSolver> d_bitblastSolver;
  BvPpAssert d_extractSolver;
  TheoryBVRewriter d_bvRewriter;
  TheoryState d_bvState;
  TheoryInferenceManager d_bvInferenceManager;
  TheoryEqNotifyClass d_eqNotify;
  /** getValue clears its memo first: set by every check. */
  context::CDO<bool> d_valueCacheStale;
  /** A null value marks a term whose children are being evaluated. */
  std::unordered_map<Node, Node> d_valueCache;
  Statistics d_statistics;
  BVProofRuleChecker d_bvProofChecker;
};

}  // namespace tovra::internal::theory::bv

#endif
